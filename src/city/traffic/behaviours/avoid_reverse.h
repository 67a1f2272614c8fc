#pragma once
// Something fixed stands in the way: back off from it in reverse, turning away.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class AvoidReverse : public VehicleBehaviour {
public:
    static constexpr const char* kName = "AvoidReverse";
    AvoidReverse() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
