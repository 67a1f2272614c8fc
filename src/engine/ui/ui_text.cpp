/*
 * Parses rich text into styled characters, lays them out and paints them, keeping the last parse
 * between calls. Painting, measuring and counting all get their characters from Chars(), which
 * parses again only when text, size, weight or colour differ from the kept ones. The glyph atlas
 * comes from the world's UiModule, and without one the text counts as empty and measures zero.
 */
#include "engine/ui/ui_text.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {
ComponentRegistration<UiText> registration("UiText");

GlyphAtlas* AtlasOf(const Component& c) {
    auto* ui = c.world().module<UiModule>();
    return ui ? &ui->glyphs() : nullptr;
}

}  // namespace

void UiText::Describe(Fields& f) {
    f("text", text);
    f("size", size, {.unit = "canvas px", .min = 1});
    f("color", color);
    f("bold", bold);
    f("align", align);
    f("wrap", wrap);
    f("lineSpacing", lineSpacing, {.min = 0.5});
    f("visibleCharacters", visibleCharacters);
    f("shrinkToFit", shrinkToFit);
    f("pointerTarget", pointerTarget);
    f.Method("SetText", &UiText::SetText);
}

// There is one cache for all sizes: a call with another size overwrites the characters that an
// earlier returned reference points to.
const std::vector<RichChar>& UiText::Chars(float sizeOverride) const {
    TextStyle style{sizeOverride > 0 ? sizeOverride : size, color, bold};
    bool same = parsed_ && parsedText_ == text && parsedStyle_.size == style.size && parsedStyle_.bold == bold &&
                parsedStyle_.color == color;
    if (!same) {
        GlyphAtlas* atlas = AtlasOf(*this);
        chars_ = atlas ? ParseRichText(text, style, *atlas) : std::vector<RichChar>{};
        parsedText_ = text;
        parsedStyle_ = style;
        // Without an atlas the empty result is not marked as parsed, so the next call tries again.
        parsed_ = atlas != nullptr;
    }
    return chars_;
}

int UiText::characterCount() const {
    return int(Chars().size());
}

int UiText::TypedLength() const {
    return characterCount();
}

float UiText::preferredWidth() {
    return MeasuredSize(0).x;
}

Vec2 UiText::MeasuredSize(float width) {
    GlyphAtlas* atlas = AtlasOf(*this);
    if (!atlas) return Vec2(0);
    // A width of 0 turns wrapping off whatever `wrap` says, which is how preferredWidth gets the
    // unwrapped line.
    TextLayoutOptions options{Vec2(width, 0), width > 0 && wrap, TextAlign::TopLeft, lineSpacing};
    return LayoutText(Chars(), *atlas, options).size;
}

void UiText::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    Vec2 box = rect.rectSize();
    TextLayoutOptions options{box, wrap, align, lineSpacing};
    const std::vector<RichChar>* chars = &Chars();
    TextLayout layout = LayoutText(*chars, painter.atlas(), options);
    if (shrinkToFit) {
        // Each try is 8% smaller: 36 goes to 33.12, then 30.47, and ends near 18.48, since the
        // next step falls below half. Text that still does not fit is drawn at that last size.
        for (float s = size * 0.92f; s >= size * 0.5f && (layout.size.x > box.x || layout.size.y > box.y); s *= 0.92f) {
            // Characters and layout are renewed together, because the layout is made for
            // characters of this size.
            chars = &Chars(s);
            layout = LayoutText(*chars, painter.atlas(), options);
        }
    }
    painter.Text(rect, rect.localMin(), *chars, layout, visibleCharacters, alpha);
}

}  // namespace eng
