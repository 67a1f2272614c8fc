/*
 * Collects flat-shaded triangles for a skinned mesh. The shapes (lofts, boxes, tubes and fans) all
 * end in Triangle, which drops slivers, turns the winding outward and hands three corners to
 * Vertex. Callers therefore need not care about corner order, only about giving a point on the
 * inner side. Finish copies what has been gathered and adds the bind poses.
 */
#include "art/body/mesh_builder.h"

#include <cmath>

#include "engine/animation/pose.h"

namespace art {
namespace {

using eng::Vec3;

// Raises the magnitude and puts the sign back, because pow of a negative base with a fractional
// exponent is not a number.
float Power(float c, float exponent) {
    return std::copysign(std::pow(std::fabs(c), exponent), c);
}

}  // namespace

// With square 2 the exponent is 1 and the outline is a plain ellipse. With square 4 it is 0.5, so
// at 45 degrees the factor 0.707 grows to 0.841 and the corner moves outward.
Vec3 Ring::At(float degrees) const {
    float a = glm::radians(degrees), e = 2 / square;
    return center + Power(std::cos(a), e) * u + Power(std::sin(a), e) * v;
}

Ring Level(Vec3 center, float halfWidth, float halfDepth, BoneTie tie, float square) {
    return Ring{center, {halfWidth, 0, 0}, {0, 0, halfDepth}, tie, square};
}

// Corners are not shared between triangles, since each carries its face's normal and colour. The
// index is taken before the position is added, so it names this vertex.
void MeshBuilder::Vertex(Vec3 p, BoneTie tie, Vec3 normal, eng::Color color) {
    mesh_.indices.push_back(uint32_t(mesh_.positions.size()));
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(normal);
    mesh_.colors.push_back(color);
    mesh_.boneIndices.push_back({uint8_t(tie.a), uint8_t(tie.b), 0, 0});
    mesh_.boneWeights.push_back({1 - tie.w, tie.w, 0, 0});
}

void MeshBuilder::Triangle(Vec3 a, BoneTie ta, Vec3 b, BoneTie tb, Vec3 c, BoneTie tc, eng::Color color, Vec3 inside) {
    Vec3 n = eng::Cross(b - a, c - a);
    // A ring shrunk to a point gives triangles without area, which have no normal to compute.
    if (eng::SqrLength(n) < 1e-14f) return;
    // A normal pointing back toward the inside means the winding is reversed. Two corners swap
    // along with their bone ties, so the weights stay with their positions.
    if (eng::Dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        std::swap(tb, tc);
        n = -n;
    }
    n = eng::Normalized(n);
    Vertex(a, ta, n, color);
    Vertex(b, tb, n, color);
    Vertex(c, tc, n, color);
}

void MeshBuilder::Loft(const std::vector<Ring>& rings, int sides, const FaceColor& color, bool closeStart,
                       bool closeEnd) {
    if (rings.empty() || sides < 3) return;
    float step = 360.0f / float(sides);
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring& lo = rings[r];
        const Ring& hi = rings[r + 1];
        Vec3 inside = (lo.center + hi.center) * 0.5f;
        for (int s = 0; s < sides; ++s) {
            float a0 = step * float(s), a1 = a0 + step;
            Vec3 p0 = lo.At(a0), p1 = lo.At(a1), p2 = hi.At(a1), p3 = hi.At(a0);
            // One colour per quad, taken at its middle, keeps its two triangles alike. With 8
            // sides the first face is asked for at 22.5 degrees.
            eng::Color c = color((p0 + p1 + p2 + p3) * 0.25f, a0 + step / 2);
            Triangle(p0, lo.tie, p1, lo.tie, p2, hi.tie, c, inside);
            Triangle(p0, lo.tie, p2, hi.tie, p3, hi.tie, c, inside);
        }
    }
    auto close = [&](const Ring& ring, const Ring& neighbour) {
        // A cap faces away from the neighbouring ring. When both centres coincide that gives no
        // direction, so the ring's own plane decides and the cap faces along u × v.
        Vec3 inside = neighbour.center == ring.center ? ring.center - eng::Cross(ring.u, ring.v) : neighbour.center;
        for (int s = 0; s < sides; ++s) {
            float a0 = step * float(s), a1 = a0 + step;
            Vec3 p0 = ring.At(a0), p1 = ring.At(a1);
            Triangle(ring.center, ring.tie, p0, ring.tie, p1, ring.tie, color((p0 + p1 + ring.center) / 3.0f, a0),
                     inside);
        }
    };
    if (rings.size() < 2) return;
    if (closeStart) close(rings.front(), rings[1]);
    if (closeEnd) close(rings.back(), rings[rings.size() - 2]);
}

void MeshBuilder::Loft(const std::vector<Ring>& rings, int sides, eng::Color color, bool closeStart, bool closeEnd) {
    Loft(
        rings, sides, [color](Vec3, float) { return color; }, closeStart, closeEnd);
}

void MeshBuilder::Box(Vec3 center, Vec3 h, eng::Quat rotation, BoneTie tie, eng::Color color) {
    Vec3 corner[8];
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is (+x, -y,
    // +z).
    for (int i = 0; i < 8; ++i)
        corner[i] = center + rotation * Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Each row goes round its face's edge, so the diagonal from first to third corner splits it
    // cleanly.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : kFaces) {
        Triangle(corner[f[0]], tie, corner[f[1]], tie, corner[f[2]], tie, color, center);
        Triangle(corner[f[0]], tie, corner[f[2]], tie, corner[f[3]], tie, color, center);
    }
}

void MeshBuilder::Tube(Vec3 a, float radiusA, Vec3 b, float radiusB, int sides, BoneTie tie, eng::Color color) {
    Vec3 axis = eng::Normalized(b - a);
    if (axis == Vec3(0)) return;
    // An axis within about 26 degrees of vertical is crossed with right instead of up, since the
    // product with up would shrink toward zero.
    Vec3 side = eng::Normalized(eng::Cross(axis, std::fabs(axis.y) < 0.9f ? eng::kUp : eng::kRight));
    Vec3 other = eng::Cross(axis, side);
    Loft({Ring{a, side * radiusA, other * radiusA, tie}, Ring{b, side * radiusB, other * radiusB, tie}}, sides, color);
}

void MeshBuilder::Fan(Vec3 center, const std::vector<Vec3>& outline, Vec3 normal, BoneTie tie, eng::Color color) {
    // The inside point lies one normal behind the centre, which turns the triangles to face along
    // the normal. The modulo joins the last point to the first.
    for (size_t i = 0; i < outline.size(); ++i)
        Triangle(center, tie, outline[i], tie, outline[(i + 1) % outline.size()], tie, color, center - normal);
}

std::shared_ptr<eng::Mesh> MeshBuilder::Finish() {
    auto mesh = std::make_shared<eng::Mesh>(mesh_);
    mesh->bindPoses.resize(eng::kBoneCount);
    // Bones rest without rotation or scale, so each inverse only moves a vertex from character
    // space to its bone's origin.
    for (int b = 0; b < eng::kBoneCount; ++b)
        mesh->bindPoses[size_t(b)] = glm::inverse(eng::TRS(eng::RestPosition(eng::Bone(b)), eng::Identity(), Vec3(1)));
    return mesh;
}

}  // namespace art
