#pragma once
// Passes the car ahead on the faster lane beside, once that lane is free.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class Overtake : public VehicleBehaviour {
public:
    static constexpr const char* kName = "Overtake";
    Overtake() : VehicleBehaviour(kName) {}

    void OnDestroy() override;
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;
    void SetIgnoreTime(bool ignore) { _ignoreTime = ignore; }

private:
    void KnownListUpdated(int vehicleIndex);

    bool _ignoreTime = false;
    bool _checkWaypoint = false;
};

}  // namespace Trov::TrafficSystem
