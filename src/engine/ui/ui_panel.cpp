#include "engine/ui/ui_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

ComponentRegistration<UiPanel> registration("UiPanel");

float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

}  // namespace

void UiPanel::Describe(Fields& f) {
    f("openSeconds", openSeconds, {.unit = "s", .min = 0});
    f("closeSeconds", closeSeconds, {.unit = "s", .min = 0});
    f("freesPointer", freesPointer);
    f("OnOpened", OnOpened);
    f("OnClosed", OnClosed);
    f.Method("Open", &UiPanel::Open);
    f.Method("Close", &UiPanel::Close);
}

void UiPanel::OnEnable() {
    if (state_ == State::Closing || state_ == State::Open) return;
    state_ = State::Opening;
    openness_ = 0;
    Apply();
}

void UiPanel::Open() {
    if (state_ == State::Opening || (state_ == State::Open && object().activeInHierarchy())) return;
    if (state_ == State::Closing) {
        state_ = State::Opening;
        return;
    }
    state_ = State::Closed;
    if (object().activeSelf()) {
        OnEnable();
    } else {
        object().SetActive(true);
    }
}

void UiPanel::Close() {
    if (state_ == State::Closed || state_ == State::Closing) return;
    state_ = State::Closing;
}

bool UiPanel::isOpen() const {
    return (state_ == State::Opening || state_ == State::Open) && IsActiveAndEnabled();
}

void UiPanel::OnUpdate() {
    float dt = world().time().unscaledDeltaTime;
    if (state_ == State::Opening) {
        openness_ = openSeconds > 0 ? std::min(openness_ + dt / openSeconds, 1.0f) : 1.0f;
        Apply();
        if (openness_ >= 1) {
            state_ = State::Open;
            OnOpened.Raise();
        }
    } else if (state_ == State::Closing) {
        openness_ = closeSeconds > 0 ? std::max(openness_ - dt / closeSeconds, 0.0f) : 0.0f;
        Apply();
        if (openness_ <= 0) {
            state_ = State::Closed;
            object().SetActive(false);
            OnClosed.Raise();
        }
    }
}

void UiPanel::Apply() {
    auto* group = Get<UiGroup>();
    if (!group) group = &object().Add<UiGroup>();
    group->alpha = openness_;
    if (auto* rect = Get<UiRect>()) {
        float grow = state_ == State::Closing ? openness_ : EaseOutBack(openness_);
        rect->scale = Vec2(0.9f + 0.1f * grow);
    }
}

}  // namespace eng
