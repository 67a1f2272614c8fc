/*
 * Holds the car at its first give-way waypoint while the manager does not report that waypoint's
 * junction clear. Activation sets the turn signal once; Execute asks about the junction anew on
 * every call and keeps nothing in between.
 */
#include "city/traffic/behaviours/give_way.h"

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/blinkers_controller.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_waypoints_data.h"

namespace Trov::TrafficSystem {

void GiveWay::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    AllVehiclesData->Blinkers(VehicleIndex).UpdateBlinkers(BlinkType::Start);
}

BehaviourResult GiveWay::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached, eng::Vec3, int) {
    int line = info.GetFirstGiveWayWaypoint();
    const TrafficWaypoint* w = TrafficWaypointsData->Get(line);
    Internal::TrafficManager* manager = Internal::TrafficManager::Existing();
    // A missing waypoint or manager counts as a clear junction, and the halt below is not
    // requested.
    if (!w || !manager || manager->IsJunctionClear(w->_junction, VehicleIndex)) return BehaviourResult();
    return PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), 0, w->_position,
                                  stopTargetReached ? 10 : requiredBrakePower, 0.8f, 0);
}

}  // namespace Trov::TrafficSystem
