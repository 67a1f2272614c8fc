/*
 * Keeps to the player's speed while looking for a free lane beside, and returns to FollowPlayer
 * when the player gets too slow or the lane change is made. The waypoint event sets _checkWaypoint
 * and Execute clears it, which ties each lane search to progress along the path. The subscription
 * lasts as long as the behaviour is active.
 */
#include "city/traffic/behaviours/overtake_player.h"

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/behaviours/follow_player.h"
#include "city/traffic/behaviours/lane_choice.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kGivingUpSpeed = 2;  // m/s of the player below which passing is no longer worth it.
}

void OvertakePlayer::OnDestroy() {
    // Removed here as well as on deactivation, so the static event keeps no callback to a
    // destroyed behaviour.
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
}

void OvertakePlayer::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    MovementInfo::OnKnownListUpdated.Add(this, &OvertakePlayer::KnownListUpdated);
}

void OvertakePlayer::OnBecameInactive() {
    VehicleBehaviour::OnBecameInactive();
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
}

void OvertakePlayer::KnownListUpdated(int vehicleIndex) {
    if (vehicleIndex == VehicleIndex) _checkWaypoint = true;
}

BehaviourResult OvertakePlayer::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached, eng::Vec3,
                                        int) {
    float future = info.followSpeed;
    // A player at 1.5 m/s ends the attempt; at exactly 2 it goes on.
    if (future < kGivingUpSpeed) {
        Stop();
        API::StartVehicleBehaviour<FollowPlayer>(VehicleIndex);
        future = 0;
    }
    float brake = stopTargetReached && requiredBrakePower < 1 ? 1 : requiredBrakePower;
    BehaviourResult result =
        PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), future, info.closestObstaclePoint, brake,
                               0.5f, _vehicleComponent->distanceToStop);
    if (_checkWaypoint) {
        _checkWaypoint = false;
        int lane = ChooseOtherLane(info, *TrafficWaypointsData, _vehicleComponent->vehicleType);
        // The mark is already cleared, so the next search waits for another waypoint update.
        if (lane < 0) return result;
        BlinkToward(*_vehicleComponent, TrafficWaypointsData->Get(lane)->_position);
        // Signalling comes before this test, so the car can blink while the lane is still
        // occupied.
        if (API::AllPreviousWaypointsAreFree(lane, VehicleIndex, false)) {
            API::AddWaypointAndClear(lane, VehicleIndex);
            Stop();
            API::StartVehicleBehaviour<FollowPlayer>(VehicleIndex);
        }
    }
    return result;
}

}  // namespace Trov::TrafficSystem
