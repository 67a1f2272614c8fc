#pragma once
// The path runs out: halt at its last waypoint.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class NoWaypoints : public VehicleBehaviour {
public:
    static constexpr const char* kName = "NoWaypoints";
    NoWaypoints() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
