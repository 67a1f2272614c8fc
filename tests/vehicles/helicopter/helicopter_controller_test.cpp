/*
 * Flies a whole helicopter with simulated key presses and checks what its controller does with
 * them: the slow engine start, the build-up of lift, hovering, and steering in the air and on the
 * ground. Most tests begin parked on the ground, run the engine up by enabling the controller and
 * waiting, then hold keys for a set time and read the controller's state and the body's motion.
 * The order matters, because the flight tests need a started engine before any key is pressed. One
 * test adds a second component that listens to the same key, to check that the outcome does not
 * depend on update order.
 */
#include "vehicles/helicopter/helicopter_controller.h"

#include <gtest/gtest.h>

#include "helicopter_rig.h"

namespace vehicles::test {
namespace {

using Skarn::HelicopterController;

struct Flight : HeliScene {
    Flight() {
        Ground();
        Helicopter();
        // Half a second lets the craft settle on the ground, so that later heights are measured
        // from rest.
        Step(0.5);
    }
    /// Enabled and left to spool up until the engine counts as started.
    void Started() {
        controller->SetEnabled(true);
        // The start takes between 7.5 and 8.1 s, as the first test pins down, so 8.5 s leaves a
        // margin.
        Step(8.5);
        ASSERT_TRUE(controller->engineStarted);
    }
};

TEST(HelicopterController, TheEngineTakesAboutEightSecondsToStartAndItsStartKeyDoesNotRestartIt) {
    Flight s;
    s.controller->SetEnabled(true);
    EXPECT_TRUE(s.controller->engineStarting);
    s.Step(7.5);
    EXPECT_FALSE(s.controller->engineStarted);
    EXPECT_GT(s.mainRotor->RotarSpeed(), 3000 * 0.9f);  // 45 of power: the main rotor is all but at its limit.
    s.Step(0.6);
    EXPECT_TRUE(s.controller->engineStarted);
    EXPECT_FLOAT_EQ(s.controller->targetEngineForce, HelicopterController::kFullPower);
    EXPECT_FLOAT_EQ(s.controller->EngineForce(), HelicopterController::kFullPower);
    s.Tap(eng::Key::E);
    EXPECT_FALSE(s.controller->engineStarting);
}

/// Gets out on E as the vehicle switch does, stopping the engine.
class GetOutOnE : public eng::Component {
public:
    eng::Ref<HelicopterController> controller;
    void OnUpdate() override {
        // Reads the same key press as the controller, in the same frame. If this runs first, the
        // controller then sees a stopped engine and a freshly pressed start key, which must not
        // start it again.
        if (world().input().GetKeyDown(eng::Key::E) && controller) controller->StopEngine();
    }
};

TEST(HelicopterController, TheKeyThatGetsOutAndStopsTheEngineDoesNotStartItAgainWhateverTheOrder) {
    for (bool switchFirst : {true, false}) {
        SCOPED_TRACE(switchFirst ? "switch updates first" : "controller updates first");
        HeliScene s;
        s.Ground();
        // Components update in the order of creation, so building the switch before or after the
        // helicopter gives the two orders.
        GetOutOnE* leave = switchFirst ? &s.Create("Switch").Add<GetOutOnE>() : nullptr;
        s.Helicopter();
        if (!leave) leave = &s.Create("Switch").Add<GetOutOnE>();
        leave->controller.Reset(s.controller);
        s.controller->SetEnabled(true);
        s.Step(8.5);
        ASSERT_TRUE(s.controller->engineStarted);
        s.Tap(eng::Key::E);
        EXPECT_FALSE(s.controller->engineStarting);
        EXPECT_FALSE(s.controller->engineStarted);
        // Enabling the controller again does start it.
        s.controller->SetEnabled(false);
        s.controller->SetEnabled(true);
        // The press that stopped the engine must not block later starts.
        EXPECT_TRUE(s.controller->engineStarting);
    }
}

TEST(HelicopterController, LiftBuildsWhileSpaceIsHeldAndTheCraftRisesAfterAboutASecond) {
    Flight s;
    s.Started();
    const float ground = s.heli->transform().position().y;
    s.Key(eng::Key::Space, true);
    s.Step(0.6);
    // After 0.6 s the lift does not yet carry the craft; at 1.8 s in all it must be more than 0.3
    // m up.
    EXPECT_NEAR(s.heli->transform().position().y, ground, 0.05f);
    s.Step(1.2);
    EXPECT_GT(s.heli->transform().position().y, ground + 0.3f);
    s.Step(4);
    EXPECT_LE(s.controller->targetLift, HelicopterController::kFullPower);
    s.Key(eng::Key::Space, false);
    const float lift = s.controller->targetLift;
    s.Step(1);
    // With the key released the lift dies away by 6 per second and does not drop to zero at once.
    EXPECT_NEAR(s.controller->targetLift, lift - 6, 0.2f);
}

TEST(HelicopterController, IdleInTheAirItHoversOnMostOfItsWeightAndSinksSlowly) {
    Flight s;
    s.Started();
    s.body->transform().SetPosition({0, 40, 0});
    s.body->SetVelocity(eng::Vec3(0));
    // Four seconds are enough for the speed to settle. At 0.39 m/s the craft sinks less than 2 m,
    // so from 40 m it stays clear of the ground.
    s.Step(4);
    EXPECT_NEAR(s.body->velocity().y, -0.39f, 0.05f);
    EXPECT_FLOAT_EQ(s.body->drag, 2);
}

TEST(HelicopterController, OnTheGroundTheSticksNeitherTurnNorMoveIt) {
    Flight s;
    s.Started();
    s.Key(eng::Key::W, true);
    s.Key(eng::Key::D, true);
    s.Step(1);
    EXPECT_TRUE(s.controller->IsOnGround);
    // Exactly zero: input held on the ground must not build up, or the craft would lurch at
    // take-off.
    EXPECT_EQ(s.controller->hMove, eng::Vec2(0));
    EXPECT_LT(eng::Length(eng::Flat(s.heli->transform().position())), 0.05f);
    EXPECT_NEAR(s.heli->transform().eulerAngles().y, 0, 0.5f);
}

TEST(HelicopterController, InTheAirForwardInputFliesItAheadNoseDownAndTurnInputYawsAndBanksIt) {
    Flight s;
    s.Started();
    s.body->transform().SetPosition({0, 40, 0});
    s.Key(eng::Key::W, true);
    s.Step(2);
    EXPECT_GT(s.heli->transform().position().z, 5);
    EXPECT_GT(s.controller->hTilt.y, 5);  // positive pitch: the nose down
    // Forward is released before turning, so the yaw and the bank come from the turn key.
    s.Key(eng::Key::W, false);
    s.Key(eng::Key::D, true);
    s.Step(2);
    EXPECT_GT(s.body->angularVelocity().y, 20);
    EXPECT_GT(s.controller->hTilt.x, 5);
}

}  // namespace
}  // namespace vehicles::test
