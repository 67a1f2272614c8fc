/*
 * Requests a full stop and counts the time the car stands, ending itself once a randomly drawn
 * duration has passed. Without a random source the duration is 5 s.
 */
#include "city/traffic/behaviours/temp_stop.h"

#include <cmath>

#include "city/traffic/all_vehicles_data.h"
#include "engine/math/random.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kMinStopSeconds = 5, kMaxStopSeconds = 10;
constexpr float kStandingSpeed = 1;  // m/s
}  // namespace

void TempStop::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    _timer = 0;
    _stopTime = AllVehiclesData && AllVehiclesData->random
                    ? AllVehiclesData->random->Range(kMinStopSeconds, kMaxStopSeconds)
                    : kMinStopSeconds;
}

BehaviourResult TempStop::Execute(MovementInfo&, float, bool, eng::Vec3, int) {
    BehaviourResult result = PerformForwardMovement(0, 0, TrafficSystemConstants::DEFAULT_POSITION, 1, 1, 0);
    // Time at 1 m/s or more is not counted, but the timer is not reset either: standing 3 s,
    // rolling, then standing 3 s makes 6.
    if (std::fabs(AllVehiclesData->Drive(VehicleIndex).speed) < kStandingSpeed) _timer += AllVehiclesData->deltaTime;
    if (_timer > _stopTime) Stop();
    return result;
}

}  // namespace Trov::TrafficSystem
