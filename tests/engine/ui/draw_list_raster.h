/*
 * Paints a UI draw list over a generated background in plain memory, so that a test can look at
 * single pixels or save the result as a PNG. A picture starts as Backdrop, Rasterise blends the
 * list's triangles into it in place, and At or SavePng reads it back. The picture's rows run from
 * the top while the UI's y runs from the bottom, so Rasterise flips the vertices and At flips its
 * argument; both must keep to the same convention. Colours stay floats from 0 to 1 until SavePng
 * turns them into bytes.
 */
#pragma once
// Draws a UI draw list into an RGBA picture on the CPU, the way the renderer blends it: for looking at the UI in
// tests before (and without) a GPU.

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/draw_list.h"

namespace eng::test {

// The one file that includes this defines STB_IMAGE_WRITE_IMPLEMENTATION first.
struct Picture {
    int width = 0, height = 0;
    std::vector<float> rgba;  ///< Rows from the top.

    Color At(int x, int y) const;  ///< y from the bottom, like the UI.
    bool SavePng(const std::string& path) const;
};

// Bilinear lookup with texel centres at half positions, clamped to the edge texels. With a width
// of 4, uv.x = 0.5 gives fx = 1.5, an even mix of texels 1 and 2. The texture must have at least
// one texel each way, or the clamp's bounds cross.
inline Vec4 Sample(const UiTexture& t, Vec2 uv) {
    float fx = std::clamp(uv.x * t.width - 0.5f, 0.0f, float(t.width - 1));
    float fy = std::clamp(uv.y * t.height - 0.5f, 0.0f, float(t.height - 1));
    int x0 = int(fx), y0 = int(fy), x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
    float ax = fx - x0, ay = fy - y0;
    auto texel = [&](int x, int y) {
        size_t i = size_t(y) * t.width + x;
        // One byte a texel, read as white with that alpha, so the vertex colour alone sets the
        // tint.
        if (t.format == UiTexture::Format::Alpha8) return Vec4(1, 1, 1, t.pixels[i] / 255.0f);
        const uint8_t* p = &t.pixels[i * 4];
        return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x1, y0), ax), glm::mix(texel(x0, y1), texel(x1, y1), ax), ay);
}

inline Vec4 ColorOf(uint32_t c) {
    Color u = UnpackColor(c);
    return Vec4(u.r, u.g, u.b, u.a);
}

// In a picture 720 high, y = 0 reads row 719. Nothing is clamped here: x and y must lie inside the
// picture.
inline Color Picture::At(int x, int y) const {
    size_t i = (size_t(height - 1 - y) * width + x) * 4;
    return Color{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

inline bool Picture::SavePng(const std::string& path) const {
    std::vector<uint8_t> bytes(rgba.size());
    // Clamped first, as a float outside a byte's range has no defined conversion; the added half
    // rounds to nearest, so 0.5 becomes 128.
    for (size_t i = 0; i < rgba.size(); ++i)
        bytes[i] = uint8_t(std::clamp(rgba[i], 0.0f, 1.0f) * 255 + 0.5f);
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}

inline Picture Backdrop(int width, int height) {
    Picture p{width, height, std::vector<float>(size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        float t = float(y) / float(height);
        Vec3 top(0.36f, 0.62f, 0.86f), bottom(0.80f, 0.72f, 0.56f);
        Vec3 c = glm::mix(top, bottom, t);
        for (int x = 0; x < width; ++x) {
            // Blocks of city in the distance, so that panels are judged over something busy.
            bool building = (x / 90) % 3 != 0 && y > height * (0.45f + 0.12f * float((x / 90) % 4) / 4.0f);
            // Strips are 90 pixels wide and every third one, starting with the first, shows only
            // sky. The strip at x = 90 to 179 has its roof at 0.48 of the height, counted from the
            // top.
            Vec3 px = building ? Vec3(0.32f, 0.36f, 0.42f) + 0.04f * float((x / 90) % 2) : c;
            float* o = &p.rgba[(size_t(y) * width + x) * 4];
            o[0] = px.x, o[1] = px.y, o[2] = px.z, o[3] = 1;
        }
    }
    return p;
}

// Triangles are blended in list order, so later ones cover earlier ones. Each batch needs a
// texture and an index count that is a multiple of three.
inline void Rasterise(const UiDrawList& list, Picture& picture) {
    for (const UiBatch& batch : list.batches) {
        for (uint32_t k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; k += 3) {
            const UiVertex* v[3] = {&list.vertices[list.indices[k]], &list.vertices[list.indices[k + 1]],
                                    &list.vertices[list.indices[k + 2]]};
            // To rows from the top.
            Vec2 p[3];
            for (int i = 0; i < 3; ++i)
                p[i] = Vec2(v[i]->position.x, float(picture.height) - v[i]->position.y);
            // Twice the signed area. The weights below are divided by it, so both windings give
            // positive weights inside, and a triangle with almost no area is skipped before that
            // division.
            float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            if (std::abs(area) < 1e-8f) continue;
            int x0 = std::max(int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))), 0);
            int x1 = std::min(int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))), picture.width - 1);
            int y0 = std::max(int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))), 0);
            int y1 = std::min(int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))), picture.height - 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    Vec2 c(x + 0.5f + 1.3e-4f, y + 0.5f + 0.7e-4f);  // off the exact centre: shared edges fill once
                    // Each weight is the share of the area opposite its vertex. For corners (0,0),
                    // (4,0), (0,4) and the point (1,1), the area is 16 and the weights are 0.5,
                    // 0.25 and 0.25.
                    float w0 = ((p[1].x - c.x) * (p[2].y - c.y) - (p[2].x - c.x) * (p[1].y - c.y)) / area;
                    float w1 = ((p[2].x - c.x) * (p[0].y - c.y) - (p[0].x - c.x) * (p[2].y - c.y)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    Vec2 uv = w0 * v[0]->uv + w1 * v[1]->uv + w2 * v[2]->uv;
                    Vec4 color = w0 * ColorOf(v[0]->color) + w1 * ColorOf(v[1]->color) + w2 * ColorOf(v[2]->color);
                    Vec4 src = color * Sample(*batch.texture, uv);
                    float* dst = &picture.rgba[(size_t(y) * picture.width + x) * 4];
                    // Source colour is not premultiplied: white at alpha 0.25 over 0.4 gives 0.55.
                    // Alpha accumulates separately, so an opaque backdrop stays opaque.
                    for (int ch = 0; ch < 3; ++ch)
                        dst[ch] = src[ch] * src.w + dst[ch] * (1 - src.w);
                    dst[3] = src.w + dst[3] * (1 - src.w);
                }
        }
    }
}

}  // namespace eng::test
