/*
 * Assigns layers and targeting masks once, in OnStart, looking layers up by name in the world. The
 * player and the enemies get each other's layer as targetLayer, and the shared ShooterSettings
 * receives the mask of both capsule layers. Empty references are skipped.
 */
#include "shooter/projectiles/set_shooter_layers_for_demo.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/shooter_settings.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<SetShooterLayersForDemo> registration("SetShooterLayersForDemo");

uint32_t MaskOf(eng::World& world, const char* layerName) {
    int layer = world.layers().Index(layerName);
    // A layer at index 8 gives 1 << 8 = 256. An unknown name gives 0, which adds nothing when
    // masks are combined with |.
    return layer >= 0 ? 1u << layer : 0u;
}
}  // namespace

uint32_t CapsuleLayersMask(eng::World& world) {
    return MaskOf(world, "Player") | MaskOf(world, "Enemy");
}

void PutOnLayer(eng::Object& object, const char* layerName) {
    if (int layer = object.world().layers().Index(layerName); layer >= 0) object.SetLayer(layer);
}

void SetShooterLayersForDemo::Describe(eng::Fields& f) {
    f("player", player);
    f("enemies", enemies);
    f("covers", covers);
}

void SetShooterLayersForDemo::OnStart() {
    if (QM_CombatCore::FighterCore* hero = player.Get()) {
        PutOnLayer(hero->object(), "Player");
        hero->targetLayer = MaskOf(world(), "Enemy");
    }
    for (auto& enemy : enemies) {
        if (!enemy) continue;
        PutOnLayer(enemy->object(), "Enemy");
        enemy->targetLayer = MaskOf(world(), "Player");
    }
    for (auto& cover : covers)
        if (cover) PutOnLayer(*cover, "Cover");
    // This replaces hitIgnoreMask on the shared settings instance, so it reaches beyond the
    // fighters listed here.
    if (ShooterSettings* settings = ShooterSettings::instance.Get())
        settings->hitIgnoreMask = CapsuleLayersMask(world());
}

}  // namespace QM_ShooterSystem
