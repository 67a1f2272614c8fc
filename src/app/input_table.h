#pragma once
// Keys and mouse buttons under the names that gameplay reads (the touch controls set the same names):
// content/settings/Input.json, applied to a world before its first scene.

namespace eng {
class ContentLibrary;
class World;
}  // namespace eng

namespace app {

inline constexpr const char* kInputTablePath = "settings/Input";

/// Binds the table's buttons and axes; false (logged) when the table is missing or bad.
bool ApplyInputTable(eng::World& world, eng::ContentLibrary& content);

}  // namespace app
