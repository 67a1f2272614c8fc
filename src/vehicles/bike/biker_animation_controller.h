#pragma once
// Poses the rider on his bike without clips: every frame it moves the rider's rig targets (hips, spine, legs,
// hands, knee hints) toward the bike's pose targets for the moment (standing, riding, riding fast, in the air,
// walking the bike backwards), shifts and rolls them with the bike's lean, opens the knees into a lean, and steps
// the feet when the bike rolls backwards.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/bike/biker_pose_targets.h"
#include "vehicles/switching/vehicle_parts.h"

namespace Tulmen_Pro {

class TulmenBikeController;

class BikerAnimationController : public eng::Component, public IBikeRider, public BikerPoseTargets {
public:
    eng::Ref<TulmenBikeController> bikeController;  ///< Given by the bike on entry.
    float maxHipPosOffset = 0.2f;                   ///< m of sideways hip shift at full lean.
    float maxHipRotOffset = 20;                     ///< Degrees of hip roll at full lean.
    float maxSpineRotOffset = 10;                   ///< Degrees of spine roll at full lean.
    float maxKneeOffset = 0.2f;                     ///< m the knee hints open at full lean.
    float spineTipOffset = 10;                      ///< Degrees more pitch of the upper spine.
    float normalSpeedThreshold = 1;                 ///< m/s below which the rider stands the bike (or walks it back).
    float highSpeedThreshold = 10;                  ///< m/s from which he tucks in.
    float leanSpeed = 20;                           ///< 1/s of the lean blend and the knees.
    float transitionSpeed = 5;                      ///< 1/s of every target's move toward its pose.
    bool useReverseLegAnimation = true;
    float reverseStepHeight = 0.25f;   ///< m.
    float reverseStepDistance = 0.5f;  ///< m, half a stride.
    float reverseStepSpeed = 5;        ///< rad/s.

    // The rider's rig targets; all but the head's are moved here.
    eng::Ref<eng::Transform> hipTarget_rig, spineRootTarget_rig, spineTipTarget_rig, rightLegTarget_rig,
        rightLegHint_rig, leftLegTarget_rig, leftLegHint_rig, rightHandTarget_rig, leftHandTarget_rig,
        headLookAtTarget_rig;

    // The current bike's pose targets (BikerPoseTargets) are copied in when the rider gets on.

    // State.
    float currentSpeed = 0;      ///< m/s, negative rolling backwards.
    float currentLeanAngle = 0;  ///< Degrees.
    eng::Vec3 leanPosOffsetForHip{0}, leanRotOffsetForHip{0}, leanRotOffsetForSpine{0};
    eng::Vec3 leftLegHint_InitalPos{0}, rightLegHint_InitalPos{0};
    eng::Vec3 leftlegReverseTargetInitialPos{0}, rightlegReverseTargetInitialPos{0};
    float leanLerp = 0;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    /// Walking the bike backwards: rolling back faster than 0.5 m/s, not in a burnout.
    bool IsReversing() const;

    // IBikeRider
    void SetBikeController(IBikeModel* bike) override;
    eng::Animator* RiderAnimator() override;

private:
    void TakeRestPoses();
    void Leaning(float dt);
    void Hips(float dt);
    void Spine(float dt);
    void Legs(float dt);
    void Hands();
    void Knees(float dt);
    void ReverseSteps();
    void Transition(eng::Transform* rig, eng::Transform* pose, eng::Vec3 positionOffset, eng::Vec3 rotationOffset,
                    float dt) const;

    bool restTaken_ = false;
    bool hintsTaken_ = false;
    eng::Ref<eng::Transform> restOf_;  ///< The reverse target whose rest positions are held.
};

}  // namespace Tulmen_Pro
