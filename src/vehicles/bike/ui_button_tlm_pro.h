#pragma once
// An on-screen button that is held: pressed while a finger or the mouse is on it. It sits beside a drawn button
// on the same object and only tells whether it is down.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/ui_pointer.h"

namespace Tulmen_Pro {

class UiButton_TLM_Pro : public eng::Component, public eng::UiPointerHandler {
public:
    bool isPressed = false;
    eng::Event<> onButtonDown;
    eng::Event<> onButtonUp;

    void Describe(eng::Fields& f) override;
    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;
    void OnDisable() override;
};

}  // namespace Tulmen_Pro
