#include "engine/modules.h"

#include "engine/scene/world.h"

namespace eng {

void AddEngineModules(World& world, const ModuleOptions& options) {
    // One line a module, in the order their frame steps run.
}

}  // namespace eng
