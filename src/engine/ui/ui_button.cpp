/*
 * Gives a button its click path and its look. Pointer clicks and key presses both end in Press,
 * which raises OnClick only if the button, its object and the last UI layout all allow it. Paint
 * draws no body: it tints the image beside it and may add the key cap.
 */
#include "engine/ui/ui_button.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_style.h"

namespace eng {
namespace {

ComponentRegistration<UiButton> registration("UiButton");

}  // namespace

void UiButton::Describe(Fields& f) {
    f("interactable", interactable);
    f("key", key);
    f("keyLabel", keyLabel);
    f("hoverTint", hoverTint);
    f("pressedTint", pressedTint);
    f("disabledTint", disabledTint);
    f("OnClick", OnClick);
}

// Disabled components get no pointer events, so the exit and up that would clear these flags never
// arrive.
void UiButton::OnDisable() {
    hovered_ = pressed_ = false;
}

bool UiButton::Press() {
    auto* ui = world().module<UiModule>();
    if (!interactable || !IsActiveAndEnabled() || (ui && !ui->CanAct(*this))) return false;
    OnClick.Raise();
    return true;
}

void UiButton::OnPointerClick(const PointerEvent&) {
    Press();
}

void UiButton::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    auto* ui = world().module<UiModule>();
    bool usable = interactable && (!ui || ui->CanAct(*this));
    // Disabled outranks pressed, and pressed outranks hover.
    if (auto* image = Get<UiImage>())
        image->stateTint = !usable ? disabledTint : pressed_ ? pressedTint : hovered_ ? hoverTint : Color{};
    if (key == Key::None || (ui && ui->touchLayout())) return;
    DrawKeyCap(painter, rect, keyLabel.empty() ? KeyCapText(key) : keyLabel, alpha * (usable ? 1 : 0.5f));
}

}  // namespace eng
