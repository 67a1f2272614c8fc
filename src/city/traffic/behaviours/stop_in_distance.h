#pragma once
// Something moving stands in the way: halt short of it.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class StopInDistance : public VehicleBehaviour {
public:
    static constexpr const char* kName = "StopInDistance";
    StopInDistance() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
