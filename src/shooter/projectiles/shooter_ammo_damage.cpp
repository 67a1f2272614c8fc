// What a projectile does to what it meets: direct damage to one target, or a blast over everything around.

#include <limits>
#include <vector>

#include "core/damage/damagable.h"
#include "core/damage/damage_calculator.h"
#include "core/damage/hit_type.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/combat_hit_data.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/projectiles/shooter_bone_damage_handler.h"
#include "shooter/shooter_fighter.h"
#include "shooter/shooter_settings.h"

namespace QM_ShooterSystem {
namespace {

// Searches upwards because the collider may sit on a bone below the fighter's own object; null
// when no fighter is found.
QM_CombatCore::FighterCore* FighterOf(const eng::Collider& c) {
    return c.object().GetInParent<QM_CombatCore::FighterCore>(true);
}

// The search goes up first; children are tried only when nothing above takes damage.
QM_Core::Damagable* FindDamagable(const eng::Collider& c) {
    if (auto* d = c.object().GetInParent<QM_Core::Damagable>(true)) return d;
    return c.object().GetInChildren<QM_Core::Damagable>(true);
}

}  // namespace

// Damages the one target behind hit, then pushes its body. A target of the owner goes through the
// fighter's TakeHit, with a reaction; anything else takes plain damage. Ammo must be set, as it is
// read without a check.
void ShooterAmmoObject::ApplyDirectDamage(eng::Vec3 hitPos, const eng::RaycastHit& hit) {
    if (!hit.collider) return;
    auto* handler = hit.collider->object().Get<ShooterBoneDamageHandler>();
    // A bone handler decides alone: if it has no parent Damagable, no wider search follows.
    QM_Core::Damagable* damaged = handler ? handler->ParentDamagable() : FindDamagable(*hit.collider);
    if (damaged && damaged->CanTakeHit()) {
        float damage =
            QM_Core::DamageCalculator::ApplyDefenseReductionPrecentage(weaponDamage_ + Ammo->Damage(), damaged);
        // The bone's multiplier scales what defence has left: 30 after defence with a multiplier
        // of 2 deals 60.
        if (handler) damage *= handler->damageMultiplier;
        QM_CombatCore::FighterCore* fighter = FighterOf(*hit.collider);
        QM_CombatCore::FighterCore* owner = OwnerFighter();
        const std::string& blood =
            fighter && fighter->overrideBloodEffects ? fighter->bloodEffectPrefab : Ammo->bloodEffect;
        if (fighter && owner && owner->IsTarget(fighter->object())) {
            SpawnHitEffect(hit, blood);
            QM_CombatCore::CombatHitData data;
            data.Damage = damage;
            data.HitType = QM_Core::HitType::Ranged;
            data.Damagable = damaged;
            data.ReactionTag = targetReactionTag_;
            data.PlayReaction = playReactionOnTarget_;
            data.WaitTimeTillNextReaction = 0.8f;
            fighter->TakeHit(data, owner);
        } else {
            damaged->TakeDamage(damage, QM_Core::HitType::Ranged, owner);
            // Blood on this path needs a bone handler, so a plain damageable object shows none.
            if (handler) SpawnHitEffect(hit, blood);
        }
        if (ParentShooterFighter) ParentShooterFighter->OnHitDamagable.Raise();
    }
    // Outside the damage check, so loose objects that cannot be damaged are pushed too. At 100 m/s
    // and a 0.02 s frame the impulse is 2 in the direction of flight.
    if (eng::RigidBody* body = hit.collider->attachedRigidBody())
        body->AddForceAtPosition(velocity * world().time().deltaTime, hitPos, eng::ForceMode::Impulse);
}

// Works in three passes: gather the colliders the blast reaches, damage them, then push them.
// Shelter is judged before any damage is dealt, so an object destroyed by this blast still covers
// what stood behind it. hit may be null when nothing was struck.
void ShooterAmmoObject::HandleDamageAndExplosion(eng::Vec3 ammoPos, const eng::RaycastHit* hit) {
    auto* physics = world().module<eng::Physics>();
    if (!physics || !Ammo) return;
    // The ammunition's own mask wins, then the settings' mask; with neither, 0 is inverted below
    // to query every layer.
    uint32_t ignore = Ammo->overrideHitIgnoreMask ? Ammo->hitIgnoreMask
                      : ShooterSettings::instance ? ShooterSettings::instance->explosionIgnoreMask
                                                  : 0u;
    std::vector<eng::Collider*> found;
    physics->OverlapSphere(ammoPos, Ammo->explosiveRadius, found, ~ignore, eng::QueryTriggers::Ignore);
    // Refs, since a blast may destroy what it damages (a barrel that goes up in turn).
    std::vector<eng::Ref<eng::Collider>> open;
    for (eng::Collider* c : found)
        if (!IsObstructed(ammoPos, GetColliderHitPosition(*c), *c)) open.emplace_back(c);

    for (auto& ref : open) {
        eng::Collider* c = ref.Get();
        if (!c) continue;
        auto* handler = c->object().Get<ShooterBoneDamageHandler>();
        // Looks only at the collider's own object and its bone handler, not at its parents. What
        // fails here is still pushed in the last pass.
        bool damageable = c->object().Get<QM_Core::Damagable>() || (handler && handler->ParentDamagable());
        if (!damageable) continue;
        // The collider struck directly takes the full direct hit instead of the falloff; a timed
        // explosion uses the falloff throughout.
        if (!Ammo->usesTimedExplosion && hit && hit->collider == c)
            ApplyDirectDamage(ammoPos, *hit);
        else
            ApplyFieldDamage(*c, ammoPos);
    }
    for (auto& ref : open)
        if (eng::Collider* c = ref.Get()) ApplyExplosionForce(*c, ammoPos);
}

// Damage runs from Damage() at the centre down to minDamage at the rim: with 60, 3 and a radius of
// 3 m, a target at 1.5 m takes 31.5. The clamp holds minDamage for a collider that touches the
// sphere but whose measured point lies outside it. A radius of 0 also gives minDamage.
void ShooterAmmoObject::ApplyFieldDamage(eng::Collider& target, eng::Vec3 explosionPosition) {
    float distance = eng::Distance(explosionPosition, GetColliderHitPosition(target));
    float share = Ammo->explosiveRadius > 0 ? eng::Clamp01(distance / Ammo->explosiveRadius) : 1;
    float damage = eng::Lerp(Ammo->Damage(), Ammo->minDamage, share);
    QM_CombatCore::FighterCore* owner = OwnerFighter();
    if (QM_CombatCore::FighterCore* fighter = FighterOf(target)) {
        // Sparing a fighter needs an owner, a fighter who is not its target, and settings with
        // explosionAffectAllLayers off. Without an owner or settings nobody is spared.
        bool spared = owner && !owner->IsTarget(fighter->object()) && ShooterSettings::instance &&
                      !ShooterSettings::instance->explosionAffectAllLayers;
        if (spared) return;
        QM_CombatCore::CombatHitData data;
        data.Damage = damage;
        data.HitType = QM_Core::HitType::Ranged;
        data.PlayReaction = false;
        fighter->TakeHit(data, owner);
        // Health is read after TakeHit, so that a death from this very blast counts.
        if (fighter->Damagable && fighter->Damagable->CurrentHealth() <= 0 &&
            fighter->defaultAnimations.useRagdollForExplosionDeath)
            fighter->SetRagdollState(true);
        // A fighter has already been charged through TakeHit; going on would damage it a second
        // time.
        return;
    }
    QM_Core::Damagable* damaged = target.object().GetInParent<QM_Core::Damagable>(true);
    if (damaged) damaged->TakeDamage(damage, QM_Core::HitType::Ranged, owner);
}

void ShooterAmmoObject::ApplyExplosionForce(eng::Collider& target, eng::Vec3 explosionPosition) {
    eng::RigidBody* body = target.attachedRigidBody();
    if (!body) return;
    eng::Vec3 toTarget = target.transform().position() - explosionPosition;
    // A force of 20 gives 20 at 0.5 m, because the distance counts as at least 1, and 10 at 2 m.
    // The inner max keeps the upper bound from dropping below the lower one when the radius is
    // under 1 m.
    float distance = eng::Clamp(eng::Length(toTarget), 1.0f, std::max(1.0f, Ammo->explosiveRadius));
    // Applied at the blast's position rather than the body's centre, so a body whose centre of
    // mass lies off the line of push also turns.
    body->AddForceAtPosition(eng::Normalized(toTarget) * (Ammo->explosionForce / distance), explosionPosition,
                             eng::ForceMode::Impulse);
}

// Casts a ray from the blast to the point and reports whether something foreign stops it. The ray
// ends at the point, so things behind the target do not count.
bool ShooterAmmoObject::IsObstructed(eng::Vec3 explosionPosition, eng::Vec3 affectingPoint,
                                     const eng::Collider& target) const {
    auto* physics = world().module<eng::Physics>();
    if (!physics) return false;
    eng::Vec3 from = explosionPosition + eng::kUp * std::numeric_limits<float>::min();
    eng::Vec3 toPoint = affectingPoint - from;
    float reach = eng::Length(toPoint);
    // A point at the blast itself leaves no direction to cast in and counts as open.
    if (reach <= 0) return false;
    // Hit bones of bystanders and the target's own layer do not shelter it.
    uint32_t skip = (1u << (unsigned(target.object().layer()) % 32));
    if (ShooterSettings::instance) skip |= ShooterSettings::instance->hitBoneMask;
    eng::RaycastHit blocker;
    if (!physics->Raycast(from, toPoint, blocker, reach, ~skip, eng::QueryTriggers::Ignore)) return false;
    // The target's own character (its capsule around the hit bones) shelters nothing of it.
    const eng::Object& met = blocker.collider->object();
    // Meeting the target itself or one of its ancestors is no obstruction.
    return &met != &target.object() && !target.object().IsChildOf(met);
}

// The shelter test and the damage falloff both measure to this point, so they agree on where the
// target is. An animated character is measured at the chest; without an animator or chest bone,
// the centre of the collider's bounds serves.
eng::Vec3 ShooterAmmoObject::GetColliderHitPosition(const eng::Collider& target) const {
    if (auto* animator = target.object().Get<eng::Animator>())
        if (eng::Transform* chest = animator->GetBone(eng::Bone::Chest)) return chest->position();
    return target.bounds().center();
}

}  // namespace QM_ShooterSystem
