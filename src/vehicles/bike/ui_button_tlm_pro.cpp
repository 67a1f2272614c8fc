#include "vehicles/bike/ui_button_tlm_pro.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<UiButton_TLM_Pro> registration("UiButton_TLM_Pro");
}

void UiButton_TLM_Pro::Describe(eng::Fields& f) {
    f("isPressed", isPressed);
    f("onButtonDown", onButtonDown);
    f("onButtonUp", onButtonUp);
}

void UiButton_TLM_Pro::OnPointerDown(const eng::PointerEvent&) {
    isPressed = true;
    onButtonDown.Raise();
}

void UiButton_TLM_Pro::OnPointerUp(const eng::PointerEvent&) {
    isPressed = false;
    onButtonUp.Raise();
}

void UiButton_TLM_Pro::OnDisable() {
    // A hidden panel gets no pointer-up: a button held as it goes would stay held for the next ride.
    if (!isPressed) return;
    isPressed = false;
    onButtonUp.Raise();
}

}  // namespace Tulmen_Pro
