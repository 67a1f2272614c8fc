/*
 * Requests reverse gear at each update, with a speed of 0 at the obstacle point, and adds steering
 * only once the car is in a reverse gear.
 */
#include "city/traffic/behaviours/avoid_reverse.h"

#include "city/traffic/vehicle_component.h"
#include "engine/scene/transform.h"

namespace Trov::TrafficSystem {

BehaviourResult AvoidReverse::Execute(MovementInfo& info, float requiredBrakePower, bool, eng::Vec3, int currentGear) {
    // Partial braking becomes full: 0.3 turns into 1, while 0.05 and 1.5 pass unchanged.
    float brake = requiredBrakePower > 0.1f && requiredBrakePower < 1 ? 1 : requiredBrakePower;
    BehaviourResult result =
        PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), 0, info.closestObstaclePoint, brake, 0.95f,
                               _vehicleComponent->distanceToStop);
    result.SetTargetGear(-1);
    if (currentGear < 0) {
        // Full lock against the front trigger's yaw; a yaw of 0 or no trigger gives 1.
        float yaw = _vehicleComponent->frontTrigger ? _vehicleComponent->frontTrigger->localEulerAngles().y : 0;
        result.SetSteerPercent(yaw > 0 ? -1 : 1);
    }
    return result;
}

}  // namespace Trov::TrafficSystem
