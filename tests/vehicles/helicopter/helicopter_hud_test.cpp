// The helicopter package's HUD: the set-up's views and the camera switch, and the attitude indicator.

#include <gtest/gtest.h>

#include <cmath>

#include <fmt/core.h>

#include "engine/input/input.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"
#include "vehicles/helicopter/game_canvas.h"
#include "vehicles/helicopter/gyroscope_view_controller.h"
#include "vehicles/helicopter/helicopter_system_manager.h"

namespace vehicles::test {
namespace {

using eng::Object;
using Skarn::CameraType;
using Skarn::GameCanvas;

// A small HUD with two camera objects, a cockpit panel, a radar and a camera button, built for the
// view a test asks for.
struct Hud : eng::test::SceneFixture {
    Object* inside = nullptr;
    Object* outside = nullptr;
    eng::UiRect* cockpit = nullptr;
    eng::UiButton* cameraButton = nullptr;
    GameCanvas* canvas = nullptr;
    Object* radar = nullptr;

    explicit Hud(CameraType view) {
        inside = &Create("Inside");
        outside = &Create("Outside");
        // Built inactive, so that the components do not wake until their references are set;
        // SetActive(true) at the end starts them together.
        Object& hud = CreateInactive("Hud");
        hud.Add<eng::Canvas>();
        auto& system = hud.Add<Skarn::HelicopterSystemManager>();
        system.cameraType = view;
        system.cameraFPS.Reset(inside);
        system.cameraTPS.Reset(outside);
        canvas = &hud.Add<GameCanvas>();
        Object& cockpitObject = Create("Cockpit", &hud);
        cockpit = &cockpitObject.Add<eng::UiRect>();
        canvas->CockpitUI.Reset(&cockpitObject);
        radar = &Create("Radar", &hud);
        canvas->RadarUI.Reset(radar);
        // The radar object itself is created active, so finding it hidden later proves that the
        // set-up applied this flag.
        system.ShowRadar = false;
        Object& button = Create("CameraButton", &hud);
        button.Add<eng::UiRect>();
        cameraButton = &button.Add<eng::UiButton>();
        // The label is left empty here. The caption the first test reads is written by the HUD,
        // not by the scene.
        Create("Label", &button).Add<eng::UiText>();
        canvas->button_CameraChange.Reset(cameraButton);
        hud.SetActive(true);
        Step(0.05);
    }
};

// Checks that the camera objects and the cockpit panel change together. The key and the button
// must lead to the same switch, so after one of each the view is back where it began.
TEST(HelicopterHud, TheSetUpPicksTheViewAndTheCameraKeySwitchesBetweenCockpitAndOutside) {
    Hud s(CameraType::Outdoor_TPS);
    EXPECT_FALSE(s.inside->activeSelf());
    EXPECT_TRUE(s.outside->activeSelf());
    EXPECT_EQ(s.cockpit->anchoredPosition, GameCanvas::kCockpitOutside);
    EXPECT_FALSE(s.radar->activeSelf());
    EXPECT_EQ(s.cameraButton->object().GetInChildren<eng::UiText>()->text, "Camera (C)");
    s.world.input().KeyEvent(eng::Key::C, true);
    s.Frame();
    s.world.input().KeyEvent(eng::Key::C, false);
    // The frame after the release must not switch again, or the view would be back outside.
    s.Frame();
    EXPECT_TRUE(s.inside->activeSelf());
    EXPECT_FALSE(s.outside->activeSelf());
    EXPECT_EQ(s.cockpit->anchoredPosition, GameCanvas::kCockpitInside);
    s.canvas->Click_Button_CameraSwitch();
    EXPECT_TRUE(s.outside->activeSelf());
    // A button that cannot be pressed switches nothing.
    s.cameraButton->interactable = false;
    // The call goes straight to the handler, so the handler itself has to look at whether the
    // button can be pressed.
    s.canvas->Click_Button_CameraSwitch();
    EXPECT_TRUE(s.outside->activeSelf());
}

// The opposite setting, needed because a set-up that ignored it and always began outside would
// pass the other test.
TEST(HelicopterHud, TheCockpitViewStartsInside) {
    Hud s(CameraType::Interior_FPS);
    EXPECT_TRUE(s.inside->activeSelf());
    EXPECT_FALSE(s.outside->activeSelf());
    EXPECT_EQ(s.cockpit->anchoredPosition, GameCanvas::kCockpitInside);
}

// Feeds the indicator a craft with pitch, heading and roll all set at once, so that a mix-up of
// the axes shows in the readings.
TEST(GyroscopeViewController, TheLadderFollowsThePitchAndTheBarBanksAgainstTheRoll) {
    eng::test::SceneFixture s;
    Object& craft = s.Create("Craft");
    craft.transform().SetEulerAngles({20, 90, 30});
    Object& hud = s.Create("Hud");
    hud.Add<eng::Canvas>();
    auto& indicator = hud.Add<Skarn::GyroscopeViewController>();
    auto& ladder = s.Create("Ladder", &hud).Add<eng::UiRect>();
    auto& bar = s.Create("Bar", &hud).Add<eng::UiRect>();
    // An offset on the bar alone. The ladder must take over this x, which is how the test sees
    // that the two stay aligned.
    bar.anchoredPosition = {12, 0};
    auto& pitch = s.Create("Pitch", &hud).Add<eng::UiText>();
    auto& roll = s.Create("Roll", &hud).Add<eng::UiText>();
    indicator.Vertical.Reset(&ladder);
    indicator.Horisontal.Reset(&bar);
    indicator.VerticalAngle.Reset(&pitch);
    indicator.HorisontalAngle.Reset(&roll);
    s.Frame();
    EXPECT_TRUE(pitch.text.empty());  // no target: nothing is written
    indicator.SetPlayer(&craft.transform());
    s.Frame();
    EXPECT_EQ(pitch.text, "20*");
    // A pitch of 20 degrees moves the ladder by 30, so it travels 1.5 units per degree.
    EXPECT_NEAR(ladder.anchoredPosition.y, 30, 0.1f);
    EXPECT_FLOAT_EQ(ladder.anchoredPosition.x, 12);
    // Roll is the angle between the world's up and the craft's right axis, less 90. It is 0 with
    // that axis level and negative when the axis points upwards, and the bar turns by the same
    // amount the other way.
    const float rollDegrees = eng::Angle(eng::kUp, craft.transform().right()) - 90;
    EXPECT_NEAR(bar.rotation, -rollDegrees, 1e-3f);
    // The text shows the roll with its own sign, rounded to a whole degree, while the bar keeps
    // the exact angle.
    EXPECT_EQ(roll.text, fmt::format("{}*", static_cast<int>(std::lround(rollDegrees))));
}

}  // namespace
}  // namespace vehicles::test
