/*
 * Corrects the holding arm through helper objects rather than by measuring the animated bones
 * directly. AlignBones runs one frame: optional arm IK moves the real bones, the helpers then copy
 * them or return to their saved rest, and the upper arm, lower arm and hand are corrected in that
 * order. AdjustBoneAlignment reads the remaining error from the aim helper and writes its result
 * to bone and helper alike. The two-bone solve touches real bones only and also serves the support
 * arm.
 */
#include "shooter/aiming/shooting_aim_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ShooterSystem {
namespace {
constexpr float kMinSegment = 0.001f;  ///< m; shorter arm segments are not solved.
// Square of about 3 cm: an elbow closer than that to the line from root to goal gives no usable
// bend direction.
constexpr float kMinBendSqr = 0.001f;
}  // namespace

BoneAlignment::BoneAlignment(eng::Transform* boneTransform, eng::Transform* parentTransform, float alignmentWeight)
    : weight(alignmentWeight) {
    if (!boneTransform) return;
    Bone.Reset(boneTransform);
    eng::Object& bone = boneTransform->object();
    eng::Object* parent = parentTransform ? &parentTransform->object() : bone.parent();
    eng::Object& helper = bone.world().CreateObject(std::string(bone.name()) + "_Helper", parent);
    Helper.Reset(&helper.transform());
}

void BoneAlignment::SetDefaultAlignment() {
    if (Bone && Helper) Helper->SetPose(Bone->position(), Bone->rotation());
}

void BoneAlignment::SaveDefaultState() {
    if (!Helper) return;
    defaultLocalRotation = Helper->localRotation();
    defaultLocalPosition = Helper->localPosition();
}

void BoneAlignment::ResetToDefaultState() {
    if (Helper) Helper->SetLocalPose(defaultLocalPosition, defaultLocalRotation);
}

// The reference is cleared as well, so a repeated call finds nothing to destroy and AlignBones
// stops at its first check.
void BoneAlignment::DestroyHelper() {
    if (Helper) Helper->world().Destroy(Helper->object());
    Helper.Reset();
}

ShootingAimController::ShootingAimController(eng::Animator& animator, QM_Core::DirectionAxis forwardAxis,
                                             QM_Core::DirectionAxis upAxis, eng::Bone upperArm, eng::Bone lowerArm,
                                             eng::Bone hand, eng::Bone shoulder, eng::Bone supportHand,
                                             eng::Bone supportLowerArm, eng::Bone supportUpperArm,
                                             eng::Bone supportShoulder, float upperArmWeight, float lowerArmWeight,
                                             float handWeight, eng::Transform* aimTransform)
    : handForwardReferenceAxis(forwardAxis), handUpReferenceAxis(upAxis) {
    eng::Transform* upper = animator.GetBone(upperArm);
    // Built from the top down, since each helper needs the one above it as parent. Where a bone is
    // missing, the next helper hangs under its own bone's parent instead.
    upperArmAlignment = BoneAlignment(upper, upper ? upper->parent() : nullptr, upperArmWeight);
    lowerArmAlignment = BoneAlignment(animator.GetBone(lowerArm), upperArmAlignment.Helper.Get(), lowerArmWeight);
    handAlignment = BoneAlignment(animator.GetBone(hand), lowerArmAlignment.Helper.Get(), handWeight);
    aimAlignment = BoneAlignment(aimTransform, handAlignment.Helper.Get(), 1);
    mainShoulderBone.Reset(animator.GetBone(shoulder));
    supportHandBone.Reset(animator.GetBone(supportHand));
    supportLowerArmBone.Reset(animator.GetBone(supportLowerArm));
    supportUpperArmBone.Reset(animator.GetBone(supportUpperArm));
    supportShoulderBone.Reset(animator.GetBone(supportShoulder));
    SaveDefaultAlignment();
}

eng::Vec3 ShootingAimController::HandForwardVector() const {
    eng::Transform* hand = handAlignment.Bone.Get();
    return hand ? QM_Core::AxisVector(hand->rotation(), handForwardReferenceAxis) : eng::kForward;
}

eng::Vec3 ShootingAimController::HandUpVector() const {
    eng::Transform* hand = handAlignment.Bone.Get();
    return hand ? QM_Core::AxisVector(hand->rotation(), handUpReferenceAxis) : eng::kUp;
}

void ShootingAimController::AlignBones(eng::Vec3 aimTargetPosition, bool isFiring, bool resetToDefault,
                                       float smoothSpeed, float dt, eng::Vec3 aimPosOffset, eng::Vec3 aimRotOffset,
                                       bool applyHandIK) {
    // Without an aim reference or a whole holding arm there is nothing to turn onto the target.
    if (!aimAlignment.Helper || !upperArmAlignment.Helper || !lowerArmAlignment.Helper || !handAlignment.Helper) return;
    // Must run before the helpers copy the bones, or the corrections would be measured on a pose
    // the arm no longer has.
    if (applyHandIK) ApplyArmIK(aimPosOffset, aimRotOffset, false, 1);
    // During a shot the chain keeps the pose from before it, so the kick of the shoot clip stays visible.
    if (isFiring)
        ResetToDefaultAlignment();
    else
        SaveDefaultAlignment();
    // Each weight acts on the error still left, not on the whole: with weights 0.5, 0.5 and 1, 20
    // degrees shrink to roughly 10, then 5, then none.
    AdjustBoneAlignment(upperArmAlignment, aimTargetPosition, upperArmAlignment.weight, resetToDefault, smoothSpeed,
                        dt);
    AdjustBoneAlignment(lowerArmAlignment, aimTargetPosition, lowerArmAlignment.weight, resetToDefault, smoothSpeed,
                        dt);
    AdjustBoneAlignment(handAlignment, aimTargetPosition, handAlignment.weight, resetToDefault, smoothSpeed, dt);
}

void ShootingAimController::ApplyArmIK(eng::Vec3 targetPosition, eng::Vec3 targetRotationEuler, bool applyToSupportArm,
                                       float ikWeight) {
    if (applyToSupportArm)
        ApplyTwoBoneIK(targetPosition, targetRotationEuler, supportUpperArmBone.Get(), supportLowerArmBone.Get(),
                       supportHandBone.Get(), supportShoulderBone.Get(), ikWeight);
    else
        ApplyTwoBoneIK(targetPosition, targetRotationEuler, upperArmAlignment.Bone.Get(), lowerArmAlignment.Bone.Get(),
                       handAlignment.Bone.Get(), mainShoulderBone.Get(), ikWeight);
}

// The start poses are read before the first write, because turning the upper arm can carry the
// bones below it along. Each result is then blended from its saved start.
void ShootingAimController::ApplyTwoBoneIK(eng::Vec3 targetPosition, eng::Vec3 targetRotationEuler,
                                           eng::Transform* upperArm, eng::Transform* lowerArm, eng::Transform* hand,
                                           eng::Transform* shoulder, float ikWeight) {
    if (ikWeight <= 0 || !upperArm || !lowerArm || !hand) return;
    const eng::Vec3 lowerStart = lowerArm->position();
    const eng::Vec3 handStart = hand->position();
    const eng::Quat upperStartRot = upperArm->rotation();
    const eng::Quat lowerStartRot = lowerArm->rotation();
    const eng::Quat handStartRot = hand->rotation();
    const eng::Vec3 root = upperArm->position();

    const float u = eng::Distance(root, lowerStart);
    const float l = eng::Distance(lowerStart, handStart);
    // u is a divisor below, and a segment under 1 mm would put the lower bound of the clamp for d
    // above its upper one.
    if (u < kMinSegment || l < kMinSegment) return;

    eng::Vec3 target = targetPosition;
    // A goal out of reach is pulled in along its own line: with u 0.3 and l 0.25, one at 0.8 m
    // moves to 0.55 m, and d then becomes 0.549.
    if (eng::Distance(root, target) > u + l) target = root + eng::Normalized(target - root) * (u + l);
    const eng::Vec3 dir = eng::Normalized(target - root);
    const float d = std::clamp(eng::Distance(root, target), std::fabs(u - l) + kMinSegment, u + l - kMinSegment);

    // Law of cosines for the angle at the root: u 0.3, l 0.25 and d 0.4 give 0.1875 / 0.24 = 0.78,
    // about 38.6 degrees. The clamp keeps rounding from pushing acos out of range.
    const float cosAngle = std::clamp((u * u + d * d - l * l) / (2 * u * d), -1.0f, 1.0f);

    // The elbow stays on the side it already bends to. A nearly straight arm has no such side, so
    // one is taken from the shoulder, and from world up if that fails too.
    eng::Vec3 bend = eng::ProjectOnPlane(lowerStart - root, dir);
    if (eng::SqrLength(bend) <= kMinBendSqr) {
        eng::Vec3 away = shoulder ? -shoulder->right() : eng::Vec3(-1, 0, 0);
        bend = eng::ProjectOnPlane(away, dir);
    }
    bend = eng::Normalized(bend);
    if (eng::SqrLength(bend) < kMinBendSqr) bend = eng::Normalized(eng::ProjectOnPlane(eng::kUp, dir));

    const eng::Vec3 axis = eng::Normalized(eng::Cross(dir, bend));
    const float angle = std::acos(cosAngle) * 180.0f / float(M_PI);
    const eng::Vec3 upperDir = eng::AngleAxis(angle, axis) * dir;
    const eng::Vec3 elbow = root + upperDir * u;
    const eng::Vec3 reach = root + dir * d;
    const float w = std::clamp(ikWeight, 0.0f, 1.0f);

    const eng::Quat upperTurn = eng::FromToRotation(lowerArm->position() - root, upperDir);
    upperArm->SetRotation(eng::Slerp(upperStartRot, upperTurn * upperArm->rotation(), ikWeight));
    lowerArm->SetPosition(lowerStart + w * (elbow - lowerStart));
    // Measured after the upper arm has turned and the elbow has moved; the saved start positions
    // would give a turn for the old pose.
    const eng::Quat lowerTurn = eng::FromToRotation(hand->position() - lowerArm->position(), reach - elbow);
    lowerArm->SetRotation(eng::Slerp(lowerStartRot, lowerTurn * lowerArm->rotation(), ikWeight));
    // Blends toward target, not reach, so at full weight the hand still lands on a goal too close
    // for the two segments to fold to.
    hand->SetPosition(handStart + w * (target - handStart));
    hand->SetRotation(eng::Slerp(handStartRot, eng::Euler(targetRotationEuler), ikWeight));
}

void ShootingAimController::AdjustBoneAlignment(BoneAlignment& alignment, eng::Vec3 aimTargetPosition, float weight,
                                                bool resetToDefault, float smoothSpeed, float dt) {
    eng::Transform* aimHelper = aimAlignment.Helper.Get();
    eng::Transform* aimBone = aimAlignment.Bone.Get();
    eng::Transform* helper = alignment.Helper.Get();
    eng::Transform* bone = alignment.Bone.Get();
    if (!aimHelper || !aimBone || !helper || !bone) return;
    const eng::Quat look = eng::LookRotation(aimTargetPosition - aimHelper->position(), aimBone->up());
    // Both directions are in the helper's own frame, so delta can be multiplied onto the right of
    // a local rotation. While firing, the helper holds the pose from before the shot and the bone
    // the animated one, so the kick is not measured as an aiming error and corrected away.
    const eng::Vec3 from = helper->InverseTransformDirection(aimHelper->forward());
    const eng::Vec3 to = helper->InverseTransformDirection(look * eng::kForward);
    const eng::Quat delta = eng::FromToRotation(from, to);
    const float wanted = resetToDefault ? 0 : weight;
    // The weight eases instead of jumping: smoothSpeed 5 and dt 0.02 move it 0.1 a frame, so 0 to
    // 0.5 takes five frames. At 0 the bone keeps its animated rotation.
    alignment.currentWeight = eng::MoveTowards(alignment.currentWeight, wanted, smoothSpeed * dt);
    const eng::Quat local = bone->localRotation();
    const eng::Quat r = eng::Normalized(eng::Lerp(local, local * delta, alignment.currentWeight));
    alignment.currentRotation = r;
    bone->SetLocalRotation(r);
    // Turns the helpers below and the aim helper along with the bone; without it the next bone
    // would correct the same error again.
    helper->SetLocalRotation(r);
}

// Runs from the upper arm down, because posing a parent helper moves those under it; a child posed
// first would be dragged off its bone.
void ShootingAimController::SaveDefaultAlignment() {
    for (BoneAlignment* a : {&upperArmAlignment, &lowerArmAlignment, &handAlignment, &aimAlignment})
        a->SetDefaultAlignment();
    for (BoneAlignment* a : {&upperArmAlignment, &lowerArmAlignment, &handAlignment, &aimAlignment})
        a->SaveDefaultState();
}

void ShootingAimController::ResetToDefaultAlignment() {
    for (BoneAlignment* a : {&upperArmAlignment, &lowerArmAlignment, &handAlignment, &aimAlignment})
        a->ResetToDefaultState();
}

void ShootingAimController::DestroyAimHelpers() {
    for (BoneAlignment* a : {&upperArmAlignment, &lowerArmAlignment, &handAlignment, &aimAlignment})
        a->DestroyHelper();
}

}  // namespace QM_ShooterSystem
