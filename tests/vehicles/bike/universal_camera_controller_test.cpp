/*
 * Follows a target that stands still and checks where the camera ends up after look input,
 * waiting, a wall or a shake. Input moves the target angles, the view follows them, and the
 * distance is measured from a point 1.5 m above the target. Physics is added to the world first,
 * because the wall test depends on its colliders.
 */
#include "vehicles/bike/universal_camera_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"

namespace vehicles::test {
namespace {

using Tulmen_Pro::UniversalCameraController;

struct Follow : eng::test::SceneFixture {
    eng::Physics& physics;
    eng::Transform* target = nullptr;
    UniversalCameraController* camera = nullptr;

    Follow() : physics(world.AddModule(std::make_unique<eng::Physics>())) {
        eng::Object& t = Create("Bike");
        // Turned by 90 degrees so that behind means -x; a camera that ignored the target's yaw
        // would end up on the wrong axis.
        t.transform().SetPose({0, 0, 0}, eng::AngleAxis(90, eng::kUp));
        target = &t.transform();
        eng::Object& c = Create("BikeCamera");
        c.Add<eng::Camera>();
        camera = &c.Add<UniversalCameraController>();
        camera->SetFollowTarget(target);
        Frame();
    }
    /// One frame of look input, in the look axes' units.
    void Look(float x, float y) {
        world.input().SetAxis("Mouse X", x);
        world.input().SetAxis("Mouse Y", y);
        Frame();
        // Set back to zero, or later frames would still count as input and the drift back would
        // not begin.
        world.input().SetAxis("Mouse X", 0);
        world.input().SetAxis("Mouse Y", 0);
    }
    float Distance() const {
        return eng::Distance(camera->transform().position(), target->position() + eng::Vec3(0, 1.5f, 0));
    }
};

TEST(UniversalCameraController, SnappedItSitsFourMetresBehindTheTargetTwentyDegreesDown) {
    Follow s;
    EXPECT_NEAR(s.camera->rotationY, 90, 0.01f);
    EXPECT_NEAR(s.camera->rotationX, 20, 0.01f);
    EXPECT_NEAR(s.Distance(), 4, 0.01f);
    // 4 m at 20 degrees down leaves 4 × cos 20° = 3.76 m level distance.
    EXPECT_LT(s.camera->transform().position().x, -3.5f);  // behind a target facing +x
}

TEST(UniversalCameraController, LookInputIsCappedPerFrameAndThePitchIsHeldWithinItsLimits) {
    Follow s;
    s.Look(40, 0);
    EXPECT_NEAR(s.camera->targetRotationY, 120, 0.01f);  // 30, not 40
    struct Case {
        float lookY;
        float pitch;
    };
    // Five frames of 16 and of -30 stay within the cap of 30. From 20 the first row aims at 20 -
    // 80 = -60 and is held at -45; from there the second aims at -45 + 150 = 105 and is held at
    // 70.
    for (Case c : {Case{80, -45}, Case{-150, 70}}) {
        for (int i = 0; i < 5; ++i)
            s.Look(0, c.lookY / 5);
        EXPECT_NEAR(s.camera->targetRotationX, c.pitch, 0.01f) << c.lookY;
    }
}

TEST(UniversalCameraController, AfterTwoSecondsWithoutInputItDriftsBackBehindAndLevelsToTwentyDegrees) {
    Follow s;
    // Three looks turn the yaw to 90 + 75 = 165 and the pitch to 20 + 30 = 50, well away from the
    // rest pose.
    for (int i = 0; i < 3; ++i)
        s.Look(25, -10);
    s.Step(1.5);
    EXPECT_GT(s.camera->rotationY, 150);  // it holds where it was turned
    s.Step(4);
    EXPECT_NEAR(eng::DeltaAngle(s.camera->rotationY, 90), 0, 0.6f);
    EXPECT_NEAR(s.camera->rotationX, 20, 0.6f);
    EXPECT_NEAR(s.Distance(), 4, 0.05f);
}

TEST(UniversalCameraController, AWallBetweenTheTargetAndTheLensPullsTheCameraIn) {
    Follow s;
    eng::Object& wall = s.Create("Wall");
    wall.transform().SetPosition({-2, 1, 0});
    // The near face is at x = -1.8, and the line to the camera, sloping up by 20 degrees, meets it
    // after 1.8 / cos 20° = 1.92 m, below the limit of 2.2.
    wall.Add<eng::BoxCollider>().size = {0.4f, 6, 6};
    s.Step(0.5);
    EXPECT_LT(s.camera->targetDistance, 2.2f);
    EXPECT_GE(s.camera->targetDistance, 0.3f);
    EXPECT_LT(s.Distance(), 2.3f);
    wall.SetActive(false);
    s.Step(0.5);
    EXPECT_NEAR(s.camera->targetDistance, 4, 1e-4f);
}

TEST(UniversalCameraController, AShakeMovesTheViewAndFadesOverItsLastSecond) {
    Follow s;
    const eng::Vec3 rest = s.camera->transform().position();
    s.camera->StartCameraShake(0.6f, 1.5f);
    s.Frame();
    EXPECT_GT(eng::Distance(s.camera->transform().position(), rest), 1e-3f);
    s.Step(2);
    EXPECT_LE(s.camera->CameraShakeDuration, 0);
    // The shake is already over; this second gives the view time to come to rest.
    s.Step(1);
    EXPECT_NEAR(eng::Distance(s.camera->transform().position(), rest), 0, 1e-3f);
}

TEST(UniversalCameraController, WithoutATargetItStaysWhereItIs) {
    eng::test::SceneFixture s;
    eng::Object& c = s.Create("BikeCamera");
    c.transform().SetPosition({3, 4, 5});
    auto& camera = c.Add<UniversalCameraController>();
    // Snapping without a target has to leave the pose alone, just like the frames after it.
    camera.SnapCameraToTarget();
    s.Step(0.2);
    EXPECT_EQ(c.transform().position(), eng::Vec3(3, 4, 5));
}

}  // namespace
}  // namespace vehicles::test
