#pragma once
// Turns shapes and text into the frame's draw list. Shapes are convex outlines in a rectangle's own units, filled
// and given a one-pixel soft edge in screen space, so that they stay smooth at any size and rotation.

#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rich_text.h"

namespace eng {

class UiRect;

enum class FillMethod { None, Horizontal, Vertical, Radial };
constexpr auto EnumNames(FillMethod) {
    return NameList("None", "Horizontal", "Vertical", "Radial");
}

struct ShapeStyle {
    Color color{};
    float cornerRadius = 0;  ///< Canvas units; half the short side makes a pill or a circle.
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;       ///< 0..1.
    bool fillReversed = false;  ///< Horizontal: from the right; Vertical: from the top; Radial: counter-clockwise.
    float radialStart = 90;     ///< Degrees, counter-clockwise from the right; 90 starts at the top.
    const UiTexture* texture = nullptr;  ///< Stretched over the rectangle; none: solid.
};

class UiPainter {
public:
    UiPainter(UiDrawList& list, GlyphAtlas& atlas) : list_(list), atlas_(atlas) {}

    /// A rounded rectangle between lo and hi in the rectangle's units (its whole area by default).
    void Shape(const UiRect& rect, const ShapeStyle& style, float alpha);
    void Shape(const UiRect& rect, Vec2 lo, Vec2 hi, const ShapeStyle& style, float alpha);
    /// A ring (or a disc when thickness >= radius) around a point in the rectangle's units.
    void Ring(const UiRect& rect, Vec2 center, float radius, float thickness, Color color, float alpha);
    /// Laid-out text; only the first `visible` characters (all when negative).
    void Text(const UiRect& rect, Vec2 boxMin, const std::vector<RichChar>& chars, const TextLayout& layout,
              int visible, float alpha);

    /// A convex polygon in the rectangle's units; with a texture, `uvFromLocal` maps its points to the texture.
    void Polygon(const UiRect& rect, const std::vector<Vec2>& local, Color color, float alpha,
                 const UiTexture* texture = nullptr, const glm::mat3& uvFromLocal = glm::mat3(1));
    /// A circle of `steps` points, for polygons.
    static std::vector<Vec2> CirclePoints(Vec2 center, float radius, int steps);

    GlyphAtlas& atlas() { return atlas_; }

private:
    void FillPolygon(const UiRect& rect, const std::vector<Vec2>& local, const glm::mat3& uvFromLocal,
                     const UiTexture* texture, uint32_t color, Vec2 center);

    UiDrawList& list_;
    GlyphAtlas& atlas_;
    std::vector<Vec2> outline_, clipped_, screen_, kept_;
};

}  // namespace eng
