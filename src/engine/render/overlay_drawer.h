#pragma once
// Draws the UI's lists over the frame, and keeps the GPU copies of the textures they use. Internal to the renderer.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/program.h"
#include "engine/render/renderer.h"

namespace eng {

struct UiTexture;
struct UiDrawList;

class OverlayDrawer {
public:
    bool Init(std::string& error);
    void Release();
    void Draw(const std::vector<const UiDrawList*>& lists, glm::ivec2 size, FrameStats& stats);
    /// The GPU copy of a texture, uploaded again when its version changed.
    unsigned TextureFor(const UiTexture& texture);

private:
    struct Texture {
        unsigned id = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };

    Program program_;
    unsigned vao_ = 0, vertices_ = 0, indices_ = 0;
    std::unordered_map<const UiTexture*, Texture> textures_;
    int64_t frame_ = 0;
};

}  // namespace eng
