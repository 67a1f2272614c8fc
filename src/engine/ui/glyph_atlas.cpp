/*
 * Opens the fonts with FreeType, measures glyphs in em units and rasterises them on demand into
 * 8-bit atlas pages. Glyph looks in a cache keyed by style, glyph and pixel size; on a miss
 * Rasterise renders the bitmap, and Place finds it room on the last page, filled in rows from the
 * top. Metrics are read unscaled, so they don't depend on the size last rasterised. TrimIfFull
 * empties cache and pages together, because cached glyphs point at their page.
 */
#include "engine/ui/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/platform/log.h"

namespace eng {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPageBudget = 4;
constexpr int kPadding = 1;

// In the order of FontStyle, whose value indexes the faces opened from these paths.
constexpr std::array<const char*, 3> kFontPaths = {
    "/usr/share/fonts/opentype/inter/Inter-Regular.otf",
    "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf",
};

// The glyph takes the low 32 bits, the size the next 16 and the style those above; sizes clamped
// to 256 never reach the style's bits.
uint64_t GlyphKey(FontStyle style, uint32_t glyph, int pixels) {
    return uint64_t(style) << 48 | uint64_t(pixels) << 32 | glyph;
}

}  // namespace

struct GlyphAtlas::Impl {
    FT_Library library = nullptr;
    std::array<FT_Face, 3> faces{};
    std::array<std::unordered_map<uint32_t, float>, 3> advances;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    std::unordered_map<std::string, uint32_t> icons;  ///< The font's own look-up by name walks every glyph.
    std::vector<std::shared_ptr<UiTexture>> pages;
    // The next free pixel on the last page, and the height of the tallest glyph in the current
    // row.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    AtlasGlyph blank;

    FT_Face Face(FontStyle style) const { return faces[size_t(style)]; }

    void NewPage() {
        auto page = std::make_shared<UiTexture>();
        page->format = UiTexture::Format::Alpha8;
        page->width = page->height = kPageSize;
        page->pixels.assign(size_t(kPageSize) * kPageSize, 0);
        pages.push_back(std::move(page));
        shelfX = shelfY = shelfHeight = 0;
        if (pages.size() == 1) ReserveWhite();
    }

    // Expects a page whose shelf has just been reset, and starts the first row to the right of the
    // white block.
    void ReserveWhite() {
        UiTexture& page = *pages[0];
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                page.pixels[size_t(y) * kPageSize + x] = 255;
        shelfX = 4 + kPadding;
        shelfHeight = 4;
    }

    /// Finds room for a w x h bitmap; returns its top-left pixel on the last page.
    glm::ivec2 Place(int w, int h) {
        if (pages.empty()) NewPage();
        // A 20-pixel glyph at shelfX 1010 would need 1031 of 1024 pixels, so it starts a new row
        // below the tallest glyph of this one.
        if (shelfX + w + kPadding > kPageSize) {
            shelfY += shelfHeight + kPadding;
            shelfX = 0;
            shelfHeight = 0;
        }
        // NewPage resets the shelf, so the position must be read after this.
        if (shelfY + h + kPadding > kPageSize) NewPage();
        glm::ivec2 at(shelfX, shelfY);
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        return at;
    }

    AtlasGlyph Rasterise(FontStyle style, uint32_t glyph, int pixels) {
        FT_Face face = Face(style);
        if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0 ||
            FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            return blank;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        AtlasGlyph out;
        out.bearing = Vec2(float(face->glyph->bitmap_left), float(face->glyph->bitmap_top));
        // Glyphs without ink, such as a space, keep their bearing but have no page and zero size.
        if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
        int w = int(bitmap.width), h = int(bitmap.rows);
        // Checked before Place, which assumes that the bitmap fits on an empty page; a larger one
        // would be copied past its end.
        if (w + kPadding > kPageSize || h + kPadding > kPageSize) return out;
        glm::ivec2 at = Place(w, h);
        UiTexture& page = *pages.back();
        // Copied row by row, since a bitmap row's pitch can differ from its width.
        for (int y = 0; y < h; ++y)
            std::copy_n(bitmap.buffer + y * bitmap.pitch, w, page.pixels.begin() + size_t(at.y + y) * kPageSize + at.x);
        // The changed version is what makes the renderer upload the page again.
        ++page.version;
        out.page = &page;
        out.size = Vec2(float(w), float(h));
        out.uvMin = Vec2(float(at.x), float(at.y)) / float(kPageSize);
        out.uvMax = Vec2(float(at.x + w), float(at.y + h)) / float(kPageSize);
        return out;
    }
};

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        log::Error("[UI] FreeType did not start; text is left blank");
        impl_->library = nullptr;
    }
    for (size_t i = 0; i < kFontPaths.size() && impl_->library; ++i)
        if (FT_New_Face(impl_->library, kFontPaths[i], 0, &impl_->faces[i]) != 0) {
            log::Error("[UI] Font {} is missing; its text is left blank", kFontPaths[i]);
            impl_->faces[i] = nullptr;
        }
    // Made even when no font opened, because whitePage reads the first page without a check.
    impl_->NewPage();
}

GlyphAtlas::~GlyphAtlas() {
    // Faces go before the library, which would otherwise free them itself and leave these handles
    // dangling.
    for (FT_Face face : impl_->faces)
        if (face) FT_Done_Face(face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool GlyphAtlas::HasFont(FontStyle style) const {
    return impl_->Face(style) != nullptr;
}

uint32_t GlyphAtlas::GlyphIndex(FontStyle style, char32_t code) const {
    FT_Face face = impl_->Face(style);
    return face ? FT_Get_Char_Index(face, FT_ULong(code)) : 0;
}

uint32_t GlyphAtlas::IconIndex(std::string_view name) const {
    FT_Face face = impl_->Face(FontStyle::Icons);
    if (!face || name.empty()) return 0;
    // FreeType wants a null-terminated name, which a string_view doesn't promise. Unknown names
    // are cached as 0 too, so a miss is searched for once.
    std::string key(name);
    auto it = impl_->icons.find(key);
    if (it == impl_->icons.end()) it = impl_->icons.emplace(key, FT_Get_Name_Index(face, key.data())).first;
    return it->second;
}

float GlyphAtlas::Advance(FontStyle style, uint32_t glyph) const {
    FT_Face face = impl_->Face(style);
    if (!face) return 0;
    auto& cache = impl_->advances[size_t(style)];
    if (auto it = cache.find(glyph); it != cache.end()) return it->second;
    float advance = 0;
    // Unscaled loading gives font units: an advance of 1024 in a 2048-unit em becomes 0.5. A
    // failed load is cached as 0.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        advance = float(face->glyph->advance.x) / float(face->units_per_EM);
    cache.emplace(glyph, advance);
    return advance;
}

float GlyphAtlas::Kerning(FontStyle style, uint32_t left, uint32_t right) const {
    FT_Face face = impl_->Face(style);
    if (!face || !FT_HAS_KERNING(face) || left == 0 || right == 0) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &k) != 0) return 0;
    return float(k.x) / float(face->units_per_EM);
}

float GlyphAtlas::Ascender(FontStyle style) const {
    FT_Face face = impl_->Face(style);
    return face ? float(face->ascender) / float(face->units_per_EM) : 0.9f;
}

float GlyphAtlas::Descender(FontStyle style) const {
    FT_Face face = impl_->Face(style);
    return face ? float(face->descender) / float(face->units_per_EM) : -0.25f;
}

const AtlasGlyph& GlyphAtlas::Glyph(FontStyle style, uint32_t glyph, float pixelSize) {
    // 17.6 and 18.2 both become 18 and share one bitmap.
    int pixels = std::clamp(int(std::lround(pixelSize)), 4, 256);
    uint64_t key = GlyphKey(style, glyph, pixels);
    auto it = impl_->glyphs.find(key);
    // Blank results are cached as well, so a failing glyph isn't tried again until a trim. The
    // reference returned survives later insertions, but not TrimIfFull.
    if (it == impl_->glyphs.end()) it = impl_->glyphs.emplace(key, impl_->Rasterise(style, glyph, pixels)).first;
    return it->second;
}

const UiTexture* GlyphAtlas::whitePage() const {
    return impl_->pages.front().get();
}

Vec2 GlyphAtlas::whiteUv() const {
    // The middle of the 4 x 4 white block, so that bilinear sampling blends only white texels.
    return Vec2(2.0f / kPageSize);
}

const std::vector<std::shared_ptr<UiTexture>>& GlyphAtlas::pages() const {
    return impl_->pages;
}

void GlyphAtlas::TrimIfFull() {
    // Four pages are kept; the fifth triggers the trim.
    if (impl_->pages.size() <= size_t(kPageBudget)) return;
    impl_->glyphs.clear();
    // The first page stays the same object, so the whitePage pointer remains valid; pointers to
    // glyphs and to the dropped pages do not.
    impl_->pages.resize(1);
    UiTexture& first = *impl_->pages[0];
    std::fill(first.pixels.begin(), first.pixels.end(), 0);
    ++first.version;
    impl_->shelfX = impl_->shelfY = impl_->shelfHeight = 0;
    // The fill above wiped the white block too, and solid shapes sample it.
    impl_->ReserveWhite();
}

}  // namespace eng
