/*
 * Poses a rider on a motionless bike and checks where hips, feet and knees go for a given speed,
 * lean and ground contact. The bike's own controller is switched off and its readings are written
 * by hand, so each test calls Set, steps long enough for the eased motion to settle and compares
 * the rider's rig targets with the bike's pose targets. The last two tests stand apart: one solves
 * a bare three-joint limb, the other drives the throttle by key and by button.
 */
#include "vehicles/bike/biker_animation_controller.h"

#include <gtest/gtest.h>

#include "bike_rig.h"
#include "engine/scene/world.h"
#include "vehicles/bike/biker_animation_targets.h"
#include "vehicles/bike/rider_rig.h"
#include "vehicles/bike/ui_button_tlm_pro.h"

namespace vehicles::test {
namespace {

using Tulmen_Pro::BikerAnimationController;
using Tulmen_Pro::BikerAnimationTargets;

/// A bike held still in the air with its pose targets, and a rider whose rig targets follow them; the bike's
/// speed and lean are set by hand.
struct Seated : BikeScene {
    BikerAnimationTargets* poses = nullptr;
    BikerAnimationController* rider = nullptr;
    eng::Transform *hipIdle = nullptr, *hipReverse = nullptr, *leftIdle = nullptr, *leftReverse = nullptr;

    Seated() {
        Bike({0, 50, 0});
        // A running controller could overwrite the velocity, lean and ground contact that Set
        // writes, so it is disabled; the kinematic body then keeps the bike from falling.
        controller->SetEnabled(false);
        body->isKinematic = true;
        poses = &bike->Add<BikerAnimationTargets>();
        eng::Object& lean = this->lean->object();
        auto pose = [&](const char* name, eng::Vec3 at) { return &Part(name, &lean, at); };
        hipIdle = pose("HipIdle", {0, 1, -0.2f});
        hipReverse = pose("HipReverse", {0, 1.1f, -0.3f});
        leftIdle = pose("LeftIdle", {-0.3f, 0.1f, 0});
        leftReverse = pose("LeftReverse", {-0.3f, 0.1f, -0.2f});
        poses->hipIdleTarget.Reset(hipIdle);
        poses->hipNormalSpeedTarget.Reset(pose("HipRiding", {0, 1, -0.1f}));
        poses->hipHighSpeedTarget.Reset(pose("HipFast", {0, 0.95f, 0}));
        poses->hipInAirTarget.Reset(pose("HipAir", {0, 1.2f, 0}));
        poses->hipReverseTarget.Reset(hipReverse);
        poses->leftlegIdleTarget.Reset(leftIdle);
        poses->leftlegReverseTarget.Reset(leftReverse);
        poses->leftlegInMotionTarget.Reset(pose("LeftPeg", {-0.2f, 0.35f, -0.2f}));

        eng::Object& r = CreateInactive("Rider", &handlebar->object());
        rider = &r.Add<BikerAnimationController>();
        rider->hipTarget_rig.Reset(&Part("Hips", &r, {0, 0, 0}));
        rider->leftLegTarget_rig.Reset(&Part("LeftFoot", &r, {0, 0, 0}));
        rider->leftLegHint_rig.Reset(&Part("LeftKnee", &r, {-0.2f, 0, 0.5f}));
        rider->rightLegHint_rig.Reset(&Part("RightKnee", &r, {0.2f, 0, 0.5f}));
        // The rider was created inactive so that its pose targets and its bike are both in place
        // before it is activated and runs its first frame.
        poses->AssignTargetsToController(rider);
        rider->SetBikeController(controller);
        r.SetActive(true);
        Frame();
    }
    void Set(float speed, float lean, bool grounded = true) {
        controller->localBikeVelocity = {0, 0, speed};
        controller->currentLeanAngle = lean;
        controller->bikeIsGrounded = grounded;
    }
};

TEST(BikerAnimationController, RollingBackFasterThanHalfAMetreASecondTheRiderStepsTheBikeBack) {
    struct Case {
        float speed;
        bool reversing;
    };
    for (Case c : {Case{-0.4f, false}, Case{-0.6f, true}}) {
        SCOPED_TRACE(c.speed);
        Seated s;
        s.Set(c.speed, 0);
        s.Step(2);
        EXPECT_EQ(s.rider->IsReversing(), c.reversing);
        eng::Transform* hips = c.reversing ? s.hipReverse : s.hipIdle;
        EXPECT_NEAR(eng::Distance(s.rider->hipTarget_rig->position(), hips->position()), 0, 0.01f);
        // The reverse foot target steps about its rest: it is lifted in one half of the cycle.
        float highest = -1;
        // A second of frames takes in the raised half of a step, where the target's height peaks
        // at its rest of 0.1 plus a lift of 0.25. The check runs for both speeds, so the target
        // steps even when the rider is not using it.
        for (int i = 0; i < 60; ++i) {
            s.Frame();
            highest = std::max(highest, s.leftReverse->localPosition().y);
        }
        EXPECT_NEAR(highest, 0.1f + 0.25f, 0.02f);
        // When reversing, the foot follows a target that keeps moving and may trail it, hence the
        // wide 0.4; the idle target stands still and is met to a centimetre.
        const eng::Transform* foot = c.reversing ? s.leftReverse : s.leftIdle;
        EXPECT_LT(eng::Distance(s.rider->leftLegTarget_rig->position(), foot->position()), c.reversing ? 0.4f : 0.01f);
    }
}

TEST(BikerAnimationController, InTheAirOrMovingTheFeetGoOnThePegsAndTheHipsToTheirPose) {
    Seated s;
    s.Set(5, 0, false);
    s.Step(2);
    EXPECT_NEAR(eng::Distance(s.rider->hipTarget_rig->position(), s.poses->hipInAirTarget->position()), 0, 0.01f);
    EXPECT_NEAR(eng::Distance(s.rider->leftLegTarget_rig->position(), s.poses->leftlegInMotionTarget->position()), 0,
                0.01f);
    // Back on the ground at 15 the high-speed pose must replace the in-air one, which lies 0.25 m
    // higher, so hips that had stayed there would fail.
    s.Set(15, 0, true);
    s.Step(2);
    EXPECT_NEAR(eng::Distance(s.rider->hipTarget_rig->position(), s.poses->hipHighSpeedTarget->position()), 0, 0.01f);
}

TEST(BikerAnimationController, AFullLeanEitherWayOpensBothKneesByTheirOffset) {
    for (float lean : {-40.f, 40.f}) {
        SCOPED_TRACE(lean);
        Seated s;
        // The knees' resting places are read before the lean is set. Both knees move outward
        // whichever way the bike leans, while the hip shift changes sign: a lean of -40 gives +0.2
        // and one of 40 gives -0.2.
        const eng::Vec3 left = s.rider->leftLegHint_rig->localPosition();
        const eng::Vec3 right = s.rider->rightLegHint_rig->localPosition();
        s.Set(10, lean);
        s.Step(1);
        EXPECT_NEAR(s.rider->leftLegHint_rig->localPosition().x, left.x - 0.2f, 1e-3f);
        EXPECT_NEAR(s.rider->rightLegHint_rig->localPosition().x, right.x + 0.2f, 1e-3f);
        // The hips shift toward the low side.
        EXPECT_NEAR(s.rider->leanPosOffsetForHip.x, -(lean / 40) * 0.2f, 1e-4f);
    }
}

TEST(BikerAnimationTargets, WithoutARiderNothingIsCopied) {
    Seated s;
    // The rider was already wired up by the Seated constructor, and a null rider passed here must
    // leave that wiring as it was.
    s.poses->AssignTargetsToController(static_cast<BikerAnimationController*>(nullptr));
    EXPECT_EQ(s.rider->hipIdleTarget.Get(), s.hipIdle);
}

TEST(RiderRig, ALimbReachesItsTargetBendingTowardItsHintAndStretchesTowardOneOutOfReach) {
    eng::test::SceneFixture s;
    eng::Transform& upper = s.Create("Thigh").transform();
    eng::Transform& middle = s.Create("Shin", &upper.object()).transform();
    eng::Transform& end = s.Create("Foot", &middle.object()).transform();
    middle.SetLocalPosition({0, -0.45f, 0});
    end.SetLocalPosition({0, -0.45f, 0});
    const eng::Quat footRotation = end.rotation();
    // Two bones of 0.45 reach 0.9, and this target is about 0.58 away, so the knee has to bend.
    // Toward the hint it lands near z = 0.44, while the opposite bend would put it behind the hip,
    // near -0.14.
    Tulmen_Pro::RiderRig::SolveTwoBone(upper, middle, end, {0, -0.5f, 0.3f}, {0, -0.3f, 1});
    EXPECT_NEAR(eng::Distance(end.position(), {0, -0.5f, 0.3f}), 0, 1e-3f);
    EXPECT_GT(middle.position().z, 0.3f);  // the knee forward, toward its hint
    EXPECT_NEAR(eng::Angle(end.rotation(), footRotation), 0, 0.01f);
    // Starting from the bent pose left above, a target 3 m down must straighten the leg to its
    // full 0.9.
    Tulmen_Pro::RiderRig::SolveTwoBone(upper, middle, end, {0, -3, 0}, {0, -0.3f, 1});
    EXPECT_NEAR(end.position().y, -0.9f, 0.01f);
    EXPECT_NEAR(end.position().z, 0, 0.02f);
}

TEST(BikeInputProvider, EitherTheKeyOrTheHoldButtonGivesOne) {
    BikeScene s;
    s.Bike({0, 50, 0});
    eng::Object& panel = s.Create("Throttle");
    auto& button = panel.Add<Tulmen_Pro::UiButton_TLM_Pro>();
    s.input->AccelerateButton.Reset(&button);
    struct Case {
        bool key, pressed;
        float value;
    };
    for (Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 1}}) {
        s.Hold(eng::Key::W, c.key);
        // The button keeps its state from one case to the next, so a pointer event is sent only
        // when the state has to change. With key and button both held the value must stay at one,
        // not add up to two.
        if (c.pressed != button.isPressed) c.pressed ? button.OnPointerDown({}) : button.OnPointerUp({});
        s.Frame();
        EXPECT_EQ(s.controller->bikeInput.Accelerate, c.value) << c.key << c.pressed;
    }
    // A button held as its panel goes away is let go.
    panel.SetActive(false);
    // The last case left the button pressed, so this sees a real release.
    EXPECT_FALSE(button.isPressed);
}

}  // namespace
}  // namespace vehicles::test
