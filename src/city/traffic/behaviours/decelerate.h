#pragma once
// A slow stretch ahead (a junction, a bend): be down to its speed by its first waypoint.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class Decelerate : public VehicleBehaviour {
public:
    static constexpr const char* kName = "Decelerate";
    Decelerate() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
