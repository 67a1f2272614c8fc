#pragma once
// The sample scene's screen button: an ordinary button whose presses and releases do only what any button's do.
// What a press means is bound beside it (see UIInputOld).

#include "engine/ui/ui_button.h"

namespace Trov::UrbanSystem::Internal {

class UIButton final : public eng::UiButton {
public:
    void OnPointerDown(const eng::PointerEvent& e) override { UiButton::OnPointerDown(e); }
    void OnPointerUp(const eng::PointerEvent& e) override { UiButton::OnPointerUp(e); }
};

}  // namespace Trov::UrbanSystem::Internal
