/*
 * Keeps to the followed car's speed while looking for a free lane beside, and hands over to
 * FollowVehicle when that car gets too slow or, normally, once the lane change is made.
 * KnownListUpdated marks that the path has moved on and Execute uses the mark up, so a lane is
 * searched for once per mark and not on every call.
 */
#include "city/traffic/behaviours/overtake.h"

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/behaviours/follow_vehicle.h"
#include "city/traffic/behaviours/lane_choice.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kGivingUpSpeed = 2;  // m/s of the car ahead below which passing is no longer worth it.
}

void Overtake::OnDestroy() {
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
}

void Overtake::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    // Cleared on each activation, so SetIgnoreTime has to be called after the behaviour has become
    // active.
    _ignoreTime = false;
    MovementInfo::OnKnownListUpdated.Add(this, &Overtake::KnownListUpdated);
}

void Overtake::OnBecameInactive() {
    VehicleBehaviour::OnBecameInactive();
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
}

void Overtake::KnownListUpdated(int vehicleIndex) {
    if (vehicleIndex == VehicleIndex) _checkWaypoint = true;
}

BehaviourResult Overtake::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached, eng::Vec3,
                                  int) {
    float future = info.followSpeed;
    if (future < kGivingUpSpeed) {
        Stop();
        API::StartVehicleBehaviour<FollowVehicle>(VehicleIndex);
        future = 0;
    }
    // At the stop target the brake is at least 1: 0.4 becomes 1, while 3 stays 3.
    float brake = stopTargetReached && requiredBrakePower < 1 ? 1 : requiredBrakePower;
    BehaviourResult result =
        PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), future, info.closestObstaclePoint, brake,
                               0.5f, _vehicleComponent->distanceToStop);
    // While _hasPath is true the mark stays set, so the search is postponed and not lost.
    if (_checkWaypoint && !info._hasPath) {
        _checkWaypoint = false;
        int lane = ChooseOtherLane(info, *TrafficWaypointsData, _vehicleComponent->vehicleType);
        if (lane < 0) return result;
        BlinkToward(*_vehicleComponent, TrafficWaypointsData->Get(lane)->_position);
        if (API::AllPreviousWaypointsAreFree(lane, VehicleIndex, _ignoreTime)) {
            API::AddWaypointAndClear(lane, VehicleIndex);
            Stop();
            if (!_ignoreTime) API::StartVehicleBehaviour<FollowVehicle>(VehicleIndex);
        }
    }
    return result;
}

}  // namespace Trov::TrafficSystem
