#pragma once
// Faceted solids for low-poly models: every face keeps its own vertices and normal, so that the light shows each
// facet. Shapes are convex; their faces are turned outward from the shape's middle whatever order they come in.

#include <span>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace art {

struct SolidKit {
    eng::Mesh& mesh;

    /// One flat convex polygon, turned to face away from `inside`.
    void Face(std::span<const eng::Vec3> corners, eng::Vec3 inside, eng::Color color);
    /// A box, turned by `rotation` about its centre.
    void Box(eng::Vec3 center, eng::Vec3 size, eng::Color color, eng::Quat rotation = eng::Identity());
    /// A side profile, points (z, y) round a convex outline, extruded across x from -halfWidth to +halfWidth.
    /// `topInset` pulls the top edge inward on both sides, for a tumblehome.
    void Profile(std::span<const eng::Vec2> zy, float halfWidth, eng::Color color, float topInset = 0,
                 float xOffset = 0);
    /// Two outlines of equal point count joined into a convex solid: a loft from `a` to `b`.
    void Loft(std::span<const eng::Vec3> a, std::span<const eng::Vec3> b, eng::Color color);
    /// A cylinder along `axis` (unit), centred on `center`; `radius2` tapers the far end.
    void Cylinder(eng::Vec3 center, eng::Vec3 axis, float radius, float length, int sides, eng::Color color,
                  float radius2 = -1);
    /// A faceted ball with radii along x, y and z.
    void Ball(eng::Vec3 center, eng::Vec3 radii, eng::Color color, int rings = 4, int segments = 8);
};

}  // namespace art
