#pragma once
// What the visible things of one frame hand the renderer: meshes to draw, and camera-facing sprites, ribbons and
// glyphs, gathered into as few batches as their textures and blending allow.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

struct UiTexture;

struct MeshItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    std::span<const Mat4> bones;  ///< Skinning matrices (bone to world times bind pose); empty when rigid.
    bool castShadows = true;
    float distance = 0;  ///< From the camera, metres; orders transparent things back to front.
};

/// How a sprite's texel is made.
enum class SpriteShape : uint8_t {
    Solid,  ///< Its colour.
    Soft,   ///< A round dot fading to its edge (particles, glows, blob shadows).
    Glyph,  ///< The alpha of a glyph page.
    Blob,   ///< A disc with a solid core and a soft rim (blob shadows).
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    uint32_t color;  ///< RGBA8.
};

struct SpriteBatch {
    SpriteShape shape = SpriteShape::Solid;
    Material::Blend blend = Material::Blend::Transparent;
    const UiTexture* texture = nullptr;  ///< Glyph pages only.
    bool depthTest = true;
    std::vector<SpriteVertex> vertices;  ///< Four a quad: bottom left, bottom right, top right, top left.
};

uint32_t PackRgba8(Color color);

class DrawCollector {
public:
    /// The camera being drawn: where sprites face.
    Vec3 eye{0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    float night = 0;

    void AddMesh(const MeshItem& item) { meshes.push_back(item); }
    /// A square facing the camera, turned by `rotation` degrees.
    void AddSprite(Vec3 center, Vec2 size, Color color, SpriteShape shape, Material::Blend blend, float rotation = 0);
    /// Any four corners (bottom left, bottom right, top right, top left).
    void AddQuad(const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, Color color, SpriteShape shape, Material::Blend blend,
                 const UiTexture* texture = nullptr, bool depthTest = true);
    /// A strip through the points, turned to face the camera, widths and colours blended from first to last.
    void AddRibbon(std::span<const Vec3> points, float startWidth, float endWidth, Color startColor, Color endColor,
                   Material::Blend blend);

    void Clear();

    std::vector<MeshItem> meshes;
    std::vector<SpriteBatch> sprites;

private:
    SpriteBatch& BatchFor(SpriteShape shape, Material::Blend blend, const UiTexture* texture, bool depthTest);
};

}  // namespace eng
