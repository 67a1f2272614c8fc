#include "engine/ui/hud_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/minimap.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_style.h"

namespace eng {
namespace {

ComponentRegistration<NavMarker> markerRegistration("NavMarker");
ComponentRegistration<HudNavigation> hudRegistration("HudNavigation");

Vec2 Rotate(Vec2 v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

/// An icon with its distance under it: a little wider than the ring, and about twice its height.
Vec2 Footprint(float size) {
    return Vec2(size * 1.4f, size * 1.9f);
}

/// What a marker in view draws about its centre: the ring, and under it the distance on its pill.
HudNavigation::Box OnScreenExtent(Vec2 at, float size) {
    constexpr float kLabelHalfWidth = 49;  // canvas units, a pill of five characters
    constexpr float kLabelBelow = 32;      // canvas units from the ring's bottom to the pill's
    float r = size * 0.5f, halfWidth = std::max(r, kLabelHalfWidth);
    return {at - Vec2(halfWidth, r + kLabelBelow), at + Vec2(halfWidth, r)};
}

bool Overlap(const HudNavigation::Box& a, const HudNavigation::Box& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
}

/// The sides of the arrows' box as one loop, measured from its bottom left corner counter-clockwise: along the
/// bottom, up the right side, back along the top and down the left side.
struct EdgeLoop {
    Vec2 lo, hi;

    float width() const { return hi.x - lo.x; }
    float height() const { return hi.y - lo.y; }
    float length() const { return 2 * (width() + height()); }

    Vec2 At(float s) const {
        float w = width(), h = height();
        s = std::fmod(std::fmod(s, length()) + length(), length());
        if (s < w) return {lo.x + s, lo.y};
        if ((s -= w) < h) return {hi.x, lo.y + s};
        if ((s -= h) < w) return {hi.x - s, hi.y};
        return {lo.x, hi.y - (s - w)};
    }
    /// Where along the loop a point on (or a hair off) a side lies.
    float Along(Vec2 p) const {
        float w = width(), h = height();
        float bottom = std::abs(p.y - lo.y), right = std::abs(p.x - hi.x), top = std::abs(p.y - hi.y),
              left = std::abs(p.x - lo.x);
        float nearest = std::min({bottom, right, top, left});
        if (nearest == bottom) return std::clamp(p.x - lo.x, 0.0f, w);
        if (nearest == right) return w + std::clamp(p.y - lo.y, 0.0f, h);
        if (nearest == top) return w + h + std::clamp(hi.x - p.x, 0.0f, w);
        return 2 * w + h + std::clamp(hi.y - p.y, 0.0f, h);
    }
    /// From `from` to `to` the shorter way round, signed along the loop.
    float Between(float from, float to) const {
        float d = std::fmod(to - from, length());
        if (d > length() * 0.5f) d -= length();
        if (d < -length() * 0.5f) d += length();
        return d;
    }
    /// The way along the loop that goes up a side, or towards the middle of the top or bottom: +1 or -1.
    float Inward(float s) const {
        Vec2 p = At(s);
        float w = width(), h = height();
        if (s < w) return p.x > 0 ? -1.0f : 1.0f;
        if (s < w + h) return 1;
        if (s < 2 * w + h) return p.x > 0 ? 1.0f : -1.0f;
        return -1;
    }
    std::vector<float> Corners() const {
        float w = width(), h = height();
        return {0, w, w + h, 2 * w + h};
    }
    /// Where the sides enter and leave the box: each end of each side's stretch inside it.
    void Ends(const HudNavigation::Box& b, std::vector<float>& out) const {
        float w = width(), h = height();
        auto stretch = [&](float fixed, float fixedLo, float fixedHi, float from, float to, float first) {
            if (fixed <= fixedLo || fixed >= fixedHi) return;
            out.push_back(first + from);
            out.push_back(first + to);
        };
        stretch(lo.y, b.lo.y, b.hi.y, std::clamp(b.lo.x, lo.x, hi.x) - lo.x, std::clamp(b.hi.x, lo.x, hi.x) - lo.x, 0);
        stretch(hi.x, b.lo.x, b.hi.x, std::clamp(b.lo.y, lo.y, hi.y) - lo.y, std::clamp(b.hi.y, lo.y, hi.y) - lo.y, w);
        stretch(hi.y, b.lo.y, b.hi.y, hi.x - std::clamp(b.lo.x, lo.x, hi.x), hi.x - std::clamp(b.hi.x, lo.x, hi.x),
                w + h);
        stretch(lo.x, b.lo.x, b.hi.x, hi.y - std::clamp(b.lo.y, lo.y, hi.y), hi.y - std::clamp(b.hi.y, lo.y, hi.y),
                2 * w + h);
    }
};

/// A graphic that shows a panel, a button or a control while drawn at this alpha.
bool ShowsAPanel(const UiGraphic& graphic, float alpha) {
    if (const auto* image = dynamic_cast<const UiImage*>(&graphic)) return image->color.a * alpha > 0.05f;
    bool control = dynamic_cast<const UiButton*>(&graphic) || dynamic_cast<const TouchButton*>(&graphic) ||
                   dynamic_cast<const TouchStick*>(&graphic) || dynamic_cast<const UiSlider*>(&graphic) ||
                   dynamic_cast<const Minimap*>(&graphic);
    return control && alpha > 0.05f;
}

}  // namespace

void NavMarker::Describe(Fields& f) {
    f("icon", icon);
    f("color", color);
    f("size", size, {.unit = "canvas px", .min = 1});
    f("offset", offset, {.unit = "m"});
    f("showOnScreen", showOnScreen);
    f("showOffScreen", showOffScreen);
    f("showDistance", showDistance);
}

void HudNavigation::Describe(Fields& f) {
    f("edgeMargin", edgeMargin, {.unit = "canvas px", .min = 0});
    f("topMargin", topMargin, {.unit = "canvas px", .min = 0});
    f("keepOffPanels", keepOffPanels);
}

Camera* HudNavigation::trackedCamera() const {
    if (Camera* c = camera_.Get(); c && c->IsActiveAndEnabled()) return c;
    return Camera::Main(world());
}

void HudNavigation::ArrowBox(Vec2 rectSize, Vec2& lo, Vec2& hi) const {
    Vec2 half = rectSize * 0.5f;
    lo = glm::min(-half + Vec2(edgeMargin), Vec2(-1));
    hi = glm::max(half - Vec2(edgeMargin, std::max(edgeMargin, topMargin)), Vec2(1));
}

void HudNavigation::SpreadArrows(std::vector<Placement>& placements, const std::vector<float>& sizes, Vec2 rectSize,
                                 const std::vector<Box>& keepOff) const {
    Vec2 lo, hi;
    ArrowBox(rectSize, lo, hi);
    EdgeLoop edge{lo, hi};
    std::vector<Box> taken;  // the footprints of the arrows placed so far
    for (size_t i = 0; i < placements.size(); ++i) {
        Placement& p = placements[i];
        if (!p.visible || p.onScreen) continue;
        Vec2 half = Footprint(sizes[i]) * 0.5f;
        // Where the arrow's centre may not stand: each box grown by half the arrow's footprint.
        std::vector<Box> blocked;
        for (const std::vector<Box>* list : std::initializer_list<const std::vector<Box>*>{&taken, &keepOff})
            for (const Box& b : *list)
                blocked.push_back({b.lo - half, b.hi + half});
        auto free = [&](Vec2 at) {
            constexpr float kTouch = 1e-3f;  // canvas units; footprints that only touch leave each other clear
            for (const Box& b : blocked)
                if (at.x > b.lo.x + kTouch && at.x < b.hi.x - kTouch && at.y > b.lo.y + kTouch &&
                    at.y < b.hi.y - kTouch)
                    return false;
            return true;
        };
        float start = edge.Along(p.at);
        if (!free(p.at)) {
            // The nearest free spot is where a blocked stretch of the edge ends, or a corner.
            std::vector<float> candidates = edge.Corners();
            for (const Box& b : blocked)
                edge.Ends(b, candidates);
            float preferred = edge.Inward(start);
            float best = INFINITY, bestAt = start;
            for (float c : candidates) {
                if (!free(edge.At(c))) continue;
                float delta = edge.Between(start, c);
                float distance = std::abs(delta);
                bool nearer = distance < best - 1e-3f;
                bool asNearButPreferred = std::abs(distance - best) <= 1e-3f && delta * preferred > 0;
                if (nearer || asNearButPreferred) best = distance, bestAt = c;
            }
            if (best < INFINITY) p.at = edge.At(bestAt);
        }
        taken.push_back({p.at - half, p.at + half});
    }
}

void HudNavigation::ClearOfPanels(std::vector<Placement>& placements, const std::vector<float>& sizes, Vec2 rectSize,
                                  const std::vector<Box>& keepOff) const {
    Vec2 half = rectSize * 0.5f;
    std::vector<Box> blocked = keepOff;  // the panels, then each marker in view as it is placed
    for (size_t i = 0; i < placements.size(); ++i) {
        Placement& p = placements[i];
        if (!p.visible || !p.onScreen) continue;
        // Off one box may be onto the next (the timer's plate stands under the objective's, a marker beside
        // another), so each way keeps going until clear, or until it would leave the screen.
        auto slide = [&](Vec2 way, Vec2& at) {
            for (size_t step = 0; step <= blocked.size(); ++step) {
                Box extent = OnScreenExtent(at, sizes[i]);
                const Box* hit = nullptr;
                for (const Box& b : blocked)
                    if (Overlap(extent, b)) hit = &b;
                if (!hit)
                    return extent.lo.x >= -half.x && extent.hi.x <= half.x && extent.lo.y >= -half.y &&
                           extent.hi.y <= half.y;
                if (way.y > 0) at.y += hit->hi.y - extent.lo.y;
                if (way.y < 0) at.y += hit->lo.y - extent.hi.y;
                if (way.x > 0) at.x += hit->hi.x - extent.lo.x;
                if (way.x < 0) at.x += hit->lo.x - extent.hi.x;
            }
            return false;
        };
        // Up or down first, the shorter way; sideways only when that is shorter still.
        Vec2 best = p.at;
        float bestDistance = INFINITY;
        for (Vec2 way : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)}) {
            Vec2 at = p.at;
            if (!slide(way, at)) continue;
            float distance = glm::length(at - p.at);
            if (distance < bestDistance - 1e-3f) best = at, bestDistance = distance;
        }
        p.at = best;
        blocked.push_back(OnScreenExtent(p.at, sizes[i]));
    }
}

std::vector<HudNavigation::Box> HudNavigation::ShownPanels(const UiRect& rect) const {
    std::vector<Box> boxes;
    auto* ui = world().module<UiModule>();
    if (!ui || !keepOffPanels || !rect.laidOut()) return boxes;
    // Thinner than this (speed lines, bars over heads, the crosshair's ticks) or larger than this share of the
    // screen (backdrops, touch areas) is not a panel to keep off.
    constexpr float kThinnest = 24;    // canvas units
    constexpr float kLargest = 0.25f;  // of the navigation rectangle's area
    Vec2 center = (rect.localMin() + rect.localMax()) * 0.5f;
    float area = rect.rectSize().x * rect.rectSize().y;
    for (const UiModule::Item& item : ui->items()) {
        if (!ShowsAPanel(*item.graphic, item.alpha)) continue;
        const UiRect& r = *item.rect;
        Vec2 a = r.localMin(), b = r.localMax();
        Vec2 boxLo(INFINITY), boxHi(-INFINITY);
        for (Vec2 corner : {a, b, Vec2(a.x, b.y), Vec2(b.x, a.y)}) {
            Vec2 at = rect.ScreenToLocal(r.LocalToScreen(corner)) - center;
            boxLo = glm::min(boxLo, at);
            boxHi = glm::max(boxHi, at);
        }
        Vec2 size = boxHi - boxLo;
        if (std::min(size.x, size.y) < kThinnest || size.x * size.y > area * kLargest) continue;
        boxes.push_back({boxLo, boxHi});
    }
    return boxes;
}

HudNavigation::Placement HudNavigation::Place(const NavMarker& marker) const {
    Placement p;
    Camera* camera = trackedCamera();
    auto* rect = Get<UiRect>();
    if (!camera || !rect || !rect->laidOut() || !marker.IsActiveAndEnabled()) return p;
    Vec3 target = marker.transform().position() + marker.offset;
    Vec3 viewport = camera->WorldToViewportPoint(target);
    p.distance = Distance(camera->transform().position(), target);
    Vec2 size = rect->rectSize();
    Vec2 half = size * 0.5f;
    // From the centre, in the rectangle's units; behind the camera the point mirrors through the centre.
    Vec2 fromCenter = (Vec2(viewport) - Vec2(0.5f)) * size;
    if (viewport.z < 0) fromCenter = -fromCenter;
    // Markers in view stand over their targets anywhere inside the edge margin; the arrows of those out of view
    // keep to a box that also leaves the top band clear, where the HUD's panels stand.
    Vec2 lo = glm::min(-half + Vec2(edgeMargin), Vec2(-1));
    Vec2 hi = glm::max(half - Vec2(edgeMargin), Vec2(1));
    bool inside =
        viewport.z > 0 && fromCenter.x >= lo.x && fromCenter.x <= hi.x && fromCenter.y >= lo.y && fromCenter.y <= hi.y;
    ArrowBox(size, lo, hi);
    if (inside) {
        p.onScreen = true;
        p.visible = marker.showOnScreen;
        p.at = fromCenter;
        return p;
    }
    if (glm::length(fromCenter) < 1e-4f) fromCenter = Vec2(0, -1);  // straight behind: point down
    p.angle = glm::degrees(std::atan2(fromCenter.y, fromCenter.x));
    // Along the ray from the centre to the first side of the box it meets.
    auto reach = [](float v, float low, float high) {
        if (v > 1e-6f) return high / v;
        if (v < -1e-6f) return low / v;
        return std::numeric_limits<float>::max();
    };
    float scale = std::min(reach(fromCenter.x, lo.x, hi.x), reach(fromCenter.y, lo.y, hi.y));
    p.at = fromCenter * scale;
    p.visible = marker.showOffScreen;
    return p;
}

void HudNavigation::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    std::vector<NavMarker*> markers;
    world().FindComponents(markers);
    Vec2 center = (rect.localMin() + rect.localMax()) * 0.5f;
    std::vector<Placement> placements;
    std::vector<float> sizes;
    for (NavMarker* marker : markers) {
        placements.push_back(Place(*marker));
        sizes.push_back(marker->size);
    }
    std::vector<Box> panels = ShownPanels(rect);
    SpreadArrows(placements, sizes, rect.rectSize(), panels);
    ClearOfPanels(placements, sizes, rect.rectSize(), panels);
    for (size_t i = 0; i < markers.size(); ++i) {
        NavMarker* marker = markers[i];
        const Placement& p = placements[i];
        if (!p.visible) continue;
        Vec2 at = center + p.at;
        float radius = marker->size * 0.5f;
        if (!p.onScreen) {
            // The arrow's tip points out of the screen towards the target.
            std::vector<Vec2> arrow = {Vec2(radius * 1.55f, 0), Vec2(radius * 0.8f, radius * 0.55f),
                                       Vec2(radius * 0.8f, -radius * 0.55f)};
            for (Vec2& v : arrow)
                v = at + Rotate(v, p.angle);
            painter.Polygon(rect, arrow, marker->color, alpha);
        }
        painter.Ring(rect, at, radius, radius, ui_style::kPanel, alpha);
        painter.Ring(rect, at, radius, 3, marker->color, alpha);
        DrawLabel(painter, rect, at, "<icon=" + marker->icon + ">", marker->size * 0.6f, marker->color, alpha);
        if (marker->showDistance) {
            // On a dark pill, so that it reads over a bright street or sky.
            std::string label = fmt::format("{} m", int(std::round(p.distance)));
            Vec2 labelAt = at - Vec2(0, radius + 18);
            Vec2 pill(10 + 6.5f * float(label.size()), 14);
            painter.Shape(rect, labelAt - pill, labelAt + pill, {.color = ui_style::kPanel, .cornerRadius = 14},
                          alpha * 0.85f);
            DrawLabel(painter, rect, labelAt, "<b>" + label + "</b>", 22, ui_style::kText, alpha);
        }
    }
}

}  // namespace eng
