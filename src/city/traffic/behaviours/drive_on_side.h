/*
 * The side comes in as a start parameter and lasts until the behaviour goes inactive.
 */
#pragma once
// Keeps to one side of the lane.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class DriveOnSide : public VehicleBehaviour {
public:
    static constexpr const char* kName = "DriveOnSide";
    DriveOnSide() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    // Only the first parameter is read, as a RoadSide; further ones have no effect.
    void SetParams(const std::vector<BehaviourParameter>& parameters) override;
    void OnBecameInactive() override;
};

}  // namespace Trov::TrafficSystem
