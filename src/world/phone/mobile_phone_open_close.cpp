/*
 * Slides the phone panel between two heights and keeps the button and the screen blocker in step
 * with it. TogglePhone picks OpenPhone or ClosePhone, and both go through Slide, which sets
 * isAnimating, disables the button and leaves the ending to Opened or Closed. Only there does
 * isPhoneOpen change and the lock come off, so during a slide isPhoneOpen still tells the state
 * being left.
 */
#include "world/phone/mobile_phone_open_close.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MobilePhoneOpenClose> registration("MobilePhoneOpenClose");
}

void MobilePhoneOpenClose::Describe(eng::Fields& f) {
    f("MobilePhoneBtn", MobilePhoneBtn);
    f("MobilePhonePanel", MobilePhonePanel);
    f("MobilePhoneScreenBlocker", MobilePhoneScreenBlocker);
    f("closedLocalY", closedLocalY);
    f("openedLocalY", openedLocalY);
    f("moveDuration", moveDuration, {.unit = "s", .min = 0});
    f("isPhoneOpen", isPhoneOpen);
    f("isAnimating", isAnimating);
    f.Method("TogglePhone", &MobilePhoneOpenClose::TogglePhone);
}

void MobilePhoneOpenClose::OnStart() {
    if (MobilePhoneBtn) phoneButton.Reset(MobilePhoneBtn->Get<eng::UiButton>());
    if (phoneButton) phoneButton->OnClick.Add(this, &MobilePhoneOpenClose::TogglePhone);
    if (MobilePhoneScreenBlocker) MobilePhoneScreenBlocker->SetActive(false);
    if (MobilePhonePanel) {
        // The panel stays active while closed: it is only moved down to closedLocalY, and Closed
        // does not switch it off either.
        MobilePhonePanel->SetActive(true);
        SetPanelY(closedLocalY);
    }
    // Both flags are also described fields, so they are reset here: a stored true in isAnimating
    // would make every toggle return at once.
    isPhoneOpen = false;
    isAnimating = false;
}

void MobilePhoneOpenClose::OnDestroy() {
    if (phoneButton) phoneButton->OnClick.Remove(this, &MobilePhoneOpenClose::TogglePhone);
    slide_.Kill();
}

void MobilePhoneOpenClose::TogglePhone() {
    if (isAnimating) return;
    if (isPhoneOpen)
        ClosePhone();
    else
        OpenPhone();
}

void MobilePhoneOpenClose::OpenPhone() {
    if (!MobilePhonePanel || isAnimating || isPhoneOpen) return;
    MobilePhonePanel->SetActive(true);
    // OutBack runs a little past the target and settles back, while the InBack used for closing
    // first pulls the other way.
    Slide(openedLocalY, eng::Ease::OutBack, &MobilePhoneOpenClose::Opened);
}

void MobilePhoneOpenClose::ClosePhone() {
    if (!MobilePhonePanel || isAnimating || !isPhoneOpen) return;
    Slide(closedLocalY, eng::Ease::InBack, &MobilePhoneOpenClose::Closed);
}

void MobilePhoneOpenClose::Slide(float toY, eng::Ease ease, void (MobilePhoneOpenClose::*done)()) {
    // The lock is set before anything else because the ending may run inside this very call, and
    // it is the ending that releases it.
    isAnimating = true;
    if (phoneButton) phoneButton->interactable = false;
    slide_.Kill();
    auto* tweens = world().module<eng::Tweens>();
    // Without the tween module the panel jumps to its target and the ending runs at once, so the
    // phone still works.
    if (!tweens) {
        SetPanelY(toY);
        (this->*done)();
        return;
    }
    eng::Ref<MobilePhoneOpenClose> self(this);
    // The slide starts from where the panel is now, not from the nominal other end.
    slide_ = tweens->Value(
        PanelY(), toY, moveDuration,
        [self](float y) {
            if (auto* phone = self.Get()) phone->SetPanelY(y);
        },
        this);
    slide_.SetEase(ease).OnComplete(this, done);
}

void MobilePhoneOpenClose::Opened() {
    isPhoneOpen = true;
    isAnimating = false;
    // The blocker appears only after the panel has arrived, and in Closed it goes only after the
    // panel is down.
    if (MobilePhoneScreenBlocker) MobilePhoneScreenBlocker->SetActive(true);
    if (phoneButton) phoneButton->interactable = true;
}

void MobilePhoneOpenClose::Closed() {
    isPhoneOpen = false;
    isAnimating = false;
    if (phoneButton) phoneButton->interactable = true;
    if (MobilePhoneScreenBlocker) MobilePhoneScreenBlocker->SetActive(false);
}

void MobilePhoneOpenClose::SetPanelY(float y) {
    if (!MobilePhonePanel) return;
    if (auto* rect = MobilePhonePanel->Get<eng::UiRect>()) rect->anchoredPosition.y = y;
}

float MobilePhoneOpenClose::PanelY() const {
    if (!MobilePhonePanel) return 0;
    auto* rect = MobilePhonePanel->Get<eng::UiRect>();
    return rect ? rect->anchoredPosition.y : 0;
}

}  // namespace OpenWorldZorv
