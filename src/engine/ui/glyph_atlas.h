#pragma once
// The fonts (Inter regular and bold, and the icon font) and one atlas of their rasterised glyphs, shared by the
// UI and the renderer's world-space text. Glyphs are rasterised at the pixel size they are drawn at, so text stays
// crisp at any size; widths come from the fonts' own advances and are known before anything is rasterised.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/draw_list.h"

namespace eng {

enum class FontStyle : uint8_t { Regular, Bold, Icons };

/// One rasterised glyph: where it sits in the atlas and how it hangs off the pen.
struct AtlasGlyph {
    const UiTexture* page = nullptr;
    Vec2 uvMin{0}, uvMax{0};
    Vec2 bearing{0};  ///< Pixels from the pen on the baseline to the bitmap's top left, y up.
    Vec2 size{0};     ///< Bitmap pixels; zero for blanks.
};

class GlyphAtlas {
public:
    /// Opens the fonts from the system's font folders; a missing font is logged and its text is left blank.
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool HasFont(FontStyle style) const;
    /// The font's glyph for a code point (0, the missing-glyph box, when it has none).
    uint32_t GlyphIndex(FontStyle style, char32_t code) const;
    /// An icon by its name in the icon font ("play", "pause", "arm-flex"); 0 when unknown.
    uint32_t IconIndex(std::string_view name) const;

    /// Em-relative metrics: multiply by the font size in any unit.
    float Advance(FontStyle style, uint32_t glyph) const;
    float Kerning(FontStyle style, uint32_t left, uint32_t right) const;
    float Ascender(FontStyle style) const;
    float Descender(FontStyle style) const;  ///< Negative.

    /// Rasterises on first use; pixelSize is rounded and clamped to 4..256.
    const AtlasGlyph& Glyph(FontStyle style, uint32_t glyph, float pixelSize);

    /// A fully white texel, for solid shapes drawn in the same batches as text.
    const UiTexture* whitePage() const;
    Vec2 whiteUv() const;

    const std::vector<std::shared_ptr<UiTexture>>& pages() const;
    /// Starts over when the atlas has grown past its page budget; call between frames only.
    void TrimIfFull();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
