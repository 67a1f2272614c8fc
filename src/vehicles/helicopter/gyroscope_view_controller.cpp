/*
 * Reads the craft's pitch and roll each frame from the angles its forward and right axes make with
 * world up, then moves the ladder, turns the bar and writes both numbers.
 */
#include "vehicles/helicopter/gyroscope_view_controller.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<GyroscopeViewController> registration("GyroscopeViewController");

std::string AngleText(float degrees) {
    // Rounding to an integer first keeps a small negative angle from showing as "-0".
    return fmt::format("{}*", static_cast<int>(std::lround(degrees)));
}

}  // namespace

void GyroscopeViewController::Describe(eng::Fields& f) {
    f("TargetPlayer", TargetPlayer);
    f("VerticalAngle", VerticalAngle);
    f("HorisontalAngle", HorisontalAngle);
    f("Vertical", Vertical);
    f("Horisontal", Horisontal);
}

void GyroscopeViewController::OnUpdate() {
    eng::Transform* target = TargetPlayer.Get();
    if (!target) return;
    // Nose up is negative: raised 10 degrees, the angle to up is 80, pitch is -10 and the ladder
    // goes to y -15.
    const float pitch = eng::Angle(eng::kUp, target->forward()) - 90;
    if (Vertical) {
        const float x = Horisontal ? Horisontal->anchoredPosition.x : Vertical->anchoredPosition.x;
        Vertical->anchoredPosition = eng::Vec2(x, pitch * kLadderUnitsPerDegree);
    }
    if (VerticalAngle) VerticalAngle->SetText(AngleText(pitch));
    // Right side down is positive: 20 degrees gives 110 - 90 = 20, and the bar turns by -20.
    const float roll = eng::Angle(eng::kUp, target->right()) - 90;
    if (Horisontal) Horisontal->rotation = -roll;
    if (HorisontalAngle) HorisontalAngle->SetText(AngleText(roll));
}

}  // namespace Skarn
