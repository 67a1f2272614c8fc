#pragma once
// What the UI hands the renderer each frame: triangles in screen pixels (from the bottom left), grouped into
// batches that share a texture. The renderer draws them last, in order, with alpha blending and no depth test.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace eng {

/// Pixels the UI draws from: glyph atlas pages and pictures. The renderer uploads a texture when it first sees
/// it and again whenever `version` changes.
struct UiTexture {
    enum class Format { Rgba8, Alpha8 } format = Format::Rgba8;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< Rows from the top; 4 or 1 bytes a pixel.
    uint64_t version = 1;
    bool linear = true;  ///< Bilinear sampling; false for nearest.

    /// An Rgba8 texture filled with one colour.
    static std::shared_ptr<UiTexture> Solid(int width, int height, Color color);
};

struct UiVertex {
    Vec2 position;   ///< Screen pixels from the bottom left.
    Vec2 uv;         ///< 0..1, v down the texture's rows.
    uint32_t color;  ///< RGBA8, premultiplied by nothing; multiplies the texel (an Alpha8 texel is white).
};

/// Consecutive triangles with one texture. A null texture never occurs: solid shapes sample the atlas's white
/// corner, so that panels and text share batches.
struct UiBatch {
    const UiTexture* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    Vec2 screenSize{0};
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;

    void Clear();
    /// Starts or continues a batch with this texture.
    void UseTexture(const UiTexture* texture);
    /// Adds a vertex and returns its index.
    uint32_t Vertex(Vec2 position, Vec2 uv, uint32_t color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
};

/// RGBA8 of a linear colour with alpha multiplied by `alpha`.
uint32_t PackColor(Color c, float alpha = 1);
Color UnpackColor(uint32_t packed);

}  // namespace eng
