#pragma once
// The lane a car would move over to: of the lanes beside the waypoint it heads for, the fastest that admits it.

#include "city/traffic/traffic_system_constants.h"

namespace Trov::TrafficSystem {

class MovementInfo;
class VehicleComponent;
namespace Internal {
class TrafficWaypointsData;
}

/// -1 when no lane beside admits the car.
int ChooseOtherLane(const MovementInfo& info, const Internal::TrafficWaypointsData& waypoints, VehicleTypes type);
/// The turn signal of the side the waypoint lies on, when it lies more than 5° off the car's heading.
void BlinkToward(VehicleComponent& vehicle, eng::Vec3 waypointPosition);

}  // namespace Trov::TrafficSystem
