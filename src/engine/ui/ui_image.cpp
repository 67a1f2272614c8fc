/*
 * Draws an image as one shape whose colour is its own colour times the state tint. A named picture
 * is loaded on enable, and Paint copies the fields into a style on each draw, so changes show at
 * the next one.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/ui/ui_picture.h"
#include "engine/ui/ui_rect.h"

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
    f("preserveAspect", preserveAspect);
    f("picture", picture);
}

void UiImage::OnEnable() {
    // A texture already set wins over the picture's name.
    if (!texture && !picture.empty()) texture = LoadUiPicture(world(), picture);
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
    Vec2 lo = rect.localMin(), hi = rect.localMax();
    if (preserveAspect && texture && texture->width > 0 && texture->height > 0) {
        Vec2 size = hi - lo;
        float aspect = float(texture->width) / float(texture->height);
        // The tighter side decides. A 200 x 100 texture (aspect 2) in a 100 x 100 rectangle has 1
        // > 2 false, so it becomes 100 x 50, centred. The max keeps a zero height from dividing.
        Vec2 fitted =
            size.x / std::max(size.y, 1e-6f) > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
        Vec2 center = (lo + hi) * 0.5f;
        lo = center - fitted * 0.5f;
        hi = center + fitted * 0.5f;
    }
    painter.Shape(rect, lo, hi, style, alpha);
}

}  // namespace eng
