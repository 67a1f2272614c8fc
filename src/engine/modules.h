#pragma once
// The engine modules a game world runs with, in frame order.

namespace eng {

class World;

struct ModuleOptions {
    bool window = false;  ///< Open a window (the game); otherwise draw only when asked (the driver, tests).
    int width = 1280;
    int height = 720;
    int tier = 2;  ///< Picture quality: 0 low, 1 medium, 2 high.
};

/// Adds every engine module to a new world.
void AddEngineModules(World& world, const ModuleOptions& options);

}  // namespace eng
