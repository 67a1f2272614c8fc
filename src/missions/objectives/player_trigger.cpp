#include "missions/objectives/player_trigger.h"

#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<PlayerTrigger> registration("PlayerTrigger");
}

void PlayerTrigger::Describe(eng::Fields& f) {
    f("alsoCheckPlayerCar", alsoCheckPlayerCar);
}

eng::Object* PlayerTrigger::PlayerOf(eng::Collider& other) {
    auto* players = Port<ICurrentPlayer>::Get();
    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    if (!hero) return nullptr;
    return &other.object() == hero || other.object().IsChildOf(*hero) ? hero : nullptr;
}

void PlayerTrigger::OnTriggerEnter(eng::Collider& other) {
    eng::Object* hero = PlayerOf(other);
    if (!hero) return;
    GameDebugZorv::Log("[ParkingTrigger] Player trigger.");
    OnPlayerEntered.Raise(hero);
}

void PlayerTrigger::OnTriggerExit(eng::Collider& other) {
    if (eng::Object* hero = PlayerOf(other)) OnPlayerExited.Raise(hero);
}

}  // namespace OpenWorldZorv
