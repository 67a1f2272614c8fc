/*
 * Turns the drags of one captured finger into look movement, which TouchControls adds up until its
 * next AfterPointers. Further fingers are ignored until the first lifts or the area is disabled.
 */
#include "engine/ui/touch_look_area.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_module.h"

namespace eng {
namespace {
ComponentRegistration<TouchLookArea> registration("TouchLookArea");
}

void TouchLookArea::Describe(Fields& f) {
    f("pointerTarget", pointerTarget);
}

bool TouchLookArea::TakesPointer() const {
    auto* ui = world().module<UiModule>();
    // Refuses pointers while the touch layout is off; with no UI module, pointerTarget alone
    // decides.
    return pointerTarget && (!ui || ui->touchLayout());
}

void TouchLookArea::OnPointerDown(const PointerEvent& e) {
    if (finger_ == kNone) finger_ = e.pointer;
}

void TouchLookArea::OnPointerDrag(const PointerEvent& e) {
    if (e.pointer != finger_) return;
    if (auto* touch = world().module<TouchControls>()) touch->AddLook(e.delta);
}

void TouchLookArea::OnPointerUp(const PointerEvent& e) {
    if (e.pointer == finger_) finger_ = kNone;
}

}  // namespace eng
