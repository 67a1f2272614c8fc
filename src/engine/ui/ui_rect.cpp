/*
 * Works out where a rectangle lies on the screen and converts points both ways. One of three Apply
 * methods stores size, matrix, inverse and pixel scale together; the queries read those results. A
 * parent must be placed before its children, since their matrices build on its own.
 */
#include "engine/ui/ui_rect.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {

ComponentRegistration<UiRect> registration("UiRect");

glm::mat3 Translation(Vec2 t) {
    glm::mat3 m(1);
    m[2] = glm::vec3(t, 1);
    return m;
}

// Scales along the rectangle's own axes first, then rotates counter-clockwise.
glm::mat3 RotationScale(float degrees, Vec2 s) {
    float r = glm::radians(degrees);
    float c = std::cos(r), n = std::sin(r);
    glm::mat3 m(1);
    m[0] = glm::vec3(c * s.x, n * s.x, 0);
    m[1] = glm::vec3(-n * s.y, c * s.y, 0);
    return m;
}

}  // namespace

void UiRect::Describe(Fields& f) {
    f("anchorMin", anchorMin, {.min = 0, .max = 1});
    f("anchorMax", anchorMax, {.min = 0, .max = 1});
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition, {.unit = "canvas px"});
    f("size", size, {.unit = "canvas px"});
    f("rotation", rotation, {.unit = "deg"});
    f("scale", scale);
}

void UiRect::Place(Vec2 anchor, Vec2 position, Vec2 boxSize, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    size = boxSize;
    pivot = pivotAt;
}

void UiRect::Stretch(float inset) {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    pivot = Vec2(0.5f);
    anchoredPosition = Vec2(0);
    // Size is added to the anchors' span, so an inset of 20 in a parent 1000 wide leaves 960.
    size = Vec2(-2 * inset);
}

Vec2 UiRect::LocalToScreen(Vec2 local) const {
    return Vec2(toScreen_ * glm::vec3(local, 1));
}

Vec2 UiRect::ScreenToLocal(Vec2 screen) const {
    return Vec2(fromScreen_ * glm::vec3(screen, 1));
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
    // A zero scale has no usable inverse, so such a rectangle contains no point.
    if (!laidOut_ || rectSize_.x <= 0 || rectSize_.y <= 0 || scale.x == 0 || scale.y == 0) return false;
    Vec2 p = ScreenToLocal(screen);
    Vec2 lo = localMin(), hi = localMax();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

Vec2 UiRect::ScreenCenter() const {
    return LocalToScreen((localMin() + localMax()) * 0.5f);
}

void UiRect::ApplyLayout(const glm::mat3& parentToScreen, Vec2 parentMin, Vec2 parentSize, float parentPixelScale) {
    Vec2 lo = parentMin + anchorMin * parentSize;
    Vec2 hi = parentMin + anchorMax * parentSize;
    rectSize_ = glm::max(hi - lo + size, Vec2(0));
    // With a parent 1920 wide starting at 0, anchors and pivot at 1 and position -40, the pivot
    // lands at 1880; a width of 200 then spans 1680 to 1880.
    Vec2 anchorPivot = glm::mix(lo, hi, pivot);
    toScreen_ = parentToScreen * Translation(anchorPivot + anchoredPosition) * RotationScale(rotation, scale);
    // The absolute value keeps the pixel scale positive for mirrored rectangles.
    pixelScale_ = parentPixelScale * std::abs(scale.x);
    fromScreen_ = glm::inverse(toScreen_);
    laidOut_ = true;
}

void UiRect::ApplyRoot(Vec2 screenSize, float canvasScale) {
    rectSize_ = screenSize / canvasScale;
    // Overwrites the pivot, so that local (0, 0) is the bottom left of the screen. A 3840 x 2160
    // screen at scale 2 measures 1920 x 1080 units.
    pivot = Vec2(0);
    glm::mat3 m(1);
    m[0][0] = m[1][1] = canvasScale;
    toScreen_ = m;
    fromScreen_ = glm::inverse(m);
    pixelScale_ = canvasScale;
    laidOut_ = true;
}

void UiRect::ApplyFloating(Vec2 screenPoint, float pixelsPerUnit) {
    rectSize_ = glm::max(size, Vec2(0));
    // Anchors and anchoredPosition play no part here; the given point takes their place.
    toScreen_ = Translation(screenPoint) * RotationScale(rotation, scale * pixelsPerUnit);
    pixelScale_ = pixelsPerUnit * std::abs(scale.x);
    fromScreen_ = glm::inverse(toScreen_);
    laidOut_ = true;
}

}  // namespace eng
