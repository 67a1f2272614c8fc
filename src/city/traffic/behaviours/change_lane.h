#pragma once
// Moves over to the lane beside as soon as it is free.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class ChangeLane : public VehicleBehaviour {
public:
    static constexpr const char* kName = "ChangeLane";
    ChangeLane() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
