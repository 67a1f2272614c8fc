/*
 * Turns signal requests into commands for the car's lights. Start searches the path and records
 * what it finds in _currentBlinking; other requests switch the signals off, and hazard lights
 * bypass that record. The controller registers itself for destruction, after which requests are
 * ignored.
 */
#include "city/traffic/blinkers_controller.h"

#include "city/traffic/movement_info.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_lights_component.h"

namespace Trov::TrafficSystem {

BlinkersController::BlinkersController(MovementInfo& movementInfo, Internal::TrafficWaypointsData& waypointsData,
                                       VehicleLightsComponent* vehicleLightsComponent)
    : _movementInfo(&movementInfo), _waypointsData(&waypointsData), _vehicleLightsComponent(vehicleLightsComponent) {
    // Without lights the controller stays uninitialised, and both request methods return at once.
    _initialized = vehicleLightsComponent != nullptr;
    UrbanSystem::Internal::DestroyableManager::Instance().Register(this);
    _registered = true;
}

BlinkersController::~BlinkersController() {
    // OnDestroy clears the flag, so a controller already torn down by it does not unregister here.
    if (_registered) UrbanSystem::Internal::DestroyableManager::Instance().Unregister(this);
}

void BlinkersController::OnDestroy() {
    _registered = false;
    _initialized = false;
    _vehicleLightsComponent.Reset();
}

void BlinkersController::Send(BlinkType type) {
    if (VehicleLightsComponent* lights = _vehicleLightsComponent.Get()) lights->SetBlinker(type);
}

void BlinkersController::UpdateBlinkers(BlinkType blinkType) {
    if (!_initialized) return;
    if (blinkType == BlinkType::Start) {
        BlinkType state = BlinkType::None;
        // Path order decides: for waypoints asking None, Left, Right the result is Left. Indices
        // without a waypoint are skipped.
        for (int index : _movementInfo->path())
            if (const TrafficWaypoint* w = _waypointsData->Get(index); w && w->_blinkType != BlinkType::None) {
                state = w->_blinkType;
                break;
            }
        _currentBlinking = state;
        // None found is sent as Stop, which puts out a signal left from an earlier turn.
        Send(state == BlinkType::None ? BlinkType::Stop : state);
        return;
    }
    // Repeating the recorded request sends nothing, except for None, which sends Stop again.
    if (blinkType == _currentBlinking && _currentBlinking != BlinkType::None) return;
    _currentBlinking = blinkType;
    Send(BlinkType::Stop);
}

void BlinkersController::SetHazardLights(bool on) {
    if (!_initialized) return;
    Send(on ? BlinkType::StartHazard : BlinkType::StopHazard);
}

}  // namespace Trov::TrafficSystem
