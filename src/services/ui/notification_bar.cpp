/*
 * Plays one popup each time the component is enabled: the bar slides in while fading in, stays,
 * then drifts on while fading out, and at the end its object is deactivated. Activating the object
 * again is therefore what replays it. With the default durations a run takes 0.6 + 1.5 + 0.5 = 2.6
 * s.
 */
#include "services/ui/notification_bar.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"

namespace {
eng::ComponentRegistration<NotificationBar> registration("NotificationBar");
}

void NotificationBar::Describe(eng::Fields& f) {
    f("StatusText", StatusText);
    f("OrderDeliveredTexts", OrderDeliveredTexts);
    f("canvasgroup", canvasgroup);
    f("rectTransform", rectTransform);
    f("StartPos", StartPos, {.unit = "canvas px"});
    f("EndPos", EndPos, {.unit = "canvas px"});
    f("moveDuration", moveDuration, {.unit = "s", .min = 0});
    f("stayDuration", stayDuration, {.unit = "s", .min = 0});
    f("fadeDuration", fadeDuration, {.unit = "s", .min = 0});
}

void NotificationBar::OnEnable() {
    // A run cut short by disabling may still hold its sequence; two of them would drive the same
    // position and alpha.
    popupSequence.Kill();
    eng::UiRect* rect = rectTransform ? rectTransform.Get() : Get<eng::UiRect>();
    eng::UiGroup* group = canvasgroup ? canvasgroup.Get() : Get<eng::UiGroup>();
    auto* tweens = world().module<eng::Tweens>();
    if (!rect || !group || !tweens) return;
    // The last run ended past EndPos, so position and alpha are put back before the new tweens
    // begin.
    rect->anchoredPosition = StartPos;
    group->alpha = 0;
    if (StatusText && !OrderDeliveredTexts.empty())
        StatusText->SetText(
            OrderDeliveredTexts[size_t(world().random("ui").Range(0, int(OrderDeliveredTexts.size())))]);

    popupSequence = tweens->Sequence();
    popupSequence.Append(eng::MoveAnchored(*tweens, *rect, EndPos, moveDuration).SetEase(eng::Ease::OutBack));
    // Join runs this beside the move appended just before it, while Append waits for what came
    // earlier.
    popupSequence.Join(tweens->Fade(*group, 1, moveDuration));
    popupSequence.AppendInterval(stayDuration);
    popupSequence.Append(tweens->Fade(*group, 0, fadeDuration).SetEase(eng::Ease::InCubic));
    popupSequence.Join(
        eng::MoveAnchored(*tweens, *rect, EndPos + eng::Vec2(0, 40), fadeDuration).SetEase(eng::Ease::InCubic));
    popupSequence.AppendCallback([this] { object().SetActive(false); }, this);
}
