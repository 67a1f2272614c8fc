/*
 * Builds convex solids out of flat polygons added to a mesh. Face is the one place that writes
 * geometry: it works out the normal and turns it away from a point inside the solid, so the other
 * methods need only give corners in order round each outline, in either direction. Box, Ball and
 * the pointed form of Cylinder call Face directly, while Profile and the other cylinders go
 * through Loft.
 */
#include "art/mesh/solid_kit.h"

#include <cmath>
#include <vector>

namespace art {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

void SolidKit::Face(std::span<const Vec3> corners, Vec3 inside, Color color) {
    if (corners.size() < 3) return;
    Vec3 middle{0};
    for (Vec3 p : corners)
        middle += p;
    middle /= float(corners.size());
    // Newell's normal copes with slightly bent polygons.
    Vec3 normal{0};
    for (size_t i = 0; i < corners.size(); ++i) {
        Vec3 a = corners[i], b = corners[(i + 1) % corners.size()];
        normal += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    // Coinciding or collinear corners sum to almost nothing, and normalising that would divide by
    // zero. The face is dropped before any vertex is added.
    if (glm::length(normal) < 1e-9f) return;
    normal = glm::normalize(normal);
    bool flip = glm::dot(normal, middle - inside) < 0;
    if (flip) normal = -normal;
    auto base = uint32_t(mesh.positions.size());
    for (Vec3 p : corners) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
        mesh.uvs.emplace_back(0, 0);
    }
    // A fan from the first corner, which covers the polygon properly only if it is convex. Five
    // corners give (0,1,2), (0,2,3) and (0,3,4). Each triangle is wound to agree with the normal,
    // so the corners themselves never need reversing.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
        uint32_t a = base, b = base + i, c = base + i + 1;
        Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        if (glm::dot(n, normal) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
}

void SolidKit::Box(Vec3 center, Vec3 size, Color color, eng::Quat rotation) {
    Vec3 h = size * 0.5f;
    Vec3 c[8];
    // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        c[i] = center + rotation * Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // In order -z, +z, -y, +y, -x, +x. Each row must go round its face, not across it; the
    // direction does not matter, as Face sorts that out.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Vec3 q[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        Face(q, center, color);
    }
}

void SolidKit::Loft(std::span<const Vec3> a, std::span<const Vec3> b, Color color) {
    // Outlines that cannot be paired point by point add nothing at all.
    if (a.size() != b.size() || a.size() < 3) return;
    Vec3 inside{0};
    for (size_t i = 0; i < a.size(); ++i)
        inside += a[i] + b[i];
    // The average of all the points lies within a convex solid, so it can serve as the inside
    // point for the ends and the sides alike.
    inside /= float(a.size() * 2);
    Face(a, inside, color);
    Face(b, inside, color);
    for (size_t i = 0; i < a.size(); ++i) {
        size_t j = (i + 1) % a.size();
        Vec3 q[4] = {a[i], a[j], b[j], b[i]};
        // A side whose four corners collapse to a line adds nothing.
        if (glm::length(glm::cross(q[1] - q[0], q[3] - q[0])) + glm::length(glm::cross(q[2] - q[1], q[0] - q[1])) <
            1e-8f)
            continue;
        Face(q, inside, color);
    }
}

void SolidKit::Profile(std::span<const Vec2> zy, float halfWidth, Color color, float topInset, float xOffset) {
    float top = -INFINITY, bottom = INFINITY;
    for (Vec2 p : zy) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    std::vector<Vec3> left, right;
    for (Vec2 p : zy) {
        // Height as a fraction, 0 at the lowest point and 1 at the highest. With halfWidth 0.9 and
        // topInset 0.13 the half width falls from 0.9 to 0.77. A profile with no height keeps t at
        // 0 instead of dividing by zero.
        float t = top > bottom ? (p.y - bottom) / (top - bottom) : 0;
        float w = halfWidth - topInset * t;
        // The profile's first coordinate is z, so p.x lands in the third place.
        left.emplace_back(xOffset - w, p.y, p.x);
        right.emplace_back(xOffset + w, p.y, p.x);
    }
    Loft(left, right, color);
}

void SolidKit::Cylinder(Vec3 center, Vec3 axis, float radius, float length, int sides, Color color, float radius2) {
    if (radius2 < 0) radius2 = radius;
    axis = glm::normalize(axis);
    // The cross product with kUp shrinks to nothing as the axis nears vertical, so kRight takes
    // over there.
    Vec3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, eng::kUp)) : eng::kRight;
    Vec3 up = glm::cross(side, axis);
    std::vector<Vec3> a, b;
    for (int i = 0; i < sides; ++i) {
        // The half step puts flats, not corners, towards side and up: four sides start at 45
        // degrees.
        float t = 6.2831853f * (float(i) + 0.5f) / float(sides);
        Vec3 d = side * std::cos(t) + up * std::sin(t);
        a.push_back(center - axis * (length * 0.5f) + d * radius);
        b.push_back(center + axis * (length * 0.5f) + d * radius2);
    }
    if (radius2 < 1e-4f) {
        // A cone: its sides meet at the tip.
        Vec3 tip = center + axis * (length * 0.5f);
        // The tip serves as the inside point here, so the base faces away from it. The sloping
        // sides use the base's middle instead, since the tip lies in their own planes and could
        // not tell in from out.
        Face(a, tip, color);
        for (int i = 0; i < sides; ++i) {
            Vec3 t[3] = {a[size_t(i)], a[size_t((i + 1) % sides)], tip};
            Face(t, center - axis * (length * 0.5f), color);
        }
        return;
    }
    Loft(a, b, color);
}

void SolidKit::Ball(Vec3 center, Vec3 radii, Color color, int rings, int segments) {
    // Ring 0 is the pole at +y and the last ring the pole at -y. Segment `segments` comes back
    // round to segment 0, which closes the ball.
    auto point = [&](int ring, int seg) {
        float v = 3.14159265f * float(ring) / float(rings);
        float u = 6.2831853f * float(seg) / float(segments);
        return center + radii * Vec3(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // At the first ring a and b are both the pole, at the last c and d are, so those rows
            // use triangles. The default 4 by 8 gives 8 + 16 + 8 = 32 faces.
            if (r == 0) {
                Vec3 t[3] = {a, c, d};
                Face(t, center, color);
            } else if (r == rings - 1) {
                Vec3 t[3] = {a, b, d};
                Face(t, center, color);
            } else {
                Vec3 q[4] = {a, b, c, d};
                Face(q, center, color);
            }
        }
}

}  // namespace art
