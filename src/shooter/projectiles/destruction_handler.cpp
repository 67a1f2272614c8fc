/*
 * Listens to a Damagable's OnDead from OnStart until OnDestroy and answers it by breaking the
 * object apart. OnCreate fills in the references left unset, so OnStart already has something to
 * subscribe to. The break runs in a fixed order: collider off, event raised, pieces released and
 * pushed.
 */
#include "shooter/projectiles/destruction_handler.h"

#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<DestructionHandler> registration("DestructionHandler");
}

void DestructionHandler::Describe(eng::Fields& f) {
    f("damagable", damagable);
    f("rigidbodies", rigidbodies);
    f("OnDestrucion", OnDestrucion);
    f("collider", collider);
    f.Method("HandleDestruction", &DestructionHandler::HandleDestruction);
}

void DestructionHandler::OnCreate() {
    if (!damagable) damagable.Reset(Get<QM_Core::Damagable>());
    if (!collider) collider.Reset(Get<eng::Collider>());
}

void DestructionHandler::OnStart() {
    if (damagable) damagable->OnDead.Add(this, &DestructionHandler::HandleDestruction);
}

void DestructionHandler::OnDestroy() {
    if (damagable) damagable->OnDead.Remove(this, &DestructionHandler::HandleDestruction);
}

void DestructionHandler::HandleDestruction() {
    // Off before the pieces are let loose, so that they do not collide with the shell they sat in.
    if (collider) collider->SetEnabled(false);
    OnDestrucion.Raise();
    for (auto& piece : rigidbodies) {
        eng::RigidBody* body = piece.Get();
        if (!body) continue;
        // A kinematic body does not respond to forces, so it has to become dynamic before the
        // impulse below.
        body->isKinematic = false;
        body->useGravity = true;
        body->AddExplosionForce(kBreakForce, transform().position(), kBreakRadius, 0, eng::ForceMode::Impulse);
    }
}

}  // namespace QM_ShooterSystem
