/*
 * Registers the weapon object and the bone marker as components, and adds the trail to the fields
 * that an equippable item object describes.
 */
#include "melee/melee_fighter/melee_weapon_object.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<MeleeWeaponObject> registration("MeleeWeaponObject");
eng::ComponentRegistration<BoneWeaponCollider> boneRegistration("BoneWeaponCollider");
}  // namespace

void MeleeWeaponObject::Describe(eng::Fields& f) {
    EquippableItemObject::Describe(f);
    f("trail", trail);
}

}  // namespace QM_CombatSystem
