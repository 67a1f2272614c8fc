/*
 * Declares a behaviour without state of its own: it reads none of Execute's arguments, subscribes
 * to nothing and so has nothing to release in OnDestroy.
 */
#pragma once
// Reverse gear and nothing else.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class Reverse : public VehicleBehaviour {
public:
    static constexpr const char* kName = "Reverse";
    Reverse() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
};

}  // namespace Trov::TrafficSystem
