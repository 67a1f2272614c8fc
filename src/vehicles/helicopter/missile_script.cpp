/*
 * Each activation is one flight: OnEnable sets gravity and arms a timer, OnFixedStep steers, and
 * either a contact or the timer ends it through DisableObject. The object is switched off, not
 * destroyed, so the next activation begins a new flight.
 */
#include "vehicles/helicopter/missile_script.h"

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/switching/pool_manager_zorv.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<MissileScript> registration("MissileScript");

constexpr const char* kDisableCall = "DisableObject";
constexpr float kAimedLifetime = 6;    // s with auto-aim.
constexpr float kUnaimedLifetime = 4;  // s without.
}  // namespace

void MissileScript::Describe(eng::Fields& f) {
    f("damage", damage, {.min = 0});
    f("explosionPrefab", explosionPrefab);
    f("rb", rb);
    f("col", col);
    f("isEnemyMissile", isEnemyMissile);
    f("MissilesAutoAim", MissilesAutoAim);
    f("speed", speed, {.unit = "m/s", .min = 0});
    f("rotationSpeed", rotationSpeed, {.min = 0});
    f("target", target);
    f.Method("DisableObject", &MissileScript::DisableObject);
}

void MissileScript::OnEnable() {
    if (rb) rb->useGravity = !MissilesAutoAim;
    // A reused missile must not be cut short by the timer of its previous flight.
    CancelCall(kDisableCall);
    // At the default 120 m/s this allows about 720 m with auto-aim and 480 m without.
    CallLater(kDisableCall, MissilesAutoAim ? kAimedLifetime : kUnaimedLifetime, &MissileScript::DisableObject);
}

void MissileScript::OnFixedStep() {
    eng::RigidBody* body = rb.Get();
    if (!body) return;
    eng::Transform* aim = target.Get();
    // Without auto-aim or a target the missile keeps its present heading.
    if (MissilesAutoAim && aim) {
        eng::Vec3 direction = eng::Normalized(aim->position() - transform().position());
        eng::Quat look = eng::LookRotation(direction);
        // Turns by a share of the remaining angle: 6 * 0.02 s is 0.12 a step, so the turn is quick
        // at first and softens near the aim.
        transform().SetRotation(eng::Slerp(transform().rotation(), look, rotationSpeed * world().time().deltaTime));
    }
    // Rewritten each step, so the missile flies where its nose points and does not drift along its
    // old path after a turn.
    body->SetVelocity(transform().forward() * speed);
}

void MissileScript::OnContactEnter(const eng::Contact& /*contact*/) {
    // Further contacts can arrive after the first has switched the object off; this keeps them
    // from adding more explosions.
    if (!object().activeSelf()) return;
    if (!explosionPrefab.empty())
        if (PoolManagerZorv* pool = PoolManagerZorv::Instance())
            pool->GetObject(explosionPrefab, transform().position(), eng::Identity());
    DisableObject();
}

void MissileScript::DisableObject() {
    object().SetActive(false);
}

}  // namespace Skarn
