/*
 * Registers the pool asset and binds its template list to named fields.
 */
#include "city/pedestrians/pedestrian_pool.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace Trov::PedestrianSystem {

namespace {
eng::AssetRegistration<PedestrianPool> registration("PedestrianPool");
}

void PedestrianType::Describe(eng::Fields& f) {
    f("pedestrianPrefab", _pedestrianPrefab);
    // Only the lower bound is declared here; nothing makes the shares add up to 100.
    f("percent", _percent, {.unit = "%", .min = 0});
    f("dontInstantiate", _dontInstantiate);
}

void PedestrianPool::Describe(eng::Fields& f) {
    f("pedestrians", _pedestrians);
}

}  // namespace Trov::PedestrianSystem
