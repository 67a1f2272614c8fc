#pragma once
// Pointer events: the mouse and every finger are pointers. A pointer's events go to the nearest object, from the
// one under it up through its parents, that has a component handling pointers; that object keeps the pointer
// (drag and up) until it is lifted, even when it leaves the rectangle.

#include "engine/math/math.h"

namespace eng {

class Object;

struct PointerEvent {
    static constexpr int kMouse = -1;
    int pointer = kMouse;  ///< A finger's id, or kMouse.
    Vec2 position{0};      ///< Screen pixels from the bottom left.
    Vec2 delta{0};         ///< Pixels since the last event of this pointer.
    Vec2 pressPosition{0};
    bool canceled = false;  ///< Up without a click: the touch was cancelled or the window lost focus.
};

/// Mixed into a component to receive pointers.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Up over the object that took the down.
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace eng
