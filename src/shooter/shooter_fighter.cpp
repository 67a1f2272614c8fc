#include "shooter/shooter_fighter.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/throwable_item.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterFighter> registration("ShooterFighter");
}

void ShooterFighter::Describe(eng::Fields& f) {
    f("hasInfiniteAmmo", hasInfiniteAmmo);
    f("equippedItem", equippedItem);
    f("BulletHitPoint", BulletHitPoint, {.unit = "m"});
    f("OnHitDamagable", OnHitDamagable);
}

ShooterWeapon* ShooterFighter::CurrentWeapon() const {
    return dynamic_cast<ShooterWeapon*>(equippedItem);
}

ThrowableItem* ShooterFighter::CurrentThrowableItem() const {
    return dynamic_cast<ThrowableItem*>(equippedItem);
}

}  // namespace QM_ShooterSystem
