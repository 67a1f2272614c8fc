#pragma once
// A horizontal slider drawn as a track, an accent fill and a round handle; dragged or tapped anywhere on it.

#include "engine/scene/event.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer.h"

namespace eng {

class UiSlider final : public UiGraphic, public UiPointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    bool interactable = true;
    Color fillColor{1.0f, 0.76f, 0.16f, 1};
    Event<float> OnValueChanged;

    UiSlider() { color = Color{1, 1, 1, 0.16f}; }
    void Describe(Fields& f) override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
    void OnPointerDrag(const PointerEvent& e) override { FollowPointer(e); }

    /// Clamped (and rounded with wholeNumbers); raises OnValueChanged when it changes.
    void SetValue(float v);
    /// 0..1 along the range.
    float normalized() const;

private:
    void FollowPointer(const PointerEvent& e);
};

}  // namespace eng
