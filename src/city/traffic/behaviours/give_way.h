#pragma once
// At a junction without lights: halts at the give-way line while other cars cross the junction, and signals
// the turn it is about to make.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class GiveWay : public VehicleBehaviour {
public:
    static constexpr const char* kName = "GiveWay";
    GiveWay() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
};

}  // namespace Trov::TrafficSystem
