/*
 * Swaps a crashed bike for limp copies and brings it back later. A contact passes through IsCrash
 * to ActivateRagdoll, which spawns the copies, gives them the rider's pose and the stored speed,
 * switches the bike's object off and schedules ReEnableBike. ReEnableBike undoes this, whether the
 * timer or a caller gets there first. isRagdollActivated guards both ends, and the camera follows
 * through the two events.
 */
#include "vehicles/bike/ragdoll_activator.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/bike/tulmen_bike_controller.h"
#include "vehicles/bike/universal_camera_controller.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<RagdollActivator> registration("RagdollActivator");
}

void RagdollActivator::Describe(eng::Fields& f) {
    f("bikeController", bikeController);
    f("dummyBikePrefab", dummyBikePrefab);
    f("characterRagdollPrefab", characterRagdollPrefab);
    f("characterAnimator", characterAnimator);
    f("impactThreshold", impactThreshold, {.unit = "m/s", .min = 0});
    f("IgnoreBottomCollision", IgnoreBottomCollision);
    f("onRagdollActivated", onRagdollActivated);
    f("onBikeReEnabled", onBikeReEnabled);
    f("isRagdollActivated", isRagdollActivated);
    f("bikeRagdollInstance", bikeRagdollInstance);
    f("characterRagdollInstance", characterRagdollInstance);
    f("hipTransform", hipTransform);
    f.Method("ActivateRagdoll", &RagdollActivator::ActivateRagdoll);
    f.Method("ReEnableBike", &RagdollActivator::ReEnableBike);
    f.Method("ForceActivateRagdoll", &RagdollActivator::ForceActivateRagdoll);
    f.Method("ResetBike", &RagdollActivator::ResetBike);
}

// CopyRiderPose reads this animator at the crash; with none, the limp rider keeps his template's
// pose.
void RagdollActivator::SetCharacterAnimator(eng::Animator* animator) {
    characterAnimator.Reset(animator);
}

// Fills only what is still unset. The collider comes from the controller's references, so it stays
// unset as long as the controller does.
void RagdollActivator::FindParts() {
    if (!bikeRigidbody) bikeRigidbody.Reset(object().Get<eng::RigidBody>());
    if (!bikeCollider && bikeController) bikeCollider.Reset(bikeController->bikeReferences.collider.Get());
}

// The camera is moved by these listeners alone; ActivateRagdoll and ReEnableBike just raise the
// events.
void RagdollActivator::OnStart() {
    FindParts();
    onRagdollActivated.Add(this, &RagdollActivator::setCameraTargetToRagdoll);
    onBikeReEnabled.Add(this, &RagdollActivator::resetCameratoBike);
}

void RagdollActivator::OnDestroy() {
    onRagdollActivated.RemoveAll(this);
    onBikeReEnabled.RemoveAll(this);
}

bool RagdollActivator::IsCrash(const eng::Contact& contact) const {
    if (!enabled() || isRagdollActivated) return false;
    const eng::RigidBody* body = bikeRigidbody.Get();
    // The mass divides the impulse below, so a body without one can't crash.
    if (!body || body->mass <= 0) return false;
    if (IgnoreBottomCollision) {
        const eng::Collider* collider = bikeCollider.Get();
        const eng::Transform* lean = bikeController ? bikeController->bikeReferences.LeanTransform.Get() : nullptr;
        // Without both parts, top and bottom can't be told apart, and the knock is let go.
        if (!collider || !lean) return false;
        const eng::Vec3 up = lean->up();
        // Heights are measured along the leaning bike's up, not the world's. Upright, with the
        // collider's centre at 0.8 m, a contact at 0.3 m is ignored and one at 1.2 m goes on to
        // the strength test.
        if (eng::Dot(contact.point, up) <= eng::Dot(collider->bounds().center(), up)) return false;
    }
    // Impulse over mass is the change of speed: 3000 N s on 200 kg is 15 m/s, a crash at the
    // default threshold of 10, while 1600 N s gives 8 and is not.
    return eng::Length(contact.impulse) / body->mass > impactThreshold;
}

void RagdollActivator::OnContactEnter(const eng::Contact& contact) {
    if (IsCrash(contact)) ActivateRagdoll();
}

// Skips the tests of IsCrash, but not the check for a running crash, which keeps a second pair of
// copies from replacing the first.
void RagdollActivator::ForceActivateRagdoll() {
    if (!isRagdollActivated) ActivateRagdoll();
}

void RagdollActivator::ResetBike() {
    if (isRagdollActivated) ReEnableBike();
}

void RagdollActivator::ActivateRagdoll() {
    // Looked up again, as a call may come before OnStart.
    FindParts();
    isRagdollActivated = true;
    eng::Transform* lean = bikeController ? bikeController->bikeReferences.LeanTransform.Get() : nullptr;
    // The copies appear where the leaning part is, so they start at the bike's tilt; without it
    // they take this object's pose.
    eng::Transform& at = lean ? *lean : transform();
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    if (content && !dummyBikePrefab.empty())
        bikeRagdollInstance.Reset(content->Instantiate(dummyBikePrefab, at.position(), at.rotation()));
    if (content && !characterRagdollPrefab.empty())
        characterRagdollInstance.Reset(content->Instantiate(characterRagdollPrefab, at.position(), at.rotation()));
    if (eng::Object* rider = characterRagdollInstance.Get()) {
        // The pose goes on before Build, so the bodies are made for bones already in the riding
        // position.
        CopyRiderPose(*rider);
        // The limp bones need their bodies now, to take the bike's speed.
        if (auto* ragdoll = rider->Get<eng::Ragdoll>()) ragdoll->Build();
        CarryVelocity(*rider);
    }
    if (eng::Object* bike = bikeRagdollInstance.Get()) CarryVelocity(*bike);
    // Switched off only after the pose has been read and the copies made, and before the event, so
    // listeners find the swap complete.
    object().SetActive(false);
    onRagdollActivated.Raise();
    // The name is the handle by which ReEnableBike cancels this call.
    CallLater("ReEnableBike", kReEnableSeconds, &RagdollActivator::ReEnableBike);
}

void RagdollActivator::OnFixedStep() {
    if (const eng::RigidBody* body = bikeRigidbody.Get()) {
        velocityBeforeStep_ = body->velocity();
        angularVelocityBeforeStep_ = body->angularVelocity();
    }
}

void RagdollActivator::CopyRiderPose(eng::Object& copy) {
    eng::Animator* from = characterAnimator.Get();
    eng::Animator* to = copy.GetInChildren<eng::Animator>(true);
    // The copy's animator is switched off before the source is checked, so it stops playing clips
    // even when there is no pose to copy.
    if (!to) return;
    // The limp rider is posed by his bones' bodies from now on, not by clips.
    to->SetEnabled(false);
    if (!from) return;
    for (int i = 0; i < eng::kBoneCount; ++i) {
        eng::Transform* source = from->GetBone(eng::Bone(i));
        eng::Transform* bone = to->GetBone(eng::Bone(i));
        // Only rotations are copied, so the limp rider keeps his own bone lengths. A bone that
        // either skeleton lacks is skipped.
        if (source && bone) bone->SetRotation(source->rotation());
    }
}

void RagdollActivator::CarryVelocity(eng::Object& copy) {
    // A crash is seen after the step that solved the knock, when the wall has already stopped the bike: the copies
    // fly on with the speed it had coming in.
    std::vector<eng::RigidBody*> bodies;
    copy.GetAllInChildren(bodies, true);
    // All bodies of a copy get the same pair of velocities: coming in at 20 m/s, every bone and
    // bike part leaves at 20.
    for (eng::RigidBody* b : bodies) {
        b->SetVelocity(velocityBeforeStep_);
        b->SetAngularVelocity(angularVelocityBeforeStep_);
    }
}

void RagdollActivator::DestroyCopies() {
    if (eng::Object* bike = bikeRagdollInstance.Get()) world().Destroy(*bike);
    if (eng::Object* rider = characterRagdollInstance.Get()) world().Destroy(*rider);
    bikeRagdollInstance.Reset();
    characterRagdollInstance.Reset();
}

// Does nothing outside a crash, so the timer and the reset buttons may all call it.
void RagdollActivator::ReEnableBike() {
    if (!isRagdollActivated) return;
    // A call left pending would cut the next crash short: crash at 0 s, reset at 1 s, crash again
    // at 2 s, and the old call would end the second one at 3 s.
    CancelCall("ReEnableBike");
    DestroyCopies();
    object().SetActive(true);
    if (TulmenBikeController* bike = bikeController.Get()) {
        bike->canAccelerate = true;
        if (eng::AudioSource* engine = bike->bikeAudio.engineSound.Get()) engine->pitch = bike->bikeAudio.minPitch;
        if (eng::Transform* lean = bike->bikeReferences.LeanTransform.Get()) lean->SetLocalRotation(eng::Identity());
    }
    // The body gets no speed back; what it had before the crash went to the copies.
    if (eng::RigidBody* body = bikeRigidbody.Get()) {
        body->SetVelocity(eng::Vec3(0));
        body->SetAngularVelocity(eng::Vec3(0));
    }
    // Cleared before the event, so listeners see a bike that is no longer crashed and contacts
    // count again.
    isRagdollActivated = false;
    onBikeReEnabled.Raise();
}

void RagdollActivator::setCameraTargetToRagdoll() {
    eng::Object* rider = characterRagdollInstance.Get();
    eng::Animator* animator = rider ? rider->GetInChildren<eng::Animator>(true) : nullptr;
    // Without a rider copy or its animator this becomes null, and the camera stays where it is.
    hipTransform.Reset(animator ? animator->GetBone(eng::Bone::Hips) : nullptr);
    UniversalCameraController* camera = bikeController ? bikeController->cameraController.Get() : nullptr;
    if (!camera || !hipTransform) return;
    // Must be saved before the next line overwrites it, as resetCameratoBike restores from here.
    Followtarget = camera->followTarget;
    camera->followTarget = hipTransform;
}

void RagdollActivator::resetCameratoBike() {
    UniversalCameraController* camera = bikeController ? bikeController->cameraController.Get() : nullptr;
    if (camera && Followtarget) camera->followTarget = Followtarget;
}

}  // namespace Tulmen_Pro
