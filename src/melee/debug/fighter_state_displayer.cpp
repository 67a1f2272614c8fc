/*
 * Looks up the FighterCore on its own object once, at start, and keeps the reference in fighter;
 * it describes no fields.
 */
#include "melee/debug/fighter_state_displayer.h"

#include "engine/scene/registry.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<FighterStateDisplayer> registration("FighterStateDisplayer");
}

void FighterStateDisplayer::Describe(eng::Fields&) {}

void FighterStateDisplayer::OnStart() {
    fighter.Reset(Get<QM_CombatCore::FighterCore>());
}

}  // namespace QM_CombatSystem
