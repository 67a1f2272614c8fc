/*
 * Checks the geometry of the box-cast drawing helpers and how long drawn lines last. The drawing
 * goes through the DebugLines module added to the world, and the tests read back the lines it
 * holds.
 */
#include "core/sensing/box_cast_debug.h"

#include <gtest/gtest.h>

#include "core/util/debug_lines.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(eng::Distance(a, b), 0, 1e-5) << a.x << " " << a.y << " " << a.z;
}

TEST(BoxCastDebug, TheCornersOfATurnedBoxAndTheSweepBetweenTwo) {
    // Half extents (1, 2, 3), turned a quarter right: the front (-z) face comes to -x.
    BoxCastDebug::Box box({10, 0, 0}, {1, 2, 3}, eng::AngleAxis(90, eng::kUp));
    // The local corner is (-1, 2, -3). The quarter turn takes x = -1 to z = 1 and z = -3 to x =
    // -3, and adding the origin gives (7, 2, 1).
    ExpectNear(box.frontTopLeft(), {7, 2, 1});
    ExpectNear(box.backBottomRight(), {13, -2, -1});
    ExpectNear(box.backTopRight(), box.origin - box.localFrontBottomLeft);

    eng::test::SceneFixture s;
    auto& lines = s.world.AddModule(std::make_unique<DebugLines>());
    BoxCastDebug::DrawBoxCastBox(s.world, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, eng::Identity(), {0, 0, 2}, 4, {1, 0, 0, 1});
    // The sweep lines come first, then twelve edges for each of the two boxes.
    ASSERT_EQ(lines.lines().size(), 8u + 12 + 12);
    ExpectNear(lines.lines()[0].from, {-0.5f, 0.5f, -0.5f});
    // -0.5 + 4 = 3.5: the direction is normalised, as its length of 2 would otherwise give 7.5.
    ExpectNear(lines.lines()[0].to, {-0.5f, 0.5f, 3.5f});  // swept the cast's length along its direction
    EXPECT_EQ(BoxCastDebug::CastCenterOnCollision({1, 1, 1}, {0, 3, 0}, 2), Vec3(1, 3, 1));
}

TEST(BoxCastDebug, LinesDrawnForAWhileStayThatLong) {
    eng::test::SceneFixture s;
    auto& lines = s.world.AddModule(std::make_unique<DebugLines>());
    s.Frame();
    DebugLines::Draw(s.world, Vec3(0), Vec3(1), {1, 1, 1, 1});
    DebugLines::Draw(s.world, Vec3(0), Vec3(2), {1, 1, 1, 1}, 0.5f);
    s.Frame();
    ASSERT_EQ(lines.lines().size(), 1u) << "a line for the frame it was drawn in goes at the next";
    s.Step(0.4);
    EXPECT_EQ(lines.lines().size(), 1u);
    s.Step(0.2);
    EXPECT_TRUE(lines.lines().empty());
}

}  // namespace
}  // namespace QM_ThirdPerson
