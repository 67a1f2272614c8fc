#pragma once
// The OpenGL ES side of the renderer: programs, buffers, the shadow map, uploads of meshes and textures.
// Internal to the renderer; the only place outside the platform folder that sees GL.

#include <memory>
#include <string>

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

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace eng
