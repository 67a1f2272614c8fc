#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<UiImage> registration("UiImage");
}

void UiImage::Describe(Fields& f) {
    f("color", color);
    f("pointerTarget", pointerTarget);
    f("cornerRadius", cornerRadius, {.unit = "canvas px", .min = 0});
    f("fill", fill);
    f("fillAmount", fillAmount, {.min = 0, .max = 1});
    f("fillReversed", fillReversed);
    f("radialStart", radialStart, {.unit = "deg"});
}

void UiImage::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    ShapeStyle style;
    style.color = Color{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    style.cornerRadius = cornerRadius;
    style.fill = fill;
    style.fillAmount = fillAmount;
    style.fillReversed = fillReversed;
    style.radialStart = radialStart;
    style.texture = texture.get();
    painter.Shape(rect, style, alpha);
}

}  // namespace eng
