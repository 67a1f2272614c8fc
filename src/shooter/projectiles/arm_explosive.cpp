/*
 * Instantiates the ammunition's template, hands the ShooterAmmoObject found in the copy its
 * ammunition and root object, and releases it by setting ReadyToPerform.
 */
#include "shooter/projectiles/arm_explosive.h"

#include "engine/data/content_library.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"

namespace QM_ShooterSystem {

void ArmExplosive(eng::World& world, ShooterAmmo* ammo, eng::Vec3 position) {
    auto* content = eng::ContentLibrary::Of(world);
    if (!ammo || ammo->ammo.empty() || !content) return;
    eng::Object* copy = content->Instantiate(ammo->ammo, position, eng::Identity());
    if (!copy) return;
    if (auto* shot = copy->GetInChildren<ShooterAmmoObject>(true)) {
        shot->Ammo = ammo;
        shot->SetRootObject(*copy);
        shot->ReadyToPerform = true;
        // Activated last: a template kept inactive wakes with its ammunition, root and ready flag
        // already in place.
        shot->object().SetActive(true);
    }
}

}  // namespace QM_ShooterSystem
