/*
 * Flies a plane over flat ground by feeding key events to the world's input and stepping time,
 * then reads back the controller's speed and tilt and the body's motion. The keys count only once
 * the plane is in use, so a test first calls TakeOver, or Airborne, which does so itself. Whether
 * the plane is on the ground decides its throttle rates, steering and drag. Many tests write
 * currentSpeed directly to start from a known state, and expected values are rates multiplied by
 * the time stepped.
 */
#include "vehicles/aeroplane/airplane_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "vehicles/helicopter/ground_detector.h"

namespace vehicles::test {
namespace {

constexpr int kVehicleLayer = 10;

/// A plane built as the content builds one: a 1000 kg body off the ground's layer whose colliders reach no lower
/// than its origin at the wheels' feet, and the ground detector half a metre up, over level ground of 40 m tiles.
struct Airfield : eng::test::SceneFixture {
    eng::Physics& physics;
    eng::Object* plane = nullptr;
    eng::RigidBody* body = nullptr;
    AirplaneController* controller = nullptr;
    Skarn::GroundDetector* detector = nullptr;

    explicit Airfield(bool withDetector = true) : physics(world.AddModule(std::make_unique<eng::Physics>())) {
        world.input().Bind(eng::AxisBinding{.name = "Vertical", .positive = eng::Key::W, .negative = eng::Key::S});
        world.input().Bind(eng::AxisBinding{.name = "Horizontal", .positive = eng::Key::D, .negative = eng::Key::A});
        for (float x = -400; x < 400; x += 40)
            for (float z = -240; z < 240; z += 40) {
                eng::Object& tile = Create("Ground");
                // The tiles cover 800 m by 480 m around the origin, and each one's top lies at
                // height zero, where the plane starts.
                tile.transform().SetPosition({x + 20, -0.5f, z + 20});
                tile.Add<eng::BoxCollider>().size = {40, 1, 40};
            }
        plane = &Create("Aeroplane");
        plane->SetLayer(kVehicleLayer);
        body = &plane->Add<eng::RigidBody>();
        body->mass = 1000;
        body->freezeRotation = true;
        auto& hull = plane->Add<eng::BoxCollider>();
        hull.center = {0, 1.6f, 0};
        hull.size = {1.3f, 1.4f, 7.6f};
        // Each wheel box ends at 0.3 - 0.29 = 0.01 m over the plane's origin and the hull at 0.9
        // m, so the wheels touch level ground first.
        for (eng::Vec3 wheel : {eng::Vec3(0, 0.3f, 2.6f), eng::Vec3(-1.4f, 0.3f, 0.2f), eng::Vec3(1.4f, 0.3f, 0.2f)}) {
            auto& box = plane->Add<eng::BoxCollider>();
            box.center = wheel;
            box.size = {0.25f, 0.58f, 0.5f};
        }
        if (withDetector) {
            eng::Object& probe = Create("GroundDetector", plane);
            probe.SetLayer(kVehicleLayer);
            probe.transform().SetLocalPosition({0, 0.5f, 0});
            detector = &probe.Add<Skarn::GroundDetector>();
            // Measured from the probe half a metre up, this reaches level ground while the plane's
            // origin is less than 0.7 m high.
            detector->GroundedThreshold = 1.2f;
        }
        controller = &plane->Add<AirplaneController>();
        controller->rb.Reset(body);
        Step(0.5);
    }

    void Key(eng::Key key, bool down) { world.input().KeyEvent(key, down); }
    void Hold(eng::Key key, double seconds) {
        Key(key, true);
        Step(seconds);
        Key(key, false);
    }
    /// Taken and given the tenth of a second until it is in use.
    void TakeOver() {
        controller->GetOn();
        Step(0.15);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(controller->isInUse);
    }
    /// In the air at `height` and `speed`, level and heading along +z.
    void Airborne(float height, float speed) {
        // Taking over steps the world, so it comes before the pose and speed are set. The closing
        // frame then moves the plane a little: at 30 m/s it is already about half a metre on when
        // this returns.
        TakeOver();
        plane->transform().SetPosition({0, height, 0});
        controller->isOnGround = false;
        controller->currentSpeed = speed;
        Frame();
    }
    float Height() const { return plane->transform().position().y; }
    float Heading() const { return plane->transform().eulerAngles().y; }
    /// Degrees turned right from `from`, within -180..180.
    float TurnedFrom(float from) const { return std::remainder(Heading() - from, 360.f); }
};

TEST(AirplaneController, SpaceGainsTwelveASecondLeavesTheGroundAtTwentyAndTopsOutAtEighty) {
    Airfield s;
    s.TakeOver();
    EXPECT_TRUE(s.controller->isOnGround);
    s.Key(eng::Key::Space, true);
    s.Step(1);
    EXPECT_NEAR(s.controller->currentSpeed, 12, 0.3f);
    EXPECT_TRUE(s.controller->isOnGround);
    // Taxiing, it hovers a hand's breadth over the runway: nothing rubs, so nothing brakes it.
    EXPECT_NEAR(s.Height(), 0.1f, 0.03f);
    EXPECT_GT(s.plane->transform().position().z, 4);
    // At 12 a second the speed is about 21.6 after 1.8 s in all, just past the 20 for take-off.
    // Six seconds more would make 93.6, so the exact 80 below comes from the limit.
    s.Step(0.8);
    EXPECT_FALSE(s.controller->isOnGround);
    EXPECT_FLOAT_EQ(s.body->drag, 0);
    s.Step(6);
    EXPECT_FLOAT_EQ(s.controller->currentSpeed, 80);
    EXPECT_NEAR(eng::Length(s.body->velocity()), 80, 1);
    // Level at full lift it holds its height.
    EXPECT_NEAR(s.Height(), 0.1f, 0.3f);
}

TEST(AirplaneController, TheThrottleKeysOnTheGroundAndInTheAir) {
    struct Case {
        const char* name;
        bool onGround;
        float from;
        bool up, down;
        double seconds;
        float expected;
    };
    // The expected values give these changes per second: on the ground 12 up, 8 down when
    // coasting, 16 down when braking and 7.2 into reverse; in the air 2.4 down when coasting and 8
    // when braking. Reverse reaches -32 after about 4.4 s, so six seconds show that it stops
    // there. In the last row 4 is used up in half a second and the speed must then stay at zero.
    const Case cases[] = {
        {"both keys accelerate", true, 0, true, true, 0.5, 6},
        {"coasting on the ground", true, 10, false, false, 0.5, 6},
        {"braking on the ground", true, 10, false, true, 0.5, 2},
        {"reversing from a standstill", true, 0, false, true, 1, -7.2f},
        {"reversing stops at four tenths of top speed", true, 0, false, true, 6, -32},
        {"coasting in the air", false, 40, false, false, 1, 37.6f},
        {"braking in the air", false, 40, false, true, 1, 32},
        {"braking in the air never reverses", false, 4, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Airfield s;
        if (c.onGround) {
            s.TakeOver();
            s.controller->currentSpeed = c.from;
        } else {
            // Sixty metres is far beyond the detector's reach, so a plane that slows to zero here
            // cannot land and change its rates midway.
            s.Airborne(60, c.from);
        }
        s.Key(eng::Key::Space, c.up);
        s.Key(eng::Key::LeftShift, c.down);
        s.Step(c.seconds);
        EXPECT_NEAR(s.controller->currentSpeed, c.expected, 0.25f);
        EXPECT_EQ(s.controller->isOnGround, c.onGround);
    }
}

TEST(AirplaneController, BrakingOnTheGroundSlowsToAStandstillBeforeItBacksUp) {
    Airfield s;
    s.TakeOver();
    s.controller->currentSpeed = 10;
    s.Key(eng::Key::LeftShift, true);
    float lowest = 10;
    bool reversedEarly = false;
    for (int i = 0; i < 420; ++i) {
        // At about 16 a second the brake takes some 0.27 off per frame, so from just above 0.5 it
        // still ends above zero. A frame that starts above 0.5 and ends below zero has skipped the
        // slowing down.
        const float before = s.controller->currentSpeed;
        s.Frame();
        // The reverse starts only from 0.5 or below.
        if (before > 0.5f && s.controller->currentSpeed < 0 && before - s.controller->currentSpeed > 0.3f)
            reversedEarly = true;
        lowest = std::min(lowest, s.controller->currentSpeed);
    }
    EXPECT_FALSE(reversedEarly);
    EXPECT_FLOAT_EQ(lowest, -32);
    // Backing up moves it tail first.
    EXPECT_LT(eng::Dot(s.body->velocity(), s.plane->transform().forward()), -20);
}

TEST(AirplaneController, LiftIsFullFromTheLeastFlyingSpeedAndFallsWithTheSpeedBelowIt) {
    Airfield s;
    const float g = 9.81f;
    EXPECT_FLOAT_EQ(s.controller->LiftAt(15, g), g);
    EXPECT_FLOAT_EQ(s.controller->LiftAt(60, g), g);
    // Below 15 the lift is in proportion to the speed: 7.5 / 15 gives half of gravity.
    EXPECT_FLOAT_EQ(s.controller->LiftAt(7.5f, g), g / 2);
    EXPECT_FLOAT_EQ(s.controller->LiftAt(0, g), 0);
    // In flight: with no key at cruising speed it keeps its height; stalled, only the frame's fall is left.
    s.Airborne(60, 40);
    s.Step(1);
    EXPECT_NEAR(s.Height(), 60, 0.1f);
    s.controller->currentSpeed = 0;
    // Free fall from rest would drop it about 4.9 m in this second, to 55. The bound of 58
    // therefore checks that the fall does not build up from frame to frame.
    s.Step(1);
    EXPECT_LT(s.Height(), 59.9f);
    EXPECT_GT(s.Height(), 58);
}

TEST(AirplaneController, InTheAirTheStickYawsBanksAndLiftsTheNose) {
    Airfield s;
    s.Airborne(80, 40);
    s.Key(eng::Key::Space, true);  // holds the speed
    const float heading = s.Heading();
    s.Key(eng::Key::D, true);
    // In the air the full stick yaws about 60 degrees a second, twice the rate on the ground.
    s.Step(1);
    s.Key(eng::Key::D, false);
    EXPECT_NEAR(s.TurnedFrom(heading), 60, 3);
    EXPECT_LT(s.controller->tiltZ, -30);  // banked into the turn, near the full 35
    const float height = s.Height();
    s.Key(eng::Key::W, true);
    s.Step(1.5);
    // Negative tiltX raises the nose; a forward y of 0.3 is a pitch of about 17.5 degrees.
    EXPECT_LT(s.controller->tiltX, -15);
    EXPECT_GT(s.plane->transform().forward().y, 0.3f);  // the nose is up
    EXPECT_GT(s.Height(), height + 10);
    s.Key(eng::Key::W, false);
    // Let go, it rolls and pitches back level.
    s.Step(2);
    EXPECT_NEAR(s.plane->transform().forward().y, 0, 0.05f);
    EXPECT_NEAR(s.plane->transform().right().y, 0, 0.05f);
}

TEST(AirplaneController, OnTheGroundItSteersOnlyWhileRollingAndBackwardsTheOtherWay) {
    Airfield s;
    s.TakeOver();
    const float heading = s.Heading();
    s.Hold(eng::Key::D, 1);
    EXPECT_NEAR(s.TurnedFrom(heading), 0, 0.01f);
    s.controller->currentSpeed = 10;
    // The throttle keeps it from coasting down while it turns. In half a second it goes from 10 to
    // about 16, still under the take-off speed, so the ground steering applies throughout.
    s.Key(eng::Key::Space, true);
    s.Key(eng::Key::D, true);
    s.Step(0.5);
    s.Key(eng::Key::Space, false);
    s.Key(eng::Key::D, false);
    EXPECT_NEAR(s.TurnedFrom(heading), 15, 1);
    s.controller->currentSpeed = -10;
    s.Hold(eng::Key::D, 0.5);
    EXPECT_NEAR(s.TurnedFrom(heading), 0, 1.5f);
}

TEST(AirplaneController, TaxiingItLiesOnTheSlopeAndKeepsItsHeading) {
    Airfield s;
    eng::Object& ramp = s.Create("Ramp");
    ramp.transform().SetPosition({0, 1.5f, 0});
    ramp.transform().SetEulerAngles({-6, 0, 0});  // rising toward +z
    ramp.Add<eng::BoxCollider>().size = {40, 1, 40};
    s.plane->transform().SetPose({0, 2.2f, 0}, eng::Euler({0, 30, 0}));
    s.TakeOver();
    s.Step(1);
    EXPECT_TRUE(s.controller->isOnGround);
    const eng::Vec3 normal = ramp.transform().up();
    // The dot product allows under 2 degrees between the two directions; a plane left level on
    // this 6 degree ramp would give about 0.9945 and fail.
    EXPECT_GT(eng::Dot(s.plane->transform().up(), normal), 0.9995f);
    EXPECT_NEAR(s.TurnedFrom(30), 0, 0.5f);
    EXPECT_NEAR(s.Height(), s.detector->GroundPoint().y + 0.1f, 0.02f);
}

TEST(AirplaneController, SlowingDownLowOverTheGroundLandsIt) {
    Airfield s;
    // The wheels 0.6 m up, the detector 1.1 m: within its reach of the ground.
    s.Airborne(0.6f, 18);
    // No throttle is held and 18 is under the take-off speed, so it counts as landed almost at
    // once; the longer step after that lets it sink to its taxiing height.
    s.Step(0.1);
    EXPECT_TRUE(s.controller->isOnGround);
    s.Step(1.5);
    EXPECT_NEAR(s.Height(), 0.1f, 0.05f);
    EXPECT_TRUE(s.body->useGravity);
    EXPECT_FLOAT_EQ(s.body->drag, 3);
}

TEST(AirplaneController, AKnockCutsTheSpeedByItsForceAndTurnsThePlaneAlongTheSurface) {
    Airfield s;
    struct Case {
        float relativeSpeed, expected;
    };
    // Under 3 m/s a knock costs nothing. From there the loss is 0.7 of the speed times the impact
    // over 25, capped at one: 12.5 leaves 40 * 0.65 = 26, and 50 leaves 40 * 0.3 = 12.
    for (Case c : {Case{2.9f, 40}, Case{3, 40 * (1 - 0.7f * 3 / 25)}, Case{12.5f, 26}, Case{50, 12}})
        EXPECT_NEAR(s.controller->SpeedAfterImpact(40, c.relativeSpeed), c.expected, 1e-4f) << c.relativeSpeed;
    // Into a wall at 45 degrees at 30 m/s: the first touch keeps 0.3 of the speed.
    s.Airborne(40, 30);
    eng::Object& wall = s.Create("Wall");
    wall.transform().SetPosition({0, 40, 14});
    wall.transform().SetEulerAngles({0, 45, 0});
    wall.Add<eng::BoxCollider>().size = {60, 30, 1};
    s.plane->transform().SetPosition({0, 40, 0});
    s.Key(eng::Key::Space, true);
    // With the throttle held the speed does not fall in free flight, so dropping to 29 or below
    // marks the impact. Stopping there reads the speed before later contacts or the throttle
    // change it much.
    for (int i = 0; i < 60 && s.controller->currentSpeed > 29; ++i)
        s.Frame();
    EXPECT_NEAR(s.controller->currentSpeed, 9, 1.5f);
    EXPECT_LT(s.plane->transform().position().z, 14);
}

TEST(AirplaneController, UseSwitchesATenthOfASecondAfterGettingOnOrLeaving) {
    Airfield s;
    s.controller->GetOn();
    EXPECT_FALSE(s.body->useGravity);
    // Three frames are about 0.05 s, still short of the switch, while gravity has already changed
    // in the call itself.
    s.Frames(3);
    EXPECT_FALSE(s.controller->isInUse);
    s.Step(0.1);
    EXPECT_TRUE(s.controller->isInUse);
    s.controller->currentSpeed = 15;
    s.controller->Leave();
    EXPECT_FLOAT_EQ(s.controller->currentSpeed, 0);
    EXPECT_TRUE(s.body->useGravity);
    s.Step(0.2);
    EXPECT_FALSE(s.controller->isInUse);
    // Parked, the keys do nothing.
    s.Hold(eng::Key::Space, 0.5);
    EXPECT_FLOAT_EQ(s.controller->currentSpeed, 0);
}

TEST(AirplaneController, TakenAgainOrLeftAgainBeforeTheSwitchTheLastCallHolds) {
    {
        SCOPED_TRACE("left and taken again at once: it flies");
        Airfield s;
        s.TakeOver();
        s.controller->Leave();
        s.Frame();
        s.controller->GetOn();
        EXPECT_FALSE(s.body->useGravity);
        // Long enough for the delays of both calls to run out, so a switch left over from Leave
        // would show here as a plane out of use.
        s.Step(0.3);
        EXPECT_TRUE(s.controller->isInUse);
        s.Hold(eng::Key::Space, 0.5);
        EXPECT_GT(s.controller->currentSpeed, 5);
    }
    {
        SCOPED_TRACE("taken and left at once: it stays parked");
        Airfield s;
        s.controller->GetOn();
        s.Frame();
        s.controller->Leave();
        EXPECT_TRUE(s.body->useGravity);
        s.Step(0.3);
        EXPECT_FALSE(s.controller->isInUse);
    }
}

TEST(AirplaneController, WithoutAGroundDetectorItWarnsAndIsHandledAsInTheAir) {
    eng::test::LogCapture log;
    // The capture is created first because the warning is logged while the Airfield is being
    // constructed.
    Airfield s(false);
    EXPECT_TRUE(log.Has("[AirplaneController] GroundDetector missing! Add it as child."));
    s.TakeOver();
    s.Hold(eng::Key::Space, 0.5);
    EXPECT_FALSE(s.controller->isOnGround);
    // GetOn switches gravity off, so finding it on here shows that the handling in use has
    // switched it on again.
    EXPECT_TRUE(s.body->useGravity);
    EXPECT_FLOAT_EQ(s.body->drag, 0);
}

}  // namespace
}  // namespace vehicles::test
