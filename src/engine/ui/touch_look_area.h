#pragma once
// The area a finger drags to look around (the right of the screen, behind the buttons). One finger at a time;
// its movement goes to the look axes (see TouchControls).

#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class TouchLookArea final : public UiGraphic, public UiPointerHandler {
public:
    TouchLookArea() { color = Color{0, 0, 0, 0}; }
    void Describe(Fields& f) override;
    bool TakesPointer() const override;
    void Paint(UiPainter&, const UiRect&, float) override {}
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override { finger_ = kNone; }

    bool held() const { return finger_ != kNone; }

private:
    static constexpr int kNone = -100;
    int finger_ = kNone;
};

}  // namespace eng
