/*
 * Feeds a joystick press, drag and release points directly and checks its two axis values and
 * where the stick and base end up. The Stick fixture builds the small canvas; each test then calls
 * PressAt before DragTo, and the press point becomes the origin from which the drag is measured.
 * The expected numbers all fit a reach of 50 units from that origin.
 */
#include "vehicles/helicopter/simple_joystick.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace vehicles::test {
namespace {

using Skarn::ControlMovementDirection;
using Skarn::SimpleJoystick;

struct Stick : eng::test::SceneFixture {
    SimpleJoystick* joystick = nullptr;

    explicit Stick(ControlMovementDirection axes = ControlMovementDirection::Both) {
        eng::Object& hud = Create("Hud");
        hud.Add<eng::Canvas>();
        eng::Object& zone = Create("Zone", &hud);
        zone.Add<eng::UiRect>().size = {600, 600};
        eng::Object& base = Create("Base", &zone);
        base.Add<eng::UiRect>().anchoredPosition = {-100, -100};
        eng::Object& stick = Create("Stick", &zone);
        stick.Add<eng::UiRect>().anchoredPosition = {-100, -100};
        auto& baseImage = base.Add<eng::UiImage>();
        auto& stickImage = stick.Add<eng::UiImage>();
        // The holder stays inactive until base, stick and axis are set, so the component first
        // becomes active with its references in place.
        eng::Object& holder = CreateInactive("Joystick", &zone);
        joystick = &holder.Add<SimpleJoystick>();
        joystick->JoystickBase.Reset(&baseImage);
        joystick->Stick.Reset(&stickImage);
        joystick->JoystickMoveAxis = axes;
        holder.SetActive(true);
    }
};

TEST(SimpleJoystick, DraggedPastItsRangeTheStickIsFullAndTheBaseFollowsTheFinger) {
    Stick s;
    s.joystick->PressAt({10, 20});
    EXPECT_EQ(s.joystick->basePosition(), eng::Vec2(10, 20));
    s.joystick->DragTo({90, 20});
    EXPECT_FLOAT_EQ(s.joystick->HorizontalValue, 1);
    EXPECT_FLOAT_EQ(s.joystick->VerticalValue, 0);
    // The finger is 80 right of the press point, 30 beyond the reach, so the base moves from 10 to
    // 90 - 50 = 40.
    EXPECT_NEAR(s.joystick->basePosition().x, 40, 1e-4f);
    s.joystick->Release();
    EXPECT_EQ(s.joystick->stickPosition(), eng::Vec2(-100, -100));
    EXPECT_EQ(s.joystick->basePosition(), eng::Vec2(-100, -100));
    EXPECT_FLOAT_EQ(s.joystick->HorizontalValue, 0);
}

TEST(SimpleJoystick, AnAxisItDoesNotAllowStaysAtNothing) {
    Stick s(ControlMovementDirection::Horizontal);
    s.joystick->PressAt({0, 0});
    // 25 of 50 gives 0.5 across, while the 40 upward is dropped.
    s.joystick->DragTo({25, 40});
    EXPECT_FLOAT_EQ(s.joystick->HorizontalValue, 0.5f);
    EXPECT_FLOAT_EQ(s.joystick->VerticalValue, 0);
}

TEST(SimpleJoystick, WithoutAMovingBaseTheStickStopsAtItsRange) {
    Stick s;
    s.joystick->MoveBase = false;
    s.joystick->PressAt({0, 0});
    s.joystick->DragTo({0, -200});
    EXPECT_FLOAT_EQ(s.joystick->VerticalValue, -1);
    EXPECT_NEAR(s.joystick->stickPosition().y, -50, 1e-4f);
    EXPECT_EQ(s.joystick->basePosition(), eng::Vec2(0, 0));
}

}  // namespace
}  // namespace vehicles::test
