/*
 * Casts rays against boxes at known places and checks both the answers and the debug lines left
 * behind. The first test covers a triple ray cast with its hit order and pass rule, the others a
 * helper that shifts a ground point toward the side that has ground under it. Physics and line
 * drawing are modules of the world, which is how the helpers reach them, so both must be added
 * before a helper is called.
 */
#include "core/util/physics_util.h"

#include <gtest/gtest.h>

#include "core/util/debug_lines.h"
#include "engine/physics/box_collider.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

using eng::Vec3;

struct PhysicsUtilTest : ::testing::Test {
    eng::test::SceneFixture s;
    eng::Physics& physics = s.world.AddModule(std::make_unique<eng::Physics>());
    DebugLines& lines = s.world.AddModule(std::make_unique<DebugLines>());

    // Refresh comes last so that physics works with the new position and size and not with the
    // ones the collider was created with.
    eng::BoxCollider& Box(Vec3 position, Vec3 size) {
        auto& box = s.Create("Box").Add<eng::BoxCollider>();
        box.transform().SetPosition(position);
        box.size = size;
        box.Refresh();
        return box;
    }
    // Starts 1 m above the point and reaches 2 m down, so it finds ground to 1 m below it. On a
    // miss the returned hit stays empty.
    eng::RaycastHit HitFromAbove(Vec3 at) {
        eng::RaycastHit hit;
        physics.Raycast(at + Vec3(0, 1, 0), {0, -1, 0}, hit, 2);
        return hit;
    }
};

TEST_F(PhysicsUtilTest, ThreeRaysReportEachHitInOrderAndDrawOnlyWhenTheyPass) {
    Box({-1, 1, 5}, {0.5f, 0.5f, 0.5f});  // Only in front of the left ray.
    std::vector<eng::RaycastHit> hits;
    const Vec3 origin{0, 1, 0}, forward{0, 0, 1}, right{1, 0, 0};

    // The hits come back as centre, left, right, so the box at x = -1 shows up at index 1. With
    // the flag before the last one false, a single hit is enough to pass.
    EXPECT_TRUE(PhysicsUtil::ThreeRayCasts(s.world, origin, forward, 1, right, hits, 10, eng::kAllLayers, false, true));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FALSE(hits[0]);
    EXPECT_TRUE(hits[1]);
    EXPECT_FALSE(hits[2]);
    ASSERT_EQ(lines.lines().size(), 3u);
    EXPECT_EQ(lines.lines()[1].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(lines.lines()[1].from, Vec3(-1, 1, 0));
    EXPECT_EQ(lines.lines()[0].color, (eng::Color{1, 1, 1, 1}));

    // A new frame clears the lines drawn above, so the empty check further down speaks for the
    // failing casts alone.
    s.Frame();
    // The same cast with that flag true needs all three rays to hit, and one hit no longer passes.
    EXPECT_FALSE(PhysicsUtil::ThreeRayCasts(s.world, origin, forward, 1, right, hits, 10, eng::kAllLayers, true, true));
    EXPECT_FALSE(
        PhysicsUtil::ThreeRayCasts(s.world, origin, -forward, 1, right, hits, 10, eng::kAllLayers, false, true));
    EXPECT_TRUE(lines.lines().empty());
    // The box's near face is at z = 5 - 0.25 = 4.75, out of reach of a 3 m ray.
    EXPECT_FALSE(PhysicsUtil::ThreeRayCasts(s.world, origin, forward, 1, right, hits, 3, eng::kAllLayers, false, false))
        << "beyond the distance";
}

TEST_F(PhysicsUtilTest, ValidatePositionMovesTowardTheSideWithGround) {
    struct Case {
        const char* what;
        Vec3 boxCentre, boxSize, hitAt, expected;
    };
    // The probes stand 0.5 to each side of the hit. Ground from x = 0 with a hit at 0.2 is probed
    // at -0.3 and 0.7; just the second finds it, so the point moves to 0.7. The beam spans -0.1 to
    // 0.3, both x probes miss, and the point goes to its middle, 0.1. At the corner both axes have
    // a bare side, yet z alone moves.
    const Case cases[] = {
        {"ground all round", {0, -0.5f, 0}, {10, 1, 10}, {0, 0, 0}, {0, 0, 0}},
        {"a beam along z", {0.1f, -0.5f, 0}, {0.4f, 1, 10}, {0, 0, 0}, {0.1f, 0, 0}},
        {"ground only to the right", {5, -0.5f, 0}, {10, 1, 10}, {0.2f, 0, 0}, {0.7f, 0, 0}},
        {"a corner: right and front", {5, -0.5f, 5}, {10, 1, 10}, {0.2f, 0, 0.2f}, {0.2f, 0, 0.7f}},
        {"a post", {1, -0.5f, 2}, {0.3f, 1, 0.3f}, {1, 0, 2}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        // A new world per case, so the ground of one case cannot catch the probes of the next.
        eng::test::SceneFixture fresh;
        auto& freshPhysics = fresh.world.AddModule(std::make_unique<eng::Physics>());
        auto& box = fresh.Create("Ground").Add<eng::BoxCollider>();
        box.transform().SetPosition(c.boxCentre);
        box.size = c.boxSize;
        box.Refresh();
        eng::RaycastHit hit;
        ASSERT_TRUE(freshPhysics.Raycast(c.hitAt + Vec3(0, 1, 0), {0, -1, 0}, hit, 2)) << c.what;
        Vec3 got = PhysicsUtil::ValidatePosition(fresh.world, hit, 0.5f, eng::kAllLayers);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4) << c.what;
        EXPECT_NEAR(got.z, c.expected.z, 1e-4) << c.what;
    }
    // A hit that struck nothing gives the zero vector.
    EXPECT_EQ(PhysicsUtil::ValidatePosition(s.world, eng::RaycastHit{}, 0.5f, eng::kAllLayers), Vec3(0));
}

TEST_F(PhysicsUtilTest, ValidatePositionMarksItsFourProbes) {
    Box({0, -0.5f, 0}, {10, 1, 10});
    PhysicsUtil::ValidatePosition(s.world, HitFromAbove({0, 0, 0}), 0.5f, eng::kAllLayers);
    ASSERT_EQ(lines.lines().size(), 4u);
    // The probes point down and are drawn 0.3 long.
    for (const auto& line : lines.lines())
        EXPECT_NEAR(line.from.y - line.to.y, 0.3f, 1e-5);
}

}  // namespace
}  // namespace QM_ThirdPerson
