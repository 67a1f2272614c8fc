#pragma once
// Turns a held gun onto the aim point by bending the holding arm, and brings both hands onto their grips. A chain
// of helper objects mirrors the holding arm (upper arm, lower arm, hand, then the gun's aim reference under the
// hand); each bone in turn is corrected so that the aim reference's forward meets the target, and because each
// helper hangs under the last, every correction starts from the pose the previous one left. Both arms are
// brought onto a goal by a closed-form two-bone solve.

#include "core/util/direction_axis.h"
#include "engine/animation/skeleton.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class Transform;
class World;
}  // namespace eng

namespace QM_ShooterSystem {

/// One bone of the aligned chain with the helper that mirrors it.
class BoneAlignment {
public:
    eng::Ref<eng::Transform> Bone;
    eng::Ref<eng::Transform> Helper;
    eng::Quat defaultLocalRotation = eng::Identity();
    eng::Vec3 defaultLocalPosition{0};
    float currentWeight = 0;
    float weight = 1;
    eng::Quat currentRotation = eng::Identity();

    BoneAlignment() = default;
    /// Makes the helper "<bone>_Helper" under parentTransform, or under the bone's own parent without one.
    BoneAlignment(eng::Transform* boneTransform, eng::Transform* parentTransform, float alignmentWeight);

    /// The helper takes the bone's world pose.
    void SetDefaultAlignment();
    /// The helper's local pose is kept as its rest.
    void SaveDefaultState();
    /// The helper goes back to the kept rest.
    void ResetToDefaultState();
    void DestroyHelper();
};

class ShootingAimController {
public:
    BoneAlignment upperArmAlignment;
    BoneAlignment lowerArmAlignment;
    BoneAlignment handAlignment;
    BoneAlignment aimAlignment;
    eng::Ref<eng::Transform> mainShoulderBone;
    eng::Ref<eng::Transform> supportUpperArmBone, supportLowerArmBone, supportHandBone, supportShoulderBone;
    QM_Core::DirectionAxis handForwardReferenceAxis = QM_Core::DirectionAxis::PositiveY;
    QM_Core::DirectionAxis handUpReferenceAxis = QM_Core::DirectionAxis::NegativeZ;

    ShootingAimController(eng::Animator& animator, QM_Core::DirectionAxis forwardAxis, QM_Core::DirectionAxis upAxis,
                          eng::Bone upperArm, eng::Bone lowerArm, eng::Bone hand, eng::Bone shoulder,
                          eng::Bone supportHand, eng::Bone supportLowerArm, eng::Bone supportUpperArm,
                          eng::Bone supportShoulder, float upperArmWeight, float lowerArmWeight, float handWeight,
                          eng::Transform* aimTransform);

    eng::Vec3 HandForwardVector() const;
    eng::Vec3 HandUpVector() const;

    /// Turns the holding arm so that the aim reference points at the target; arm goals are world pose values.
    void AlignBones(eng::Vec3 aimTargetPosition, bool isFiring, bool resetToDefault, float smoothSpeed, float dt,
                    eng::Vec3 aimPosOffset, eng::Vec3 aimRotOffset, bool applyHandIK);
    void ApplyArmIK(eng::Vec3 targetPosition, eng::Vec3 targetRotationEuler, bool applyToSupportArm, float ikWeight);
    static void ApplyTwoBoneIK(eng::Vec3 targetPosition, eng::Vec3 targetRotationEuler, eng::Transform* upperArm,
                               eng::Transform* lowerArm, eng::Transform* hand, eng::Transform* shoulder,
                               float ikWeight);
    void AdjustBoneAlignment(BoneAlignment& boneAlignment, eng::Vec3 aimTargetPosition, float weight,
                             bool resetToDefault, float smoothSpeed, float dt);
    void SaveDefaultAlignment();
    void ResetToDefaultAlignment();
    void DestroyAimHelpers();
};

}  // namespace QM_ShooterSystem
