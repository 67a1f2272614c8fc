/*
 * Picks the lane to move to and signals toward it. The overtaking behaviours call ChooseOtherLane
 * first and pass the chosen waypoint's position to BlinkToward; neither function keeps state.
 */
#include "city/traffic/behaviours/lane_choice.h"

#include "city/traffic/movement_info.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"
#include "engine/scene/transform.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kBlinkAngle = 5;  // deg
}

int ChooseOtherLane(const MovementInfo& info, const Internal::TrafficWaypointsData& waypoints, VehicleTypes type) {
    const TrafficWaypoint* first = waypoints.Get(info.GetWaypointIndex(0));
    if (!first) return -1;
    int best = -1;
    float bestSpeed = -1;
    for (int lane : first->_otherLanes) {
        const TrafficWaypoint* w = waypoints.Get(lane);
        // Ties keep the lane listed first: of 50, 70 and 70 the second wins. The speed of the
        // car's own lane is not compared.
        if (!w || !w->Allows(type) || w->_maxSpeed <= bestSpeed) continue;
        best = lane;
        bestSpeed = w->_maxSpeed;
    }
    return best;
}

void BlinkToward(VehicleComponent& vehicle, eng::Vec3 waypointPosition) {
    eng::Vec3 to = eng::Flat(waypointPosition - vehicle.transform().position());
    // 12° signals right, -12° left, and 3° leaves the blinker as it was.
    float angle = eng::SignedAngle(eng::Flat(vehicle.GetForwardVector()), to, eng::kUp);
    if (angle > kBlinkAngle)
        vehicle.SetBlinker(BlinkType::Right);
    else if (angle < -kBlinkAngle)
        vehicle.SetBlinker(BlinkType::Left);
}

}  // namespace Trov::TrafficSystem
