/*
 * Follows a car with the chase camera and checks where it settles: behind and above, round after a
 * turn, in front of a wall, and back after a look to the side. Each test builds a scene with a
 * standing car and lets the camera settle for a second before measuring. Distances are taken from
 * the point the camera looks at, not from the car's origin.
 */
#include "vehicles/car/vmd_camera.h"

#include <gtest/gtest.h>

#include "car_rig.h"
#include "engine/render/camera.h"
#include "vehicles/car/vmd_camera_config.h"

namespace vehicles::test {
namespace {

struct CameraScene : CarScene {
    CarRig rig;
    VmdCamera* camera = nullptr;
    VmdCameraConfig* config = nullptr;

    CameraScene() {
        Ground();
        // The arrow keys stand in for the mouse, so a test can turn the view with Press and
        // Release.
        world.input().Bind(
            eng::AxisBinding{.name = "Mouse X", .positive = eng::Key::RightArrow, .negative = eng::Key::LeftArrow});
        rig = Car({0, 0, 0});
        config = &rig.car->Add<VmdCameraConfig>();
        eng::Object& root = Create("CarCamera");
        eng::Object& lens = Create("Camera", &root);
        lens.Add<eng::Camera>();
        camera = &root.Add<VmdCamera>();
        camera->SetTarget(rig.car);
        Step(1);
    }
    eng::Vec3 Focus() const { return rig.car->transform().position() + eng::kUp * config->lookHeight; }
    float Distance() const { return eng::Distance(camera->transform().position(), Focus()); }
};

TEST(VmdCamera, SitsBehindTheCarLookingAtIt) {
    CameraScene s;
    eng::Vec3 at = s.camera->transform().position();
    EXPECT_LT(at.z, -5) << "behind";
    EXPECT_GT(at.y, 2) << "and above";
    // Distance and height are the two legs of a right triangle from the focus, so the straight
    // line to the camera is their hypotenuse.
    EXPECT_NEAR(s.Distance(), std::hypot(s.config->distance, s.config->height), 0.1f);
    EXPECT_LT(eng::Angle(s.camera->transform().forward(), s.Focus() - at), 1);
}

TEST(VmdCamera, SwingsRoundBehindATurnedCar) {
    CameraScene s;
    s.rig.car->transform().SetRotation(eng::AngleAxis(90, eng::kUp));
    // The car was turned through its transform, so its body is woken in case it had come to rest
    // and fallen asleep.
    s.rig.body->WakeUp();
    s.Step(2);
    eng::Vec3 away = eng::Flat(s.camera->transform().position() - s.rig.car->transform().position());
    EXPECT_LT(eng::Angle(away, eng::Vec3(-1, 0, 0)), 5) << "the car faces +x now";
}

TEST(VmdCamera, PullsInRatherThanPassThroughAWall) {
    CameraScene s;
    float open = s.Distance();
    eng::Object& wall = s.Create("Wall");
    // The wall is 0.4 thick and centred on z = -4, so its near face is at -3.8; the camera must
    // stay in front of that.
    wall.transform().SetPosition({0, 2, -4});
    wall.Add<eng::BoxCollider>().size = {10, 6, 0.4f};
    s.Step(0.5);
    EXPECT_LT(s.camera->transform().position().z, 0) << "still behind";
    EXPECT_GT(s.camera->transform().position().z, -3.8f) << "on the car's side of the wall";
    s.world.Destroy(wall);
    s.Step(2);
    EXPECT_NEAR(s.Distance(), open, 0.2f) << "and back out once it is gone";
}

TEST(VmdCamera, LooksRoundAndComesBackBehindAfterAWhile) {
    CameraScene s;
    s.Press(eng::Key::RightArrow);
    s.Step(0.5);
    s.Release(eng::Key::RightArrow);
    // One more frame with the key up, so the angle is read after the look has stopped.
    s.Frame();
    float looked = s.camera->orbitYaw();
    EXPECT_GT(std::fabs(looked), 20);
    s.Step(1);
    EXPECT_NEAR(s.camera->orbitYaw(), looked, 0.01f) << "it holds the look for a while";
    s.Step(s.camera->returnDelay + 2);
    EXPECT_NEAR(s.camera->orbitYaw(), 0, 1);
}

}  // namespace
}  // namespace vehicles::test
