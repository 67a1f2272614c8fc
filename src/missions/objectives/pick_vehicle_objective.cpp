/*
 * Completes a step when the player is in a fitting vehicle, and in the specific case places that
 * vehicle and guards it. InitializeObjective or StartObjective places it, whichever comes first
 * with its conditions met, and isVehicleInstantiate stops the other from placing a second. Vehicle
 * entries arrive through PlayerVehicleManager's static event and end in HandleVehicleEntered. A
 * separate watch on the vehicle's drive source can fail the mission; it outlasts the step and ends
 * with the mission, a reset or this component's destruction.
 */
#include "missions/objectives/pick_vehicle_objective.h"

#include "common/game_debug_zorv.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/minimap.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/objectives/player_vehicle_manager.h"
#include "missions/session/game_manager_zorv.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "vehicles/switching/i_drive_source.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<PickVehicleObjective> registration("PickVehicleObjective");
}

void VehicleIconData::Describe(eng::Fields& f) {
    f("icon", icon);
    f("color", color);
}

void VehicleSpawnData::Describe(eng::Fields& f) {
    f("vehiclePrefab", vehiclePrefab);
    f("spawnPoint", spawnPoint);
    f("instantiateOnMissionStart", instantiateOnMissionStart);
    f("isMapIcon", isMapIcon);
    f("iconData", iconData);
}

void PickVehicleObjective::Describe(eng::Fields& f) {
    f("requireSpecificVehicle", requireSpecificVehicle);
    f("vehicleData", vehicleData);
    f("spawnedVehicle", spawnedVehicle);
    f("vehicleEntered", vehicleEntered);
    f("isVehicleInstantiate", isVehicleInstantiate);
}

void PickVehicleObjective::OnDestroy() {
    PlayerVehicleManager::OnVehicleEntered.Remove(this, &PickVehicleObjective::HandleVehicleEntered);
    StopWatchingVehicle();
}

// Runs before any step starts, so a vehicle flagged instantiateOnMissionStart is already standing
// there during the earlier steps.
void PickVehicleObjective::InitializeObjective() {
    if (requireSpecificVehicle && !vehicleData.vehiclePrefab.empty() && vehicleData.instantiateOnMissionStart &&
        !isVehicleInstantiate)
        InstantiateVehicle();
}

void PickVehicleObjective::StartObjective() {
    vehicleEntered = false;
    SetIsCompleted(false);
    if (requireSpecificVehicle && !vehicleData.vehiclePrefab.empty() && !isVehicleInstantiate) InstantiateVehicle();
    // Removing first keeps a single subscription when the step is started again.
    PlayerVehicleManager::OnVehicleEntered.Remove(this, &PickVehicleObjective::HandleVehicleEntered);
    PlayerVehicleManager::OnVehicleEntered.Add(this, &PickVehicleObjective::HandleVehicleEntered);
    // The vehicle may have been taken before the step began (a mission's car stands beside him from its start):
    // he sits in it already, and no entry is coming.
    if (eng::Object* vehicle = PlayerVehicleManager::CurrentVehicle()) HandleVehicleEntered(vehicle);
}

// Returns the step to its unplaced state, so that the next run places a fresh vehicle. The old one
// is switched off, not destroyed, and only when the player isn't driving it.
void PickVehicleObjective::ResetObjectives() {
    vehicleEntered = false;
    isVehicleInstantiate = false;
    SetIsCompleted(false);
    // This must come before spawnedVehicle is cleared, because driveSource looks the vehicle up
    // through that reference and the destroy handler could not be removed afterwards.
    StopWatchingVehicle();
    // A vehicle the player sits in stays where it is: the hero is seated inside it.
    if (eng::Object* vehicle = spawnedVehicle.Get()) {
        IDriveSource* source = driveSource();
        if (!source || !source->IsDrivenByPlayer()) vehicle->SetActive(false);
        if (hasMapIcon_) eng::MinimapIcon::Remove(*vehicle);
    }
    hasMapIcon_ = false;
    spawnedVehicle.Reset();
}

// On failure isVehicleInstantiate stays false, so a placement that failed at mission start is
// tried again when the step starts.
void PickVehicleObjective::InstantiateVehicle() {
    eng::Transform* point = vehicleData.spawnPoint.Get();
    if (!point) {
        GameDebugZorv::LogError("SpawnPoint not assigned!");
        return;
    }
    auto* library = eng::ContentLibrary::Of(world());
    eng::Object* vehicle =
        library ? library->Instantiate(vehicleData.vehiclePrefab, point->position(), point->rotation()) : nullptr;
    if (!vehicle) return;
    vehicle->SetActive(true);
    spawnedVehicle = vehicle;
    isVehicleInstantiate = true;
    if (vehicleData.isMapIcon) {
        eng::MinimapIcon::Add(*vehicle, vehicleData.iconData.icon, vehicleData.iconData.color);
        hasMapIcon_ = true;
    }
    // A vehicle without a drive source is still placed and can still complete the step, but its
    // loss goes unnoticed.
    if (IDriveSource* source = driveSource()) {
        source->OnVehicleDestroy().Add(this, &PickVehicleObjective::SpecificVehicleDestory);
        watchingVehicle_ = true;
        // The mission's end must stop the watch, since completing this step does not.
        GameManagerZorv::OnMissionEndEvent.Remove(this, &PickVehicleObjective::OnMissionEnd);
        GameManagerZorv::OnMissionEndEvent.Add(this, &PickVehicleObjective::OnMissionEnd);
    }
}

// Searches by interface, so it doesn't matter which component class implements IDriveSource; the
// first match wins. Null when the vehicle is gone or has none.
IDriveSource* PickVehicleObjective::driveSource() const {
    eng::Object* vehicle = spawnedVehicle.Get();
    if (!vehicle) return nullptr;
    for (auto& component : vehicle->components())
        if (auto* source = dynamic_cast<IDriveSource*>(component.get())) return source;
    return nullptr;
}

void PickVehicleObjective::StopWatchingVehicle() {
    GameManagerZorv::OnMissionEndEvent.Remove(this, &PickVehicleObjective::OnMissionEnd);
    // The flag records whether the destroy handler was added, which makes repeated calls harmless.
    if (!watchingVehicle_) return;
    watchingVehicle_ = false;
    if (IDriveSource* source = driveSource())
        source->OnVehicleDestroy().Remove(this, &PickVehicleObjective::SpecificVehicleDestory);
}

void PickVehicleObjective::OnMissionEnd(MissionControllerZorv*) {
    // Once the mission is over, won or lost, the vehicle is the player's to wreck.
    StopWatchingVehicle();
}

void PickVehicleObjective::SpecificVehicleDestory() {
    IDriveSource* source = driveSource();
    // While the player is at the wheel, this handler leaves the outcome alone and the watch stays
    // on.
    if (source && source->IsDrivenByPlayer()) return;
    // Ending the watch first keeps a second destroy event from failing the mission twice.
    StopWatchingVehicle();
    if (auto* hud = GameUiManagerZorv::instance()) hud->MissionFailed(kLostVehicleFailureDelay);
}

// Called by the entry event and directly by StartObjective when the player is already seated. The
// vehicleEntered check lets only the first fitting entry through until the step is started or
// reset again.
void PickVehicleObjective::HandleVehicleEntered(eng::Object* vehicle) {
    if (vehicleEntered) return;
    if (requireSpecificVehicle) {
        // Any vehicle other than the placed one is ignored, and so is every entry while none is
        // placed.
        if (!spawnedVehicle || spawnedVehicle.Get() != vehicle) return;
        GameDebugZorv::Log("Entered specific required vehicle, completing objective.");
        vehicleEntered = true;
        // Set before CompleteObjective, because the completion listeners run inside that call and
        // may need the picked vehicle.
        if (MissionControllerZorv* mission = MissionControllerZorv::instance()) mission->pickedVehicle = vehicle;
        if (hasMapIcon_) eng::MinimapIcon::Remove(*vehicle);
        hasMapIcon_ = false;
    } else {
        GameDebugZorv::Log("Entered any vehicle, completing objective.");
        vehicleEntered = true;
    }
    CompleteObjective();
}

}  // namespace OpenWorldZorv
