/*
 * Collects triangles into shared vertex and index arrays, cut into batches by texture, and
 * converts colours to and from the packed form the vertices carry. A caller picks a texture, adds
 * vertices, then joins the returned indices into triangles, which are counted into the last batch.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>

namespace eng {

std::shared_ptr<UiTexture> UiTexture::Solid(int width, int height, Color color) {
    auto texture = std::make_shared<UiTexture>();
    texture->width = std::max(width, 1);
    texture->height = std::max(height, 1);
    uint32_t packed = PackColor(color);
    texture->pixels.resize(size_t(texture->width) * texture->height * 4);
    for (size_t i = 0; i < texture->pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            texture->pixels[i + c] = uint8_t(packed >> (8 * c));
    return texture;
}

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void UiDrawList::UseTexture(const UiTexture* texture) {
    if (!batches.empty() && batches.back().texture == texture) return;
    // A batch that has no triangles yet takes the new texture instead of being left empty; its
    // firstIndex still holds, as no index was added since.
    if (!batches.empty() && batches.back().indexCount == 0) {
        batches.back().texture = texture;
        return;
    }
    batches.push_back(UiBatch{texture, uint32_t(indices.size()), 0});
}

uint32_t UiDrawList::Vertex(Vec2 position, Vec2 uv, uint32_t color) {
    vertices.push_back(UiVertex{position, uv, color});
    return uint32_t(vertices.size() - 1);
}

void UiDrawList::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    // Indices added before the first UseTexture belong to no batch.
    if (!batches.empty()) batches.back().indexCount += 3;
}

uint32_t PackColor(Color c, float alpha) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, which UnpackColor gives back as
    // about 0.502.
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a * alpha) << 24;
}

Color UnpackColor(uint32_t p) {
    return Color{float(p & 255) / 255, float(p >> 8 & 255) / 255, float(p >> 16 & 255) / 255, float(p >> 24) / 255};
}

}  // namespace eng
