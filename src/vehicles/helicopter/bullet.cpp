/*
 * Runs one flight of a pooled round. OnEnable starts the lifetime timer, and the flight ends in
 * DisableObject or in OnContactEnter, whichever comes first. Both switch the object off rather
 * than destroy it, so it can be enabled again for another flight.
 */
#include "vehicles/helicopter/bullet.h"

#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "shooter/projectiles/shooter_bone_damage_handler.h"
#include "vehicles/switching/pool_manager_zorv.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<Bullet> registration("Bullet");

// Cancelling and scheduling must use the same name, or an old timer would survive.
constexpr const char* kDisableCall = "DisableObject";
}  // namespace

void Bullet::Describe(eng::Fields& f) {
    f("damage", damage, {.min = 0});
    f("lifeTime", lifeTime, {.unit = "s", .min = 0});
    f("explosionPrefab", explosionPrefab);
    f("explosionForce", explosionForce, {.min = 0});
    f("explosionRadius", explosionRadius, {.unit = "m", .min = 0});
    f("upwardModifier", upwardModifier, {.unit = "m"});
    f.Method("DisableObject", &Bullet::DisableObject);
}

void Bullet::OnEnable() {
    // A reused round must not be cut short by the timer of its previous flight.
    CancelCall(kDisableCall);
    CallLater(kDisableCall, lifeTime, &Bullet::DisableObject);
}

void Bullet::DisableObject() {
    object().SetActive(false);
}

void Bullet::ApplyDamage(eng::Collider* collider, float damage) {
    if (!collider) return;
    QM_Core::Damagable* health = nullptr;
    float multiplier = 1;
    // A hit bone names its own health component and scales the damage: 5 with a multiplier of 2
    // takes 10. Without a bone, the health is looked for up the parents and the damage stays
    // unscaled.
    if (auto* bone = collider->object().Get<QM_ShooterSystem::ShooterBoneDamageHandler>()) {
        health = bone->ParentDamagable();
        multiplier = bone->damageMultiplier;
    } else {
        health = collider->object().GetInParent<QM_Core::Damagable>(true);
    }
    if (!health || !health->CanTakeHit()) return;
    health->TakeDamage(damage * multiplier, QM_Core::HitType::Ranged, nullptr);
}

void Bullet::OnContactEnter(const eng::Contact& contact) {
    // One round can touch several colliders in a step; the first contact switches it off, and the
    // rest stop here, so it hurts once.
    if (!object().activeSelf()) return;
    const eng::Vec3 at = transform().position();
    // The burst is optional: with no prefab name or no pool, the damage and the shove still
    // follow.
    if (!explosionPrefab.empty())
        if (PoolManagerZorv* pool = PoolManagerZorv::Instance())
            pool->GetObject(explosionPrefab, at, eng::Euler({-90, 0, 0}));
    ApplyDamage(contact.otherCollider, damage);
    if (eng::RigidBody* body = contact.otherBody) {
        // A kinematic body ignores forces, so it is set free before the shove, and it stays free
        // afterwards.
        if (body->isKinematic) {
            body->isKinematic = false;
            body->useGravity = true;
        }
        body->AddExplosionForce(explosionForce, at, explosionRadius, upwardModifier);
    }
    object().SetActive(false);
}

}  // namespace Skarn
