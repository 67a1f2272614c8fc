/*
 * Feeds speeds to a bike's camera switcher and checks which camera is on, how wide it sees and how
 * hard it shakes. The switcher reads the bike's local velocity and enabled state and writes to the
 * virtual camera in use. C moves on to the next camera and wraps round at the end.
 */
#include "vehicles/bike/tulmen_camera_controller.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"
#include "vehicles/bike/tulmen_bike_controller.h"
#include "vehicles/bike/virtual_camera.h"

namespace vehicles::test {
namespace {

using Tulmen_Pro::CameraController;
using Tulmen_Pro::TulmenBikeController;
using Tulmen_Pro::VirtualCamera;

/// A bike's own camera switcher with a chase and a side camera, made under the bike as a scene might place it;
/// the bike's speed is set by hand.
struct Switcher : eng::test::SceneFixture {
    TulmenBikeController* bike = nullptr;
    CameraController* cameras = nullptr;
    VirtualCamera* chase = nullptr;
    VirtualCamera* side = nullptr;

    Switcher() {
        eng::Object& b = Create("TLM_ProStreet");
        bike = &b.Add<TulmenBikeController>();
        // Created inactive so that the switcher gets its bike and its list of cameras before
        // SetActive lets it start.
        eng::Object& c = CreateInactive("Cameras", &b);
        chase = &Lens("Chase", c);
        side = &Lens("Side", c);
        cameras = &c.Add<CameraController>();
        cameras->bikeController.Reset(bike);
        cameras->cameras = {eng::Ref<VirtualCamera>(chase), eng::Ref<VirtualCamera>(side)};
        c.SetActive(true);
        Frame();
    }
    VirtualCamera& Lens(const char* name, eng::Object& parent) {
        eng::Object& o = Create(name, &parent);
        o.Add<eng::Camera>();
        return o.Add<VirtualCamera>();
    }
    void Ride(float speed, double seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.0 / 60 gives one frame and 0.1 gives six, even
        // if the product falls just short of a whole number.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            // Written again before each frame, so the switcher sees this speed whatever the last
            // frame left there.
            bike->localBikeVelocity = {0, 0, speed};
            Frame();
        }
    }
};

TEST(TulmenCameraController, ItStandsAloneNamedAfterItsBikeWithOnlyTheFirstCameraOn) {
    Switcher t;
    // The switcher was made under the bike and has to detach itself; its new name is the bike's
    // without the "TLM_Pro" prefix.
    EXPECT_EQ(t.cameras->object().parent(), nullptr);
    EXPECT_EQ(t.cameras->object().name(), "CameraController_Street");
    EXPECT_TRUE(t.chase->object().activeSelf());
    EXPECT_FALSE(t.side->object().activeSelf());
    // A name without the prefix comes back unchanged.
    EXPECT_EQ(CameraController::RemovePrefix("Tourer", "TLM_Pro"), "Tourer");
}

TEST(TulmenCameraController, TheViewWidensWithSpeedAndShakesPastTheThresholdOnlyWhileTheBikeRuns) {
    Switcher t;
    t.Ride(40, 3);
    EXPECT_NEAR(t.chase->fieldOfView, 70, 0.05f) << "half the top speed, settled";
    EXPECT_FALSE(t.cameras->isShaking);
    // 65 m/s lies halfway from the threshold of 50 to the top speed of 80.
    t.Ride(65, 0.1);
    EXPECT_TRUE(t.cameras->isShaking);
    // (65 - 50) / (80 - 50) = 0.5, so both gains stand at half of their blend.
    EXPECT_NEAR(t.chase->amplitudeGain, 0.6f, 1e-4f);
    EXPECT_NEAR(t.chase->frequencyGain, 1, 1e-4f);
    // The speed stays at 65, so the switched-off bike alone must end the shake and bring both
    // gains to zero.
    t.bike->SetEnabled(false);
    t.Ride(65, 0.1);
    EXPECT_FALSE(t.cameras->isShaking) << "a bike switched off shakes nothing";
    EXPECT_EQ(t.chase->amplitudeGain, 0);
    EXPECT_EQ(t.chase->frequencyGain, 0);
}

TEST(TulmenCameraController, CStepsRoundTheCamerasAndTheShakeGoesWithTheCameraInUse) {
    Switcher t;
    t.Ride(70, 0.1);
    ASSERT_TRUE(t.cameras->isShaking);
    for (bool sideOn : {true, false}) {
        t.world.input().KeyEvent(eng::Key::C, true);
        // One frame with C down and one with it up make a single press, and the speed of 70 keeps
        // the shake going across the change.
        t.Ride(70, 1.0 / 60);
        t.world.input().KeyEvent(eng::Key::C, false);
        t.Ride(70, 1.0 / 60);
        EXPECT_EQ(t.side->object().activeSelf(), sideOn);
        EXPECT_EQ(t.chase->object().activeSelf(), !sideOn);
        EXPECT_EQ(t.side->amplitudeGain > 0, sideOn);
        EXPECT_EQ(t.chase->amplitudeGain > 0, !sideOn);
    }
    EXPECT_EQ(t.cameras->currentCameraIndex, 0);
}

}  // namespace
}  // namespace vehicles::test
