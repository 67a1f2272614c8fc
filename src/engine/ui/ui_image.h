#pragma once
// A solid or textured rounded rectangle, tinted by its colour, optionally filled part-way.

#include <memory>
#include <string>

#include "engine/tween/tween_targets.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_painter.h"

namespace eng {

class UiImage final : public UiGraphic, public FadeTarget, public FillTarget {
public:
    float cornerRadius = 0;  ///< Canvas units.
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    bool fillReversed = false;
    float radialStart = 90;              ///< Degrees counter-clockwise from the right.
    std::shared_ptr<UiTexture> texture;  ///< None: solid colour.
    std::string picture;                 ///< A PNG under content/ to use as the texture when none is set.
    bool preserveAspect = false;         ///< Fits the texture inside the rectangle without stretching it.
    Color stateTint{};                   ///< Set by a button on the same object: hover, pressed, disabled.

    void Describe(Fields& f) override;
    void OnEnable() override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;

    void SetFillAmount(float amount) override;
    float FillAmount() const override { return fillAmount; }
    float FadeAlpha() const override { return color.a; }
    void SetFadeAlpha(float a) override { color.a = a; }
};

}  // namespace eng
