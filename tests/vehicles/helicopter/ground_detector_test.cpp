/*
 * Tests three helicopter components without flying a craft: the ground probe, the rotor spinner
 * and the follow camera. Each test puts a component on a bare object, lets simulated time pass and
 * then compares its readings or its transform with values worked out from the scene. The detector
 * cases share one table, with a fresh scene per row, so no slab is left over from the row before.
 */
#include "vehicles/helicopter/ground_detector.h"

#include <gtest/gtest.h>

#include "helicopter_rig.h"
#include "vehicles/helicopter/helicopter_camera_controller.h"

namespace vehicles::test {
namespace {

using Skarn::GroundDetector;
using Skarn::HelicopterCameraController;
using Skarn::HeliRotorController;

// A lone detector at a chosen point. Slab() is called afterwards, and time must be stepped before
// the readings are taken.
struct Probe : HeliScene {
    GroundDetector* detector = nullptr;
    explicit Probe(eng::Vec3 at) {
        eng::Object& o = Create("Probe");
        o.transform().SetPosition(at);
        detector = &o.Add<GroundDetector>();
    }
    /// A box of ground on layer 0 (or another), top at y = 0, tilted about x.
    void Slab(float tiltDegrees, int layer = 0) {
        eng::Object& o = Create("Slab");
        o.SetLayer(layer);
        // The box is 1 thick, so its centre lies half a metre down. It tilts about that centre,
        // which lifts the top above the origin by less than a centimetre at 10 degrees.
        o.transform().SetPose({0, -0.5f, 0}, eng::AngleAxis(tiltDegrees, eng::kRight));
        o.Add<eng::BoxCollider>().size = {40, 1, 40};
    }
};

TEST(GroundDetector, ReportsTheGroundUnderItsRays) {
    struct Case {
        const char* name;
        float height;
        float tilt;
        int layer;
        float distance;
        bool grounded;
        float slope;
    };
    // A layer of -1 means no slab at all. Both rows that find nothing expect 300, and the limit
    // for being grounded lies between 2.4 and 2.6. On the slope a single ray straight down would
    // read about 4.99, outside the 0.3 tolerance around 4.65; ground 2 m uphill is about 0.35
    // higher.
    for (const Case& c :
         {Case{"nothing below", 10, 0, -1, 300, false, 0}, Case{"level ground within reach", 2.4f, 0, 0, 2.4f, true, 0},
          Case{"level ground beyond reach", 2.6f, 0, 0, 2.6f, false, 0},
          Case{"ground of another layer", 2, 0, 5, 300, false, 0}, Case{"a slope", 5, 10, 0, 4.65f, false, 10}}) {
        SCOPED_TRACE(c.name);
        Probe s({0, c.height, 0});
        if (c.layer >= 0) s.Slab(c.tilt, c.layer);
        s.Step(0.05);
        EXPECT_NEAR(s.detector->DistanceToGround(), c.distance, 0.3f);
        EXPECT_EQ(s.detector->IsGrounded(), c.grounded);
        EXPECT_NEAR(s.detector->SlopeAngle(), c.slope, 0.1f);
        // With no ground found the normal must still be usable, so it reads straight up.
        if (c.layer != 0) {
            EXPECT_EQ(s.detector->GroundNormal(), eng::kUp);
        }
    }
}

TEST(HeliRotorController, SpinsAboutItsAxisAndBackwardsItsAngleStaysWithinATurn) {
    eng::test::SceneFixture s;
    eng::Object& rotor = s.Create("Rotor");
    rotor.transform().SetLocalEulerAngles({0, 0, 7});
    auto& spinner = rotor.Add<HeliRotorController>();
    spinner.RotateAxis = HeliRotorController::Axis::X;
    spinner.InverceRotate = true;
    spinner.SetRotarSpeed(5000);
    EXPECT_FLOAT_EQ(spinner.RotarSpeed(), HeliRotorController::kMaxSpeed);
    s.Frames(10);
    EXPECT_LT(spinner.rotateDegree, 0);
    for (int i = 0; i < 30; ++i) {
        // The bound is checked after every frame, so an angle that passes a full turn even briefly
        // is caught.
        s.Frame();
        EXPECT_GT(spinner.rotateDegree, -360);
    }
    // Only the angle about the axis changes; the others are kept.
    EXPECT_LT(eng::Angle(rotor.transform().localRotation(), eng::Euler({spinner.rotateDegree, 0, 7})), 0.01f);
}

TEST(HelicopterCameraController, ItCatchesUpWithItsTargetAndTakesItsHeadingButNeitherPitchNorRoll) {
    eng::test::SceneFixture s;
    eng::Object& craft = s.Create("Craft");
    craft.transform().SetPose({10, 5, 20}, eng::Euler({25, 60, -30}));
    auto& follow = s.Create("Camera").Add<HelicopterCameraController>();
    s.Step(0.5);
    EXPECT_EQ(follow.transform().position(), eng::Vec3(0));  // no target: it stays where it is

    follow.Target.Reset(&craft.transform());
    s.Step(0.2);
    // The camera starts about 22.9 m away. Still being over 1 m off after 0.2 s shows that it
    // glides to the target and does not jump.
    const float early = eng::Distance(follow.transform().position(), craft.transform().position());
    EXPECT_GT(early, 1);
    s.Step(5);
    EXPECT_LT(eng::Distance(follow.transform().position(), craft.transform().position()), 0.01f);
    EXPECT_LT(eng::Angle(follow.transform().rotation(), eng::Euler({0, 60, 0})), 0.5f);

    // Nose straight down there is no heading to take: it turns to the world's forward.
    craft.transform().SetRotation(eng::Euler({90, 60, 0}));
    s.Step(5);
    EXPECT_LT(eng::Angle(follow.transform().rotation(), eng::Identity()), 0.5f);
}

}  // namespace
}  // namespace vehicles::test
