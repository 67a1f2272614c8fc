#pragma once
// Loses speed bit by bit, a tenth with each new waypoint, down to a crawl.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class SlowDownAndStop : public VehicleBehaviour {
public:
    static constexpr const char* kName = "SlowDownAndStop";
    SlowDownAndStop() : VehicleBehaviour(kName) {}

    void OnDestroy() override;
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;

private:
    void KnownListUpdated(int vehicleIndex);

    float _factor = 1;
};

}  // namespace Trov::TrafficSystem
