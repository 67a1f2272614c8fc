/*
 * Appends flat-shaded solids to a mesh that may already hold others. Box, Prism and Cone work out
 * corners and an outward normal for each face and hand them to Quad, the one place that writes
 * vertices and indices. No vertices are shared between quads, so edges stay hard and calls can
 * come in any order.
 */
#include "art/city/mesh_kit.h"

#include <cmath>

namespace art {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

void MeshKit::Quad(const Vec3 (&p)[4], Vec3 normal, Color color, const Vec2 (&uv)[4]) {
    // Taken before the corners are pushed: the indices below count from the first of this quad's
    // four vertices.
    auto base = uint32_t(mesh.positions.size());
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(p[i]);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
        mesh.uvs.push_back(uv[i]);
    }
    // Front faces wind so that cross(b - a, c - a) points out of the surface.
    bool flip = eng::Dot(eng::Cross(p[1] - p[0], p[2] - p[0]), normal) < 0;
    // Both orders split the quad along the diagonal from corner 0 to corner 2. A quad whose corner
    // 3 repeats corner 0 or 2 therefore draws as one triangle, which the caps and cones below rely
    // on.
    const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
    for (uint32_t i : flip ? flipped : order)
        mesh.indices.push_back(base + i);
}

void MeshKit::Box(Vec3 c, Vec3 size, eng::Quat q, Color sideColor, Color topColor, unsigned faces, BoxUv uvMode) {
    Vec3 h = size * 0.5f;
    // Takes signs of -1 or 1 along the box's own axes and gives the turned corner in mesh space.
    auto at = [&](float x, float y, float z) { return c + q * Vec3(x * h.x, y * h.y, z * h.z); };
    auto side = [&](int face, Vec3 a, Vec3 b, float width, Vec3 n) {
        if (!(faces & (1u << face))) return;
        // a and b are the bottom corners, left to right seen from outside.
        Vec3 up = q * Vec3(0, size.y, 0);
        const Vec3 p[4] = {a, b, b + up, a + up};
        float u0 = face % 2 == 0 ? a.x + a.z : a.z + a.x;
        const Vec2 uv[4] = {{u0, 0}, {u0 + width, 0}, {u0 + width, size.y}, {u0, size.y}};
        Quad(p, q * n, sideColor, uv);
    };
    side(0, at(1, -1, 1), at(-1, -1, 1), size.x, {0, 0, 1});
    side(1, at(1, -1, -1), at(1, -1, 1), size.z, {1, 0, 0});
    side(2, at(-1, -1, -1), at(1, -1, -1), size.x, {0, 0, -1});
    side(3, at(-1, -1, 1), at(-1, -1, -1), size.z, {-1, 0, 0});
    if (faces & (1u << 4)) {
        const Vec3 p[4] = {at(-1, 1, -1), at(1, 1, -1), at(1, 1, 1), at(-1, 1, 1)};
        Vec2 uv[4];
        // LocalTop ignores where the box lies: a top 8 wide and 20 long gets u from -4 to 4 and v
        // from 0 to 20. World reads the turned corners instead, so a pattern runs on across
        // neighbouring boxes.
        for (int i = 0; i < 4; ++i)
            uv[i] = uvMode == BoxUv::LocalTop ? Vec2((i == 1 || i == 2) ? h.x : -h.x, (i >= 2) ? size.z : 0)
                                              : Vec2(p[i].x, p[i].z);
        Quad(p, q * Vec3(0, 1, 0), topColor, uv);
    }
    if (faces & (1u << 5)) {
        const Vec3 p[4] = {at(-1, -1, -1), at(-1, -1, 1), at(1, -1, 1), at(1, -1, -1)};
        // The underside has zero UVs in both modes, and takes topColor rather than sideColor.
        const Vec2 uv[4] = {};
        Quad(p, q * Vec3(0, -1, 0), topColor, uv);
    }
}

void MeshKit::Prism(Vec3 base, float radius, float height, int sides, Color color, float topRadius) {
    // Negative means straight sides. Zero is a real value: the sides meet in a point and the cap
    // is left out.
    if (topRadius < 0) topRadius = radius;
    auto ring = [&](int i, float r, float y) {
        float a = 2 * float(M_PI) * float(i) / float(sides);
        return base + Vec3(std::sin(a) * r, y, std::cos(a) * r);
    };
    const Vec2 uv[4] = {};
    for (int i = 0; i < sides; ++i) {
        Vec3 a = ring(i, radius, 0), b = ring(i + 1, radius, 0);
        Vec3 c = ring(i + 1, topRadius, height), d = ring(i, topRadius, height);
        Vec3 n = eng::Normalized(eng::Flat((a + b) * 0.5f - base));
        const Vec3 p[4] = {a, b, c, d};
        Quad(p, n, color, uv);
        if (topRadius > 0) {
            Vec3 top = base + Vec3(0, height, 0);
            // One wedge of the cap, with the middle repeated to fill the fourth corner. Six sides
            // give six wall quads and six wedges, 48 vertices in all.
            const Vec3 t[4] = {top, d, c, top};
            Quad(t, {0, 1, 0}, color, uv);
        }
    }
}

void MeshKit::Cone(Vec3 base, float radius, float height, int sides, Color color, float below) {
    const Vec2 uv[4] = {};
    Vec3 tip = base + Vec3(0, height, 0);
    Vec3 bottom = base - Vec3(0, below, 0);
    Color under{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a};
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * float(M_PI) * float(i) / float(sides), a1 = 2 * float(M_PI) * float(i + 1) / float(sides);
        Vec3 p0 = base + Vec3(std::sin(a0) * radius, 0, std::cos(a0) * radius);
        Vec3 p1 = base + Vec3(std::sin(a1) * radius, 0, std::cos(a1) * radius);
        Vec3 mid = eng::Normalized(eng::Flat((p0 + p1) * 0.5f - base));
        // The side runs inward by radius while it rises by height, so its normal leans the other
        // way round: radius 3 and height 4 give 0.8 outward and 0.6 up.
        Vec3 n = eng::Normalized(mid * height + Vec3(0, radius, 0));
        const Vec3 up[4] = {p0, p1, tip, tip};
        Quad(up, n, color, uv);
        if (below > 0) {
            Vec3 nd = eng::Normalized(mid * below - Vec3(0, radius, 0));
            // The lower half hangs from the same rim points, so the two halves meet without a gap.
            const Vec3 down[4] = {p1, p0, bottom, bottom};
            Quad(down, nd, under, uv);
        }
    }
}

}  // namespace art
