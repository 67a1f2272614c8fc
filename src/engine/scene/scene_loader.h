#pragma once
// What the world asks of whoever turns a scene name into objects (the content loader).

#include <string_view>

namespace eng {

class World;

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    /// Creates the scene's objects in `world` and activates them. False (logged) when the scene is unknown or bad.
    virtual bool Load(World& world, std::string_view name) = 0;
};

}  // namespace eng
