#pragma once
// Small solids added to a mesh: boxes with UVs in metres for the shader's patterns, prisms and cones.

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace art {

/// How a box's faces take their UVs.
enum class BoxUv {
    World,     ///< Top and bottom by world x and z, sides along the face and up from the bottom, in metres.
    LocalTop,  ///< Top by the box's own x (from its middle) and z: roads and zebras.
};

struct MeshKit {
    eng::Mesh& mesh;

    /// One quad; corners in order round it, the normal given, UVs per corner.
    void Quad(const eng::Vec3 (&p)[4], eng::Vec3 normal, eng::Color color, const eng::Vec2 (&uv)[4]);
    /// A box turned by `rotation` about its centre. Faces: sides 0-3 (+z, +x, -z, -x), top 4, bottom 5; `faces`
    /// picks which are added, `sideColor`/`topColor` colour them.
    void Box(eng::Vec3 center, eng::Vec3 size, eng::Quat rotation, eng::Color sideColor, eng::Color topColor,
             unsigned faces = 0x3f, BoxUv uv = BoxUv::World);
    void Box(eng::Vec3 center, eng::Vec3 size, eng::Color color) { Box(center, size, eng::Identity(), color, color); }
    /// An upright prism of `sides` round `base` (its bottom middle), capped at the top.
    void Prism(eng::Vec3 base, float radius, float height, int sides, eng::Color color, float topRadius = -1);
    /// A pointed cone, or a double cone (a tree's crown) when `below` > 0.
    void Cone(eng::Vec3 base, float radius, float height, int sides, eng::Color color, float below = 0);
};

}  // namespace art
