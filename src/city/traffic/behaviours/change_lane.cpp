/*
 * Picks a waypoint in another lane at each update, signals towards it and, once the way is free,
 * moves the path there and stops itself. Until then it stays active and tries again, and its empty
 * result leaves speed to the other behaviours.
 */
#include "city/traffic/behaviours/change_lane.h"

#include "city/traffic/api.h"
#include "city/traffic/behaviours/lane_choice.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

BehaviourResult ChangeLane::Execute(MovementInfo& info, float, bool, eng::Vec3, int) {
    int lane = ChooseOtherLane(info, *TrafficWaypointsData, _vehicleComponent->vehicleType);
    if (lane < 0) return BehaviourResult();
    BlinkToward(*_vehicleComponent, TrafficWaypointsData->Get(lane)->_position);
    if (API::AllPreviousWaypointsAreFree(lane, VehicleIndex, false)) {
        API::AddWaypointAndClear(lane, VehicleIndex);
        Stop();
    }
    return BehaviourResult();
}

}  // namespace Trov::TrafficSystem
