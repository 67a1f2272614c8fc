#pragma once
// Something the UI draws in its object's rectangle: images, texts, and the controls that draw themselves.

#include "engine/math/math.h"
#include "engine/ui/ui_part.h"

namespace eng {

class UiPainter;
class UiRect;

class UiGraphic : public UiPart {
public:
    UiGraphic() : UiPart(Kind::Graphic) {}
    Color color{};
    /// Takes pointers: it is what a hit finds, and it covers what lies behind.
    bool pointerTarget = true;

    /// Whether hits find it now; controls that only show in the touch layout say no outside it.
    virtual bool TakesPointer() const { return pointerTarget; }
    /// `alpha` is the product of the groups above.
    virtual void Paint(UiPainter& painter, const UiRect& rect, float alpha) = 0;
};

}  // namespace eng
