#pragma once
// The game's physics layers by name, and which pairs never collide: content/settings/Layers.json, applied to a
// world before its first scene so that templates can name their layers.

namespace eng {
class ContentLibrary;
class World;
}  // namespace eng

namespace app {

inline constexpr const char* kLayerTablePath = "settings/Layers";

/// Names the layers and sets the collision matrix; false (logged) when the table is missing or bad.
bool ApplyLayerTable(eng::World& world, eng::ContentLibrary& content);

}  // namespace app
