/*
 * Builds the full set of behaviours for a traffic car and hands it to the caller, which owns it
 * from then on. DefaultBehaviourImplementation starts and stops behaviours by type, and each type
 * it names has its entry here.
 */
#include "city/traffic/default_vehicle_behaviours.h"

#include "city/traffic/behaviours/avoid_reverse.h"
#include "city/traffic/behaviours/change_lane.h"
#include "city/traffic/behaviours/clear_path.h"
#include "city/traffic/behaviours/curve_slow_down.h"
#include "city/traffic/behaviours/decelerate.h"
#include "city/traffic/behaviours/drive_on_side.h"
#include "city/traffic/behaviours/follow_player.h"
#include "city/traffic/behaviours/follow_vehicle.h"
#include "city/traffic/behaviours/forward.h"
#include "city/traffic/behaviours/give_way.h"
#include "city/traffic/behaviours/ignore_traffic_rules.h"
#include "city/traffic/behaviours/no_waypoints.h"
#include "city/traffic/behaviours/overtake.h"
#include "city/traffic/behaviours/overtake_player.h"
#include "city/traffic/behaviours/overtake_stationary_player.h"
#include "city/traffic/behaviours/reverse.h"
#include "city/traffic/behaviours/slow_down_and_stop.h"
#include "city/traffic/behaviours/stop.h"
#include "city/traffic/behaviours/stop_in_distance.h"
#include "city/traffic/behaviours/stop_in_point.h"
#include "city/traffic/behaviours/temp_stop.h"

namespace Trov::TrafficSystem {

// Each call creates new objects, so two cars given separate lists share no behaviour state.
std::vector<std::unique_ptr<VehicleBehaviour>> DefaultVehicleBehaviours::GetBehaviours() {
    std::vector<std::unique_ptr<VehicleBehaviour>> list;
    // The position in the list carries meaning, so a new behaviour belongs where its request
    // should be merged, not simply at the end. Stop and TempStop come before the behaviours that
    // drive.
    list.push_back(std::make_unique<Stop>());
    list.push_back(std::make_unique<TempStop>());
    list.push_back(std::make_unique<AvoidReverse>());
    list.push_back(std::make_unique<StopInDistance>());
    list.push_back(std::make_unique<StopInPoint>());
    list.push_back(std::make_unique<GiveWay>());
    list.push_back(std::make_unique<Overtake>());
    list.push_back(std::make_unique<FollowVehicle>());
    list.push_back(std::make_unique<Decelerate>());
    list.push_back(std::make_unique<NoWaypoints>());
    list.push_back(std::make_unique<Forward>());
    list.push_back(std::make_unique<FollowPlayer>());
    list.push_back(std::make_unique<OvertakePlayer>());
    // DefaultBehaviourImplementation does not start ChangeLane, DriveOnSide, SlowDownAndStop,
    // Reverse, ClearPath or IgnoreTrafficRules, nor Stop above; being in the list makes them
    // available without making them run.
    list.push_back(std::make_unique<ChangeLane>());
    list.push_back(std::make_unique<DriveOnSide>());
    list.push_back(std::make_unique<SlowDownAndStop>());
    list.push_back(std::make_unique<CurveSlowDown>());
    list.push_back(std::make_unique<Reverse>());
    list.push_back(std::make_unique<ClearPath>());
    list.push_back(std::make_unique<IgnoreTrafficRules>());
    list.push_back(std::make_unique<OvertakeStationaryPlayer>());
    return list;
}

}  // namespace Trov::TrafficSystem
