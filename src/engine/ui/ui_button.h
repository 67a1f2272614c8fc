#pragma once
// A button: clicks by pointer or by its key. A hidden, blocked or non-interactable button refuses both.
// The image on the same object (when there is one) is tinted by state. While the touch layout is off, a button
// with a key shows that key in a small cap at its corner.

#include <string>

#include "engine/input/keys.h"
#include "engine/scene/event.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class UiButton : public UiGraphic, public UiPointerHandler {
public:
    bool interactable = true;
    Key key = Key::None;
    std::string keyLabel;  ///< Shown in the key cap; the key's name when empty.
    Color hoverTint{1.12f, 1.12f, 1.12f, 1};
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.55f, 0.55f, 0.55f, 0.6f};
    Event<> OnClick;

    UiButton() { pointerTarget = false; }
    void Describe(Fields& f) override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;

    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;

    /// Runs the click if the button may act now; false when refused.
    bool Press();
    bool pressed() const { return pressed_; }

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace eng
