/*
 * Keeps the state that the driving behaviours share: links to the car and the traffic data, the
 * active flag and the braking latch. Start and Stop change the flag, call the hook and then raise
 * the event, while PerformForwardMovement builds the request a behaviour can return.
 */
#include "city/traffic/vehicle_behaviour.h"

#include "city/traffic/events.h"
#include "common/game_debug_zorv.h"

namespace Trov::TrafficSystem {

void VehicleBehaviour::Initialize(int vehicleIndex, VehicleComponent* vehicleComponent,
                                  Internal::TrafficWaypointsData* trafficWaypointsData,
                                  Internal::AllVehiclesData* allVehiclesData) {
    VehicleIndex = vehicleIndex;
    _vehicleComponent = vehicleComponent;
    TrafficWaypointsData = trafficWaypointsData;
    AllVehiclesData = allVehiclesData;
}

void VehicleBehaviour::OnBecomeActive() {
    if (_debugBehaviours) GameDebugZorv::Log("{} started on vehicle {}", Name, VehicleIndex);
}

void VehicleBehaviour::OnBecameInactive() {
    if (_debugBehaviours) GameDebugZorv::Log("{} stopped on vehicle {}", Name, VehicleIndex);
}

void VehicleBehaviour::Start() {
    if (_behaviourIsActive) return;
    // Set before the hook and the event, so a listener sees the behaviour active and a nested
    // Start returns at once.
    _behaviourIsActive = true;
    _startBraking = false;
    OnBecomeActive();
    Events::OnBehaviourStarted.Raise(VehicleIndex, Name);
}

void VehicleBehaviour::Stop() {
    if (!_behaviourIsActive) return;
    _behaviourIsActive = false;
    OnBecameInactive();
    Events::OnBehaviourStopped.Raise(VehicleIndex, Name);
}

BehaviourResult VehicleBehaviour::PerformForwardMovement(float currentSpeed, float futureSpeed, eng::Vec3 point,
                                                         float brake, float threshold, float distanceToStop) {
    BehaviourResult result;
    result.Name = Name;
    // With a threshold of 0.5, a brake of 0.4 is ignored, 0.6 latches, a later 0.4 still passes
    // through, and 0.05 releases it.
    if (brake < 0.1f) _startBraking = false;
    if (brake >= threshold) _startBraking = true;
    result.BrakePercent = _startBraking ? brake : 0;
    result.MaxAllowedSpeed = currentSpeed;
    result.SpeedInPoint = {point, Name, futureSpeed, distanceToStop};
    return result;
}

}  // namespace Trov::TrafficSystem
