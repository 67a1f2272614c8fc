/*
 * Drives a whole car on flat ground through its keys and holds its behaviour to broad limits:
 * speed, braking, lean, turning and the hand brake. Each run builds a scene, lets the car settle
 * for a second and then presses keys while the simulation steps. The limits are ranges, not exact
 * values, so tuning the car may shift the results within them.
 */
#include "vehicles/car/vmd_car_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "car_rig.h"

namespace vehicles::test {
namespace {

using eng::Key;

float Yaw(const CarRig& rig) {
    return rig.car->transform().eulerAngles().y;
}

// The angle between the car's up and the world's, so pitching counts as well as rolling.
float Tilt(const CarRig& rig) {
    return eng::Angle(rig.car->transform().up(), eng::kUp);
}

TEST(VmdCarController, AcceleratesStraightAndKeepsToItsTopSpeed) {
    CarScene s;
    s.Ground(400);
    // Starting far back leaves room for 17 seconds at full throttle towards +z.
    CarRig rig = s.Car({0, 0, -380});
    s.Step(1);
    s.Press(Key::W);
    s.Step(3);
    float speed = rig.controller->speedKmh();
    EXPECT_GT(speed, 55) << "about 0-60 in three seconds";
    EXPECT_NEAR(rig.car->transform().position().x, 0, 0.2f) << "it runs straight";
    // The yaw is read as 0 to 360; the wrapped difference makes 359.5 count as half a degree off.
    EXPECT_LT(std::fabs(eng::DeltaAngle(0, Yaw(rig))), 1);
    s.Step(14);
    EXPECT_LE(rig.controller->speedKmh(), rig.controller->maxSpeed + 3);
    EXPECT_GT(rig.controller->speedKmh(), 110);
}

TEST(VmdCarController, TakesACityCornerAtFiftyWithoutRollingOver) {
    CarScene s;
    s.Ground();
    CarRig rig = s.Car({0, 0, -150});
    s.Step(1);
    s.Press(Key::W);
    // The frame limit keeps a car that never gets to 50 from hanging the test; the assertion below
    // then reports it.
    for (int i = 0; i < 600 && rig.controller->speedKmh() < 50; ++i)
        s.Frame();
    ASSERT_GE(rig.controller->speedKmh(), 50);
    s.Release(Key::W);
    s.Press(Key::D);
    float yaw = Yaw(rig), worstTilt = 0;
    for (int i = 0; i < 150; ++i) {
        s.Frame();
        worstTilt = std::max(worstTilt, Tilt(rig));
    }
    EXPECT_LT(worstTilt, 12) << "it leans, but stays on its wheels";
    EXPECT_GT(eng::DeltaAngle(yaw, Yaw(rig)), 60) << "and turns right, hard";
    for (VmdWheel* w : rig.wheels)
        EXPECT_TRUE(w->collider()->isGrounded());
}

TEST(VmdCarController, BrakesToAStandstillThenReverses) {
    CarScene s;
    s.Ground();
    CarRig rig = s.Car({0, 0, 0});
    s.Step(1);
    s.Press(Key::W);
    s.Step(3);
    s.Release(Key::W);
    s.Press(Key::S);
    float start = rig.car->transform().position().z;
    for (int i = 0; i < 600 && rig.controller->speedKmh() > 0.5f; ++i)
        s.Frame();
    EXPECT_LT(rig.car->transform().position().z - start, 35) << "from about 60 km/h";
    // S is still held from the braking, and that alone has to take the car into reverse.
    s.Step(4);
    EXPECT_LT(rig.controller->speedKmh(), -10) << "held, the brake becomes reverse";
    // Speed is negative backwards, so the reverse limit is a lower bound, with 2 km/h to spare.
    EXPECT_GE(rig.controller->speedKmh(), -rig.controller->reverseSpeed - 2);
}

TEST(VmdCarController, DrivesOnlyWithControlAndEngine) {
    struct Case {
        bool control, engine;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        CarScene s;
        s.Ground();
        CarRig rig = s.Car({0, 0, 0});
        rig.controller->canControl = c.control;
        if (!c.engine) rig.controller->KillEngine();
        s.Step(1);
        s.Press(Key::W);
        s.Step(2);
        EXPECT_LT(std::fabs(rig.controller->speedKmh()), 1) << "control " << c.control << ", engine " << c.engine;
    }
}

TEST(VmdCarController, TheHandBrakeSwingsTheTailOut) {
    // Returns how far the car turns left in 0.8 seconds, starting from 60 km/h. Both runs use a
    // new scene and differ only in the hand brake. Turning left lowers the yaw, so the sign is
    // flipped to make a bigger turn a bigger number.
    auto turnWith = [](bool handbrake) {
        CarScene s;
        s.Ground();
        CarRig rig = s.Car({0, 0, -150});
        s.Step(1);
        s.Press(Key::W);
        for (int i = 0; i < 600 && rig.controller->speedKmh() < 60; ++i)
            s.Frame();
        s.Release(Key::W);
        s.Press(Key::A);
        if (handbrake) s.Press(Key::Space);
        float yaw = Yaw(rig);
        s.Step(0.8);
        return -eng::DeltaAngle(yaw, Yaw(rig));
    };
    float plain = turnWith(false), pulled = turnWith(true);
    EXPECT_GT(pulled, plain + 10) << "turned " << plain << " degrees, with the hand brake " << pulled;
}

}  // namespace
}  // namespace vehicles::test
