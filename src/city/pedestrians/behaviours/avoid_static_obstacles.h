#pragma once
// Walking round a building or prop in the walker's way: up to two of its corners ahead, on the side away from its
// middle, go into the path in front of the target.

#include <cstdint>
#include <vector>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace Trov::PedestrianSystem {

class AvoidStaticObstacles : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "AvoidStaticObstacles";
    static constexpr float kCornerClearance = 1.2f;  ///< m a corner is pushed outwards.

    /// Orders points farthest from the reference first.
    struct DistanceComparer {
        eng::Vec3 referencePosition{0};
        int Compare(eng::Vec3 a, eng::Vec3 b) const;
    };

    AvoidStaticObstacles();
    ~AvoidStaticObstacles() override { AvoidStaticObstacles::OnDestroy(); }

    void Execute(float turnAngle, float moveSpeed) override;
    void OnDestroy() override;

    void SomethingInTrigger(int pedestrianIndex, eng::Collider* collider, ObstacleTypes obstacleType);
    void NothingInTrigger(int pedestrianIndex);
    const std::vector<int>& addedWaypoints() const { return _addedWaypoints; }

private:
    void AddAvoidanceWaypoints(eng::Collider& collider, int side);
    std::vector<eng::Vec3> GetCornersInMovingDirection(const std::vector<eng::Vec3>& corners, int side,
                                                       eng::Vec3 currentTarget, eng::Vec3 center);

    eng::Ref<eng::Collider> _oldObstacle;
    std::vector<int> _addedWaypoints;
    uint64_t staySubscription_ = 0;
    uint64_t exitSubscription_ = 0;
};

}  // namespace Trov::PedestrianSystem
