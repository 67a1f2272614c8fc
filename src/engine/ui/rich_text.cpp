/*
 * Turns tagged UTF-8 text into styled characters, breaks them into lines and places their glyphs
 * in a box. ParseRichText decodes the text and resolves tags into a font, size and colour per
 * character; LayoutText takes that list, has BreakLines split it and computes positions.
 * MeasureTextWidth uses the same parser and line breaker without wrapping. Placed glyphs refer to
 * characters by index, so a layout belongs to the very list it was made from. Advances and kerning
 * must be added up alike in measuring and placing, or aligned lines end up off their mark.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Names match exactly and in lower case, so "Red" is not found.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},           {"red", {1, 0.27f, 0.23f, 1}},
        {"green", {0.3f, 0.85f, 0.4f, 1}}, {"yellow", {1, 0.84f, 0.2f, 1}},   {"blue", {0.3f, 0.55f, 1, 1}},
        {"orange", {1, 0.6f, 0.15f, 1}},   {"grey", {0.6f, 0.62f, 0.66f, 1}}, {"gray", {0.6f, 0.62f, 0.66f, 1}},
        {"cyan", {0.3f, 0.9f, 0.95f, 1}},
    };
    for (const Named& n : kNames)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view s) {
    // Quotes around the value are optional; the size test keeps a lone quote from being taken as
    // both ends.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (s.empty() || s[0] != '#') return NamedColor(s);
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    uint32_t value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    // The number has to use up all the digits, so a stray letter such as the G in "#12G456"
    // rejects the colour.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // Six digits get an opaque alpha appended: "#FF8000" becomes FF8000FF, which is red 1, green
    // 128/255, blue 0, alpha 1.
    if (s.size() == 6) value = value << 8 | 0xFF;
    return Color{float(value >> 24 & 255) / 255, float(value >> 16 & 255) / 255, float(value >> 8 & 255) / 255,
                 float(value & 255) / 255};
}

std::optional<float> ParseSize(std::string_view s) {
    float v = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Leftover characters fail, as in "24px". Written as !(v > 0), the test also turns away NaN,
    // which from_chars can read.
    if (error != std::errc() || end != s.data() + s.size() || !(v > 0) || v > 1000) return std::nullopt;
    return v;
}

/// The tag state while parsing; closing a tag with nothing open is ignored.
struct TagStack {
    // Each kind of tag is tracked apart from the others, so tags may overlap without being closed
    // in reverse order. Bold needs just a count: after two <b> and one </b> the text is still
    // bold.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
};

/// Applies the tag between '<' and '>' if it is one we know; false leaves it to be shown as text.
bool ApplyTag(std::string_view tag, TagStack& stack, RichChar& current, const TextStyle& base, const GlyphAtlas& atlas,
              std::vector<RichChar>& out) {
    auto value = [&](std::string_view prefix) -> std::optional<std::string_view> {
        // The tag must be longer than the prefix, so "color=" with no value is no match and ends
        // up shown as text.
        if (tag.size() <= prefix.size() || tag.substr(0, prefix.size()) != prefix) return std::nullopt;
        return tag.substr(prefix.size());
    };
    if (tag == "b") {
        ++stack.bold;
    } else if (tag == "/b") {
        // Stopping at 0 keeps a stray </b> from cancelling a later <b>.
        stack.bold = std::max(stack.bold - 1, 0);
    } else if (auto c = value("color=")) {
        auto color = ParseColor(*c);
        // Rejected before the stack changes, so a bad colour leaves the style as it was.
        if (!color) return false;
        stack.colors.push_back(*color);
    } else if (tag == "/color") {
        if (!stack.colors.empty()) stack.colors.pop_back();
    } else if (auto s = value("size=")) {
        auto size = ParseSize(*s);
        if (!size) return false;
        stack.sizes.push_back(*size);
    } else if (tag == "/size") {
        if (!stack.sizes.empty()) stack.sizes.pop_back();
    } else if (auto name = value("icon=")) {
        uint32_t glyph = atlas.IconIndex(*name);
        if (glyph == 0) return false;
        // The icon is a character of its own, added to the output straight away; current stays
        // untouched, so the text after it keeps its font and size. At size 20 the icon comes out
        // at 23.
        RichChar icon = current;
        icon.code = 0xF0000;  // private use: an icon has no code point of its own
        icon.glyph = glyph;
        icon.font = FontStyle::Icons;
        icon.size = stack.sizes.empty() ? base.size : stack.sizes.back();
        icon.size *= 1.15f;  // icons sit a little larger than the letters around them
        icon.color = stack.colors.empty() ? base.color : stack.colors.back();
        out.push_back(icon);
        return true;
    } else {
        return false;
    }
    // The style is worked out afresh from the stacks after each tag, so closing one falls back to
    // the enclosing tag's value, or to the base style. A bold base stays bold whatever the tags
    // say.
    current.font = (base.bold || stack.bold > 0) ? FontStyle::Bold : FontStyle::Regular;
    current.color = stack.colors.empty() ? base.color : stack.colors.back();
    current.size = stack.sizes.empty() ? base.size : stack.sizes.back();
    return true;
}

}  // namespace

// Reads one code point and moves i past it; i must be inside the text. Malformed input yields the
// replacement character and moves i by a single byte, so the bytes after it get a fresh try and a
// caller's loop still ends.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return uint8_t(text[k]); };
    uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or
    // an impossible lead.
    int extra = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits. For C3 A9, one byte follows: C3 & 1F is 3, then 3 <<
    // 6 | 29 gives E9, the letter é.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // The bounds test comes first, so a sequence cut off by the end of the text is not read
        // past it.
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Refuses values written with more bytes than they need (C0 80 would give 0), those beyond
    // Unicode's last code point, and surrogates.
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return code;
}

std::vector<RichChar> ParseRichText(std::string_view text, const TextStyle& base, const GlyphAtlas& atlas) {
    std::vector<RichChar> out;
    // Enough for any input, as each character or icon uses up at least one byte.
    out.reserve(text.size());
    TagStack stack;
    RichChar current;
    current.font = base.bold ? FontStyle::Bold : FontStyle::Regular;
    current.size = base.size;
    current.color = base.color;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // A '<' opens a tag only if its '>' comes before another '<' and within 64 bytes, and
            // ApplyTag accepts it. Otherwise it is decoded below as a plain character and the rest
            // follows as text, so in "a < b <b>c" the first '<' is shown.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                close - i <= 64 && ApplyTag(text.substr(i + 1, close - i - 1), stack, current, base, atlas, out)) {
                i = close + 1;
                continue;
            }
        }
        RichChar c = current;
        c.code = DecodeUtf8(text, i);
        // Dropping it makes a Windows line ending a single newline.
        if (c.code == '\r') continue;
        if (c.code < 0x20 && c.code != '\n') c.code = ' ';  // tabs and other controls show as a space
        // Looked up after the code is settled, so a tab gets the glyph of a space.
        c.glyph = atlas.GlyphIndex(c.font, c.code);
        out.push_back(c);
    }
    return out;
}

namespace {

struct Line {
    size_t begin = 0, end = 0;  ///< Char range; end excludes a trailing space or newline.
    float width = 0;
    float maxSize = 0;
};

float CharAdvance(const RichChar& c, const RichChar* previous, const GlyphAtlas& atlas) {
    if (c.code == '\n') return 0;
    float advance = atlas.Advance(c.font, c.glyph) * c.size;
    // Kerning applies between neighbours of the same font and size, since a pair value has no
    // meaning across two styles.
    if (previous && previous->font == c.font && previous->size == c.size)
        advance += atlas.Kerning(c.font, previous->glyph, c.glyph) * c.size;
    return advance;
}

float RangeWidth(const std::vector<RichChar>& chars, size_t begin, size_t end, const GlyphAtlas& atlas) {
    float w = 0;
    for (size_t k = begin; k < end; ++k)
        w += CharAdvance(chars[k], k > begin ? &chars[k - 1] : nullptr, atlas);
    return w;
}

// Fills each line as far as it goes, then breaks after the last space, or inside the word if the
// line has none. A maxWidth of 0 breaks at newlines alone.
std::vector<Line> BreakLines(const std::vector<RichChar>& chars, const GlyphAtlas& atlas, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    auto finish = [&](size_t end, size_t next) {
        Line line{start, end, 0, 0};
        while (line.end > line.begin && chars[line.end - 1].code == ' ')
            --line.end;
        line.width = RangeWidth(chars, line.begin, line.end, atlas);
        // Measured over the range before trimming and over at least one character, so a blank line
        // takes the size of its newline.
        for (size_t k = start; k < std::max(end, start + 1) && k < chars.size(); ++k)
            line.maxSize = std::max(line.maxSize, chars[k].size);
        lines.push_back(line);
        start = next;
    };
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t k = 0; k < chars.size(); ++k) {
        if (chars[k].code == '\n') {
            finish(k, k + 1);
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        width += CharAdvance(chars[k], k > start ? &chars[k - 1] : nullptr, atlas);
        if (chars[k].code == ' ') lastSpace = k;
        // Spaces may hang over the edge, as finish trims them, and a line's first character stays
        // even if it is wider than the box, so each line makes progress.
        if (maxWidth > 0 && width > maxWidth && k > start && chars[k].code != ' ') {
            // With characters 10 wide and a maxWidth of 50, "aa bbb" overflows at the last b: the
            // break falls after the space, the first line is "aa" with width 20, and the second
            // starts with 30.
            size_t breakAt = (lastSpace != SIZE_MAX && lastSpace > start) ? lastSpace + 1 : k;
            finish(breakAt, breakAt);
            // finish has moved start, so the width is taken again for the part of the word carried
            // over.
            width = RangeWidth(chars, start, k + 1, atlas);
            lastSpace = SIZE_MAX;
        }
    }
    // Empty text still gives one line, and a closing newline adds an empty one. The order matters:
    // back() is reached only once a line exists, so chars is not empty there.
    if (start < chars.size() || lines.empty() || chars.back().code == '\n') finish(chars.size(), chars.size());
    return lines;
}

}  // namespace

TextLayout LayoutText(const std::vector<RichChar>& chars, const GlyphAtlas& atlas, const TextLayoutOptions& o) {
    TextLayout layout;
    std::vector<Line> lines = BreakLines(chars, atlas, o.wrap ? o.box.x : 0);
    float fallbackSize = chars.empty() ? 0 : chars.front().size;
    float ascender = atlas.Ascender(FontStyle::Regular), descender = atlas.Descender(FontStyle::Regular);
    float total = 0;
    for (Line& line : lines) {
        // Only a line with no characters at all, such as the one after a closing newline, has no
        // size of its own; it borrows the first character's.
        if (line.maxSize == 0) line.maxSize = fallbackSize;
        total += line.maxSize * o.lineSpacing;
        layout.size.x = std::max(layout.size.x, line.width);
    }
    layout.size.y = total;
    layout.lines = int(lines.size());

    // Relies on the alignment values running row by row from the top left: 5 gives column 2 and
    // row 1, right and middle.
    int column = int(o.align) % 3, row = int(o.align) / 3;
    // y grows upwards from the box's bottom. In a box 100 high, 40 of text starts at 100, 70 or 40
    // for top, middle and bottom.
    float top = row == 0 ? o.box.y : row == 1 ? (o.box.y + total) / 2 : total;
    for (const Line& line : lines) {
        float height = line.maxSize * o.lineSpacing;
        float content = line.maxSize * (ascender - descender);
        // Spare line height is shared above and below. At size 20, spacing 1.2, ascender 0.8 and
        // descender -0.2, the height is 24 and the baseline lies 18 under the top. Regular metrics
        // serve all fonts, so mixed styles share a baseline.
        float baseline = top - (height - content) / 2 - ascender * line.maxSize;
        float x = column == 0 ? 0 : column == 1 ? (o.box.x - line.width) / 2 : o.box.x - line.width;
        for (size_t k = line.begin; k < line.end; ++k) {
            const RichChar& c = chars[k];
            float kern = 0;
            if (k > line.begin) {
                const RichChar& p = chars[k - 1];
                if (p.font == c.font && p.size == c.size) kern = atlas.Kerning(c.font, p.glyph, c.glyph) * c.size;
            }
            x += kern;
            // Spaces give no glyph but still move x on.
            if (c.code != ' ') layout.glyphs.push_back(PlacedGlyph{k, Vec2(x, baseline)});
            x += atlas.Advance(c.font, c.glyph) * c.size;
        }
        top -= height;
    }
    return layout;
}

// The widest line, with newlines respected; tags and trailing spaces add nothing, and empty text
// gives 0.
float MeasureTextWidth(std::string_view text, const TextStyle& style, const GlyphAtlas& atlas) {
    std::vector<RichChar> chars = ParseRichText(text, style, atlas);
    float widest = 0;
    for (const Line& line : BreakLines(chars, atlas, 0))
        widest = std::max(widest, line.width);
    return widest;
}

}  // namespace eng
