/*
 * Turns rounded rectangles, polygons, rings and text into coloured triangles in the shared draw
 * list. A shape is built as an outline in the rectangle's units, cut down if it is partly filled,
 * then passed to FillPolygon, which maps it to the screen and adds the soft edge; rings and text
 * write their vertices directly. The rectangle must have been laid out first, because its matrix
 * and pixel scale come from the last layout. The outline, clip and screen buffers are members
 * reused from call to call, so their contents last only until the next shape.
 */
#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/ui_rect.h"

namespace eng {
namespace {

constexpr float kEdgePixels = 1.0f;  // width of the soft edge that smooths every outline

// Positive when b points counter-clockwise from a, with y up; zero when they are parallel.
float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Walks counter-clockwise, one arc per corner from the bottom right. The box must not be inverted,
// or the clamp's upper bound falls below its lower one; Shape returns early for such boxes.
void RoundedOutline(Vec2 lo, Vec2 hi, float radius, float pixelScale, std::vector<Vec2>& out) {
    out.clear();
    Vec2 size = hi - lo;
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    // A radius under half a pixel cannot be seen, so four plain corners do.
    if (radius * pixelScale < 0.5f) {
        out = {lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)};
        return;
    }
    // More pixels get more segments: a 50 pixel radius gives 17 steps, so 18 points per corner.
    // When the radius is half a side, neighbouring arcs meet in the same point, which FillPolygon
    // drops.
    int steps = std::clamp(int(radius * pixelScale * 0.35f), 3, 24);
    const Vec2 centers[4] = {Vec2(hi.x - radius, lo.y + radius), Vec2(hi.x - radius, hi.y - radius),
                             Vec2(lo.x + radius, hi.y - radius), Vec2(lo.x + radius, lo.y + radius)};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.0f + 90.0f * corner;
        for (int s = 0; s <= steps; ++s) {
            float a = glm::radians(start + 90.0f * float(s) / float(steps));
            out.push_back(centers[corner] + radius * Vec2(std::cos(a), std::sin(a)));
        }
    }
}

/// Keeps the part of a convex polygon where dot(p, normal) <= limit.
void ClipHalfPlane(const std::vector<Vec2>& in, Vec2 normal, float limit, std::vector<Vec2>& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        Vec2 a = in[i], b = in[(i + 1) % in.size()];
        float da = glm::dot(a, normal) - limit, db = glm::dot(b, normal) - limit;
        // Signed distances: zero or below is kept. Where an edge crosses the limit, the cut point
        // is added too: da = -3 and db = 1 cut at 3/4 of the way from a to b. A corner exactly on
        // the limit may be added twice, which FillPolygon tolerates.
        if (da <= 0) out.push_back(a);
        if ((da < 0) != (db < 0) && da != db) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

/// Where a ray from center at `degrees` leaves a convex outline around it.
Vec2 RayExit(const std::vector<Vec2>& outline, Vec2 center, float degrees) {
    Vec2 dir(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    float best = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i] - center, e = outline[(i + 1) % outline.size()] - outline[i];
        float denom = Cross2(dir, e);
        // An edge parallel to the ray has no single crossing and would divide by zero.
        if (std::abs(denom) < 1e-9f) continue;
        float t = Cross2(a, e) / denom, u = Cross2(a, dir) / denom;
        // t is the distance along the ray and u the position along the edge. The slack on u keeps
        // a ray through a corner from slipping between two edges.
        if (t > best && u >= -1e-4f && u <= 1 + 1e-4f) best = t;
    }
    return center + dir * best;
}

// Builds a pie slice: the center, the outline point at the start angle, the corners inside the
// sweep, and the outline point at the end angle.
void ClipRadial(const std::vector<Vec2>& in, Vec2 center, float start, float sweep, bool clockwise,
                std::vector<Vec2>& out) {
    struct Around {
        float offset;
        Vec2 point;
    };
    std::vector<Around> points;
    for (Vec2 p : in) {
        float angle = glm::degrees(std::atan2(p.y - center.y, p.x - center.x));
        // Degrees travelled from start in the fill direction. Adding 720 keeps fmod's operand
        // positive for ordinary angles. Clockwise from 90 with a sweep of 90, a corner at 45 gets
        // offset 45 and stays; one at 135 gets 315 and goes.
        float offset = std::fmod((clockwise ? start - angle : angle - start) + 720.0f, 360.0f);
        if (offset > 0 && offset < sweep) points.push_back({offset, p});
    }
    // The outline begins at its own corner, not at the start angle, so the kept corners are put in
    // sweep order. A clockwise sweep yields a clockwise polygon, which FillPolygon detects.
    std::sort(points.begin(), points.end(), [](const Around& a, const Around& b) { return a.offset < b.offset; });
    out.clear();
    out.push_back(center);
    out.push_back(RayExit(in, center, start));
    for (const Around& a : points)
        out.push_back(a.point);
    out.push_back(RayExit(in, center, clockwise ? start - sweep : start + sweep));
}

}  // namespace

void UiPainter::Shape(const UiRect& rect, const ShapeStyle& style, float alpha) {
    Shape(rect, rect.localMin(), rect.localMax(), style, alpha);
}

void UiPainter::Shape(const UiRect& rect, Vec2 lo, Vec2 hi, const ShapeStyle& style, float alpha) {
    // Besides saving work, this guarantees the positive width and height that the outline and the
    // texture mapping divide by or clamp with.
    if (hi.x <= lo.x || hi.y <= lo.y || style.color.a * alpha <= 0) return;
    float fill = std::clamp(style.fillAmount, 0.0f, 1.0f);
    if (style.fill != FillMethod::None && fill <= 0) return;
    RoundedOutline(lo, hi, style.cornerRadius, rect.pixelScale(), outline_);
    Vec2 center = (lo + hi) * 0.5f;
    const std::vector<Vec2>* shape = &outline_;
    if (style.fill == FillMethod::Horizontal && fill < 1) {
        // Reversing negates both normal and limit, which keeps the far side. For x from 0 to 200
        // at fill 0.25, the plain case keeps x <= 50 and the reversed one x >= 150.
        if (style.fillReversed)
            ClipHalfPlane(outline_, Vec2(-1, 0), -(hi.x - fill * (hi.x - lo.x)), clipped_);
        else
            ClipHalfPlane(outline_, Vec2(1, 0), lo.x + fill * (hi.x - lo.x), clipped_);
        shape = &clipped_;
    } else if (style.fill == FillMethod::Vertical && fill < 1) {
        if (style.fillReversed)
            ClipHalfPlane(outline_, Vec2(0, -1), -(hi.y - fill * (hi.y - lo.y)), clipped_);
        else
            ClipHalfPlane(outline_, Vec2(0, 1), lo.y + fill * (hi.y - lo.y), clipped_);
        shape = &clipped_;
    } else if (style.fill == FillMethod::Radial && fill < 1) {
        ClipRadial(outline_, center, style.radialStart, fill * 360.0f, !style.fillReversed, clipped_);
        shape = &clipped_;
    }
    if (shape->size() < 3) return;
    Vec2 fanCenter(0);
    for (Vec2 p : *shape)
        fanCenter += p;
    // A slice of more than half a turn is not convex, so its fan must start at the slice's own
    // tip; the mean of the points serves for the other, convex shapes.
    fanCenter = style.fill == FillMethod::Radial && fill < 1 ? center : fanCenter / float(shape->size());
    // Stretches the texture over lo..hi, its first row at the top.
    glm::mat3 uv(1);
    // Mapped from the full box, not the clipped shape, so a partial fill uncovers the picture
    // instead of squeezing it.
    uv[0][0] = 1 / (hi.x - lo.x);
    uv[1][1] = -1 / (hi.y - lo.y);
    uv[2] = glm::vec3(-lo.x / (hi.x - lo.x), 1 + lo.y / (hi.y - lo.y), 1);
    FillPolygon(rect, *shape, uv, style.texture, PackColor(style.color, alpha), fanCenter);
}

void UiPainter::Polygon(const UiRect& rect, const std::vector<Vec2>& local, Color color, float alpha,
                        const UiTexture* texture, const glm::mat3& uvFromLocal) {
    if (local.size() < 3 || color.a * alpha <= 0) return;
    Vec2 center(0);
    for (Vec2 p : local)
        center += p;
    FillPolygon(rect, local, uvFromLocal, texture, PackColor(color, alpha), center / float(local.size()));
}

std::vector<Vec2> UiPainter::CirclePoints(Vec2 center, float radius, int steps) {
    std::vector<Vec2> out;
    for (int s = 0; s < steps; ++s) {
        // The last point stops one step short of the first; the outline closes by wrapping round.
        float a = 2 * std::numbers::pi_v<float> * float(s) / float(steps);
        out.push_back(center + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

// Emits one middle vertex, then two per outline point: a solid one on the outline and a
// transparent one pushed outwards. A fan fills the inside and a strip of quads forms the soft
// edge.
void UiPainter::FillPolygon(const UiRect& rect, const std::vector<Vec2>& local, const glm::mat3& uvFromLocal,
                            const UiTexture* texture, uint32_t color, Vec2 center) {
    const UiTexture* page = texture ? texture : atlas_.whitePage();
    list_.UseTexture(page);
    auto uvOf = [&](Vec2 p) {
        if (!texture) return atlas_.whiteUv();
        return Vec2(uvFromLocal * glm::vec3(p, 1));
    };
    // Points closer than a hundredth of a pixel would give the soft edge no direction.
    std::vector<Vec2>& screen = screen_;
    std::vector<Vec2>& kept = kept_;
    screen.clear();
    kept.clear();
    for (Vec2 p : local) {
        Vec2 s = rect.LocalToScreen(p);
        // Skipping in both lists together keeps screen[i] and kept[i] the same point, one for
        // position and one for texture coordinates.
        if (!screen.empty() && glm::distance(s, screen.back()) < 0.01f) continue;
        screen.push_back(s);
        kept.push_back(p);
    }
    // The outline is closed, so its end may also coincide with its start.
    while (screen.size() > 1 && glm::distance(screen.front(), screen.back()) < 0.01f) {
        screen.pop_back();
        kept.pop_back();
    }
    size_t n = screen.size();
    if (n < 3) return;
    // Twice the signed area; only the sign is used. A mirrored scale or a clockwise slice makes it
    // negative.
    float area = 0;
    for (size_t i = 0; i < n; ++i)
        area += Cross2(screen[i], screen[(i + 1) % n]);
    float outward = area >= 0 ? 1.0f : -1.0f;  // counter-clockwise outlines have their outside on the right
    uint32_t clear = color & 0x00FFFFFFu;

    uint32_t middle = list_.Vertex(rect.LocalToScreen(center), uvOf(center), color);
    uint32_t first = uint32_t(list_.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = screen[(i + n - 1) % n], here = screen[i], next = screen[(i + 1) % n];
        Vec2 e0 = Normalized(here - prev), e1 = Normalized(next - here);
        Vec2 n0 = outward * Vec2(e0.y, -e0.x), n1 = outward * Vec2(e1.y, -e1.x);
        Vec2 miter = Normalized(n0 + n1);
        // Dividing by this cosine keeps the edge one pixel wide along both sides: a right angle
        // gives 0.707 and an offset of 1.41 pixels. The floor of 0.35 stops sharp corners at about
        // 2.86 pixels.
        float cosHalf = std::max(glm::dot(miter, n1), 0.35f);
        Vec2 offset = miter * (kEdgePixels / cosHalf);
        list_.Vertex(here, uvOf(kept[i]), color);
        list_.Vertex(here + offset, uvOf(kept[i]), clear);
    }
    for (uint32_t i = 0; i < n; ++i) {
        // a and b are the solid vertices of this point and the next; a + 1 and b + 1 are their
        // transparent partners.
        uint32_t a = first + 2 * i, b = first + 2 * ((i + 1) % n);
        list_.Triangle(middle, a, b);
        list_.Triangle(a, a + 1, b + 1);
        list_.Triangle(a, b + 1, b);
    }
}

void UiPainter::Ring(const UiRect& rect, Vec2 center, float radius, float thickness, Color color, float alpha) {
    if (radius <= 0 || color.a * alpha <= 0) return;
    float px = rect.pixelScale();
    // A radius of 100 pixels gets 60 steps.
    int steps = std::clamp(int(radius * px * 0.6f), 24, 128);
    if (thickness >= radius) {
        outline_ = CirclePoints(center, radius, steps);
        FillPolygon(rect, outline_, glm::mat3(1), nullptr, PackColor(color, alpha), center);
        return;
    }
    list_.UseTexture(atlas_.whitePage());
    uint32_t solid = PackColor(color, alpha), clear = solid & 0x00FFFFFFu;
    float edge = px > 0 ? kEdgePixels / px : 0;
    // Four circles from inside to outside, fading in, solid, and fading out. Radius 50, thickness
    // 10 and 2 pixels per unit give 39.5, 40, 50 and 50.5.
    const float radii[4] = {radius - thickness - edge, radius - thickness, radius, radius + edge};
    const uint32_t colors[4] = {clear, solid, solid, clear};
    uint32_t first = uint32_t(list_.vertices.size());
    for (int s = 0; s < steps; ++s) {
        float a = 2 * std::numbers::pi_v<float> * float(s) / float(steps);
        Vec2 dir(std::cos(a), std::sin(a));
        for (int r = 0; r < 4; ++r)
            list_.Vertex(rect.LocalToScreen(center + dir * std::max(radii[r], 0.0f)), atlas_.whiteUv(), colors[r]);
    }
    for (int s = 0; s < steps; ++s) {
        // Each step owns four consecutive vertices; the modulo joins the last step to the first.
        uint32_t a = first + 4 * s, b = first + 4 * ((s + 1) % steps);
        for (uint32_t r = 0; r < 3; ++r) {
            list_.Triangle(a + r, a + r + 1, b + r + 1);
            list_.Triangle(a + r, b + r + 1, b + r);
        }
    }
}

void UiPainter::Text(const UiRect& rect, Vec2 boxMin, const std::vector<RichChar>& chars, const TextLayout& layout,
                     int visible, float alpha) {
    const glm::mat3& m = rect.localToScreen();
    Vec2 axisX(m[0]), axisY(m[1]);
    // Only unrotated, unmirrored text is snapped to whole pixels below.
    bool upright = std::abs(axisX.y) < 1e-4f && std::abs(axisY.x) < 1e-4f && axisX.x > 0 && axisY.y > 0;
    for (const PlacedGlyph& placed : layout.glyphs) {
        // The limit counts source characters, not glyphs, and the layout is already complete, so
        // text revealed bit by bit does not shift.
        if (visible >= 0 && placed.index >= size_t(visible)) continue;
        const RichChar& c = chars[placed.index];
        float wanted = c.size * rect.pixelScale();
        if (wanted < 1) continue;
        // Glyphs are requested at whole pixel sizes and the quad makes up the difference: size 20
        // at scale 1.13 wants 22.6 pixels, gets 23, and is drawn at 22.6.
        float pixels = std::clamp(std::round(wanted), 4.0f, 256.0f);
        const AtlasGlyph& g = atlas_.Glyph(c.font, c.glyph, pixels);
        if (!g.page) continue;
        float unitsPerPixel = c.size / pixels;  // local units of one rasterised pixel
        Vec2 pen = rect.LocalToScreen(boxMin + placed.pen);
        if (upright) pen = glm::round(pen);
        // Screen vectors of one rasterised pixel, so that the quad follows the rectangle's
        // rotation and scale.
        Vec2 ux = axisX * unitsPerPixel, uy = axisY * unitsPerPixel;
        Vec2 topLeft = pen + ux * g.bearing.x + uy * g.bearing.y;
        Vec2 right = ux * g.size.x, down = -uy * g.size.y;
        uint32_t color = PackColor(c.color, alpha);
        list_.UseTexture(g.page);
        uint32_t a = list_.Vertex(topLeft, g.uvMin, color);
        uint32_t b = list_.Vertex(topLeft + right, Vec2(g.uvMax.x, g.uvMin.y), color);
        uint32_t d = list_.Vertex(topLeft + right + down, g.uvMax, color);
        uint32_t e = list_.Vertex(topLeft + down, Vec2(g.uvMin.x, g.uvMax.y), color);
        list_.Triangle(a, b, d);
        list_.Triangle(a, d, e);
    }
}

}  // namespace eng
