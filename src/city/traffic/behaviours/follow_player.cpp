#include "city/traffic/behaviours/follow_player.h"

#include <cmath>

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/behaviours/overtake_player.h"
#include "city/traffic/behaviours/overtake_stationary_player.h"
#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kMovingPlayer = 2;    // m/s at which the player counts as driving on.
constexpr float kStandingCar = 0.1f;  // m/s
constexpr float kPatience = 2;        // s
// Waypoints ahead within which a give-way line means the car is queueing at the junction rather than blocked. A
// give-way line never clears, so counting one anywhere on the known path would keep a car behind a standing
// player (or a car parked in the lane) within a street's length of a junction for good.
constexpr int kGiveWayReach = 2;
}  // namespace

void FollowPlayer::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    _followTimer = 0;
    _stationaryTimer = 0;
}

BehaviourResult FollowPlayer::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached, eng::Vec3,
                                      int) {
    const float dt = AllVehiclesData->deltaTime;
    float s = info.followSpeed;
    float future = s;
    float brake = requiredBrakePower;
    bool handOver = false;
    if (s >= kMovingPlayer) {
        _followTimer += dt;
    } else {
        _followTimer = 0;
        future = 0;
        brake = stopTargetReached ? 10 : requiredBrakePower;
        if (std::fabs(AllVehiclesData->Drive(VehicleIndex).speed) < kStandingCar && _stationaryTimer > kPatience) {
            if (info.HasStopWaypoints() || info.HasGiveWayWaypointsWithin(kGiveWayReach)) {
                _stationaryTimer = 0;
            } else {
                handOver = true;
            }
        }
        _stationaryTimer += dt;
    }
    if (stopTargetReached && brake < 1) {
        brake = 1;
        future = 0.9f * s;
    }
    BehaviourResult result =
        PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), future, info.closestObstaclePoint, brake,
                               0.5f, _vehicleComponent->distanceToStop);
    if (handOver) {
        API::StartVehicleBehaviour<OvertakeStationaryPlayer>(VehicleIndex);
        Stop();
    } else if (_followTimer > kPatience) {
        Stop();
        API::StartVehicleBehaviour<OvertakePlayer>(VehicleIndex);
    }
    return result;
}

}  // namespace Trov::TrafficSystem
