#pragma once
// A button of the quick-switch wheel: lights up under the pointer, unless it belongs to the held item, whose
// segment is lit already.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_pointer.h"

namespace eng {
class UiImage;
}

namespace QM_Core {

class QuickSwitchHandler;

class QuickSwitchButton : public eng::Component, public eng::UiPointerHandler {
public:
    eng::Ref<eng::UiImage> backgroundImage;  ///< The highlight.
    eng::Color highlightedBackground{1, 1, 1, 0.25f};
    eng::Ref<QuickSwitchHandler> quickSwitchHandler;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnPointerEnter(const eng::PointerEvent&) override;
    void OnPointerExit(const eng::PointerEvent&) override;

private:
    bool IsEquippedSegment() const;
};

}  // namespace QM_Core
