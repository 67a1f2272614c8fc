#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "climb_fixture.h"

namespace QM_ParkourSystem::test {
namespace {

using eng::Vec3;

constexpr float kDeg = 3.14159265f / 180;

/// A wall 6 m wide and 1 m deep whose face is at z = 0.25, two holds on its course 3 m up (at the middle and 0.4 m
/// from its right end), and the hero below them.
class PointChoice : public ::testing::Test {
protected:
    PointChoice() : f({0, 0, -1}) {
        f.Block("Wall", {0, 2, 0.75}, {6, 4, 1});
        current = &f.Ledge("Course", {0, 2.95f, 0.175f}, {6, 0.1f, 0.15f}, {{0, 3, 0.1f}, {2.6f, 3, 0.1f}});
        f.s.Frame();
    }
    ClimbPoint* Current(int index = 0) { return f.HoldOf(*current, index); }
    /// The point the stick `input` leads to from the middle hold, among holds added on a second strip.
    std::string Next(eng::Vec2 input, std::initializer_list<Vec3> holds, float yaw = 0) {
        eng::Object& other = f.Ledge("Other", {0, 2.95f, 0.175f}, {4, 0.1f, 0.15f}, holds, yaw);
        f.s.Frame();
        f.climb->SetCurrentPoint(Current());
        ClimbPoint* next = f.climb->closestPoint(input);
        std::string name = next ? next->object().name() : "none";
        f.s.world.Destroy(other);
        f.s.Frame();
        return name;
    }

    ClimbFixture f;
    eng::Object* current = nullptr;
};

TEST_F(PointChoice, TheStickLeadsToTheNearestFreeHoldWithinItsConeAndReach) {
    Vec3 at42{0.8f * std::cos(42 * kDeg), 3 + 0.8f * std::sin(42 * kDeg), 0.1f};
    struct Case {
        const char* what;
        eng::Vec2 input;
        std::vector<Vec3> holds;
        float yaw;
        std::string want;
        int from = 0;
    };
    const Case cases[] = {
        {"no input", {0, 0}, {{0.7f, 3, 0.1f}}, 0, "none"},
        {"a hold to the right", {1, 0}, {{0.7f, 3, 0.1f}}, 0, "Hold1"},
        {"the nearer of two", {1, 0}, {{1.5f, 3, 0.1f}, {0.7f, 3, 0.1f}}, 0, "Hold2"},
        {"not to the left", {1, 0}, {{-0.7f, 3, 0.1f}}, 0, "none"},
        {"exactly 2 m off", {1, 0}, {{2, 3, 0.1f}}, 0, "none"},
        {"42 degrees off, alone", {1, 0}, {at42}, 0, "none"},
        {"42 degrees off, after one straight ahead", {1, 0}, {{1.2f, 3, 0.1f}, at42}, 0, "Hold2"},
        {"round the corner within 1 m", {1, 0}, {{3.15f, 3, 0.55f}}, -90, "Hold1", 1},
        {"round the corner beyond 1 m", {1, 0}, {{3.15f, 3, 1.1f}}, -90, "none", 1},
        {"turned more than 100 degrees", {1, 0}, {{0.5f, 3, 0.1f}}, 120, "none"},
    };
    for (const Case& c : cases) {
        eng::Object& other = f.Ledge("Other", {0, 2.95f, 0.175f}, {8, 0.1f, 0.15f}, {}, 0);
        int i = 0;
        for (Vec3 at : c.holds) {
            eng::Object& hold = f.s.Create("Hold" + std::to_string(++i), &other);
            hold.transform().SetPose(at, eng::AngleAxis(180 + c.yaw, eng::kUp));
            hold.Add<ClimbPoint>();
        }
        f.s.Frame();
        f.climb->SetCurrentPoint(Current(c.from));
        ClimbPoint* next = f.climb->closestPoint(c.input);
        EXPECT_EQ(next ? next->object().name() : "none", c.want) << c.what;
        f.s.world.Destroy(other);
        f.s.Frame();
    }
}

TEST_F(PointChoice, AWayBlockedAboveAndBelowIsNoWay) {
    EXPECT_EQ(Next({1, 0}, {{0.7f, 3, 0.1f}}), "Hold1");
    f.Block("Fin", {0.35f, 2.8f, -0.1f}, {0.1f, 1, 0.3f});
    EXPECT_EQ(Next({1, 0}, {{0.7f, 3, 0.1f}}), "none");
}

TEST_F(PointChoice, AWallUnderBothProbesMakesABracedHangAndRoomIsCheckedBelow) {
    // A pillar 5 m along catches only one of the two probes under its hold: that hold is hung free.
    f.Block("Pillar", {5.15f, 2, 0.75f}, {0.2f, 4, 1});
    eng::Object& lone = f.Ledge("Lone", {5, 2.95f, 0.175f}, {0.6f, 0.1f, 0.15f}, {{5, 3, 0.1f}});
    // A crate 1.6 m under both holds, in front: clear of a braced body, in the way of hanging legs.
    f.Block("CrateA", {0, 1.3f, -0.5f}, {0.6f, 0.3f, 0.4f});
    f.Block("CrateB", {5, 1.3f, -0.5f}, {0.6f, 0.3f, 0.4f});
    f.s.Frame();
    ClimbPoint* braced = Current();
    ClimbPoint* free = f.HoldOf(lone, 0);
    auto wall = f.climb->CheckWall(braced);
    ASSERT_TRUE(wall);
    EXPECT_TRUE(wall->isWall);
    EXPECT_TRUE(wall->rightFootInfo && wall->leftFootInfo);
    EXPECT_FALSE(f.climb->CheckWall(free)->isWall);
    EXPECT_FALSE(f.climb->CheckWall(nullptr));
    EXPECT_TRUE(f.climb->CheckSpaceForClimb(braced));
    EXPECT_FALSE(f.climb->CheckSpaceForClimb(free));
    // Nobody hangs where someone hangs already.
    f.climb->SetCurrentPoint(braced);
    EXPECT_FALSE(f.climb->CheckSpaceForClimb(braced));
    f.climb->SetCurrentPoint(nullptr);
    EXPECT_FALSE(braced->hasOwner());
}

TEST_F(PointChoice, TheNearestHoldOfALedgeFacesTheClimberAndIsNotTheSpotItself) {
    eng::Object& ledge = f.Ledge("Row", {0, 2.95f, 0.175f}, {6, 0.1f, 0.15f}, {{0.3f, 3, 0.1f}, {1.0f, 3, 0.1f}});
    // A hold turned to face the wall, nearest of all, is refused when the angle counts.
    eng::Object& back = f.s.Create("Back", &ledge);
    back.transform().SetPose({0.1f, 3, 0.1f}, eng::Identity());
    back.Add<ClimbPoint>();
    f.s.Frame();
    eng::Transform* row = &ledge.transform();
    ClimbPoint* near = f.HoldOf(ledge, 0);
    ClimbPoint* far = f.HoldOf(ledge, 1);
    ClimbPoint* turned = f.HoldOf(ledge, 2);
    EXPECT_EQ(f.climb->GetNearestPoint(row, {0, 3, 0.1f}, false, Vec3(0, 0, 1), false), turned);
    EXPECT_EQ(f.climb->GetNearestPoint(row, {0, 3, 0.1f}, true, Vec3(0, 0, 1), false), near);
    EXPECT_EQ(f.climb->GetNearestPoint(row, {0.3f, 3, 0.1f}, true, Vec3(0, 0, 1), false), far);
    EXPECT_EQ(f.climb->GetNearestPoint(row, {0, 5.5f, 0.1f}, true, Vec3(0, 0, 1), false), nullptr);
    // With the obstacle test, a hold behind a wall from the climber's chest is refused.
    EXPECT_EQ(f.climb->GetNearestPoint(row, {0, 3, 0.1f}, true, Vec3(0, 0, 1), true), near);
    f.Block("Screen", {0, 2.4f, -0.5f}, {3, 1, 0.1f});
    f.s.Frame();
    EXPECT_EQ(f.climb->GetNearestPoint(row, {0, 3, 0.1f}, true, Vec3(0, 0, 1), true), nullptr);
}

}  // namespace
}  // namespace QM_ParkourSystem::test
