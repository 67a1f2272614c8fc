/*
 * Describes a triangle mesh for physics and finds the closest surface point by trying each
 * triangle in turn, so a query's cost grows with the index count. Shape passes the center
 * separately, while LocalClosestPoint adds it to the vertices itself.
 */
#include "engine/physics/mesh_collider.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<MeshCollider> registration("MeshCollider");

/// The point of triangle abc nearest to p, by the region p projects into.
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // Edge ab: d1 - d3 is its squared length. With a = (0, 0), b = (4, 0), c = (0, 4) and p = (1,
    // -2), 4 / (4 + 12) = 0.25 gives (1, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Corners and edges are ruled out by now, so p projects inside and the areas serve as
    // barycentric weights.
    float denominator = 1 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

void MeshCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("vertices", vertices, {.unit = "m"});
    f("indices", indices, {.min = 0});
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.center = center;
    // Pointers, not copies: the description must not outlive this collider.
    d.points = &vertices;
    d.indices = &indices;
    return d;
}

Vec3 MeshCollider::LocalClosestPoint(Vec3 local) const {
    // Without a full triangle the query point itself comes back.
    Vec3 best = local;
    float bestDistance = INFINITY;
    // Leftover indices are ignored: seven make two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto at = [&](size_t k) {
            int index = indices[k];
            // A bad index stands for the center instead of reading out of bounds.
            return index >= 0 && size_t(index) < vertices.size() ? vertices[index] + center : center;
        };
        Vec3 q = ClosestOnTriangle(local, at(i), at(i + 1), at(i + 2));
        float d = SqrLength(q - local);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

}  // namespace eng
