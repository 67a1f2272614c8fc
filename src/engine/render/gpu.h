#pragma once
// The OpenGL ES side of the renderer: programs, buffers, the shadow map, uploads of meshes and textures.
// Internal to the renderer; the only place outside the platform folder that sees GL.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/renderer.h"

namespace eng {

struct Renderer::Gpu {
    Gpu();
    ~Gpu();
    /// Compiles the programs; false with the reason when the context cannot run them.
    bool Init(std::string& error);
    /// Draws the frame into the bound target of `size`: the window (offscreen false) or a frame buffer of its own.
    void Render(const RenderFrame& frame, bool offscreen, FrameStats& stats);
    /// The pixels of the last offscreen frame.
    void ReadBack(Image& out);
    /// The texture the last frame kept its depth in (RenderFrame::keepDepth); 0 when it kept none.
    unsigned DepthTexture() const;
    /// That depth, 0..1 of the window, rows from the top; false when none is kept.
    bool ReadDepth(int& width, int& height, std::vector<float>& depth);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace eng
