#include "missions/objectives/player_trigger.h"

#include "common/game_debug_zorv.h"
#include "core/player/player_controller.h"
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
    auto* player = other.GetInParent<QM_Core::PlayerController>();
    return player ? &player->object() : nullptr;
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
