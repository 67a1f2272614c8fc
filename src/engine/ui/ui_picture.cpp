/*
 * Decodes PNG files into four-channel textures and shares them by path. The cache holds weak
 * pointers, so a texture lives as long as its users and is read again after the last one lets go.
 */
#include "engine/ui/ui_picture.h"

#include <map>
#include <string>

#include "engine/data/content_library.h"
#include "engine/platform/log.h"
#include "engine/ui/draw_list.h"

// Kept to this file: the tests that read back shots carry their own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace eng {

std::shared_ptr<UiTexture> LoadUiPicture(World& world, std::string_view path) {
    static std::map<std::string, std::weak_ptr<UiTexture>, std::less<>> loaded;
    if (auto it = loaded.find(path); it != loaded.end())
        if (auto texture = it->second.lock()) return texture;
    ContentLibrary* content = ContentLibrary::Of(world);
    if (!content) {
        log::Error("picture {}: there is no content folder", path);
        return nullptr;
    }
    std::string file = (content->root() / std::string(path)).string();
    int width = 0, height = 0, channels = 0;
    // The final 4 forces four channels whatever the file has, which the byte count below relies
    // on; a 64 x 32 picture takes 8192 bytes.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log::Error("picture {}: {}", path, stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<UiTexture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    // Replaces an expired entry; failures are not stored, so the next call tries again.
    loaded[std::string(path)] = texture;
    return texture;
}

}  // namespace eng
