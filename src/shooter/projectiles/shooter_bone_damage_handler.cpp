/*
 * Decides on creation, and again on request, which Damagable stands behind this bone, preferring
 * the one on a fighter above it.
 */
#include "shooter/projectiles/shooter_bone_damage_handler.h"

#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterBoneDamageHandler> registration("ShooterBoneDamageHandler");
}

void ShooterBoneDamageHandler::Describe(eng::Fields& f) {
    f("damageMultiplier", damageMultiplier, {.min = 0});
    f.Method("RefreshParent", &ShooterBoneDamageHandler::RefreshParent);
}

void ShooterBoneDamageHandler::OnCreate() {
    RefreshParent();
}

void ShooterBoneDamageHandler::RefreshParent() {
    // A fighter above settles the link, even when it carries no Damagable and the link ends up
    // empty.
    if (auto* fighter = object().GetInParent<QM_CombatCore::FighterCore>(true)) {
        parentDamagable_.Reset(fighter->Get<QM_Core::Damagable>());
        // A negative index means the world has no such layer, and the bone keeps its own.
        if (int layer = world().layers().Index("HitBone"); layer >= 0) object().SetLayer(layer);
        return;
    }
    parentDamagable_.Reset(object().GetInParent<QM_Core::Damagable>(true));
}

}  // namespace QM_ShooterSystem
