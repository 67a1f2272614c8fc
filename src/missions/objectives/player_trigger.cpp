/*
 * Turns collider contacts into entered and exited events that carry an object: the hero's own or,
 * with the option on, that of a vehicle he drives. Both callbacks run the same two searches up the
 * scene tree, first for a drive source and then for the player controller, so one contact can
 * raise an event for each. Whether a vehicle counts is asked at the moment of contact, and nothing
 * is remembered between entering and leaving.
 */
#include "missions/objectives/player_trigger.h"

#include "common/game_debug_zorv.h"
#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "vehicles/switching/i_drive_source.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<PlayerTrigger> registration("PlayerTrigger");

// Gives the same fallback text for a null source and for one without an owner, so the log calls
// need no checks.
const char* NameOf(IDriveSource* source) {
    eng::Object* owner = source ? source->Owner() : nullptr;
    return owner ? owner->name().c_str() : "(no vehicle)";
}
}  // namespace

void PlayerTrigger::Describe(eng::Fields& f) {
    f("alsoCheckPlayerCar", alsoCheckPlayerCar);
}

eng::Object* PlayerTrigger::PlayerOf(eng::Collider& other) {
    auto* player = other.GetInParent<QM_Core::PlayerController>();
    return player ? &player->object() : nullptr;
}

IDriveSource* PlayerTrigger::DriveSourceOf(eng::Collider& other) {
    // The climb starts at the collider's own object, so the nearest drive source wins: a contact
    // on a wheel parented to a car body finds the component on the body.
    for (eng::Object* object = &other.object(); object; object = object->parent())
        for (auto& component : object->components())
            if (auto* source = dynamic_cast<IDriveSource*>(component.get())) return source;
    return nullptr;
}

bool PlayerTrigger::IsPlayerDriving(IDriveSource* source) {
    return source && source->IsDrivenByPlayer();
}

void PlayerTrigger::OnTriggerEnter(eng::Collider& other) {
    if (alsoCheckPlayerCar) {
        if (IDriveSource* source = DriveSourceOf(other)) {
            if (!IsPlayerDriving(source)) {
                GameDebugZorv::Log("[ParkingTrigger] {} is not player-driven, ignoring.", NameOf(source));
                return;
            }
            GameDebugZorv::Log("[ParkingTrigger] Player-driven vehicle '{}' entered the parking trigger.",
                               NameOf(source));
            if (eng::Object* vehicle = source->Owner()) OnPlayerEntered.Raise(vehicle);
        }
    }
    // Reached with the option off, with no drive source above the collider, and after a driven
    // vehicle has been reported.
    eng::Object* hero = PlayerOf(other);
    if (!hero) return;
    GameDebugZorv::Log("[ParkingTrigger] Player trigger.");
    OnPlayerEntered.Raise(hero);
}

void PlayerTrigger::OnTriggerExit(eng::Collider& other) {
    if (alsoCheckPlayerCar) {
        if (IDriveSource* source = DriveSourceOf(other)) {
            if (!IsPlayerDriving(source)) return;
            if (eng::Object* vehicle = source->Owner()) OnPlayerExited.Raise(vehicle);
        }
    }
    if (eng::Object* hero = PlayerOf(other)) OnPlayerExited.Raise(hero);
}

}  // namespace OpenWorldZorv
