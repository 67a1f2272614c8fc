#include <string>

#include "engine/platform/log.h"
#include "engine/render/renderer.h"

// Kept private to this file, so that another user of the same writer cannot clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

bool Image::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height) * 4) {
        log::Error("No picture to write to {}", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        log::Error("Could not write {}", path);
        return false;
    }
    return true;
}

}  // namespace eng
