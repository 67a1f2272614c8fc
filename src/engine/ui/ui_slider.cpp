/*
 * Maps pointer positions to a value and draws that value back as track, fill and handle. A press
 * or drag goes through FollowPointer, which turns the pointer's place into a fraction of the range
 * and leaves limits, rounding and the change event to SetValue. Paint reads the value back through
 * normalized(). FollowPointer and Paint inset the travel by half the height, and the two must stay
 * alike or the handle drifts from the pointer.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {
ComponentRegistration<UiSlider> registration("UiSlider");
}

void UiSlider::Describe(Fields& f) {
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("value", value);
    f("wholeNumbers", wholeNumbers);
    f("interactable", interactable);
    f("color", color);
    f("fillColor", fillColor);
    f("OnValueChanged", OnValueChanged);
}

float UiSlider::normalized() const {
    // A maxValue not above minValue gives 0, which also keeps the division away from zero.
    return maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void UiSlider::SetValue(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let a NaN through, so anything not finite falls to the lower bound.
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    if (wholeNumbers) v = std::round(v);
    // Compared after rounding, so a drag that stays on one whole number raises nothing.
    if (v == value) return;
    value = v;
    OnValueChanged.Raise(value);
}

void UiSlider::FollowPointer(const PointerEvent& e) {
    auto* ui = world().module<UiModule>();
    auto* rect = Get<UiRect>();
    if (!interactable || !rect || (ui && !ui->CanAct(*this))) return;
    Vec2 local = rect->ScreenToLocal(e.position);
    float radius = rect->rectSize().y * 0.5f;
    // In a rectangle 200 wide and 20 high the handle's centre travels from 10 to 190, so a pointer
    // 100 from the left gives t = 90 / 180 = 0.5.
    float from = rect->localMin().x + radius, to = rect->localMax().x - radius;
    float t = to > from ? std::clamp((local.x - from) / (to - from), 0.0f, 1.0f) : 0;
    SetValue(minValue + t * (maxValue - minValue));
}

void UiSlider::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    Vec2 lo = rect.localMin(), hi = rect.localMax();
    float height = hi.y - lo.y, radius = height * 0.5f;
    float trackHalf = std::max(height * 0.16f, 3.0f);
    float midY = (lo.y + hi.y) * 0.5f;
    float from = lo.x + radius, to = hi.x - radius;
    // When the rectangle is narrower than it is high, the travel is held at 0 rather than running
    // backwards.
    float x = from + normalized() * std::max(to - from, 0.0f);
    float fade = interactable ? 1 : 0.5f;
    ShapeStyle track;
    track.color = color;
    track.cornerRadius = trackHalf;
    painter.Shape(rect, Vec2(from - trackHalf, midY - trackHalf), Vec2(to + trackHalf, midY + trackHalf), track,
                  alpha * fade);
    ShapeStyle fill = track;
    fill.color = fillColor;
    painter.Shape(rect, Vec2(from - trackHalf, midY - trackHalf), Vec2(x, midY + trackHalf), fill, alpha * fade);
    painter.Ring(rect, Vec2(x, midY), radius * 0.8f, radius, Color{0.97f, 0.97f, 1, 1}, alpha * fade);
    painter.Ring(rect, Vec2(x, midY), radius * 0.8f, radius * 0.12f, fillColor, alpha * fade);
}

}  // namespace eng
