/*
 * Draws a round map: a disc, the picture clipped to it, a rim, the icons and an arrow for the
 * followed object. Paint asks IconOffset where each icon belongs, and both work from the same
 * Radius, FollowPoint and HeadingDegrees. Icons go from metres to canvas units, while the picture
 * is mapped the opposite way, from canvas units to metres, so the two transforms must stay exact
 * inverses or icons drift off the streets.
 */
#include "engine/ui/minimap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_style.h"

namespace eng {
namespace {

ComponentRegistration<MinimapIcon> iconRegistration("MinimapIcon");
ComponentRegistration<Minimap> mapRegistration("Minimap");

// Turns counter-clockwise with y up: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

}  // namespace

void MinimapIcon::Describe(Fields& f) {
    f("icon", icon);
    f("color", color);
    f("size", size, {.unit = "canvas px", .min = 1});
    f("keepOnEdge", keepOnEdge);
}

MinimapIcon& MinimapIcon::Add(Object& object, std::string icon, Color color) {
    // An existing icon is reused, so its size and keepOnEdge stay as they were; enabling it shows
    // it again if it was switched off.
    MinimapIcon* existing = object.Get<MinimapIcon>();
    MinimapIcon& mark = existing ? *existing : object.Add<MinimapIcon>();
    mark.icon = std::move(icon);
    mark.color = color;
    mark.SetEnabled(true);
    return mark;
}

void MinimapIcon::Remove(Object& object) {
    if (auto* mark = object.Get<MinimapIcon>()) {
        // Disabled first, so IconOffset rejects it at once, whenever the destruction itself takes
        // effect.
        mark->SetEnabled(false);
        object.world().Destroy(*mark);
    }
}

void Minimap::Describe(Fields& f) {
    f("follow", follow);
    f("color", color);
    f("worldMin", worldMin, {.unit = "m"});
    f("worldMax", worldMax, {.unit = "m"});
    f("range", range, {.unit = "m", .min = 1});
    f("turnWithHeading", turnWithHeading);
}

float Minimap::Radius() const {
    auto* rect = Get<UiRect>();
    // Half the shorter side, so 300 by 200 gives 100. Without a rectangle it is 0 and Paint draws
    // nothing.
    return rect ? std::min(rect->rectSize().x, rect->rectSize().y) * 0.5f : 0;
}

Vec2 Minimap::FollowPoint() const {
    // With nothing to follow, the map centres on the world's origin.
    if (!follow) return Vec2(0);
    Vec3 p = follow->position();
    return Vec2(p.x, p.z);
}

/// Degrees the map turns so that the followed heading points up (0 when north-up).
float Minimap::HeadingDegrees() const {
    if (!turnWithHeading || !follow) return 0;
    Vec3 f = follow->forward();
    // Looking straight up or down leaves no direction on the ground to take an angle from.
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0;
    return glm::degrees(std::atan2(f.x, f.z));  // yaw: positive turns right, towards east
}

std::optional<Vec2> Minimap::IconOffset(const MinimapIcon& icon) const {
    if (!icon.IsActiveAndEnabled() || range <= 0) return std::nullopt;
    float radius = Radius();
    Vec3 p = icon.transform().position();
    Vec2 metres = Vec2(p.x, p.z) - FollowPoint();
    // With a radius of 100 and a range of 120, an icon 60 m away lands 50 units from the centre.
    // Turning by the heading brings what lies ahead to the top: heading east is 90 degrees, which
    // moves a point in the east up.
    Vec2 local = Rotate(metres, HeadingDegrees()) * (radius / range);
    // The whole icon has to fit inside the disc: at size 40 and radius 100 it is pinned from 80
    // units on. An icon wider than the map makes this negative, hence the clamp to 0 below.
    float rim = radius - icon.size * 0.5f;
    if (glm::length(local) > rim) {
        if (!icon.keepOnEdge) return std::nullopt;
        local = Normalized(local) * std::max(rim, 0.0f);
    }
    return local;
}

void Minimap::Paint(UiPainter& painter, const UiRect& rect, float alpha) {
    Vec2 center = (rect.localMin() + rect.localMax()) * 0.5f;
    float radius = Radius();
    if (radius <= 0) return;
    // More corners for a larger disc on screen: 100 units at a pixel scale of 1 give 60.
    int steps = std::clamp(int(radius * rect.pixelScale() * 0.6f), 32, 128);
    auto disc = UiPainter::CirclePoints(center, radius, steps);
    painter.Polygon(rect, disc, ui_style::kPanel, alpha);
    // Both spans are divisors below, so an empty or reversed world rectangle leaves the plain
    // disc.
    if (picture && worldMax.x > worldMin.x && worldMax.y > worldMin.y) {
        // Local units -> metres around the followed point -> the picture's 0..1, top row north.
        float metresPerUnit = range / radius;
        float turn = glm::radians(-HeadingDegrees());
        float c = std::cos(turn) * metresPerUnit, s = std::sin(turn) * metresPerUnit;
        Vec2 span = worldMax - worldMin;
        Vec2 origin = FollowPoint() - worldMin;
        // The columns hold what x, y and the constant add to the picture coordinates; the second
        // row is negated because the picture counts down from the north. With the followed point
        // at the origin and bounds of -300 to 300, the map's centre reads the picture at (0.5,
        // 0.5).
        glm::mat3 m(1);
        m[0] = glm::vec3(c / span.x, -s / span.y, 0);
        m[1] = glm::vec3(-s / span.x, -c / span.y, 0);
        Vec2 at = Vec2(-c * center.x + s * center.y, -s * center.x - c * center.y);
        m[2] = glm::vec3((origin.x + at.x) / span.x, 1 - (origin.y + at.y) / span.y, 1);
        painter.Polygon(rect, UiPainter::CirclePoints(center, radius - 4, steps), color, alpha * 0.92f, picture.get(),
                        m);
    }
    painter.Ring(rect, center, radius, 4, Color{1, 1, 1, 0.35f}, alpha);

    std::vector<MinimapIcon*> icons;
    world().FindComponents(icons);
    for (MinimapIcon* icon : icons) {
        auto offset = IconOffset(*icon);
        if (!offset) continue;
        Vec2 at = center + *offset;
        painter.Ring(rect, at, icon->size * 0.5f, icon->size, ui_style::kPanel, alpha);
        DrawLabel(painter, rect, at, "<icon=" + icon->icon + ">", icon->size * 0.62f, icon->color, alpha);
    }
    // The followed object: an arrow at the centre along its heading (up when the map turns).
    float arrow = std::max(radius * 0.09f, 8.0f);
    float heading = turnWithHeading ? 0 : HeadingDegrees();
    std::vector<Vec2> tip = {Vec2(0, arrow), Vec2(-arrow * 0.7f, -arrow * 0.7f), Vec2(0, -arrow * 0.3f),
                             Vec2(arrow * 0.7f, -arrow * 0.7f)};
    // The notch in the tail makes the outline concave, so it is split from tip to notch into two
    // triangles with the same winding.
    std::vector<Vec2> left = {tip[0], tip[1], tip[2]}, right = {tip[0], tip[2], tip[3]};
    for (auto* half : {&left, &right}) {
        for (Vec2& p : *half)
            p = center + Rotate(p, -heading);
        painter.Polygon(rect, *half, ui_style::kAccent, alpha);
    }
}

}  // namespace eng
