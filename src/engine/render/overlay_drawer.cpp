/*
 * Draws UI lists as indexed triangles with one program, one vertex array and two buffers that are
 * refilled for each list. Init must succeed before Draw, and Release needs the same GL context
 * current. Draw fetches each batch's texture through TextureFor, which uploads it on first use or
 * when its version differs and stamps it with the current frame. Those stamps later decide which
 * GPU copies are deleted.
 */
#include "engine/render/overlay_drawer.h"

#include <GLES3/gl3.h>

#include "engine/render/shaders.h"
#include "engine/ui/draw_list.h"

namespace eng {

bool OverlayDrawer::Init(std::string& error) {
    std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (!program_.Build("overlay", header + shaders::kOverlayVertex, header + shaders::kOverlayFragment, error))
        return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array remembers this binding, so Draw reaches the index buffer just by binding
    // vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised: 255 arrives in the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void OverlayDrawer::Release() {
    for (auto& [_, t] : textures_)
        glDeleteTextures(1, &t.id);
    textures_.clear();
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteVertexArrays(1, &vao_);
}

unsigned OverlayDrawer::TextureFor(const UiTexture& texture) {
    // A texture not seen before gets a zeroed entry here; id 0 means that no GL texture exists
    // yet.
    Texture& t = textures_[&texture];
    t.lastUsed = frame_;
    // A hit returns without binding anything, so the caller has to bind the id itself.
    if (t.id && t.version == texture.version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    t.version = texture.version;
    glBindTexture(GL_TEXTURE_2D, t.id);
    bool alpha = texture.format == UiTexture::Format::Alpha8;
    size_t expected = size_t(texture.width) * size_t(texture.height) * (alpha ? 1 : 4);
    // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 row 5 pixels wide would
    // be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture whose pixels do not match its size is drawn blank rather than read past its end.
    const void* pixels = texture.pixels.size() >= expected ? texture.pixels.data() : nullptr;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, std::max(texture.width, 1), std::max(texture.height, 1), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, and GL's default minifying filter needs them: without this the
    // texture would be incomplete.
    GLint filter = texture.linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t.id;
}

void OverlayDrawer::Draw(const std::vector<const UiDrawList*>& lists, glm::ivec2 size, FrameStats& stats) {
    // Counted even when there is nothing to draw, so that unused textures keep ageing.
    ++frame_;
    if (!lists.empty()) {
        program_.Use();
        program_.Set("uScreen", Vec2(size));
        program_.Set("uTexture", 0);
        // With no depth test, order alone decides what lies on top: later lists and batches cover
        // earlier ones.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha has its own source factor of one, so coverage adds up properly: 0.5 over an opaque
        // 1 stays 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao_);
        glActiveTexture(GL_TEXTURE0);
    }
    for (const UiDrawList* list : lists) {
        if (list->vertices.empty() || list->indices.empty()) continue;
        // Unlike the index buffer, the array buffer binding is not part of the vertex array, so it
        // is bound again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->vertices.size() * sizeof(UiVertex)), list->vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->indices.size() * 4), list->indices.data(),
                     GL_STREAM_DRAW);
        for (const UiBatch& b : list->batches) {
            // A batch reaching past the list's indices is skipped whole, as GL would otherwise
            // read beyond the buffer.
            if (!b.texture || b.indexCount == 0 || b.firstIndex + b.indexCount > list->indices.size()) continue;
            glBindTexture(GL_TEXTURE_2D, TextureFor(*b.texture));
            program_.Set("uAlphaOnly", b.texture->format == UiTexture::Format::Alpha8 ? 1 : 0);
            // The last argument is a byte offset into the index buffer: firstIndex 6 becomes 24.
            glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(b.firstIndex) * 4));
            stats.drawCalls++;
            stats.triangles += b.indexCount / 3;
        }
    }
    // Depth writes must be back on before the next depth clear, which obeys this mask.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // Textures not used for a while (pages of a trimmed atlas) are let go.
    if (frame_ % 300 == 0)
        std::erase_if(textures_, [&](auto& entry) {
            // Checked every 300 frames: at frame 600 a texture last used in 299 goes, while one
            // last used in 300 stays until the check at 900.
            bool stale = frame_ - entry.second.lastUsed > 300;
            if (stale) glDeleteTextures(1, &entry.second.id);
            return stale;
        });
}

}  // namespace eng
