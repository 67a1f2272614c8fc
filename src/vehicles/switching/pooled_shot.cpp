/*
 * Launches a pooled copy by resetting its rigid body before applying one impulse.
 */
#include "vehicles/switching/pooled_shot.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void LaunchPooledShot(eng::Object* copy, eng::Vec3 impulse) {
    eng::RigidBody* body = copy ? copy->GetInChildren<eng::RigidBody>(true) : nullptr;
    if (!body) return;
    // An impulse adds to whatever velocity the last flight left.
    body->SetVelocity(eng::Vec3(0));
    body->SetAngularVelocity(eng::Vec3(0));
    body->useGravity = false;
    body->continuous = true;
    body->AddForce(impulse, eng::ForceMode::Impulse);
}
