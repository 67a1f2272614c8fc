/*
 * Merges two sources, a captured finger and a key, into one named input button. The pointer
 * handlers and ReadKey update finger_ and keyHeld_, then pass the combined state to Set, which
 * writes to the input only when it changes. Paint draws from the same two fields through held().
 */
#include "engine/ui/touch_button.h"

#include <algorithm>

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
ComponentRegistration<TouchButton> registration("TouchButton");
}

void TouchButton::Describe(Fields& f) {
    f("buttonName", buttonName);
    f("icon", icon);
    f("label", label);
    f("key", key);
    f("color", color);
}

void TouchButton::OnPointerDown(const PointerEvent& e) {
    if (finger_ != kNone) return;
    finger_ = e.pointer;
    Set(true);
}

void TouchButton::OnPointerUp(const PointerEvent& e) {
    if (e.pointer != finger_) return;
    finger_ = kNone;
    // The button stays down if its key is still held.
    Set(keyHeld_);
}

void TouchButton::OnDisable() {
    // Both sources are cleared, since neither a pointer release nor a key read can be counted on
    // while disabled.
    finger_ = kNone;
    keyHeld_ = false;
    Set(false);
}

void TouchButton::ReadKey(Input& input) {
    if (key == Key::None) return;
    auto* ui = world().module<UiModule>();
    bool may = ui ? ui->CanAct(*this) : true;
    // Only a fresh press counts: a key already down when the button becomes usable does nothing,
    // and one cut off by a block must be pressed again.
    if (input.GetKeyDown(key) && may) keyHeld_ = true;
    if (!input.GetKey(key) || !may) keyHeld_ = false;
    Set(keyHeld_ || finger_ != kNone);
}

void TouchButton::Set(bool down) {
    if (down == published_) return;
    published_ = down;
    world().input().SetButton(buttonName, down);
}

void TouchButton::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    Vec2 lo = rect.localMin(), hi = rect.localMax();
    Vec2 center = (lo + hi) * 0.5f;
    // Half the shorter side, so the circle fits: a 200 by 120 rectangle gives 60.
    float radius = std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f;
    bool down = held();
    Color fill = color;
    if (down) fill.a = std::min(fill.a + 0.15f, 1.0f);
    painter.Ring(rect, center, radius, radius, fill, alpha);
    painter.Ring(rect, center, radius, down ? 5.0f : 2.5f, down ? ui_style::kAccent : Color{1, 1, 1, 0.28f}, alpha);
    // A label makes the icon smaller and lifts it to leave room: at radius 60 the size drops from
    // 54 to 43.2.
    float iconSize = radius * (label.empty() ? 0.9f : 0.72f);
    Vec2 iconAt = center + Vec2(0, label.empty() ? 0 : radius * 0.14f);
    Color ink = down ? ui_style::kAccent : ui_style::kText;
    if (painter.atlas().IconIndex(icon) != 0)
        DrawLabel(painter, rect, iconAt, "<icon=" + icon + ">", iconSize, ink, alpha);
    if (!label.empty())
        DrawLabel(painter, rect, center - Vec2(0, radius * 0.5f), label, radius * 0.26f, ui_style::kTextDim, alpha,
                  true);
    auto* ui = world().module<UiModule>();
    if (key != Key::None && ui && !ui->touchLayout()) DrawKeyCap(painter, rect, KeyCapText(key), alpha);
}

}  // namespace eng
