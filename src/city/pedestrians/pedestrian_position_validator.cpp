/*
 * Decides whether a walker may be placed at a point. The camera test runs first and can be skipped
 * by the caller; the overlap test against walkers and player runs in either case. Both look up the
 * physics module on each call, and they treat its absence differently.
 */
#include "city/pedestrians/pedestrian_position_validator.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

// The distance is squared once here so that IsValid can compare without a square root: 50 m is
// kept as 2500.
PedestrianPositionValidator::PedestrianPositionValidator(eng::World& world,
                                                         std::vector<eng::Ref<eng::Transform>> cameras,
                                                         uint32_t pedestrianLayers, uint32_t playerLayers,
                                                         uint32_t buildingsLayers, float minDistanceToAdd,
                                                         bool debugDensity)
    : world_(&world),
      _activeCameras(std::move(cameras)),
      _trafficLayer(pedestrianLayers),
      _playerLayer(playerLayers),
      _buildingsLayers(buildingsLayers),
      _minDistanceToAdd(minDistanceToAdd * minDistanceToAdd),
      _debugDensity(debugDensity) {}

bool PedestrianPositionValidator::IsValid(eng::Vec3 position, bool ignoreLineOfSight) const {
    eng::Physics* physics = world_->module<eng::Physics>();
    if (!ignoreLineOfSight) {
        for (const auto& camera : _activeCameras) {
            if (!camera) continue;
            eng::Vec3 eye = camera->position();
            // At exactly the minimum distance a camera no longer counts as near.
            if (eng::SqrLength(eye - position) >= _minDistanceToAdd) continue;
            // A near camera with nothing built in between would see the walker pop up.
            eng::RaycastHit hit;
            // A hit on the buildings' layers means the spot is hidden from this camera. Without
            // physics nothing can prove it hidden, so a near camera rejects it.
            if (!physics || !physics->Linecast(position, eye, hit, _buildingsLayers)) {
                if (_debugDensity) eng::log::Info("Density: position in view of a camera");
                return false;
            }
        }
    }
    return IsPositionFree(position, 1, 1, 1);
}

bool PedestrianPositionValidator::IsPositionFree(eng::Vec3 position, float length, float height, float width) const {
    eng::Physics* physics = world_->module<eng::Physics>();
    if (!physics) return true;
    std::vector<eng::Collider*> found;
    // The overlap query takes half sizes, so 1, 1, 1 reaches 0.5 m from the centre along each
    // world axis.
    eng::Vec3 half = 0.5f * eng::Vec3(width, height, length);
    return physics->OverlapBox(position, half, found, eng::Identity(), _trafficLayer | _playerLayer) == 0;
}

}  // namespace Trov::PedestrianSystem::Internal
