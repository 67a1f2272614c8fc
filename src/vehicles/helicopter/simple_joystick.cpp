/*
 * Turns touches into two outputs by measuring the stick's offset from centre_. The pointer
 * handlers convert screen positions with ToLocal and pass them to PressAt, DragTo and Release,
 * which do the work and can also be called directly. A snapping press sets centre_, a drag past
 * the range may shift it, and Release returns it to the rest position recorded in OnCreate.
 */
#include "vehicles/helicopter/simple_joystick.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<SimpleJoystick> registration("SimpleJoystick");

bool Allows(ControlMovementDirection allowed, ControlMovementDirection axis) {
    // The values are bit flags: Both (3) shares a bit with either axis, while Vertical (2) and
    // Horizontal (1) share none.
    return (static_cast<int32_t>(allowed) & static_cast<int32_t>(axis)) != 0;
}

}  // namespace

void SimpleJoystick::Describe(eng::Fields& f) {
    f("MovementRange", MovementRange, {.min = 0.01});
    f("HideOnRelease", HideOnRelease);
    f("MoveBase", MoveBase);
    f("SnapsToFinger", SnapsToFinger);
    f("JoystickMoveAxis", JoystickMoveAxis);
    f("JoystickBase", JoystickBase);
    f("Stick", Stick);
    f("TouchZone", TouchZone);
    f("HorizontalValue", HorizontalValue, {.min = -1, .max = 1});
    f("VerticalValue", VerticalValue, {.min = -1, .max = 1});
}

void SimpleJoystick::OnCreate() {
    instance_.Reset(this);
    if (eng::UiRect* stick = StickRect()) stickRest_ = stick->anchoredPosition;
    if (eng::UiRect* base = BaseRect()) baseRest_ = base->anchoredPosition;
    centre_ = stickRest_;
    Place(StickRect(), stickRest_);
    Place(BaseRect(), baseRest_);
    // Turns an offset into an output: at a range of 50 it is 0.02, so an offset of 25 gives 0.5.
    reciprocal_ = 1 / MovementRange;
    if (HideOnRelease) Hide(true);
}

void SimpleJoystick::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

eng::UiRect* SimpleJoystick::StickRect() const {
    return Stick ? Stick->object().Get<eng::UiRect>() : nullptr;
}

eng::UiRect* SimpleJoystick::BaseRect() const {
    return JoystickBase ? JoystickBase->object().Get<eng::UiRect>() : nullptr;
}

eng::Vec2 SimpleJoystick::stickPosition() const {
    eng::UiRect* stick = StickRect();
    return stick ? stick->anchoredPosition : eng::Vec2(0);
}

eng::Vec2 SimpleJoystick::basePosition() const {
    eng::UiRect* base = BaseRect();
    return base ? base->anchoredPosition : eng::Vec2(0);
}

void SimpleJoystick::Place(eng::UiRect* rect, eng::Vec2 position) {
    if (rect) rect->anchoredPosition = position;
}

eng::Vec2 SimpleJoystick::ToLocal(eng::Vec2 screen) const {
    eng::UiRect* stick = StickRect();
    eng::Object* parent = stick ? stick->object().parent() : nullptr;
    eng::UiRect* area = parent ? parent->Get<eng::UiRect>() : nullptr;
    if (!area) return screen;
    // From the parent's pivot to the anchor point of a centred child.
    const eng::Vec2 local = area->ScreenToLocal(screen);
    // With the pivot in a corner (0, 0) and a size of 400 by 200, the centre lies at (200, 100),
    // which this turns into (0, 0). A centred pivot subtracts nothing.
    return local - (eng::Vec2(0.5f) - area->pivot) * area->rectSize();
}

void SimpleJoystick::OnPointerDown(const eng::PointerEvent& e) {
    if (eng::Camera* main = eng::Camera::Main(world())) eventCamera_.Reset(main);
    PressAt(ToLocal(e.position));
}

void SimpleJoystick::OnPointerDrag(const eng::PointerEvent& e) {
    DragTo(ToLocal(e.position));
}

void SimpleJoystick::OnPointerUp(const eng::PointerEvent& /*e*/) {
    Release();
}

void SimpleJoystick::PressAt(eng::Vec2 point) {
    if (HideOnRelease) Hide(false);
    // Without snapping the centre stays at rest, so the press itself is already a deflection and
    // sets the outputs.
    if (!SnapsToFinger) {
        DragTo(point);
        return;
    }
    Place(BaseRect(), point);
    Place(StickRect(), point);
    // Base, stick and centre now coincide, so the offset is zero, and the outputs stay as they are
    // until the first drag.
    centre_ = point;
}

void SimpleJoystick::DragTo(eng::Vec2 point) {
    eng::Vec2 stick = point;
    // A barred axis takes the centre's coordinate, so it adds nothing to the length tested against
    // the range and its output is zero.
    if (!Allows(JoystickMoveAxis, ControlMovementDirection::Horizontal)) stick.x = centre_.x;
    if (!Allows(JoystickMoveAxis, ControlMovementDirection::Vertical)) stick.y = centre_.y;
    const eng::Vec2 offset = stick - centre_;
    const float length = glm::length(offset);
    if (length > MovementRange) {
        const eng::Vec2 direction = offset / length;
        // Both branches leave the stick exactly one range from the centre. With a range of 50, the
        // centre at 0 and the finger at 80, the first moves centre and base by 30 and leaves the
        // stick at 80; the second stops the stick at 50. The output is 1 either way.
        if (MoveBase && SnapsToFinger) {
            // The base follows a finger that goes past the range.
            centre_ += direction * (length - MovementRange);
            Place(BaseRect(), basePosition() + direction * (length - MovementRange));
        } else {
            stick = centre_ + direction * MovementRange;
        }
    }
    Place(StickRect(), stick);
    const eng::Vec2 output = (stick - centre_) * reciprocal_;
    // Rounding can carry a full deflection slightly past 1. The range is a circle, so a full
    // diagonal gives about 0.71 on each axis.
    HorizontalValue = std::clamp(output.x, -1.f, 1.f);
    VerticalValue = std::clamp(output.y, -1.f, 1.f);
}

void SimpleJoystick::Release() {
    Place(BaseRect(), baseRest_);
    Place(StickRect(), stickRest_);
    HorizontalValue = 0;
    VerticalValue = 0;
    centre_ = stickRest_;
    if (HideOnRelease) Hide(true);
}

void SimpleJoystick::Hide(bool hidden) {
    if (JoystickBase) JoystickBase->object().SetActive(!hidden);
    if (Stick) Stick->object().SetActive(!hidden);
}

}  // namespace Skarn
