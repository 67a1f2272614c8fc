/*
 * Rides a bike on simulated ground by holding keys, then reads the controller's state, the body's
 * motion and the poses of the bike's parts. Key presses reach the controller's input when frames
 * run, so a test holds keys, steps time and then checks. Tests that need a settled bike start from
 * Riding. The others use BikeScene directly, because they must set templates, listeners or a start
 * in the air before the bike has come to rest.
 */
#include "vehicles/bike/tulmen_bike_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bike_rig.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "vehicles/bike/skidmark_controller.h"

namespace vehicles::test {
namespace {

using eng::Key;

// A bike on the ground that has had one second to sink into its springs, so that the drop at the
// start does not disturb what a test measures.
struct Riding : BikeScene {
    explicit Riding(eng::Vec3 at = {0, 0.1f, 0}) {
        Ground();
        Bike(at);
        Step(1);
    }
    void Ride(eng::Key key, double seconds) {
        Hold(key, true);
        Step(seconds);
        Hold(key, false);
    }
};

TEST(TulmenBikeController, StandsOnItsSuspensionAtRestOnLevelGround) {
    Riding s;
    // 80 × c = 9.81 gives c = 0.123, which the tolerance of 0.02 around 0.12 takes in.
    s.Step(2);
    EXPECT_TRUE(s.controller->frontWheelIsGrounded);
    EXPECT_TRUE(s.controller->rearWheelIsGrounded);
    // The spring holds the weight at 100 × 0.8 × c = 9.81.
    EXPECT_NEAR(s.controller->compression_Total, 0.12f, 0.02f);
    EXPECT_NEAR(s.body->velocity().y, 0, 0.05f);
    EXPECT_NEAR(s.Heading(), 0, 0.01f);
    EXPECT_NEAR(eng::Angle(s.rotator->up(), eng::kUp), 0, 0.5f);
}

TEST(TulmenBikeController, ThrottleGivesAboutNineteenMetresASecondInTwoSecondsAndNeverPassesTopSpeed) {
    Riding s;
    s.Hold(Key::W, true);
    s.Step(2);
    EXPECT_NEAR(s.ForwardSpeed(), 19.5f, 1.5f);
    EXPECT_NEAR(s.bike->transform().position().x, 0, 0.05f);
    EXPECT_NEAR(s.Heading(), 0, 0.01f);

    Riding slow;
    // Lowered after the controller has already run for a second, so the limit has to be read while
    // riding, not just at the start.
    slow.controller->bikeSettings.maxSpeed = 8;
    slow.Hold(Key::W, true);
    for (int frame = 0; frame < 300; ++frame) {
        slow.Frame();
        // Checked in each frame, since an overshoot that the controller corrects later would not
        // show in the final speed.
        ASSERT_LE(slow.ForwardSpeed(), 8.05f) << "frame " << frame;
    }
    EXPECT_NEAR(slow.ForwardSpeed(), 8, 0.1f);
}

TEST(TulmenBikeController, SBrakesThenReversesNoFasterThanThreeMetresASecond) {
    Riding s;
    s.Ride(Key::W, 1);
    ASSERT_GT(s.ForwardSpeed(), 8);
    s.Hold(Key::S, true);
    // Short enough that the bike, which was doing more than 8 m/s, is still rolling forward, where
    // S counts as a brake.
    s.Step(0.15);
    EXPECT_TRUE(s.controller->isApplyingBrake);
    float lowest = 0;
    for (int frame = 0; frame < 360; ++frame) {
        s.Frame();
        lowest = std::min(lowest, s.ForwardSpeed());
    }
    // The lowest speed shows that the reverse limit holds on the way too; the next check shows
    // that the bike really reaches it.
    EXPECT_GE(lowest, -3.05f);
    EXPECT_NEAR(s.ForwardSpeed(), -3, 0.1f);
    // The key is still down, but once the bike rolls backwards S is drive and no longer brake.
    EXPECT_FALSE(s.controller->isApplyingBrake);
}

TEST(TulmenBikeController, TheHandBrakeStopsTheBikeWithoutPushingItBack) {
    Riding s;
    s.Ride(Key::W, 0.4);
    ASSERT_GT(s.ForwardSpeed(), 2);
    s.Hold(Key::Space, true);
    // Starts above any speed expected here, so the first frames replace it. Tracking the minimum
    // catches a short push backwards that the final speed alone would hide.
    float lowest = 10;
    for (int frame = 0; frame < 180; ++frame) {
        s.Frame();
        lowest = std::min(lowest, s.ForwardSpeed());
    }
    EXPECT_GT(lowest, -0.05f);
    EXPECT_NEAR(s.ForwardSpeed(), 0, 0.05f);
    EXPECT_TRUE(s.controller->isApplyingHandBrake);
}

TEST(TulmenBikeController, SteeringTurnsAndLeansTowardThePressedSideAndBothSidesCancel) {
    struct Case {
        Key key;
        float turn;  // sign of the heading change
    };
    for (Case c : {Case{Key::D, 1}, Case{Key::A, -1}}) {
        SCOPED_TRACE(c.turn > 0 ? "right" : "left");
        Riding s;
        s.Ride(Key::W, 1.5);
        s.Hold(Key::W, true);
        s.Hold(c.key, true);
        s.Step(0.4);
        EXPECT_EQ(s.controller->CurrentSteerInput, int(c.turn));
        // DeltaAngle turns a heading such as 330 into -30; times the turn sign of -1 for left that
        // is 30, so one comparison serves both sides. The lean checks use the same sign and expect
        // a negative product.
        EXPECT_GT(eng::DeltaAngle(0, s.Heading()) * c.turn, 20);
        // Leaning into the turn: a right turn rolls the bike to the right, a negative roll.
        EXPECT_LT(s.controller->currentLeanAngle * c.turn, -5);
        EXPECT_LT(eng::DeltaAngle(0, s.lean->localEulerAngles().z) * c.turn, -5);
    }
    Riding both;
    both.Ride(Key::W, 1);
    both.Hold(Key::A, true);
    both.Hold(Key::D, true);
    both.Step(1);
    EXPECT_EQ(both.controller->CurrentSteerInput, 0);
    EXPECT_NEAR(both.Heading(), 0, 0.01f);
    EXPECT_NEAR(both.controller->currentLeanAngle, 0, 0.01f);
}

TEST(TulmenBikeController, WheelieLiftsTheFrontToThirtyDegreesAndSettlesBackWhenReleased) {
    Riding s;
    s.Hold(Key::LeftShift, true);
    s.Step(2);
    EXPECT_TRUE(s.controller->isDoingWheelie);
    // A raised front is a negative pitch, and an angle read as 330 becomes -30 here.
    EXPECT_NEAR(eng::DeltaAngle(0, s.wheelie->localEulerAngles().x), -30, 1);
    s.Hold(Key::LeftShift, false);
    s.Step(2);
    EXPECT_FALSE(s.controller->isDoingWheelie);
    EXPECT_NEAR(eng::DeltaAngle(0, s.wheelie->localEulerAngles().x), 0, 1);
}

TEST(TulmenBikeController, ThrottleAndBrakeStandingBurnOutAndWithSteeringSpinRoundTheRearWheel) {
    Riding s;
    // Both keys go down while the bike stands, before any frame runs, so it never gets the chance
    // to drive off.
    s.Hold(Key::W, true);
    s.Hold(Key::S, true);
    s.Step(1);
    EXPECT_TRUE(s.controller->isDoingBurnout);
    EXPECT_FALSE(s.controller->isBournoutRotating);
    EXPECT_NEAR(s.ForwardSpeed(), 0, 0.05f);
    EXPECT_NEAR(s.controller->TotalSlip_rearWheel, 0.5f, 0.01f);
    EXPECT_NEAR(s.controller->TotalSlip_frontWheel, 0, 1e-6f);
    s.Hold(Key::D, true);
    s.Step(2);
    EXPECT_TRUE(s.controller->isBournoutRotating);
    // About ten degrees a second once the spin has built up over its first second.
    EXPECT_NEAR(eng::DeltaAngle(0, s.Heading()), 15, 2);
    EXPECT_LT(eng::Length(s.body->velocity()), 1);
}

TEST(TulmenBikeController, LeavingAndMeetingTheGroundAreAnnouncedOnceEach) {
    // Not Riding, whose settling second would use up the first landing before the listeners are
    // added.
    BikeScene s;
    s.Ground();
    s.Bike({0, 0.6f, 0});
    int takeOffs = 0, landings = 0;
    s.controller->bikeEvents.OnTakeOff.Add([&] { ++takeOffs; });
    s.controller->bikeEvents.OnGrounded.Add([&] { ++landings; });
    s.Step(1.5);
    // A bike that is created in the air has not left the ground, so its fall brings a landing but
    // no take-off.
    EXPECT_EQ(takeOffs, 0);
    EXPECT_EQ(landings, 1) << "dropped onto its wheels";
    // Lifted by hand without any speed, the bike loses the ground once and meets it once more; a
    // bounce announced as a landing would push the counts higher.
    s.body->transform().SetPosition(s.body->transform().position() + eng::Vec3(0, 1, 0));
    s.Step(2);
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(landings, 2);
    EXPECT_TRUE(s.controller->bikeIsGrounded);
}

TEST(TulmenBikeController, TyreSmokeNeedsMoreThanHalfARearSlipAndWithoutItsTemplateTheBikeRidesOn) {
    BikeScene s;
    s.Ground();
    s.AddContent("fx/Smoke", R"({"name": "Smoke", "components": {"ParticleSystem": {"playOnStart": false}}})");
    // The template has to be named before Bike(), which builds the controller with it. Its
    // playOnStart is off, so smoke that plays later was started by the controller.
    s.tireSmoke = "fx/Smoke";
    s.Bike({0, 0.1f, 0});
    s.Step(1);
    ASSERT_TRUE(s.controller->tireSmoke_ps);
    EXPECT_EQ(s.controller->tireSmoke_ps->transform().localPosition(), eng::Vec3(0, BikeScene::kWheelRadius, 0));
    EXPECT_FALSE(s.controller->tireSmoke_ps->isPlaying());
    // Standing in a burnout the rear wheel slips by exactly one half: not yet smoke.
    s.Hold(Key::W, true);
    s.Hold(Key::S, true);
    s.Step(1);
    ASSERT_NEAR(s.controller->TotalSlip_rearWheel, 0.5f, 1e-3f);
    EXPECT_FALSE(s.controller->tireSmoke_ps->isPlaying());
    // Letting go of the brake alone leaves the throttle on, which gives the bike the speed it
    // needs to slide.
    s.Hold(Key::S, false);
    s.Step(2);
    // Locking the rear at speed while sliding left adds the side slip to the braking one.
    s.Hold(Key::Space, true);
    s.Hold(Key::A, true);
    s.Step(0.5);
    EXPECT_GT(s.controller->TotalSlip_rearWheel, 0.5f);
    EXPECT_TRUE(s.controller->tireSmoke_ps->isPlaying());
    s.Hold(Key::Space, false);
    s.Hold(Key::A, false);
    s.Hold(Key::W, false);
    s.Step(1);
    EXPECT_FALSE(s.controller->tireSmoke_ps->isPlaying());

    BikeScene bare;
    bare.Ground();
    // Capturing starts before Bike(), because the warnings about unassigned templates come while
    // the bike is being set up.
    eng::test::LogCapture warnings;
    bare.Bike({0, 0.1f, 0});
    EXPECT_TRUE(warnings.Has("No Tire Smoke Prefab has been assigned"));
    EXPECT_TRUE(warnings.Has("No Skidmarks Prefab has been assigned"));
    bare.Hold(Key::W, true);
    bare.Step(1);
    EXPECT_GT(bare.ForwardSpeed(), 5);
}

// The pitch in the name is engine->pitch, not the angle of the nose.
TEST(TulmenBikeController, InTheAirTheBikeKeepsItsPitchAndNeitherDrivesNorSteersNorLeans) {
    BikeScene s;
    // There is no ground in this scene, so the bike cannot land however long the steps are.
    s.Bike({0, 20, 0});
    s.Step(0.3);
    // An arbitrary mark: if the controller wrote the pitch in the air, the exact comparison below
    // would fail.
    s.engine->pitch = 1.3f;
    const float before = s.ForwardSpeed();
    s.Hold(Key::W, true);
    s.Hold(Key::D, true);
    s.Step(0.3);
    EXPECT_FALSE(s.controller->bikeIsGrounded);
    EXPECT_FLOAT_EQ(s.engine->pitch, 1.3f);
    EXPECT_NEAR(s.ForwardSpeed(), before, 1e-3f);
    EXPECT_NEAR(s.Heading(), 0, 0.01f);
    EXPECT_NEAR(s.controller->currentLeanAngle, 0, 1e-6f);
    // 0.6 s of falling at 9.81 m/s² comes to about 5.9 m/s, which leaves room for drag.
    EXPECT_LT(s.body->velocity().y, -4);  // its own gravity pulls it down
}

TEST(TulmenBikeController, GearsRiseWithSpeedAndAreNeverLowered) {
    struct Case {
        float speed;
        int gear;
    };
    BikeScene s;
    s.Bike({0, 500, 0});
    // Without its gravity the bike hangs high in the air, where it does not drive either, so the
    // speeds set by hand stay as they are.
    s.controller->bikeSettings.gravity = 0;
    s.Step(0.1);
    EXPECT_EQ(s.controller->CurrntGearProperty(), 1);
    EXPECT_FLOAT_EQ(s.engine->volume, 0.5f);
    // The order matters, as all rows share one bike: 60 comes after 81 and keeps gear 2, 10 comes
    // after 230 and keeps gear 5.
    for (Case c : {Case{39, 1}, Case{81, 2}, Case{60, 2}, Case{230, 5}, Case{10, 5}}) {
        SCOPED_TRACE(c.speed);
        s.body->SetVelocity({0, 0, c.speed});
        s.Frames(2);
        EXPECT_EQ(s.controller->currentGear, c.gear);
        EXPECT_EQ(s.controller->CurrntGearProperty(), c.gear);
    }
}

TEST(TulmenBikeController, AGearChangeWhileAcceleratingPausesTheDriveForAMoment) {
    Riding s;
    s.controller->gearSpeeds = {4, 8, 100};  // gear 2 from 8 m/s
    int changes = 0;
    // Listens through an object and a member function, where the landing test adds plain lambdas
    // to its events.
    struct Counter : eng::Component {
        int* n = nullptr;
        void Count() { ++*n; }
    };
    auto& counter = s.Create("Counter").Add<Counter>();
    counter.n = &changes;
    s.controller->bikeEvents.OnGearChange.Add(&counter, &Counter::Count);
    s.Hold(Key::W, true);
    s.Step(0.5);
    ASSERT_LT(s.ForwardSpeed(), 8);
    // Stops in the frame that brings gear 2, while the pause in the drive can still be seen.
    for (int frame = 0; frame < 120 && s.controller->currentGear < 2; ++frame)
        s.Frame();
    ASSERT_EQ(s.controller->currentGear, 2);
    // One change in all: passing 4 m/s on the way up announces nothing, reaching 8 does.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(s.controller->canAccelerate);
    s.Step(0.35);
    EXPECT_TRUE(s.controller->canAccelerate);
}

TEST(TulmenBikeController, SwitchedOffItForgetsItsInput) {
    Riding s;
    s.Hold(Key::W, true);
    s.Hold(Key::A, true);
    s.Frames(2);
    ASSERT_EQ(s.controller->bikeInput.Accelerate, 1);
    s.controller->SetEnabled(false);
    s.input->SetEnabled(false);
    // The keys are still held and no frame has run since, so the input is cleared by the switching
    // off itself.
    EXPECT_EQ(s.controller->bikeInput.Accelerate, 0);
    EXPECT_EQ(s.controller->bikeInput.SteeringLeft, 0);
}

TEST(TulmenBikeController, HardBrakingLaysSkidMarksAndAWheelInTheAirStartsANewStrip) {
    BikeScene m;
    m.AddContent("bike/Marks", R"({"name": "Marks", "components": {"SkidmarkController": {}}})");
    m.skidmarks = "bike/Marks";
    m.Ground();
    m.Bike({0, 0.1f, 0});
    ASSERT_NE(m.controller->skidmarkController.Get(), nullptr);
    m.Step(1);
    // -1 means that the wheel has no strip to continue; its next mark would begin a new one.
    EXPECT_EQ(m.controller->skidmarkIndexRear, -1);  // no slip, no marks
    m.Hold(Key::W, true);
    m.Step(1.5);
    m.Hold(Key::W, false);
    m.Hold(Key::S, true);
    m.Step(0.3);
    EXPECT_GE(m.controller->skidmarkIndexRear, 0);
    EXPECT_GE(m.controller->skidmarkIndexFront, 0);
    // Both wheels write to the same SkidmarkController, so markIndex counts their sections
    // together.
    EXPECT_GT(m.controller->skidmarkController->markIndex, 4);
    // Lifted off the ground, the wheels' strips end.
    m.bike->transform().SetPosition(m.bike->transform().position() + eng::Vec3(0, 5, 0));
    m.Frame();
    EXPECT_FALSE(m.controller->rearWheelIsGrounded);
    EXPECT_EQ(m.controller->skidmarkIndexRear, -1);
    EXPECT_EQ(m.controller->skidmarkIndexFront, -1);
}

}  // namespace
}  // namespace vehicles::test
