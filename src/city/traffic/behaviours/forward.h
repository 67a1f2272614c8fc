#pragma once
// Drive on at the speed of the waypoint ahead; the base of every request.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class Forward : public VehicleBehaviour {
public:
    static constexpr const char* kName = "Forward";
    Forward() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
