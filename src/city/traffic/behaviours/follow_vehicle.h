#pragma once
// Keeps behind the car ahead; after a while behind a slow one, tries to overtake it.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class FollowVehicle : public VehicleBehaviour {
public:
    static constexpr const char* kName = "FollowVehicle";
    FollowVehicle() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    void SetMinFollowSpeed(float speed) { _minFollowSpeed = speed; }
    void SetOvertakeTime(float seconds) { _overtakeTime = seconds; }
    void DisableOvertake(bool disable) { _disableOvertake = disable; }

private:
    float _minFollowSpeed = 3;  ///< m/s below which the car ahead counts as stopped.
    float _overtakeTime = 5;    ///< s of following before overtaking.
    bool _disableOvertake = false;
    float _followTime = 0;
    bool _stopped = false;
};

}  // namespace Trov::TrafficSystem
