#pragma once
// Eases off before bends: the more the road ahead turns and the faster the car, the lower its speed factor.

#include "city/traffic/vehicle_behaviour.h"

namespace Trov::TrafficSystem {

class CurveSlowDown : public VehicleBehaviour {
public:
    static constexpr const char* kName = "CurveSlowDown";
    CurveSlowDown() : VehicleBehaviour(kName) {}

    void OnDestroy() override;
    BehaviourResult Execute(MovementInfo& knownWaypointsList, float requiredBrakePower, bool stopTargetReached,
                            eng::Vec3 stopPosition, int currentGear) override;
    void OnBecomeActive() override;
    void OnBecameInactive() override;

private:
    void KnownListUpdated(int vehicleIndex);

    float _safeCurveSpeed = 40;  ///< km/h at which no bend needs slowing for.
};

}  // namespace Trov::TrafficSystem
