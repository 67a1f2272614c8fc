#pragma once
// Whether a walker may appear at a spot: not in plain sight of a near camera, and not inside the player or
// another walker.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

namespace Trov::PedestrianSystem::Internal {

class PedestrianPositionValidator {
public:
    PedestrianPositionValidator(eng::World& world, std::vector<eng::Ref<eng::Transform>> cameras,
                                uint32_t pedestrianLayers, uint32_t playerLayers, uint32_t buildingsLayers,
                                float minDistanceToAdd, bool debugDensity);

    bool IsValid(eng::Vec3 position, bool ignoreLineOfSight) const;
    /// No collider of the walkers' or player's layers in a box of these sizes round the point.
    bool IsPositionFree(eng::Vec3 position, float length, float height, float width) const;
    void UpdateCamera(std::vector<eng::Ref<eng::Transform>> cameras) { _activeCameras = std::move(cameras); }

private:
    eng::World* world_;
    std::vector<eng::Ref<eng::Transform>> _activeCameras;
    uint32_t _trafficLayer, _playerLayer, _buildingsLayers;
    float _minDistanceToAdd;  ///< m², stored squared.
    bool _debugDensity;
};

}  // namespace Trov::PedestrianSystem::Internal
