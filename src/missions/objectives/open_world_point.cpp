/*
 * Raises OnPlayerTrigger for each entering collider that PlayerTrigger::PlayerOf accepts; no state
 * is kept, so walking in again raises it again.
 */
#include "missions/objectives/open_world_point.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "missions/objectives/player_trigger.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<OpenWorldPoint> registration("OpenWorldPoint");
}

void OpenWorldPoint::Describe(eng::Fields& f) {
    f("OnPlayerTrigger", OnPlayerTrigger);
}

void OpenWorldPoint::OnTriggerEnter(eng::Collider& other) {
    if (PlayerTrigger::PlayerOf(other)) OnPlayerTrigger.Raise();
}

}  // namespace OpenWorldZorv
