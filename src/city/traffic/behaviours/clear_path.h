#pragma once
// Asks the car ahead to pull over to the side of its lane.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class ClearPath : public VehicleBehaviour {
public:
    static constexpr const char* kName = "ClearPath";
    ClearPath() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
