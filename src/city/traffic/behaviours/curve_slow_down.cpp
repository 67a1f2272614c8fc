/*
 * The work happens in an event handler, not in Execute, which returns an empty request. While
 * active, the behaviour listens for changes to the known waypoints and writes a speed factor into
 * its car's correctionPercent, where 1 means no easing. Going inactive restores 1, so the car is
 * not left slowed. The event is static, so the handler is removed both there and on destruction;
 * otherwise it could be called on a dead object.
 */
#include "city/traffic/behaviours/curve_slow_down.h"

#include <cmath>
#include <cstdlib>

#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

namespace {
constexpr float kIgnoredHeading = 5;  // deg between heading and the way to the next waypoint that count as straight.
constexpr int kStraight = 1;          // deg of turn at a waypoint that count as none.
}  // namespace

void CurveSlowDown::OnDestroy() {
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
}

void CurveSlowDown::OnBecomeActive() {
    VehicleBehaviour::OnBecomeActive();
    MovementInfo::OnKnownListUpdated.Add(this, &CurveSlowDown::KnownListUpdated);
}

void CurveSlowDown::OnBecameInactive() {
    VehicleBehaviour::OnBecameInactive();
    MovementInfo::OnKnownListUpdated.RemoveAll(this);
    AllVehiclesData->Movement(VehicleIndex).correctionPercent = 1;
}

void CurveSlowDown::KnownListUpdated(int vehicleIndex) {
    // The event is shared by all cars, so updates for the others are dropped here.
    if (vehicleIndex != VehicleIndex) return;
    MovementInfo& info = AllVehiclesData->Movement(VehicleIndex);
    float kmh = std::fabs(AllVehiclesData->Drive(VehicleIndex).speed) * 3.6f;
    if (kmh <= _safeCurveSpeed) {
        info.correctionPercent = 1;
        return;
    }
    eng::Vec3 front = _vehicleComponent->GetFrontPosition();
    float heading = eng::Angle(eng::Flat(_vehicleComponent->GetForwardVector()),
                               eng::Flat(info.GetPosition(info.activePosition) - front));
    // A large heading error adds to the turn total but does not slow the car by itself: without a
    // waypoint angle above kStraight the factor goes back to 1.
    if (heading < kIgnoredHeading) heading = 0;
    float turns = heading;
    bool bends = false;
    for (int i = 0; i < info.GetAngleLength(); ++i) {
        int angle = std::abs(info.GetAngle(i));
        if (angle > kStraight) {
            turns += float(angle);
            bends = true;
        }
    }
    if (!bends) {
        info.correctionPercent = 1;
        return;
    }
    info.AddSlowDownPoint(1);
    float share = eng::Clamp01(1.2f * kmh / float(_vehicleComponent->maxPossibleSpeed));
    // At 60 km/h with a top speed of 120 the share is 1.2 * 60 / 120 = 0.6, so 45 degrees of turns
    // give 1 - 0.5 * 0.6 = 0.7. Turns beyond 90 degrees add nothing, and the floor of 0.2 keeps
    // the factor from reaching 0.
    info.correctionPercent = eng::Clamp(1 - (eng::Clamp(turns, 0, 90) / 90) * share, 0.2f, 1);
}

BehaviourResult CurveSlowDown::Execute(MovementInfo&, float, bool, eng::Vec3, int) {
    return BehaviourResult();
}

}  // namespace Trov::TrafficSystem
