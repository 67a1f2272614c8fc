#pragma once
// Text with inline tags, laid out in canvas units:
//
//   "Cash <b><color=#FFC83D>$250</color></b> <size=28>today</size> <icon=cash>"
//
// Tags: <b>, <color=#RRGGBB[AA]> or <color=NAME>, <size=N>, each closed by </b>, </color>, </size>; and <icon=NAME>
// for a glyph of the icon font. Invalid UTF-8 becomes U+FFFD; anything that is not a complete known tag is shown as
// written; a tag left open runs to the end.

#include <string_view>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/ui/glyph_atlas.h"

namespace eng {

struct TextStyle {
    float size = 36;  ///< Canvas units (pixels at 1920 x 1080).
    Color color{};
    bool bold = false;
};

/// One visible character after tags are taken out.
struct RichChar {
    char32_t code = 0;
    uint32_t glyph = 0;
    FontStyle font = FontStyle::Regular;
    float size = 36;
    Color color{};
};

std::vector<RichChar> ParseRichText(std::string_view text, const TextStyle& base, const GlyphAtlas& atlas);

/// Decodes one UTF-8 sequence at text[i], advancing i; U+FFFD (one byte consumed) for a bad or cut sequence.
char32_t DecodeUtf8(std::string_view text, size_t& i);

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
constexpr auto EnumNames(TextAlign) {
    return NameList("TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight");
}

struct TextLayoutOptions {
    Vec2 box{0};  ///< The rectangle laid out in; a zero width does not wrap.
    bool wrap = true;
    TextAlign align = TextAlign::TopLeft;
    float lineSpacing = 1.2f;  ///< Of the line's largest size.
};

struct PlacedGlyph {
    size_t index = 0;  ///< Into the RichChar list, for the visible-character count.
    Vec2 pen{0};       ///< Baseline start, canvas units from the box's bottom left.
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size{0};  ///< Of the text itself: the widest line and all lines' height.
    int lines = 0;
};

TextLayout LayoutText(const std::vector<RichChar>& chars, const GlyphAtlas& atlas, const TextLayoutOptions& options);

/// The width of a single line of the text, tags applied, with no rasterising.
float MeasureTextWidth(std::string_view text, const TextStyle& style, const GlyphAtlas& atlas);

}  // namespace eng
