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
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_style.h"

namespace eng {
namespace {

ComponentRegistration<NavMarker> markerRegistration("NavMarker");
ComponentRegistration<HudNavigation> hudRegistration("HudNavigation");

Vec2 Rotate(Vec2 v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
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

void HudNavigation::SpreadArrows(std::vector<Placement>& placements, const std::vector<float>& sizes,
                                 Vec2 rectSize) const {
    Vec2 lo, hi;
    ArrowBox(rectSize, lo, hi);
    // An icon with its distance under it: a little wider than the ring, and about twice its height.
    auto footprint = [](float size) { return Vec2(size * 1.4f, size * 1.9f); };
    std::vector<size_t> placed;
    for (size_t i = 0; i < placements.size(); ++i) {
        Placement& p = placements[i];
        if (!p.visible || p.onScreen) continue;
        bool onSide = std::abs(p.at.x - hi.x) < 0.5f || std::abs(p.at.x - lo.x) < 0.5f;
        // Up a side (the corners below hold the HUD's buttons), or towards the middle along the top or bottom; back
        // the other way once past the box.
        Vec2 step = onSide ? Vec2(0, footprint(sizes[i]).y)
                           : Vec2(p.at.x > 0 ? -footprint(sizes[i]).x : footprint(sizes[i]).x, 0);
        for (int tries = 0; tries < 32; ++tries) {
            bool covered = false;
            for (size_t j : placed) {
                Vec2 room = (footprint(sizes[i]) + footprint(sizes[j])) * 0.5f;
                Vec2 d = glm::abs(p.at - placements[j].at);
                if (d.x < room.x && d.y < room.y) covered = true;
            }
            if (!covered) break;
            // Only the axis it moves along is bounded: the other sits on the box's side, give or take rounding.
            auto past = [](Vec2 at, Vec2 low, Vec2 high, bool alongY) {
                return alongY ? at.y < low.y || at.y > high.y : at.x < low.x || at.x > high.x;
            };
            if (past(p.at + step, lo, hi, onSide)) step = -step;
            p.at += step;
        }
        placed.push_back(i);
    }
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
    SpreadArrows(placements, sizes, rect.rectSize());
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
