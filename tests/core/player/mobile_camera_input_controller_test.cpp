#include "core/player/mobile_camera_input_controller.h"

#include <gtest/gtest.h>

#include "core/player/joystick_helper.h"
#include "core/player/locomotion_input_manager.h"
#include "engine/input/input.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

using eng::Touch;
using eng::test::SceneFixture;

struct MobileCameraInputControllerTest : ::testing::Test {
    SceneFixture s;
    // The drag area is created first, so that creation order alone would run it before the manager.
    MobileCameraInputController& drag = s.Create("LookArea").Add<MobileCameraInputController>();
    LocomotionInputManager& in = s.Create("Hero").Add<LocomotionInputManager>();
    eng::Input& input = s.world.input();

    void SetUp() override { drag.locomotionInput = in; }
    void Finger(int id, Touch::Phase phase, eng::Vec2 at) { input.TouchEvent(id, phase, at); }
    void PressArea() { drag.OnPointerDown(eng::PointerEvent{}); }
};

TEST_F(MobileCameraInputControllerTest, MouseLookReachesTheCameraWhileNoFingerIsTracked) {
    input.SetAxis("Mouse X", 0.5f);
    s.Frame();
    EXPECT_NEAR(in.CameraInput().x, 5, 1e-5);
}

TEST_F(MobileCameraInputControllerTest, ATrackedFingersMovesBecomeTheCameraInput) {
    Finger(3, Touch::Phase::Began, {100, 100});
    s.world.input().BeginFrame();
    PressArea();
    EXPECT_EQ(drag.currentTouchId, 3);

    Finger(3, Touch::Phase::Moved, {112, 95});
    s.Frame();
    EXPECT_EQ(in.CameraInput(), eng::Vec2(12, -5));
    input.SetAxis("Mouse X", 0.5f);
    s.Frame();
    EXPECT_EQ(in.CameraInput(), eng::Vec2(0, 0)) << "a still finger holds the camera";

    // A second finger on the area does not take over.
    Finger(4, Touch::Phase::Began, {300, 100});
    s.world.input().BeginFrame();
    PressArea();
    EXPECT_EQ(drag.currentTouchId, 3);

    // Lifted outside the area: its ended phase ends the tracking, and mouse look is back.
    Finger(3, Touch::Phase::Ended, {112, 95});
    s.Frame();
    EXPECT_EQ(drag.currentTouchId, MobileCameraInputController::kNoTouch);
    s.Frame();
    EXPECT_NEAR(in.CameraInput().x, 5, 1e-5);
}

TEST_F(MobileCameraInputControllerTest, TrackingEndsWhenTheFingerIsGoneButNotWhenNoTouchesAreReported) {
    Finger(1, Touch::Phase::Began, {10, 10});
    s.world.input().BeginFrame();
    PressArea();
    Finger(1, Touch::Phase::Ended, {10, 10});
    input.BeginFrame();  // The finger is reported ended and then leaves the list.
    input.BeginFrame();
    s.Frame();
    EXPECT_EQ(drag.currentTouchId, 1) << "no touches at all: the finger may still be down";

    Finger(2, Touch::Phase::Began, {10, 10});
    s.Frame();
    EXPECT_EQ(drag.currentTouchId, MobileCameraInputController::kNoTouch) << "others are reported, it is not";

    s.Frame();
    PressArea();  // The mouse, or a finger that did not begin this frame: nothing to track.
    EXPECT_EQ(drag.currentTouchId, MobileCameraInputController::kNoTouch);
}

TEST(JoystickHelperTest, AnAxisIsDownOnceWhenItLeavesTheCentreAskedPerCall) {
    SceneFixture s;
    auto& helper = s.Create("Helper").Add<JoystickHelper>();
    EXPECT_EQ(JoystickHelper::i.Get(), &helper);
    eng::Input& input = s.world.input();
    input.SetAxis("Horizontal", 0.05f);
    EXPECT_FALSE(helper.GetAxisDown("Horizontal")) << "within the centre";
    input.SetAxis("Horizontal", -0.8f);
    EXPECT_TRUE(helper.GetAxisDown("Horizontal"));
    EXPECT_FALSE(helper.GetAxisDown("Horizontal")) << "the same frame, asked again";
    EXPECT_TRUE(helper.GetAxisDown("Vertical") == false);
    input.SetAxis("Horizontal", 0);
    EXPECT_FALSE(helper.GetAxisDown("Horizontal"));
    input.SetAxis("Horizontal", 1);
    EXPECT_TRUE(helper.GetAxisDown("Horizontal"));
    s.world.Destroy(helper.object());
    s.Frame();
    EXPECT_EQ(JoystickHelper::i.Get(), nullptr);
}

}  // namespace
}  // namespace QM_ThirdPerson
