#pragma once
// After a crash: a full stop until the car has stood still for a while (5 to 10 s), then it lets go.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class TempStop : public VehicleBehaviour {
public:
    static constexpr const char* kName = "TempStop";
    TempStop() : VehicleBehaviour(kName) {}

    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    float stopTime() const { return _stopTime; }

private:
    float _timer = 0;
    float _stopTime = 0;
};

}  // namespace Trov::TrafficSystem
