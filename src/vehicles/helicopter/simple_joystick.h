#pragma once
// The helicopter package's on-screen joystick: the base jumps to where the finger lands, the stick follows the
// finger within its range and the base follows a finger that goes beyond it; its two outputs are -1..1.

#include <cstdint>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_pointer.h"

namespace eng {
class Camera;
class UiImage;
class UiRect;
}  // namespace eng

namespace Skarn {

/// Bit 1 horizontal, bit 2 vertical.
enum class ControlMovementDirection : int32_t { Horizontal = 1, Vertical = 2, Both = 3 };
constexpr auto EnumNames(ControlMovementDirection) {
    return std::array<eng::EnumName, 3>{{{1, "Horizontal"}, {2, "Vertical"}, {3, "Both"}}};
}

class SimpleJoystick : public eng::Component, public eng::UiPointerHandler {
public:
    float MovementRange = 50;  ///< Canvas units of full deflection.
    bool HideOnRelease = false;
    bool MoveBase = true;
    bool SnapsToFinger = true;
    ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
    eng::Ref<eng::UiImage> JoystickBase;
    eng::Ref<eng::UiImage> Stick;
    eng::Ref<eng::UiRect> TouchZone;
    float HorizontalValue = 0;  ///< -1..1.
    float VerticalValue = 0;    ///< -1..1.

    static SimpleJoystick* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnPointerDrag(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;

    /// The same steps in the stick's parent's units, from its centre.
    void PressAt(eng::Vec2 point);
    void DragTo(eng::Vec2 point);
    void Release();
    void Hide(bool hidden);

    eng::Camera* CurrentEventCamera() const { return eventCamera_.Get(); }
    eng::Vec2 stickPosition() const;
    eng::Vec2 basePosition() const;

private:
    eng::Vec2 ToLocal(eng::Vec2 screen) const;
    void Place(eng::UiRect* rect, eng::Vec2 position);
    eng::UiRect* StickRect() const;
    eng::UiRect* BaseRect() const;

    static inline eng::Ref<SimpleJoystick> instance_;
    eng::Ref<eng::Camera> eventCamera_;
    eng::Vec2 stickRest_{0};
    eng::Vec2 baseRest_{0};
    eng::Vec2 centre_{0};
    float reciprocal_ = 0.02f;
};

}  // namespace Skarn
