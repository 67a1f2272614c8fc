/*
 * Draws a fuse time once at the start, schedules Explode for it, and there arms the ammunition at
 * the grenade's position at that moment, wherever it has moved since. Explode is also exposed as a
 * method, so it can be triggered without waiting for the fuse.
 */
#include "city/npcs/explosive_grenade.h"

#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/arm_explosive.h"
#include "shooter/projectiles/shooter_ammo.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<ExplosiveGrenade> registration("ExplosiveGrenade");
}

void ExplosiveGrenade::Describe(eng::Fields& f) {
    f("explosiveAmmo", explosiveAmmo);
    f("onExplode", onExplode);
    f("MinExplodeTime", MinExplodeTime, {.unit = "s", .min = 0});
    f("MaxExplodeTime", MaxExplodeTime, {.unit = "s", .min = 0});
    f.Method("Explode", &ExplosiveGrenade::Explode);
}

void ExplosiveGrenade::OnStart() {
    // A sequence of their own: a grenade lying in the city moves no one else's draws.
    const float fuse = world().random("explosives").Range(MinExplodeTime, MaxExplodeTime);
    CallLater("Explode", fuse, &ExplosiveGrenade::Explode);
}

void ExplosiveGrenade::Explode() {
    QM_ShooterSystem::ArmExplosive(world(), explosiveAmmo, transform().position());
    // Listeners are told after the blast is armed but before the object is handed over for
    // destruction.
    onExplode.Raise();
    world().Destroy(object());
}

}  // namespace OpenWorldZorv
