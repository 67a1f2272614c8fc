/*
 * Bends an already animated skeleton onto a set of targets once a frame. OnLateUpdate works from
 * the hips outward, since turning a bone carries everything below it, and passes each limb through
 * SolveLimb to SolveTwoBone. A part whose bone or target is missing keeps its animated pose. The
 * head comes last, as its limit is measured from the chest's final facing.
 */
#include "vehicles/bike/rider_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<RiderRig> registration("RiderRig");

constexpr float kReachMargin = 0.999f;  // Of the limb's length: a fully straight limb has no bend plane.

void SolveLimb(eng::Animator& a, eng::Bone upper, eng::Bone middle, eng::Bone end,
               const eng::Ref<eng::Transform>& target, const eng::Ref<eng::Transform>& hint) {
    eng::Transform* u = a.GetBone(upper);
    eng::Transform* m = a.GetBone(middle);
    eng::Transform* e = a.GetBone(end);
    if (!u || !m || !e || !target) return;
    // Without a hint the limb keeps bending the way it does now: the point lies past the middle
    // joint on the line from the upper one. Hip (0, 1, 0) and knee (0, 0.6, 0.1) give (0, 0.2,
    // 0.2), still forward.
    const eng::Vec3 bend = hint ? hint->position() : m->position() + (m->position() - u->position());
    RiderRig::SolveTwoBone(*u, *m, *e, target->position(), bend);
}

}  // namespace

void RiderRig::Describe(eng::Fields& f) {
    f("animator", animator);
    f("hipTarget", hipTarget);
    f("spineRootTarget", spineRootTarget);
    f("spineTipTarget", spineTipTarget);
    f("rightLegTarget", rightLegTarget);
    f("rightLegHint", rightLegHint);
    f("leftLegTarget", leftLegTarget);
    f("leftLegHint", leftLegHint);
    f("rightHandTarget", rightHandTarget);
    f("rightHandHint", rightHandHint);
    f("leftHandTarget", leftHandTarget);
    f("leftHandHint", leftHandHint);
    f("headLookAtTarget", headLookAtTarget);
    f("maxHeadTurn", maxHeadTurn, {.unit = "deg", .min = 0, .max = 180});
}

void RiderRig::OnStart() {
    if (!animator) animator.Reset(object().Get<eng::Animator>());
}

// Treats the limb as a triangle with sides a, b and c, c being the distance to the target, and
// places the middle joint by the law of cosines.
void RiderRig::SolveTwoBone(eng::Transform& upper, eng::Transform& middle, eng::Transform& end, eng::Vec3 target,
                            eng::Vec3 hint) {
    // Turning the two bones above swings the end with them, so its world rotation is kept now and
    // put back last.
    const eng::Quat endRotation = end.rotation();
    const eng::Vec3 root = upper.position();
    const float a = eng::Distance(root, middle.position());
    const float b = eng::Distance(middle.position(), end.position());
    // A bone without length, or below a target at the root, would mean dividing by zero or having
    // no direction; the pose is left alone.
    if (a <= eng::kEpsilon || b <= eng::kEpsilon) return;
    eng::Vec3 toTarget = target - root;
    float c = eng::Length(toTarget);
    if (c <= eng::kEpsilon) return;
    const eng::Vec3 dir = toTarget / c;
    // Keeps the triangle possible. Bones of 0.45 and 0.4 m span just over 0.05 m to about 0.849 m;
    // a target beyond either end is met only in direction.
    c = std::clamp(c, std::abs(a - b) + eng::kEpsilon, (a + b) * kReachMargin);
    // The part of the hint at right angles to the reach says which way the joint bends. A hint in
    // line with the target has none, and the joint's present side is used.
    eng::Vec3 pole = eng::Normalized(eng::ProjectOnPlane(hint - root, dir));
    if (pole == eng::Vec3(0)) pole = eng::Normalized(eng::ProjectOnPlane(middle.position() - root, dir));
    // With a = b = 0.4 and c = 0.6, cosA is 0.36 / 0.48 = 0.75: the joint sits 0.3 m along the
    // reach and about 0.26 m out toward the pole.
    const float cosA = std::clamp((a * a + c * c - b * b) / (2 * a * c), -1.f, 1.f);
    const eng::Vec3 joint = root + dir * (a * cosA) + pole * (a * std::sqrt(1 - cosA * cosA));
    upper.SetRotation(eng::FromToRotation(middle.position() - root, joint - root) * upper.rotation());
    const eng::Vec3 reach = root + dir * c;
    // The middle and end positions are read afresh, as turning the upper bone has just moved both;
    // this turn must come second.
    middle.SetRotation(eng::FromToRotation(end.position() - middle.position(), reach - middle.position()) *
                       middle.rotation());
    end.SetRotation(endRotation);
}

void RiderRig::OnLateUpdate() {
    eng::Animator* a = animator.Get();
    if (!a) return;
    using eng::Bone;
    if (eng::Transform* hips = a->GetBone(Bone::Hips); hips && hipTarget)
        hips->SetPose(hipTarget->position(), hipTarget->rotation());
    if (eng::Transform* spine = a->GetBone(Bone::Spine); spine && spineRootTarget)
        spine->SetRotation(spineRootTarget->rotation());
    if (eng::Transform* chest = a->GetBone(Bone::Chest); chest && spineTipTarget)
        chest->SetRotation(spineTipTarget->rotation());
    SolveLimb(*a, Bone::LeftThigh, Bone::LeftShin, Bone::LeftFoot, leftLegTarget, leftLegHint);
    SolveLimb(*a, Bone::RightThigh, Bone::RightShin, Bone::RightFoot, rightLegTarget, rightLegHint);
    SolveLimb(*a, Bone::LeftUpperArm, Bone::LeftForearm, Bone::LeftHand, leftHandTarget, leftHandHint);
    SolveLimb(*a, Bone::RightUpperArm, Bone::RightForearm, Bone::RightHand, rightHandTarget, rightHandHint);
    // The hands grip as their targets are turned; the feet keep the animated pose's.
    if (eng::Transform* hand = a->GetBone(Bone::LeftHand); hand && leftHandTarget)
        hand->SetRotation(leftHandTarget->rotation());
    if (eng::Transform* hand = a->GetBone(Bone::RightHand); hand && rightHandTarget)
        hand->SetRotation(rightHandTarget->rotation());
    eng::Transform* head = a->GetBone(Bone::Head);
    eng::Transform* chest = a->GetBone(Bone::Chest);
    if (head && chest && headLookAtTarget) {
        const eng::Vec3 facing = chest->forward();
        eng::Vec3 look = eng::Normalized(headLookAtTarget->position() - head->position());
        // A target exactly at the head gives no direction to look in.
        if (look == eng::Vec3(0)) return;
        const float angle = eng::Angle(facing, look);
        // Slerp by the allowed share: at 90 degrees off with a limit of 60, it goes two thirds of
        // the way. The angle exceeds a limit of at least 0 here, so it can't be zero.
        if (angle > maxHeadTurn) look = eng::Slerp(facing, look, maxHeadTurn / angle);
        head->SetRotation(eng::FromToRotation(head->forward(), look) * head->rotation());
    }
}

}  // namespace Tulmen_Pro
