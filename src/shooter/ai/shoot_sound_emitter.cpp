/*
 * Turns the gunfire and blasts of one fighter into a target for others nearby. Both event handlers
 * feed the same sphere query, whose results are narrowed to AI controllers that have a fighter
 * without a target. A listener that passes gets his own delayed routine, so the alert returns at
 * once and the target is set later. The query fills one list shared between emitters, which is
 * emptied again at the end of the alert.
 */
#include "shooter/ai/shoot_sound_emitter.h"

#include <vector>

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShootSoundEmitter> registration("ShootSoundEmitter");

// One list serves every emitter, so its storage is reserved once and reused. It holds raw pointers
// and must not be read after the alert that filled it.
std::vector<eng::Collider*>& HearingBuffer() {
    static std::vector<eng::Collider*> buffer = [] {
        std::vector<eng::Collider*> b;
        b.reserve(ShootSoundEmitter::kHearingBuffer);
        return b;
    }();
    return buffer;
}
}  // namespace

void ShootSoundEmitter::Describe(eng::Fields&) {}

void ShootSoundEmitter::OnCreate() {
    shooterFighter.Reset(Get<ShooterFighter>());
    fighterCore.Reset(Get<QM_CombatCore::FighterCore>());
    if (ShooterFighter* shooter = shooterFighter.Get()) {
        shooter->OnFire.Add(this, &ShootSoundEmitter::OnFire);
        shooter->OnAmmoExploded.Add(this, &ShootSoundEmitter::OnAmmoExploded);
    }
}

// Each pair matches one added in OnCreate, so a new subscription there needs its removal here.
void ShootSoundEmitter::OnDestroy() {
    if (ShooterFighter* shooter = shooterFighter.Get()) {
        shooter->OnFire.Remove(this, &ShootSoundEmitter::OnFire);
        shooter->OnAmmoExploded.Remove(this, &ShootSoundEmitter::OnAmmoExploded);
    }
}

void ShootSoundEmitter::OnFire() {
    if (const ShooterWeapon* gun = shooterFighter ? shooterFighter->CurrentWeapon() : nullptr)
        Alert(gun->soundRange, transform().position());
}

void ShootSoundEmitter::OnAmmoExploded(ShooterAmmoObject* ammo) {
    // The sound spreads from the round itself, so a distant blast wakes fighters round the blast
    // and not round the shooter.
    if (ammo && ammo->Ammo) Alert(ammo->Ammo->explosionSoundRange, ammo->transform().position());
}

void ShootSoundEmitter::Alert(float radius, eng::Vec3 origin) {
    QM_CombatCore::FighterCore* shooter = fighterCore.Get();
    eng::Physics* physics = world().module<eng::Physics>();
    // A sound range of 0 or less makes a gun or a round silent.
    if (radius <= 0 || !shooter || !physics) return;
    std::vector<eng::Collider*>& heard = HearingBuffer();
    physics->OverlapSphere(origin, radius, heard, shooter->targetLayer, eng::QueryTriggers::Ignore);
    if (heard.size() > kHearingBuffer) heard.resize(kHearingBuffer);
    for (eng::Collider* collider : heard) {
        QM_CombatCore::CombatAIController* listener = collider->object().Get<QM_CombatCore::CombatAIController>();
        if (listener && listener->Fighter && !listener->Fighter->Target())
            StartRoutine(TurnOnShooter(eng::Ref<QM_CombatCore::CombatAIController>(listener)));
    }
    heard.clear();
}

eng::Routine ShootSoundEmitter::TurnOnShooter(eng::Ref<QM_CombatCore::CombatAIController> listener) {
    co_await eng::Seconds(kReactionDelay);
    // Both ends are looked up after the wait, since the listener may be gone by then.
    if (QM_CombatCore::CombatAIController* ai = listener.Get()) ai->SetTarget(fighterCore.Get());
}

}  // namespace QM_ShooterSystem
