/*
 * Runs a cycle of animated, limp and blending, held in two flags and two timers that OnUpdate
 * counts down. A contact with an object tagged as a bullet, or a direct call, hands the bodies to
 * physics and switches the animator off. When the limp time is over, StartRecovery gives control
 * back to the animator, and BlendStep then draws the animated bones from the ragdoll's pose to the
 * animation. Bodies and colliders are switched together, and the two bone lists are paired by
 * index.
 */
#include "core/animation/ragdoll_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<RagdollController> registration("RagdollController");

constexpr const char* kBulletTag = "Bullet";
constexpr const char* kRecoverState = "RagdollRecover";
constexpr const char* kGetUpState = "GetUp";
/// The get-up fade, as a fraction of the state's length.
constexpr float kGetUpFade = 0.2f;
}  // namespace

void RagdollController::Describe(eng::Fields& f) {
    f("animator", animator);
    f("ragdollRigidbodies", ragdollRigidbodies);
    f("ragdollColliders", ragdollColliders);
    f("animatedBones", animatedBones);
    f("physicsBones", physicsBones);
    f("ragdollDuration", ragdollDuration, {.unit = "s", .min = 0});
    f("blendDuration", blendDuration, {.unit = "s", .min = 0});
    f("isRagdoll", isRagdoll);
    f("ragdollTimer", ragdollTimer, {.unit = "s"});
    f("blending", blending);
    f("blendTimer", blendTimer, {.unit = "s"});
    f.Method("TriggerRagdoll", &RagdollController::TriggerRagdoll);
}

// The character starts animated, with its bodies kinematic and its ragdoll colliders off.
void RagdollController::OnStart() {
    SetRagdollState(false);
}

void RagdollController::OnContactEnter(const eng::Contact& contact) {
    if (contact.otherCollider && contact.otherCollider->object().CompareTag(kBulletTag)) TriggerRagdoll();
}

void RagdollController::SetRagdollState(bool on) {
    for (auto& body : ragdollRigidbodies) {
        if (!body) continue;
        body->isKinematic = !on;
        // Velocities are cleared in both directions, so a fall starts from rest and no motion is
        // left over once the body is kinematic.
        body->SetVelocity(eng::Vec3(0));
        body->SetAngularVelocity(eng::Vec3(0));
    }
    for (auto& collider : ragdollColliders)
        if (collider) collider->SetEnabled(on);
}

void RagdollController::TriggerRagdoll() {
    // Without this a second bullet would restart the timer and keep the character down longer.
    if (isRagdoll) return;
    isRagdoll = true;
    ragdollTimer = ragdollDuration;
    SetRagdollState(true);
    if (animator) animator->SetEnabled(false);
}

void RagdollController::OnUpdate() {
    const float dt = world().time().deltaTime;
    if (isRagdoll) {
        ragdollTimer -= dt;
        if (ragdollTimer <= 0) StartRecovery();
    }
    // Tested after the ragdoll branch, so the first blend step runs in the same frame in which
    // StartRecovery sets it up.
    if (blending) BlendStep();
}

void RagdollController::StartRecovery() {
    isRagdoll = false;
    blending = true;
    blendTimer = blendDuration;
    poseSnapshot.clear();
    for (auto& body : ragdollRigidbodies)
        if (body)
            poseSnapshot.push_back({eng::Ref<eng::Transform>(&body->transform()), body->transform().position(),
                                    body->transform().rotation()});
    SetRagdollState(false);
    if (!ragdollRigidbodies.empty() && ragdollRigidbodies.front()) {
        const eng::Transform& hips = ragdollRigidbodies.front()->transform();
        transform().SetPosition(hips.position());
        // Only the yaw is taken from the hips, so the character stands upright however the body
        // lies.
        transform().SetRotation(eng::Euler(eng::Vec3(0, eng::EulerAngles(hips.rotation()).y, 0)));
    }
    if (animator) {
        animator->SetEnabled(true);
        animator->Play(kRecoverState, 0, 0);
    }
}

eng::Transform* RagdollController::AnimatedBoneFor(const eng::Transform& physicsBone) const {
    auto it = std::find_if(physicsBones.begin(), physicsBones.end(),
                           [&](const eng::Ref<eng::Transform>& r) { return r.Get() == &physicsBone; });
    if (it == physicsBones.end()) return nullptr;
    const size_t index = size_t(it - physicsBones.begin());
    // The lists may differ in length: a physics bone without a partner gives nullptr, and
    // BlendStep passes over it.
    return index < animatedBones.size() ? animatedBones[index].Get() : nullptr;
}

void RagdollController::BlendStep() {
    blendTimer -= world().time().deltaTime;
    const float t = blendDuration > 0 ? blendTimer / blendDuration : 0;
    // The animation's share of the pose. With a blendDuration of 0.5 and 0.4 s left, t is 0.8 and
    // w is 0.2. A blendDuration of 0 gives w = 1 at once.
    const float w = std::clamp(1 - t, 0.0f, 1.0f);
    for (const BonePose& entry : poseSnapshot) {
        eng::Transform* ragdollBone = entry.bone.Get();
        if (!ragdollBone) continue;
        eng::Transform* animated = AnimatedBoneFor(*ragdollBone);
        if (!animated) continue;
        animated->SetPosition(eng::Lerp(ragdollBone->position(), animated->position(), w));
        animated->SetRotation(eng::Slerp(ragdollBone->rotation(), animated->rotation(), w));
    }
    if (blendTimer <= 0) {
        blending = false;
        if (animator) animator->CrossFade(kGetUpState, kGetUpFade, 0);
    }
}

}  // namespace QM_Core
