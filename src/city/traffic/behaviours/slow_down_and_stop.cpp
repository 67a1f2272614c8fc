/*
 * Slows the car through the shared correctionPercent and not through Execute, which returns a
 * default result. Each waypoint update of this car shrinks the factor; deactivation writes 1 back.
 */
#include "city/traffic/behaviours/slow_down_and_stop.h"

#include <algorithm>

#include "city/traffic/all_vehicles_data.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kCrawl = 0.1f;
constexpr float kStep = 0.9f;
}  // namespace

void SlowDownAndStop::OnDestroy() {
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
}

void SlowDownAndStop::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    _factor = 1;
    MovementInfo::OnKnownListUpdated.Add(this, &SlowDownAndStop::KnownListUpdated);
}

void SlowDownAndStop::OnBecameInactive() {
    VehicleBehaviour::OnBecameInactive();
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
    AllVehiclesData->Movement(VehicleIndex).correctionPercent = 1;
}

void SlowDownAndStop::KnownListUpdated(int vehicleIndex) {
    if (vehicleIndex != VehicleIndex) return;
    // From 1 the factor goes to 0.9, 0.81, 0.729 and so on; the 22nd update would give about 0.098
    // and is held at 0.1.
    _factor = std::max(kCrawl, kStep * _factor);
    AllVehiclesData->Movement(VehicleIndex).correctionPercent = _factor;
}

BehaviourResult SlowDownAndStop::Execute(MovementInfo&, float, bool, eng::Vec3, int) {
    return BehaviourResult();
}

}  // namespace Trov::TrafficSystem
