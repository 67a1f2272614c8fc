#pragma once
// A full stop, held as long as it is active.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class Stop : public VehicleBehaviour {
public:
    static constexpr const char* kName = "Stop";
    Stop() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
