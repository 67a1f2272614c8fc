/*
 * Polls the current-player port on every update and turns a change to a vehicle into one static
 * event. Listeners therefore subscribe to the type and need no instance, and one vehicle test
 * serves both the event and the direct query.
 */
#include "missions/objectives/player_vehicle_manager.h"

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "vehicles/switching/i_drive_source.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<PlayerVehicleManager> registration("PlayerVehicleManager");

// The source must name this very object as its owner, so a component that drives some other object
// does not make this one a vehicle.
bool IsVehicle(eng::Object& object) {
    for (auto& component : object.components())
        if (auto* source = dynamic_cast<IDriveSource*>(component.get()); source && source->Owner() == &object)
            return true;
    return false;
}
}  // namespace

void PlayerVehicleManager::NotifyVehicleEntered(eng::Object* vehicle) {
    if (vehicle) OnVehicleEntered.Raise(vehicle);
}

eng::Object* PlayerVehicleManager::CurrentVehicle() {
    auto* players = Port<ICurrentPlayer>::Get();
    eng::Object* current = players ? players->CurrentPlayer() : nullptr;
    return current && IsVehicle(*current) ? current : nullptr;
}

void PlayerVehicleManager::OnUpdate() {
    // The vehicle switch makes the vehicle the current player once the hero is seated: that is the entry.
    auto* players = Port<ICurrentPlayer>::Get();
    eng::Object* current = players ? players->CurrentPlayer() : nullptr;
    if (current == lastPlayer_.Get()) return;
    // Stored before the vehicle test, so a change to the hero or to nobody is remembered too: car,
    // hero, same car raises twice, while staying in the car raises once.
    lastPlayer_ = current;
    if (current && IsVehicle(*current)) NotifyVehicleEntered(current);
}

void PlayerVehicleManager::OnDestroy() {
    // The event is static and outlives the component, so its listeners are dropped here.
    OnVehicleEntered.Clear();
}

}  // namespace OpenWorldZorv
