/*
 * Runs a panel through closed, opening, open and closing. Open, Close and the enable and disable
 * hooks start the changes; tweens move the group's alpha and the rectangle's scale, and the end of
 * the fade completes each phase. Without the tween module, or with a duration of zero, a phase
 * completes at once.
 */
#include "engine/ui/ui_panel.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"

namespace eng {
namespace {

ComponentRegistration<UiPanel> registration("UiPanel");

constexpr float kClosedScale = 0.9f;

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

UiGroup& UiPanel::Group() {
    auto* group = Get<UiGroup>();
    return group ? *group : object().Add<UiGroup>();
}

// Kills every tween on the panel's group and rectangle, including those started elsewhere, so that
// two animations never drive the same values.
void UiPanel::StopAnimation() {
    auto* tweens = world().module<Tweens>();
    if (!tweens) return;
    if (auto* group = Get<UiGroup>()) tweens->KillAll(*group);
    if (auto* rect = Get<UiRect>()) tweens->KillAll(*rect);
}

void UiPanel::OnEnable() {
    if (state_ == State::Closed) PlayOpening();
}

void UiPanel::OnDisable() {
    // Read before the state is reset. A panel hidden while open or opening becomes closed without
    // raising OnClosed.
    const bool closing = state_ == State::Closing;
    StopAnimation();
    state_ = State::Closed;
    // A panel hidden with its parent while it closes has closed: shown again with the parent, it stays shut.
    if (closing) Closed();
}

void UiPanel::Open() {
    if (state_ == State::Opening || (state_ == State::Open && IsActiveAndEnabled())) return;
    // A closing panel is still active, so enabling it would not trigger the hook; it turns round
    // in place.
    if (state_ == State::Closing || object().activeInHierarchy()) {
        PlayOpening();
        return;
    }
    // OnEnable plays the opening only from Closed, so the state must be set first.
    state_ = State::Closed;
    object().SetActive(true);  // the enable hook plays the opening
}

void UiPanel::PlayOpening() {
    StopAnimation();
    state_ = State::Opening;
    UiGroup& group = Group();
    auto* rect = Get<UiRect>();
    auto* tweens = world().module<Tweens>();
    if (!tweens || openSeconds <= 0) {
        group.alpha = 1;
        if (rect) rect->scale = Vec2(1);
        Opened();
        return;
    }
    // A lower alpha comes from an earlier closing and is continued: at 0.4 the scale resumes at
    // 0.94.
    if (group.alpha >= 1) group.alpha = 0;
    if (rect) {
        rect->scale = Vec2(kClosedScale + (1 - kClosedScale) * group.alpha);
        ScaleRect(*tweens, *rect, Vec2(1), openSeconds).SetEase(Ease::OutBack).SetClock(TweenClock::Real);
    }
    tweens->Fade(group, 1, openSeconds)
        .SetEase(Ease::OutCubic)
        .SetClock(TweenClock::Real)
        .OnComplete(this, &UiPanel::Opened);
}

void UiPanel::Opened() {
    state_ = State::Open;
    OnOpened.Raise();
}

void UiPanel::Close() {
    if (state_ == State::Closed || state_ == State::Closing) return;
    StopAnimation();
    state_ = State::Closing;
    auto* tweens = world().module<Tweens>();
    if (!tweens || closeSeconds <= 0 || !object().activeInHierarchy()) {
        Closed();
        return;
    }
    if (auto* rect = Get<UiRect>())
        ScaleRect(*tweens, *rect, Vec2(kClosedScale), closeSeconds).SetEase(Ease::InCubic).SetClock(TweenClock::Real);
    tweens->Fade(Group(), 0, closeSeconds)
        .SetEase(Ease::InCubic)
        .SetClock(TweenClock::Real)
        .OnComplete(this, &UiPanel::Closed);
}

void UiPanel::Closed() {
    // Set before deactivating, so that OnDisable does not see Closing and finish the closing a
    // second time.
    state_ = State::Closed;
    object().SetActive(false);
    // Reset once the panel is hidden, so the jump back to full size is not seen.
    if (auto* rect = Get<UiRect>()) rect->scale = Vec2(1);
    OnClosed.Raise();
}

bool UiPanel::isOpen() const {
    return (state_ == State::Opening || state_ == State::Open) && IsActiveAndEnabled();
}

}  // namespace eng
