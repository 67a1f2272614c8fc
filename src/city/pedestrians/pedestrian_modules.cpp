/*
 * Registers the component that carries the path-finding switch and binds it to a named field of
 * the scene data.
 */
#include "city/pedestrians/pedestrian_modules.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace Trov::PedestrianSystem::Internal {

namespace {
eng::ComponentRegistration<PedestrianModules> registration("PedestrianModules");
}

void PedestrianModules::Describe(eng::Fields& f) {
    f("pathFinding", _pathFinding);
}

}  // namespace Trov::PedestrianSystem::Internal
