#pragma once
// Pictures shipped under content/ as PNG files (the skin shop's portraits), read once and shared.

#include <memory>
#include <string_view>

namespace eng {

struct UiTexture;
class World;

/// The PNG at `path` under the world's content folder ("ui/skins/kalvex-tide.png") as an Rgba8 texture; the same
/// texture while anything still holds it. nullptr (logged) when there is no content folder, or the file is
/// missing or not a picture.
std::shared_ptr<UiTexture> LoadUiPicture(World& world, std::string_view path);

}  // namespace eng
