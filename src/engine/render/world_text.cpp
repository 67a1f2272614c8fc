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
}

void WorldText::OnCreate() {
    castShadows = false;
}

Bounds WorldText::worldBounds() const {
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
    // The layout's box runs from its bottom left; centre it on the transform.
    Vec3 origin =
        transform().position() - out.right * (layout.size.x * 0.5f * metres) - out.up * (layout.size.y * 0.5f * metres);
    for (const PlacedGlyph& placed : layout.glyphs) {
        const RichChar& ch = chars[placed.index];
        const AtlasGlyph& g = atlas.Glyph(ch.font, ch.glyph, ch.size);
        if (!g.page || g.size.x <= 0) continue;
        Vec2 topLeft = placed.pen + Vec2(g.bearing.x, g.bearing.y);
        Vec2 lo = Vec2(topLeft.x, topLeft.y - g.size.y) * metres, hi = Vec2(topLeft.x + g.size.x, topLeft.y) * metres;
        const Vec3 corners[4] = {origin + out.right * lo.x + out.up * lo.y, origin + out.right * hi.x + out.up * lo.y,
                                 origin + out.right * hi.x + out.up * hi.y, origin + out.right * lo.x + out.up * hi.y};
        out.AddQuad(corners, g.uvMin, g.uvMax, ch.color, SpriteShape::Glyph, Material::Blend::Transparent, g.page,
                    !onTop);
    }
}

}  // namespace eng
