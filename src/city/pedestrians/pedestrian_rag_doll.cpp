/*
 * Records the world poses of a ragdoll's root, bodies and colliders, then restores them on demand.
 * Initialize must run while the copy lies in its starting pose, since ResetRagDoll returns to
 * whatever was recorded then. Both walk bodies first and colliders second, because one pair of
 * pose lists serves both.
 */
#include "city/pedestrians/pedestrian_rag_doll.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem {

void PedestrianRagDoll::Initialize() {
    _initialPosition = transform().position();
    _initialRotation = transform().rotation();
    std::vector<eng::RigidBody*> bodies;
    object().GetAllInChildren(bodies, true);
    std::vector<eng::Collider*> colliders;
    object().GetAllInChildren(colliders, true);
    // Clearing first lets a repeated call record afresh instead of appending, which would break
    // the shared indexing.
    _rigidbodies.clear();
    _colliders.clear();
    _initialPositions.clear();
    _initialRotations.clear();
    for (eng::RigidBody* b : bodies) {
        b->isKinematic = false;
        b->useGravity = true;
        _rigidbodies.emplace_back(b);
        _initialPositions.push_back(b->transform().position());
        _initialRotations.push_back(b->transform().rotation());
    }
    for (eng::Collider* c : colliders) {
        _colliders.emplace_back(c);
        _initialPositions.push_back(c->transform().position());
        _initialRotations.push_back(c->transform().rotation());
    }
}

void PedestrianRagDoll::ResetRagDoll() {
    // The root goes first: moving it later would carry the children away from the world poses set
    // below.
    transform().SetPose(_initialPosition, _initialRotation);
    size_t i = 0;
    for (auto& b : _rigidbodies) {
        if (b) {
            b->isKinematic = false;
            b->transform().SetPose(_initialPositions[i], _initialRotations[i]);
            b->SetVelocity(eng::Vec3(0));
            b->SetAngularVelocity(eng::Vec3(0));
        }
        // The index advances even for a body that is gone. With three bodies the colliders' poses
        // start at 3, whichever bodies are left.
        ++i;
    }
    for (auto& c : _colliders) {
        if (c) c->transform().SetPose(_initialPositions[i], _initialRotations[i]);
        ++i;
    }
}

eng::Vec3 PedestrianRagDoll::GetPosition() const {
    for (const auto& b : _rigidbodies)
        if (b) return b->transform().position();
    return transform().position();
}

}  // namespace Trov::PedestrianSystem
