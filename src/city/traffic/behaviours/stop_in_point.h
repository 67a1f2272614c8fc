#pragma once
// A held stop line on the path ahead: halt at it.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class StopInPoint : public VehicleBehaviour {
public:
    static constexpr const char* kName = "StopInPoint";
    StopInPoint() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
