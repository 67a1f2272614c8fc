/*
 * Completes the step when a vehicle reaches the parking trigger. The trigger is listened to for as
 * long as the component is enabled, not just during the step, so stepRunning_ decides whether an
 * arrival counts. StartObjective raises that flag and places the marker; Park lowers it and
 * freezes the vehicle just before completion.
 */
#include "missions/objectives/car_drop_objective.h"

#include "common/game_debug_zorv.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/objectives/player_trigger.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CarDropObjective> registration("CarDropObjective");
}

void CarDropObjective::Describe(eng::Fields& f) {
    f("isRequiredCarFromPickObjective", isRequiredCarFromPickObjective);
    f("parkingTrigger", parkingTrigger);
    f("ParkingParticle", ParkingParticle);
    f("_parkingParticle", _parkingParticle);
    f("particleOffset", particleOffset, {.unit = "m"});
}

// Paired with OnDisable, so each enabling adds one handler and each disabling takes it off.
void CarDropObjective::OnEnable() {
    if (PlayerTrigger* trigger = parkingTrigger.Get())
        trigger->OnPlayerEntered.Add(this, &CarDropObjective::HandleVehicleEntered);
}

void CarDropObjective::OnDisable() {
    if (PlayerTrigger* trigger = parkingTrigger.Get())
        trigger->OnPlayerEntered.Remove(this, &CarDropObjective::HandleVehicleEntered);
}

void CarDropObjective::StartObjective() {
    GameDebugZorv::Log("CarDropObjective started. Park the vehicle.");
    SetIsCompleted(false);
    stepRunning_ = true;
    // A marker from an earlier start goes first, so a restart does not leave two.
    RemoveMarker();
    auto* library = eng::ContentLibrary::Of(world());
    PlayerTrigger* trigger = parkingTrigger.Get();
    // The marker is only a sign: without it the step is already running and can still be
    // completed.
    if (ParkingParticle.empty() || !library || !trigger) return;
    // The marker keeps the turn its template was made with; only its place is the trigger's.
    eng::Object* marker = library->Instantiate(ParkingParticle);
    if (!marker) return;
    // The offset is added along the world axes: a trigger at (10, 0, 5) with an offset of (0, 1,
    // 0) puts the marker at (10, 1, 5).
    marker->transform().SetPosition(trigger->transform().position() + particleOffset);
    marker->SetActive(true);
    _parkingParticle = marker;
}

// Clearing the flag is enough to make arrivals count for nothing, though the handler stays on the
// trigger.
void CarDropObjective::ResetObjectives() {
    stepRunning_ = false;
    RemoveMarker();
}

void CarDropObjective::HandleVehicleEntered(eng::Object* vehicle) {
    // Before its step the trigger is only a place on the map: an early arrival neither parks nor completes.
    if (IsCompleted() || !stepRunning_ || !vehicle) return;
    // With the flag off any vehicle will do. With it on, the arrival must be the very object held
    // in the mission's pickedVehicle; another of the same kind does not complete the step.
    if (!isRequiredCarFromPickObjective) {
        GameDebugZorv::Log("CarDropObjective: Any vehicle parked. Completing objective.");
        Park(vehicle);
        CompleteObjective();
    } else if (MissionControllerZorv* mission = MissionControllerZorv::instance(); !mission) {
        GameDebugZorv::LogError("Mission controller instance not found");
    } else if (mission->pickedVehicle.Get() == vehicle) {
        GameDebugZorv::Log("CarDropObjective: Specific vehicle {} parked. Completing objective.", vehicle->name());
        Park(vehicle);
        CompleteObjective();
    }
    RemoveMarker();
}

// Called before CompleteObjective, so the step no longer takes arrivals by the time completion is
// announced. A kinematic body is not moved by forces or collisions, which holds the vehicle in
// place; one without a RigidBody only ends the step.
void CarDropObjective::Park(eng::Object* vehicle) {
    stepRunning_ = false;
    if (auto* body = vehicle->Get<eng::RigidBody>()) body->isKinematic = true;
}

void CarDropObjective::RemoveMarker() {
    if (eng::Object* marker = _parkingParticle.Get()) world().Destroy(*marker);
    _parkingParticle.Reset();
}

}  // namespace OpenWorldZorv
