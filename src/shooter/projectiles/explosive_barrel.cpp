/*
 * Turns the Damagable's death into one explosion: Explode copies the ammunition's projectile to
 * the barrel's position, arms it, raises onExplode and destroys the barrel. The subscription lasts
 * from OnStart to OnDestroy, and exploded_ makes later calls do nothing. Explode is also
 * registered as a method in Describe, so the guard covers that way in too.
 */
#include "shooter/projectiles/explosive_barrel.h"

#include "common/game_debug_zorv.h"
#include "core/damage/damagable.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ExplosiveBarrel> registration("ExplosiveBarrel");
}

void ExplosiveBarrel::Describe(eng::Fields& f) {
    f("explosiveAmmo", explosiveAmmo);
    f("onExplode", onExplode);
    f("damagable", damagable);
    f.Method("Explode", &ExplosiveBarrel::Explode);
}

void ExplosiveBarrel::OnCreate() {
    if (!damagable) damagable.Reset(Get<QM_Core::Damagable>());
}

void ExplosiveBarrel::OnStart() {
    if (damagable) damagable->OnDead.Add(this, &ExplosiveBarrel::Explode);
}

void ExplosiveBarrel::OnDestroy() {
    if (damagable) damagable->OnDead.Remove(this, &ExplosiveBarrel::Explode);
}

void ExplosiveBarrel::Explode() {
    // Every hit at no health raises the death again; a volley or two blasts in one frame must not arm two.
    if (exploded_) return;
    // Set before anything else happens, so a call that comes back in through onExplode returns at
    // once.
    exploded_ = true;
    auto* content = eng::ContentLibrary::Of(world());
    // Without ammunition, a template or a content library there is no blast, but the event and the
    // removal below still happen.
    if (explosiveAmmo && !explosiveAmmo->ammo.empty() && content) {
        if (eng::Object* copy = content->Instantiate(explosiveAmmo->ammo, transform().position(), eng::Identity())) {
            if (auto* shot = copy->GetInChildren<ShooterAmmoObject>(true)) {
                shot->Ammo = explosiveAmmo;
                shot->SetRootObject(*copy);
                shot->ReadyToPerform = true;
                shot->object().SetActive(true);
            }
            if (!explosiveAmmo->usesTimedExplosion)
                GameDebugZorv::LogWarning("[ExplosiveBarrel] {}: its ammunition is not timed and will not go off",
                                          name());
        }
    }
    // Raised before Destroy, so listeners are called while the barrel still exists.
    onExplode.Raise();
    world().Destroy(object());
}

}  // namespace QM_ShooterSystem
