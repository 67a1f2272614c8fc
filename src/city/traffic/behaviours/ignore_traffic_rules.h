#pragma once
// Drives flat out past lights and rules, slowing only for sharp bends; still follows cars and avoids walls.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class IgnoreTrafficRules : public VehicleBehaviour {
public:
    static constexpr const char* kName = "IgnoreTrafficRules";
    IgnoreTrafficRules() : VehicleBehaviour(kName) {}

    void OnDestroy() override;
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;

private:
    void KnownListUpdated(int vehicleIndex);
};

}  // namespace Trov::TrafficSystem
