/*
 * Owns an off-screen framebuffer with a colour renderbuffer and a depth texture that shaders can
 * sample, and can copy its colour out or read its depth back to the CPU. Bind comes first: it
 * makes the buffers that the copy and the read work on. Reading draws the depth as colour with a
 * shader built on first use, then turns the bytes into floats. A GL name of zero means not made,
 * and the calls change GL bindings, so a context must be current.
 */
#include "engine/render/depth_target.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/platform/log.h"
#include "engine/render/shaders.h"

namespace eng {

// Storage from glTexStorage2D cannot be resized, so a new size releases all the buffers and starts
// over. With the size unchanged, just the bind at the end runs. The viewport is not set and
// nothing is cleared here.
void DepthTarget::Bind(glm::ivec2 size) {
    if (!framebuffer_ || size_ != size) {
        Release();
        size_ = size;
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size.x, size.y);
        // Read as plain values: a depth texture that compares nothing samples only with nearest filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// Both rectangles are equal, so pixels go across one to one. Depth is not in the mask and stays in
// the texture.
void DepthTarget::CopyColourTo(unsigned destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

// The names go back to zero, so a second call deletes nothing and the next Bind builds afresh. The
// reader program and its failure flag stay, as neither depends on the size.
void DepthTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (readerVao_) glDeleteVertexArrays(1, &readerVao_);
    framebuffer_ = colour_ = texture_ = readerVao_ = 0;
    size_ = glm::ivec2(0);
}

bool DepthTarget::BuildReader() {
    // A failed build is remembered: the error is logged once and later reads give up here instead
    // of compiling again.
    if (readerFailed_) return false;
    if (reader_.id()) return true;
    const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    std::string error;
    if (!reader_.Build("depth read-back", head + shaders::kScreenVertex, head + shaders::kDepthReadFragment, error)) {
        log::Error("Cannot read depth back: {}", error);
        readerFailed_ = true;
        return false;
    }
    return true;
}

bool DepthTarget::Read(std::vector<float>& out) {
    // Emptied first, so a false result leaves no old values behind.
    out.clear();
    if (!texture_ || !BuildReader()) return false;
    if (!readerVao_) glGenVertexArrays(1, &readerVao_);
    // OpenGL ES 3.0 reads no depth back: draw it as colour into a buffer made for the read, and let it go after.
    GLuint framebuffer = 0, colour = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, size_.x, size_.y);
    // Testing, blending or culling could drop or alter the values on their way to the colour
    // buffer. Depth testing comes back on after the draw; blending and culling stay off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    reader_.Use();
    reader_.Set("uDepth", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(readerVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);

    std::vector<uint8_t> rows(size_t(size_.x) * size_t(size_.y) * 4);
    // Rules out padding between rows, whatever was set before, as the indexing below counts on
    // exactly width * 4 bytes a row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);

    // GL reads from the bottom; the values go from the top.
    out.resize(size_t(size_.x) * size_t(size_.y));
    for (int y = 0; y < size_.y; ++y)
        for (int x = 0; x < size_.x; ++x) {
            const uint8_t* p = &rows[(size_t(size_.y - 1 - y) * size_t(size_.x) + size_t(x)) * 4];
            // Red holds the high byte of a 24-bit number. Bytes 128, 0, 0 give 8388608, which
            // divides to about 0.5; three bytes of 255 give exactly 1.
            uint32_t bits = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
            out[size_t(y) * size_t(size_.x) + size_t(x)] = float(double(bits) / 16777215.0);
        }
    return true;
}

}  // namespace eng
