// Static colliders as triangles, for baking navigation.

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"

namespace eng {
namespace {

constexpr int kRings = 6;     ///< Latitude bands of a round shape.
constexpr int kSegments = 8;  ///< Longitude segments of a round shape.

// Appends to the caller's arrays. Vertex takes a point in the shape's own frame, stores it in
// world space and returns the index that Triangle expects. It holds a reference, so `out` must
// outlive it.
struct Emitter {
    StaticGeometry& out;
    btTransform pose;
    int Vertex(const btVector3& local) {
        out.vertices.push_back(ToVec(pose * local));
        return int(out.vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) { out.indices.insert(out.indices.end(), {a, b, c}); }
};

void EmitBox(Emitter& e, const btVector3& h) {
    // The arrays already hold the colliders emitted before, so this shape's indices start at the
    // present size.
    int base = int(e.out.vertices.size());
    // The bits of i pick the sides, x in bit 0, y in bit 1 and z in bit 2: corner 5 is (+x, -y,
    // +z). The face table relies on this order.
    for (int i = 0; i < 8; ++i)
        e.Vertex(btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z()));
    // Faces wound counter-clockwise seen from outside.
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (auto& f : faces) {
        e.Triangle(base + f[0], base + f[1], base + f[2]);
        e.Triangle(base + f[0], base + f[2], base + f[3]);
    }
}

/// A sphere of radius r split at its equator by a cylinder of half-length `half` along `axis`.
void EmitRound(Emitter& e, float r, float half, int axis) {
    int base = int(e.out.vertices.size());
    auto place = [&](float along, float x, float y) {
        btVector3 v;
        // The other two axes follow in cyclic order, which keeps the frame right-handed and the
        // winding the same whichever axis is chosen.
        v[axis] = along;
        v[(axis + 1) % 3] = x;
        v[(axis + 2) % 3] = y;
        return e.Vertex(v);
    };
    // One more row than there are bands: 7 rows of 8 make 56 vertices and, below, 96 triangles.
    // The points of a pole's row fall together.
    for (int ring = 0; ring <= kRings; ++ring) {
        float polar = float(M_PI) * ring / kRings;
        float along = r * std::cos(polar);
        // Moves each cap outwards along the axis. With r 0.5 and half 1 the poles lie at 1.5 and
        // -1.5; with half 0 it stays a sphere.
        along += along >= 0 ? half : -half;
        for (int s = 0; s < kSegments; ++s) {
            float azimuth = 2 * float(M_PI) * s / kSegments;
            place(along, r * std::sin(polar) * std::cos(azimuth), r * std::sin(polar) * std::sin(azimuth));
        }
    }
    for (int ring = 0; ring < kRings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            // The modulus closes the ring, pairing segment 7 with segment 0.
            int a = base + ring * kSegments + s, b = base + ring * kSegments + (s + 1) % kSegments;
            int c = a + kSegments, d = b + kSegments;
            // Counter-clockwise from outside, as for the box.
            e.Triangle(a, c, b);
            e.Triangle(b, c, d);
        }
}

void EmitHull(Emitter& e, const btConvexHullShape& hull) {
    btConvexHullComputer computer;
    // The shape gives only points, so the faces are computed here. The stride is a whole
    // btVector3, which steps over its padding; the last two arguments ask for no shrinking.
    computer.compute(reinterpret_cast<const float*>(hull.getUnscaledPoints()), int(sizeof(btVector3)),
                     hull.getNumPoints(), 0, 0);
    int base = int(e.out.vertices.size());
    for (int i = 0; i < computer.vertices.size(); ++i)
        e.Vertex(computer.vertices[i]);
    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        int a = first->getSourceVertex();
        // Fans the face out from its first vertex: a face a, b, c, d gives (a, b, c) and (a, c,
        // d), and the walk ends at the edge that returns to a.
        while (edge->getTargetVertex() != a) {
            e.Triangle(base + a, base + edge->getSourceVertex(), base + edge->getTargetVertex());
            edge = edge->getNextEdgeOfFace();
        }
    }
}

void EmitMesh(Emitter& e, const ColliderSlot& s) {
    int base = int(e.out.vertices.size());
    for (const btVector3& v : s.meshVertices)
        e.Vertex(v);
    // Mesh indices count from the mesh's own first vertex: with 24 vertices already out, index 3
    // becomes 27.
    for (int i : s.meshIndices)
        e.out.indices.push_back(base + i);
}

}  // namespace

void Physics::CollectStaticGeometry(StaticGeometry& out, uint32_t mask) {
    out.vertices.clear();
    out.indices.clear();
    PhysicsWorld& w = *impl_;
    // Must come before the walk, which reads the shapes and poses of the colliders.
    w.Sync();
    for (auto& sp : w.colliders) {
        const ColliderSlot& s = *sp;
        // One bit of the mask stands for each layer: a mask of 5 lets in layers 0 and 2.
        if (!s.IsStatic() || s.trigger() || s.capsuleMover || !((mask >> s.layer()) & 1u)) continue;
        Emitter e{out, s.WorldPose()};
        switch (s.shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                EmitBox(e, static_cast<const btBoxShape&>(*s.shape).getHalfExtentsWithMargin());
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                // With no half-length, any axis would give a sphere.
                EmitRound(e, float(static_cast<const btSphereShape&>(*s.shape).getRadius()), 0, 1);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto& c = static_cast<const btCapsuleShape&>(*s.shape);
                EmitRound(e, float(c.getRadius()), float(c.getHalfHeight()), c.getUpAxis());
                break;
            }
            case CONVEX_HULL_SHAPE_PROXYTYPE:
                EmitHull(e, static_cast<const btConvexHullShape&>(*s.shape));
                break;
            case TRIANGLE_MESH_SHAPE_PROXYTYPE:
                EmitMesh(e, s);
                break;
            // Other kinds of shape add no triangles and raise no error.
            default:
                break;
        }
    }
}

}  // namespace eng
