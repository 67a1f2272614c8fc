#pragma once
// Slides the HUD's phone up from below the screen and back down on the phone button, with a screen blocker
// behind it while it is up.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"

namespace eng {
class UiButton;
}

namespace OpenWorldZorv {

class MobilePhoneOpenClose : public eng::Component {
public:
    eng::Ref<eng::Object> MobilePhoneBtn;
    eng::Ref<eng::Object> MobilePhonePanel;
    eng::Ref<eng::Object> MobilePhoneScreenBlocker;
    float closedLocalY = -900;   ///< Canvas units.
    float openedLocalY = 0;      ///< Canvas units.
    float moveDuration = 0.35f;  ///< s of game time.
    bool isPhoneOpen = false;
    bool isAnimating = false;
    eng::Ref<eng::UiButton> phoneButton;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    void TogglePhone();
    void OpenPhone();
    void ClosePhone();

private:
    void Slide(float toY, eng::Ease ease, void (MobilePhoneOpenClose::*done)());
    void Opened();
    void Closed();
    void SetPanelY(float y);
    float PanelY() const;

    eng::TweenHandle slide_;
};

}  // namespace OpenWorldZorv
