/*
 * Fills a scene with one static solid of each simple shape plus three objects that must be left
 * out, then checks the collected triangle list. Triangles carry no mark of their source, so each
 * is credited to the nearest shape centre, which works because the shapes stand far apart.
 */
#include <gtest/gtest.h>

#include "engine/physics/convex_collider.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

TEST(StaticGeometry, ListsStaticSolidsAsOutwardTrianglesInWorldSpace) {
    PhysicsScene s;
    s.Box({10, 1, 0}, {2, 2, 4}, Euler({0, 90, 0}));
    s.Sphere({0, 3, 0}, 1);
    s.Capsule({-5, 0, 0}, 0.5f, 3, Euler({0, 0, 90}));
    auto& hull = s.Create("Hull").Add<ConvexCollider>();
    hull.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    hull.transform().SetPosition({0, 0, 8});
    auto& trigger = s.Box({0, 0, -8}, {1, 1, 1});
    trigger.isTrigger = true;
    s.BoxBody({0, 10, 0}, {1, 1, 1});
    auto& hidden = s.Box({0, 0, 20}, {1, 1, 1});
    hidden.object().SetLayer(7);

    StaticGeometry g;
    // The mask has every bit set but 7, which drops the hidden box.
    s.physics.CollectStaticGeometry(g, ~(1u << 7));
    ASSERT_EQ(g.indices.size() % 3, 0u);
    // The last entry is the hull's centroid, the mean of its four points (0.25 on each axis),
    // moved by 8 along z.
    Vec3 centres[] = {{10, 1, 0}, {0, 3, 0}, {-5, 0, 0}, {0.25f, 0.25f, 8.25f}};
    int perShape[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < g.indices.size(); i += 3) {
        Vec3 a = g.vertices[g.indices[i]], b = g.vertices[g.indices[i + 1]], c = g.vertices[g.indices[i + 2]];
        Vec3 middle = (a + b + c) / 3.0f;
        int nearest = 0;
        for (int k = 1; k < 4; ++k)
            if (Distance(middle, centres[k]) < Distance(middle, centres[nearest])) nearest = k;
        ++perShape[nearest];
        Vec3 n = Cross(b - a, c - a);
        if (Length(n) < 1e-6f) continue;  // The poles of a round shape.
        // For a convex shape, a normal pointing away from the centre is an outward one. The
        // distance check after it catches triangles from the trigger, the dynamic body or the
        // hidden box.
        EXPECT_GT(Dot(n, middle - centres[nearest]), 0) << "triangle " << i / 3 << " faces inward";
        EXPECT_LT(Distance(middle, centres[nearest]), 2.5f);
    }
    // Six faces of two triangles each; the four-point hull has four faces of one.
    EXPECT_EQ(perShape[0], 12);
    EXPECT_GT(perShape[1], 20);
    EXPECT_GT(perShape[2], 20);
    EXPECT_EQ(perShape[3], 4);
    // The box turned 90 degrees about y: 4 m along x now, 2 m along z.
    float minX = INFINITY, maxX = -INFINITY;
    for (Vec3 v : g.vertices)
        if (Distance(v, centres[0]) < 3) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
        }
    EXPECT_NEAR(maxX - minX, 4, 1e-4f);
}

}  // namespace
}  // namespace eng
