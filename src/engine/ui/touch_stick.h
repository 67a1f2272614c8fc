#pragma once
// The movement stick at the left: a finger that lands in the stick's area brings the stick under it and drives two
// named axes, each -1..1, with a full deflection of length exactly 1. Lifting, cancelling or hiding centres it.

#include <string>

#include "engine/math/math.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class TouchStick final : public UiGraphic, public UiPointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 120;         ///< Canvas units of full deflection.
    float deadZone = 0.08f;     ///< Of the radius.
    Vec2 restPosition{0.5f};    ///< Where the stick waits, as a fraction of its area.
    bool followsFinger = true;  ///< The stick comes to where the finger lands.

    void Describe(Fields& f) override;
    bool TakesPointer() const override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

    Vec2 value() const { return value_; }
    bool held() const { return finger_ != kNone; }

private:
    static constexpr int kNone = -100;
    void Follow(Vec2 screen);
    void Release();
    void Publish();
    Vec2 RestLocal() const;

    int finger_ = kNone;
    Vec2 base_{0};  ///< Local units; valid while held.
    Vec2 value_{0};
};

}  // namespace eng
