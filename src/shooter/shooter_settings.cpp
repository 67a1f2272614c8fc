/*
 * Publishes itself as the shared instance on creation, finds the player beneath it, and derives
 * the hit bone mask from the scene's layer names. It then turns off collisions between hit bones
 * and the character layers.
 */
#include "shooter/shooter_settings.h"

#include "common/game_debug_zorv.h"
#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterSettings> registration("ShooterSettings");
}

void ShooterSettings::Describe(eng::Fields& f) {
    f("aimWalkSpeed", aimWalkSpeed, {.unit = "m/s", .min = 0});
    f("aimRunSpeed", aimRunSpeed, {.unit = "m/s", .min = 0});
    f("hitEffectLifetime", hitEffectLifetime, {.unit = "s", .min = 0});
    f("hitBoneMask", hitBoneMask);
    f("hitIgnoreMask", hitIgnoreMask);
    f("explosionIgnoreMask", explosionIgnoreMask);
    f("explosionAffectAllLayers", explosionAffectAllLayers);
}

void ShooterSettings::OnCreate() {
    eng::Layers& layers = world().layers();
    int hitBone = layers.Index("HitBone");
    // Replaces whatever mask the field held. Layer 8 gives 256; a missing layer gives 0, which
    // also avoids shifting by a negative count.
    hitBoneMask = hitBone >= 0 ? 1u << hitBone : 0;
    instance.Reset(this);
    player.Reset(object().GetInChildren<QM_Core::PlayerController>(true));
    // The instance and player are set before this exit, so the other settings stay reachable
    // without the layer.
    if (hitBone < 0) {
        GameDebugZorv::LogWarning("[ShooterSettings] no layer named HitBone");
        return;
    }
    // Hit bones follow the animation; they must never shove their own character's capsule.
    if (auto* physics = world().module<eng::Physics>()) {
        for (const char* mover : {"Player", "Enemy"})
            if (int layer = layers.Index(mover); layer >= 0) physics->SetLayerCollision(layer, hitBone, false);
    }
}

}  // namespace QM_ShooterSystem
