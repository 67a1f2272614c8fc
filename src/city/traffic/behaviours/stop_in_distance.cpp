/*
 * Asks for a halt at the closest obstacle point, braking when the reported stop position matches
 * that point.
 */
#include "city/traffic/behaviours/stop_in_distance.h"

#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

BehaviourResult StopInDistance::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached,
                                        eng::Vec3 stopPosition, int) {
    float brake = 0;
    // The obstacle point can shift between calls, so a distance of up to 1 counts as a match: 0.8
    // brakes, 1.2 leaves the brake at 0.
    if (eng::SqrLength(stopPosition - info.closestObstaclePoint) <= 1)
        brake = stopTargetReached ? 10 : requiredBrakePower;
    return PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), 0, info.closestObstaclePoint, brake,
                                  0.95f, _vehicleComponent->distanceToStop);
}

}  // namespace Trov::TrafficSystem
