/*
 * Drives a speed-lines overlay with one line through the ISpeedLines port, the way gameplay code
 * reaches it, and reads the result from the animator's running(). The overlay's active state gates
 * the enable call, and a second manager must give way to the first.
 */
#include "world/player/player_motion_blur_manager.h"

#include "common/ports/port.h"
#include "common/ports/speed_lines.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_group.h"
#include "services/ui/screen_lines_animator.h"
#include "support/scene_fixture.h"

namespace {

TEST(PlayerMotionBlurManager, PlaysTheLinesOnlyWhileTheirOverlayIsUpAndKeepsTheFirstInstance) {
    eng::test::SceneFixture s;
    // The overlay stays inactive until its list of lines is filled.
    eng::Object& overlay = s.CreateInactive("SpeedLines");
    eng::Object& line = s.Create("Line", &overlay);
    line.Add<eng::UiGroup>();
    auto& lines = overlay.Add<ScreenLinesAnimator>();
    lines.lines.emplace_back(&line);
    overlay.SetActive(true);
    auto& manager = s.Create("Manager").Add<PlayerMotionBlurManager>();
    manager.screenLinesAnimator = &lines;

    overlay.SetActive(false);
    Port<ISpeedLines>::Get()->EnableMotionBlur();
    EXPECT_FALSE(lines.running());

    overlay.SetActive(true);
    Port<ISpeedLines>::Get()->EnableMotionBlur();
    EXPECT_TRUE(lines.running());
    Port<ISpeedLines>::Get()->DisableMotionBlur();
    EXPECT_FALSE(lines.running());

    // The latecomer's whole object is gone after one frame, and instance() still answers the
    // first.
    eng::Object& later = s.Create("Later");
    later.Add<PlayerMotionBlurManager>();
    s.Frame();
    EXPECT_EQ(s.world.Find("Later"), nullptr);
    EXPECT_EQ(PlayerMotionBlurManager::instance(), &manager);
}

}  // namespace
