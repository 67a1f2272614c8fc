/*
 * Turns a tagged string into quads that face the camera, one for each glyph with ink, plus an
 * optional plate. Collect parses and lays out the text anew on each call, in atlas pixels, then
 * scales it to metres and places it along the collector's right and up vectors. It also stores the
 * layout's width, which worldBounds reads, so the bounds follow the text as last collected.
 */
#include "engine/render/world_text.h"

#include "engine/data/fields.h"
#include "engine/render/draw_collector.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_module.h"

namespace eng {

namespace {
ComponentRegistration<WorldText> registration("WorldText");

/// Glyphs are rasterised at one size for all world text: sharp at the sizes labels are seen at, and the atlas
/// holds one copy of each.
constexpr float kPixels = 64;
}  // namespace

void WorldText::Describe(Fields& f) {
    Visual::Describe(f);
    f("text", text);
    f("size", size, {.unit = "m", .min = 0});
    f("color", color);
    f("bold", bold);
    f("onTop", onTop);
    f("backdrop", backdrop);
    f("padding", padding, {.min = 0});
}

void WorldText::OnCreate() {
    castShadows = false;
}

Bounds WorldText::worldBounds() const {
    // A cube around the transform, since the text turns with the camera and may extend along any
    // axis. With width 3 and size 0.5, r is 1.5 + 0.5 = 2 m; before the first layout the width is
    // 0 and r is twice the size.
    Vec3 c = transform().position();
    float r = std::max(width_ * 0.5f, size) + size;
    return {c - Vec3(r), c + Vec3(r)};
}

void WorldText::Collect(DrawCollector& out) {
    UiModule* ui = world().module<UiModule>();
    if (!ui || text.empty() || size <= 0) return;
    GlyphAtlas& atlas = ui->glyphs();
    TextStyle style{.size = kPixels, .color = color, .bold = bold};
    std::vector<RichChar> chars = ParseRichText(text, style, atlas);
    TextLayout layout = LayoutText(chars, atlas, {.box = Vec2(0), .wrap = false});
    float metres = size / kPixels;
    width_ = layout.size.x * metres;

    // Each glyph's rectangle in layout units, and the box round them all: the text is centred on the transform by
    // the ink it draws, whatever way the layout counts its lines.
    struct Placed {
        const RichChar* ch;
        const AtlasGlyph* glyph;
        Vec2 lo, hi;
    };
    std::vector<Placed> placedGlyphs;
    placedGlyphs.reserve(layout.glyphs.size());
    Vec2 inkLo(1e9f), inkHi(-1e9f);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const RichChar& ch = chars[placed.index];
        const AtlasGlyph& g = atlas.Glyph(ch.font, ch.glyph, ch.size);
        // Glyphs without a page or width, such as blanks, must not widen the ink box; text made
        // only of them draws nothing, not even the plate.
        if (!g.page || g.size.x <= 0) continue;
        Vec2 topLeft = placed.pen + Vec2(g.bearing.x, g.bearing.y);
        // Y grows upwards here, so the glyph's height is taken off its top edge: top 50 and height
        // 48 give lo.y 2 and hi.y 50.
        Vec2 lo(topLeft.x, topLeft.y - g.size.y), hi(topLeft.x + g.size.x, topLeft.y);
        placedGlyphs.push_back({&ch, &g, lo, hi});
        inkLo = glm::min(inkLo, lo);
        inkHi = glm::max(inkHi, hi);
    }
    if (placedGlyphs.empty()) return;
    // At size 0.5 a pixel is 1/128 m, so ink from x 0 to 640 has its middle at 2.5 m and the
    // origin moves that far left.
    const Vec2 inkMid = (inkLo + inkHi) * (0.5f * metres);
    const Vec3 origin = transform().position() - out.right * inkMid.x - out.up * inkMid.y;

    if (backdrop.a > 0) {
        // Padding counts in lines: 0.3 at size 0.5 adds 0.15 m on each side.
        const Vec2 lo = inkLo * metres - Vec2(padding * size), hi = inkHi * metres + Vec2(padding * size);
        const Vec3 plate[4] = {origin + out.right * lo.x + out.up * lo.y, origin + out.right * hi.x + out.up * lo.y,
                               origin + out.right * hi.x + out.up * hi.y, origin + out.right * lo.x + out.up * hi.y};
        out.AddQuad(plate, Vec2(0), Vec2(1), backdrop, SpriteShape::Solid, Material::Blend::Transparent, nullptr,
                    !onTop);
    }
    for (const Placed& p : placedGlyphs) {
        const Vec2 lo = p.lo * metres, hi = p.hi * metres;
        const Vec3 corners[4] = {origin + out.right * lo.x + out.up * lo.y, origin + out.right * hi.x + out.up * lo.y,
                                 origin + out.right * hi.x + out.up * hi.y, origin + out.right * lo.x + out.up * hi.y};
        out.AddQuad(corners, p.glyph->uvMin, p.glyph->uvMax, p.ch->color, SpriteShape::Glyph,
                    Material::Blend::Transparent, p.glyph->page, !onTop);
    }
}

}  // namespace eng
