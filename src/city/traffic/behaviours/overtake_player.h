#pragma once
// Passes the player on the faster lane beside, once that lane is free.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class OvertakePlayer : public VehicleBehaviour {
public:
    static constexpr const char* kName = "OvertakePlayer";
    OvertakePlayer() : VehicleBehaviour(kName) {}

    void OnDestroy() override;
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;

private:
    void KnownListUpdated(int vehicleIndex);

    bool _checkWaypoint = false;
};

}  // namespace Trov::TrafficSystem
