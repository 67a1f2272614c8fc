#pragma once
// A label: rich text (see rich_text.h) laid out in its rectangle. Its width is known as soon as its text is set.

#include <string>
#include <vector>

#include "engine/tween/tween_targets.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class UiText final : public UiGraphic, public FadeTarget, public TypedTextTarget {
public:
    std::string text;
    float size = 36;  ///< Canvas units.
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    float lineSpacing = 1.2f;
    int visibleCharacters = -1;  ///< Characters shown, tags not counted; negative shows all.
    bool shrinkToFit = false;    ///< Lowers the size until the text fits its rectangle (down to half).

    UiText() { pointerTarget = false; }
    void Describe(Fields& f) override;
    void Paint(UiPainter& painter, const UiRect& rect, float alpha) override;

    void SetText(std::string value) { text = std::move(value); }
    void SetVisibleCharacters(int count) { visibleCharacters = count; }
    float FadeAlpha() const override { return color.a; }
    void SetFadeAlpha(float a) override { color.a = a; }
    int TypedLength() const override;
    void SetTypedVisible(int characters) override { visibleCharacters = characters; }
    /// Characters after tags are taken out: what visibleCharacters counts.
    int characterCount() const;
    /// The widest line, unwrapped, in canvas units.
    float preferredWidth();
    /// Wrapped to `width` (0: unwrapped): the text's width and height.
    Vec2 MeasuredSize(float width);

private:
    const std::vector<RichChar>& Chars(float sizeOverride = 0) const;

    // The parse of the text, kept until the text or its style changes.
    mutable std::vector<RichChar> chars_;
    mutable std::string parsedText_;
    mutable TextStyle parsedStyle_;
    mutable bool parsed_ = false;
};

}  // namespace eng
