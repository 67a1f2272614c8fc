#pragma once
// Pointer events of a screen area as events that content binds calls to and gameplay subscribes to. Beside a
// button it reports the same presses the button sees.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class UiPointerEvents final : public Component, public UiPointerHandler {
public:
    Event<const PointerEvent&> OnEnter, OnExit, OnDown, OnDrag, OnUp, OnClick;

    void Describe(Fields& f) override;

    void OnPointerEnter(const PointerEvent& e) override { OnEnter.Raise(e); }
    void OnPointerExit(const PointerEvent& e) override { OnExit.Raise(e); }
    void OnPointerDown(const PointerEvent& e) override { OnDown.Raise(e); }
    void OnPointerDrag(const PointerEvent& e) override { OnDrag.Raise(e); }
    void OnPointerUp(const PointerEvent& e) override { OnUp.Raise(e); }
    void OnPointerClick(const PointerEvent& e) override { OnClick.Raise(e); }
};

}  // namespace eng
