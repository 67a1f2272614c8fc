#pragma once
// Keeps behind the player on the road; hands over to overtaking him when he keeps moving, or to driving round
// him when he stands in the way.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class FollowPlayer : public VehicleBehaviour {
public:
    static constexpr const char* kName = "FollowPlayer";
    FollowPlayer() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;

private:
    float _followTimer = 0;      ///< s behind a moving player.
    float _stationaryTimer = 0;  ///< s behind a player who stands or crawls.
};

}  // namespace Trov::TrafficSystem
