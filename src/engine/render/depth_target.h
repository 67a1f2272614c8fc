#pragma once
// Where a camera that asks for its depth texture is drawn: a colour buffer and a depth texture of the frame's size.
// The frame's colour is copied out to where it was going before the UI is drawn over it; the depth stays for
// whatever reads it. Internal to the renderer.

#include <vector>

#include "engine/math/math.h"
#include "engine/render/program.h"

namespace eng {

class DepthTarget {
public:
    DepthTarget() = default;
    DepthTarget(const DepthTarget&) = delete;
    DepthTarget& operator=(const DepthTarget&) = delete;

    /// Binds it for drawing, remade when the size changes.
    void Bind(glm::ivec2 size);
    /// Copies the colour drawn into the frame buffer `destination` (0: the window's) and binds that.
    void CopyColourTo(unsigned destination);
    /// Lets go of the buffers and the texture; nothing is kept until the next Bind.
    void Release();

    unsigned texture() const { return texture_; }
    glm::ivec2 size() const { return size_; }
    /// The depth texture's values, 0..1, rows from the top; false with none or when it cannot be read.
    bool Read(std::vector<float>& out);

private:
    bool BuildReader();

    unsigned framebuffer_ = 0, colour_ = 0, texture_ = 0;
    glm::ivec2 size_{0};
    /// Turns depth into colour for reading back, made at the first read.
    Program reader_;
    unsigned readerVao_ = 0;
    bool readerFailed_ = false;
};

}  // namespace eng
