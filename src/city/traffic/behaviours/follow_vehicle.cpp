/*
 * Each update turns the speed of the participant ahead into a target speed and a brake, then
 * requests that speed at the closest obstacle point. Time counts towards overtaking only while the
 * target is at least the minimum follow speed, and falls back to 0 otherwise. Once it exceeds the
 * limit, the behaviour stops itself and starts Overtake, still returning its last request.
 */
#include "city/traffic/behaviours/follow_vehicle.h"

#include <algorithm>

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/behaviours/overtake.h"
#include "city/traffic/i_traffic_participant.h"
#include "city/traffic/traffic_participant_lookup.h"
#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kTouchingSpeed = 1;  // m/s
}

// Puts both thresholds back to their defaults, so values given to the setters must be set after
// activation. The overtake ban and _stopped carry over.
void FollowVehicle::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    _followTime = 0;
    _minFollowSpeed = 3;
    _overtakeTime = 5;
}

BehaviourResult FollowVehicle::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached, eng::Vec3,
                                       int) {
    ITrafficParticipant* participant = ParticipantOfBody(info.closestObstacle.Collider);
    if (!participant) return BehaviourResult();
    float s = participant->GetCurrentSpeedMS();
    float brake = requiredBrakePower;
    float future = 0;
    // With a minimum of 3, speeds of 2.9, 3.0, 3.1 and 3.1 in successive updates give a target of
    // 0 three times: the first 3.1 only clears the flag, and following resumes at the next update.
    if (s < _minFollowSpeed) _stopped = true;
    if (_stopped) {
        brake = std::max(brake, 1.0f);
        future = 0;
        if (s > _minFollowSpeed) _stopped = false;
    } else {
        future = info.followSpeed;
    }
    // Two cars already touching would otherwise hold a target of 0 while the other barely moves;
    // this lets the car drive on at waypoint speed.
    if (participant->AlreadyCollidingWith(_vehicleComponent->colliders()) && s < kTouchingSpeed)
        future = info.GetWaypointSpeed(info.activePosition);
    if (future < _minFollowSpeed) {
        future = 0;
        _followTime = 0;
        if (stopTargetReached) brake = 5;
    } else {
        _followTime += AllVehiclesData->deltaTime;
    }
    // Within the stop distance the car must fall back a little: a target of 10 m/s becomes 9, with
    // the brake raised to 1.
    if (stopTargetReached && brake < 1) {
        brake = 1;
        future *= 0.9f;
    }
    BehaviourResult result =
        PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), future, info.closestObstaclePoint, brake,
                               0.5f, _vehicleComponent->distanceToStop);
    if (_followTime > _overtakeTime && !_disableOvertake) {
        Stop();
        API::StartVehicleBehaviour<Overtake>(VehicleIndex);
    }
    return result;
}

}  // namespace Trov::TrafficSystem
