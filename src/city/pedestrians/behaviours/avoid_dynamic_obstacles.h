#pragma once
// Walking round something that moves, or the player: every frame the nearest clear corner of it ahead goes into the
// path in front of the target, in place of the last one.

#include <cstdint>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace Trov::PedestrianSystem::Internal {

class AvoidDynamicObstacles : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "AvoidDynamicObstacles";
    static constexpr float kCornerClearance = 1;  ///< m a corner is pushed outwards.

    AvoidDynamicObstacles();
    ~AvoidDynamicObstacles() override { AvoidDynamicObstacles::OnDestroy(); }

    void Execute(float turnAngle, float moveSpeed) override;
    void OnDestroy() override;

    void SomethingInTrigger(int pedestrianIndex, eng::Collider* collider, ObstacleTypes obstacleType);
    void NothingInTrigger(int pedestrianIndex);
    int addedWaypoint() const { return _addedWaypoint; }

private:
    void SetAvoidingPoint(eng::Collider& collider);

    eng::Ref<eng::Collider> _oldObstacle;
    int _addedWaypoint = PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
    uint64_t staySubscription_ = 0;
    uint64_t exitSubscription_ = 0;
};

}  // namespace Trov::PedestrianSystem::Internal
