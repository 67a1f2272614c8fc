/*
 * Gives the listed fighters their object layer and a bit mask of the layers they target, once at
 * start, looking the layers up by name.
 */
#include "melee/demo/set_melee_combat_layers_for_demo.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<SetMeleeCombatLayersForDemo> registration("SetMeleeCombatLayersForDemo");

/// Puts the fighter on the layer and sets what it fights.
void Side(QM_CombatCore::FighterCore* fighter, int layer, uint32_t targets) {
    if (!fighter) return;
    // A negative index leaves the object on the layer it has; the target mask is written either
    // way.
    if (layer >= 0) fighter->object().SetLayer(layer);
    fighter->targetLayer = targets;
}
}  // namespace

void SetMeleeCombatLayersForDemo::Describe(eng::Fields& f) {
    f("player", player);
    f("enemies", enemies);
    f("playerAllies", playerAllies);
}

void SetMeleeCombatLayersForDemo::OnStart() {
    const eng::Layers& layers = world().layers();
    const int playerLayer = layers.Index("Player"), enemyLayer = layers.Index("Enemy");
    const int allyLayer = layers.Index("PlayerAlly");
    // A negative index yields an empty mask, since shifting by a negative count is undefined. If
    // the enemy layer were 8, the player's mask would be 1 << 8 = 256.
    auto bit = [](int layer) { return layer < 0 ? 0u : 1u << layer; };
    Side(player.Get(), playerLayer, bit(enemyLayer));
    for (const auto& ally : playerAllies)
        Side(ally.Get(), allyLayer, bit(enemyLayer));
    for (const auto& enemy : enemies)
        Side(enemy.Get(), enemyLayer, bit(playerLayer) | bit(allyLayer));
}

}  // namespace QM_CombatSystem
