/*
 * Requests top speed at priority 100, unless the closest obstacle is a traffic vehicle or a static
 * object. While active it sets ignoreRuls in the car's shared MovementInfo and, at each update of
 * this car's waypoint list, writes correctionPercent there to slow for bends. Leaving the state
 * resets both fields and ends the subscription.
 */
#include "city/traffic/behaviours/ignore_traffic_rules.h"

#include <cmath>

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/behaviours/follow_vehicle.h"
#include "city/traffic/behaviours/overtake.h"
#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

namespace {
constexpr int kPriority = 100;
constexpr float kSharpestBend = 20;  // deg taken into account at the next waypoint.
constexpr float kBendIgnored = 2;    // deg
constexpr float kFastShare = 0.6f;   // of the top speed, from which bends are slowed for.
}  // namespace

void IgnoreTrafficRules::OnDestroy() {
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
}

void IgnoreTrafficRules::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    AllVehiclesData->Movement(VehicleIndex).ignoreRuls = true;
    MovementInfo::OnKnownListUpdated.Add(this, &IgnoreTrafficRules::KnownListUpdated);
}

void IgnoreTrafficRules::OnBecameInactive() {
    VehicleBehaviour::OnBecameInactive();
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
    MovementInfo& info = AllVehiclesData->Movement(VehicleIndex);
    info.ignoreRuls = false;
    info.correctionPercent = 1;
}

void IgnoreTrafficRules::KnownListUpdated(int vehicleIndex) {
    // The event is shared by all cars, so updates about the others are dropped.
    if (vehicleIndex != VehicleIndex) return;
    MovementInfo& info = AllVehiclesData->Movement(VehicleIndex);
    float angle = eng::Clamp(float(info.GetAngle(1)), 0, kSharpestBend);
    float kmh = std::fabs(AllVehiclesData->Drive(VehicleIndex).speed) * 3.6f;
    bool fast = kmh > kFastShare * float(_vehicleComponent->maxPossibleSpeed);
    // With a maxPossibleSpeed of 100, slowing starts above 60 km/h: a 9° bend gives 1 - 9/45 =
    // 0.8, and bends of 20° or more give about 0.56.
    info.correctionPercent = angle > kBendIgnored && fast ? 1 - angle / 45 : 1;
}

BehaviourResult IgnoreTrafficRules::Execute(MovementInfo& info, float, bool, eng::Vec3, int) {
    switch (info.closestObstacle.ObstacleType) {
        case ObstacleTypes::TrafficVehicle: {
            if (auto* follow = API::GetVehicleBehaviourOfType<FollowVehicle>(VehicleIndex)) {
                // Both values are set again on each call while a vehicle is the closest obstacle;
                // a behaviour that the lookup does not find is skipped.
                follow->SetMinFollowSpeed(0);
                follow->SetOvertakeTime(0);
            }
            if (auto* overtake = API::GetVehicleBehaviourOfType<Overtake>(VehicleIndex)) overtake->SetIgnoreTime(true);
            return BehaviourResult(0);
        }
        case ObstacleTypes::StaticObject:
            return BehaviourResult(0);
        default:
            break;
    }
    float top = _vehicleComponent->GetMaxSpeedMS();
    BehaviourResult result =
        PerformForwardMovement(top, top, info.GetFirstStopPosition(), 2, 1, _vehicleComponent->distanceToStop);
    result.Priority = kPriority;
    return result;
}

}  // namespace Trov::TrafficSystem
