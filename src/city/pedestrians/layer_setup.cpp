/*
 * Keeps layer names in content and turns them into bit masks on request. Nothing is cached: each
 * call looks the names up in the world it is given.
 */
#include "city/pedestrians/layer_setup.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

namespace {
eng::AssetRegistration<LayerSetup> registration("LayerSetup");
}

void LayerSetup::Describe(eng::Fields& f) {
    f("Edited", Edited);
    f("GroundLayers", groundLayers);
    f("PedestrianLayers", pedestrianLayers);
    f("BuildingsLayers", buildingsLayers);
    f("ObstaclesLayers", obstaclesLayers);
    f("PlayerLayers", playerLayers);
}

uint32_t LayerSetup::Mask(eng::World& world, const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        int layer = world.layers().Index(name);
        if (layer < 0) {
            eng::log::Warning("[PedestrianLayerSetupData] No layer named {}", name);
            continue;
        }
        // Layer 3 sets bit 3, value 8; a repeated name changes nothing, and no known name at all
        // gives 0.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Trov::PedestrianSystem::Internal
