/*
 * Arms its explosive ammunition at the object's position whenever the component is enabled, or
 * when Explode is called by name.
 */
#include "city/npcs/explosive_blast_particle.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "shooter/projectiles/arm_explosive.h"
#include "shooter/projectiles/shooter_ammo.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<ExplosiveBlastParticle> registration("ExplosiveBlastParticle");
}

void ExplosiveBlastParticle::Describe(eng::Fields& f) {
    f("explosiveAmmo", explosiveAmmo);
    f.Method("Explode", &ExplosiveBlastParticle::Explode);
}

void ExplosiveBlastParticle::OnEnable() {
    Explode();
}

void ExplosiveBlastParticle::Explode() {
    QM_ShooterSystem::ArmExplosive(world(), explosiveAmmo, transform().position());
    // Switching off makes the blast reusable: OnEnable can come again only after the object has
    // been inactive.
    object().SetActive(false);
}

}  // namespace OpenWorldZorv
