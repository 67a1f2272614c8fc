/*
 * Turns one finger's offset from a base point into two input axes, each from -1 to 1. A press
 * captures the finger and fixes base_, drags update value_ through Follow, and Release returns
 * both axes to zero. Paint draws the knob from the same base_ and value_.
 */
#include "engine/ui/touch_stick.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_style.h"

namespace eng {
namespace {
ComponentRegistration<TouchStick> registration("TouchStick");
}

void TouchStick::Describe(Fields& f) {
    f("horizontalAxis", horizontalAxis);
    f("verticalAxis", verticalAxis);
    f("radius", radius, {.unit = "canvas px", .min = 1});
    f("deadZone", deadZone, {.min = 0, .max = 0.9});
    f("restPosition", restPosition, {.min = 0, .max = 1});
    f("followsFinger", followsFinger);
}

bool TouchStick::TakesPointer() const {
    auto* ui = world().module<UiModule>();
    return pointerTarget && (!ui || ui->touchLayout());
}

Vec2 TouchStick::RestLocal() const {
    auto* rect = Get<UiRect>();
    // Blends each axis between the rectangle's corners: from -100 to 100, a rest of 0.25 gives
    // -50.
    return rect ? glm::mix(rect->localMin(), rect->localMax(), restPosition) : Vec2(0);
}

void TouchStick::OnPointerDown(const PointerEvent& e) {
    if (finger_ != kNone) return;
    auto* rect = Get<UiRect>();
    // Checked before the finger is captured, so a stick without a rectangle stays free.
    if (!rect) return;
    finger_ = e.pointer;
    // Must be set before Follow, which measures from it. A base under the finger starts at zero; a
    // fixed base can give a deflection on the press itself.
    base_ = followsFinger ? rect->ScreenToLocal(e.position) : RestLocal();
    Follow(e.position);
}

void TouchStick::OnPointerDrag(const PointerEvent& e) {
    if (e.pointer == finger_) Follow(e.position);
}

void TouchStick::OnPointerUp(const PointerEvent& e) {
    if (e.pointer == finger_) Release();
}

void TouchStick::OnDisable() {
    Release();
}

void TouchStick::Follow(Vec2 screen) {
    auto* rect = Get<UiRect>();
    if (!rect) return;
    Vec2 v = (rect->ScreenToLocal(screen) - base_) / radius;
    float length = glm::length(v);
    // Past the rim only the direction counts: with radius 100, a finger 150 to the right gives
    // 1.5, cut to 1.
    if (length > 1) v /= length;
    // A plain cut with no rescaling: with a dead zone of 0.2, 0.19 gives 0 and 0.21 stays 0.21.
    if (length < deadZone) v = Vec2(0);
    value_ = v;
    Publish();
}

void TouchStick::Release() {
    bool was = finger_ != kNone;
    finger_ = kNone;
    value_ = Vec2(0);
    // An idle stick writes nothing when disabled, so it does not overwrite axes that another
    // source has set.
    if (was) Publish();
}

void TouchStick::Publish() {
    Input& input = world().input();
    input.SetAxis(horizontalAxis, value_.x);
    input.SetAxis(verticalAxis, value_.y);
}

void TouchStick::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    auto* ui = world().module<UiModule>();
    if (ui && !ui->touchLayout()) return;
    Vec2 base = held() ? base_ : RestLocal();
    float fade = held() ? 1.0f : 0.7f;
    painter.Ring(rect, base, radius, radius, ui_style::kPanel, alpha * 0.7f * fade);
    painter.Ring(rect, base, radius, 3, Color{1, 1, 1, 0.35f}, alpha * fade);
    Color knob = held() ? ui_style::kAccent : Color{0.92f, 0.93f, 0.97f, 0.9f};
    // value_ is at most 1 long, so the knob's centre never leaves the ring; inside the dead zone
    // it sits at the base.
    painter.Ring(rect, base + value_ * radius, radius * 0.42f, radius, knob, alpha * fade);
}

}  // namespace eng
