#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shooter/aiming/shooting_aim_controller.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/throwable_item.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem {
namespace {

using eng::test::SceneFixture;

TEST(ShooterThrowTest, LaunchVelocityFollowsDistanceArcAndClimb) {
    SceneFixture s;
    s.world.AddModule(std::make_unique<eng::Physics>());
    s.AddContent("test/Grenade", R"({"type": "ThrowableItem", "name": "Grenade"})");
    eng::Object* thrower =
        s.Build(R"({"name": "Thrower", "components": {"ShooterFighter": {"equippedItem": "test/Grenade"}}})");
    ASSERT_NE(thrower, nullptr);
    auto* fighter = thrower->Get<ShooterFighter>();
    ASSERT_NE(fighter->CurrentThrowableItem(), nullptr);

    // Level, 10 m: force 10 × (10 × 0.8 / 5 + 1) = 26 along the ground, half of it upward.
    eng::Vec3 level = fighter->CalculateVelocityFromTargetPoint(eng::Vec3(0), eng::Vec3(0, 0, 10));
    EXPECT_NEAR(level.x, 0, 1e-4);
    EXPECT_NEAR(level.y, 13, 1e-3);
    EXPECT_NEAR(level.z, 26, 1e-3);

    // 2 m up the climb adds half of sqrt(2 g h) to the pull of the direction and the arc.
    eng::Vec3 up = fighter->CalculateVelocityFromTargetPoint(eng::Vec3(0), eng::Vec3(0, 2, 10));
    const float h = 10, d = std::sqrt(104.0f), force = 26;
    const float expected = 2 / d * force + force * (1 - 2 / h) * 0.5f + 0.5f * std::sqrt(2 * 9.81f * 2);
    EXPECT_NEAR(up.y, expected, 1e-2);

    // Straight up there is no flat distance to divide by; the throw stays finite.
    eng::Vec3 straight = fighter->CalculateVelocityFromTargetPoint(eng::Vec3(0), eng::Vec3(0, 3, 0));
    EXPECT_TRUE(eng::IsFinite(straight));
    EXPECT_GT(straight.y, 0);
}

TEST(ShootingAimTest, TwoBoneIkReachesTheTargetAndStopsAtFullLengthBeyondIt) {
    SceneFixture s;
    eng::Object* upper = s.Build(R"({"name": "Upper", "position": [0, 1.4, 0],
        "children": [{"name": "Lower", "position": [0, -0.28, 0],
                      "children": [{"name": "Hand", "position": [0, -0.25, 0]}]}]})");
    ASSERT_NE(upper, nullptr);
    eng::Transform* lower = &upper->Find("Lower")->transform();
    eng::Transform* hand = &upper->Find("Lower/Hand")->transform();

    // Within reach the hand lands on the goal and both segments keep their lengths.
    const eng::Vec3 goal(0.2f, 1.3f, 0.35f);
    ShootingAimController::ApplyTwoBoneIK(goal, eng::Vec3(0), &upper->transform(), lower, hand, nullptr, 1);
    EXPECT_NEAR(eng::Distance(hand->position(), goal), 0, 1e-3);
    EXPECT_NEAR(eng::Distance(upper->transform().position(), lower->position()), 0.28f, 1e-3);
    EXPECT_NEAR(eng::Distance(lower->position(), hand->position()), 0.25f, 1e-3);

    // Beyond reach the hand stops on the line to the goal at the arm's full length.
    const eng::Vec3 far(0, 1.4f, 2);
    ShootingAimController::ApplyTwoBoneIK(far, eng::Vec3(0), &upper->transform(), lower, hand, nullptr, 1);
    const eng::Vec3 root = upper->transform().position();
    EXPECT_NEAR(eng::Distance(root, hand->position()), 0.53f, 2e-3);
    EXPECT_NEAR(eng::Length(eng::Cross(eng::Normalized(hand->position() - root), eng::Vec3(0, 0, 1))), 0, 1e-3);
}

}  // namespace
}  // namespace QM_ShooterSystem
