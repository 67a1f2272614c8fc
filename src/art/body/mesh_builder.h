#pragma once
// Low-poly shapes for skinned bodies: rings lofted into tubes, with every face flat-shaded in one colour and
// every vertex tied to one or two bones. Positions are in the character's space in the skeleton's rest pose.

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/render/mesh.h"

namespace art {

/// One bone, or a blend toward a second: weight `w` on `b`, the rest on `a`.
struct BoneTie {
    eng::Bone a = eng::Bone::Hips;
    eng::Bone b = eng::Bone::Hips;
    float w = 0;

    BoneTie() = default;
    BoneTie(eng::Bone bone) : a(bone), b(bone) {}  // NOLINT: a single bone reads best as itself
    BoneTie(eng::Bone from, eng::Bone to, float weight) : a(from), b(to), w(weight) {}
};

/// A closed outline: centre + x·u + y·v around a superellipse of exponent `square` (2 round, higher boxier).
struct Ring {
    eng::Vec3 center{0};
    eng::Vec3 u{0.1f, 0, 0};
    eng::Vec3 v{0, 0, 0.1f};
    BoneTie tie;
    float square = 2;

    eng::Vec3 At(float degrees) const;
};

/// A horizontal ring (its angle 90 faces forward, +z).
Ring Level(eng::Vec3 center, float halfWidth, float halfDepth, BoneTie tie, float square = 2);

/// The colour of a face, from its centre and its angle round the ring (degrees, 90 toward the ring's v).
using FaceColor = std::function<eng::Color(eng::Vec3 center, float degrees)>;

class MeshBuilder {
public:
    /// A triangle whose normal is turned to point away from `inside`.
    void Triangle(eng::Vec3 a, BoneTie ta, eng::Vec3 b, BoneTie tb, eng::Vec3 c, BoneTie tc, eng::Color color,
                  eng::Vec3 inside);
    /// Rings joined in order; the ends are closed by a fan when asked.
    void Loft(const std::vector<Ring>& rings, int sides, const FaceColor& color, bool closeStart = true,
              bool closeEnd = true);
    void Loft(const std::vector<Ring>& rings, int sides, eng::Color color, bool closeStart = true,
              bool closeEnd = true);
    /// A box turned by `rotation` about its centre.
    void Box(eng::Vec3 center, eng::Vec3 halfExtents, eng::Quat rotation, BoneTie tie, eng::Color color);
    /// A tapered tube from a to b, closed at both ends.
    void Tube(eng::Vec3 a, float radiusA, eng::Vec3 b, float radiusB, int sides, BoneTie tie, eng::Color color);
    /// A flat shape facing `normal`, given as a fan of triangles round `center`.
    void Fan(eng::Vec3 center, const std::vector<eng::Vec3>& outline, eng::Vec3 normal, BoneTie tie, eng::Color color);

    size_t triangleCount() const { return mesh_.indices.size() / 3; }
    /// The mesh, with one inverse bind pose for every bone of the skeleton in bone order.
    std::shared_ptr<eng::Mesh> Finish();

private:
    void Vertex(eng::Vec3 p, BoneTie tie, eng::Vec3 normal, eng::Color color);

    eng::Mesh mesh_;
};

}  // namespace art
