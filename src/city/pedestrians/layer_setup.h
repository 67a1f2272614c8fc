#pragma once
// The physics layers the pedestrian system tells things apart by, as named layers in content.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace eng {
class World;
}

namespace Trov::PedestrianSystem::Internal {

class LayerSetup : public eng::Asset {
public:
    bool Edited = false;
    std::vector<std::string> groundLayers;
    std::vector<std::string> pedestrianLayers;
    std::vector<std::string> buildingsLayers;
    std::vector<std::string> obstaclesLayers;
    std::vector<std::string> playerLayers;

    void Describe(eng::Fields& f) override;

    /// The masks of the named layers in this world.
    uint32_t GroundLayers(eng::World& world) const { return Mask(world, groundLayers); }
    uint32_t PedestrianLayers(eng::World& world) const { return Mask(world, pedestrianLayers); }
    uint32_t BuildingsLayers(eng::World& world) const { return Mask(world, buildingsLayers); }
    uint32_t ObstaclesLayers(eng::World& world) const { return Mask(world, obstaclesLayers); }
    uint32_t PlayerLayers(eng::World& world) const { return Mask(world, playerLayers); }

private:
    static uint32_t Mask(eng::World& world, const std::vector<std::string>& names);
};

}  // namespace Trov::PedestrianSystem::Internal
