/*
 * Turns sprites, quads and ribbons into four-vertex quads, gathered in batches that share shape,
 * blend, texture and depth test. Sprites and ribbons take their facing from the public camera
 * fields, so those must be set before anything is added. BatchFor finds or makes the batch that
 * receives the vertices. Clear empties the batches between uses but keeps them.
 */
#include "engine/render/draw_collector.h"

#include <algorithm>

namespace eng {

uint32_t PackRgba8(Color c) {
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

namespace {

Color Mix(Color a, Color b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

}  // namespace

// The reference points into the sprites vector. A later call may grow that vector and leave the
// reference dangling, so use it up before asking for another batch.
SpriteBatch& DrawCollector::BatchFor(SpriteShape shape, Material::Blend blend, const UiTexture* texture,
                                     bool depthTest) {
    for (SpriteBatch& b : sprites)
        if (b.shape == shape && b.blend == blend && b.texture == texture && b.depthTest == depthTest) return b;
    SpriteBatch& b = sprites.emplace_back();
    b.shape = shape;
    b.blend = blend;
    b.texture = texture;
    b.depthTest = depthTest;
    return b;
}

// V runs downward: the bottom corners take uvMax.y and the top ones uvMin.y.
void DrawCollector::AddQuad(const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, Color color, SpriteShape shape,
                            Material::Blend blend, const UiTexture* texture, bool depthTest) {
    SpriteBatch& b = BatchFor(shape, blend, texture, depthTest);
    uint32_t packed = PackRgba8(color);
    b.vertices.push_back({corners[0], {uvMin.x, uvMax.y}, packed});
    b.vertices.push_back({corners[1], {uvMax.x, uvMax.y}, packed});
    b.vertices.push_back({corners[2], {uvMax.x, uvMin.y}, packed});
    b.vertices.push_back({corners[3], {uvMin.x, uvMin.y}, packed});
}

void DrawCollector::AddSprite(Vec3 center, Vec2 size, Color color, SpriteShape shape, Material::Blend blend,
                              float rotation) {
    float radians = glm::radians(rotation);
    float c = std::cos(radians), s = std::sin(radians);
    // The camera's axes are turned within its plane. At 90 degrees r points along up and u along
    // minus right.
    Vec3 r = (right * c + up * s) * (size.x * 0.5f);
    Vec3 u = (up * c - right * s) * (size.y * 0.5f);
    const Vec3 corners[4] = {center - r - u, center + r - u, center + r + u, center - r + u};
    AddQuad(corners, Vec2(0), Vec2(1), color, shape, blend);
}

void DrawCollector::AddRibbon(std::span<const Vec3> points, float startWidth, float endWidth, Color startColor,
                              Color endColor, Material::Blend blend) {
    // One point spans nothing, and would make the division by last below a division by zero.
    if (points.size() < 2) return;
    SpriteBatch& b = BatchFor(SpriteShape::Solid, blend, nullptr, true);
    size_t last = points.size() - 1;
    Vec3 prevLeft{0}, prevRight{0};
    uint32_t prevColor = 0;
    // Each point after the first adds a quad from the previous edge to its own, so neighbouring
    // quads share an edge without a gap. Five points give four quads. Inner points take their
    // direction from both neighbours, the ends from one segment.
    for (size_t i = 0; i <= last; ++i) {
        // The strip's side is across both the line and the view, so the ribbon shows its face to the camera.
        Vec3 along = points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1];
        Vec3 side = Normalized(Cross(along, points[i] - eye));
        // Coinciding points, or a line aimed straight at the eye, have no sideways direction of
        // their own.
        if (side == Vec3(0)) side = right;
        float t = float(i) / float(last);
        float half = LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        Vec3 left = points[i] - side * half, rightEdge = points[i] + side * half;
        uint32_t color = PackRgba8(Mix(startColor, endColor, t));
        if (i > 0) {
            b.vertices.push_back({prevLeft, {0, 0}, prevColor});
            b.vertices.push_back({prevRight, {1, 0}, prevColor});
            b.vertices.push_back({rightEdge, {1, 1}, color});
            b.vertices.push_back({left, {0, 1}, color});
        }
        prevLeft = left;
        prevRight = rightEdge;
        prevColor = color;
    }
}

// Batches keep their keys and vertex capacity for reuse, so one in the list may hold no vertices.
void DrawCollector::Clear() {
    meshes.clear();
    for (SpriteBatch& b : sprites)
        b.vertices.clear();
}

}  // namespace eng
