// Fitting the climbing clips to the ledge: the limbs' places sampled at a clip's start and end, set on the
// previous and current points as grips for the hands and wall contacts for the feet; the limbs' goals carried
// along an assisted move; and the IK pass that holds hands and feet there and turns the head to the point.

#include <cmath>

#include "core/animation/animator_parameters.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/climbing/climb_point.h"
#include "traversal/parkour/parkour_controller.h"

namespace QM_ParkourSystem {
namespace {

using P = QM_Core::AnimatorParameters;

constexpr float kFootProbeRadius = 0.2f;  // m
constexpr float kLookSpeed = 2;           // m/s the head's point of regard moves
constexpr float kNoPreviousPoint = 1000;  // m, a distance no limb is ever at

bool IsZero(eng::Vec3 v) {
    return eng::SqrLength(v) < 1e-10f;
}

}  // namespace

float ClimbController::SpacingOf(const ClimbPoint& point) const {
    return point.useManualOptions ? point.handSpacing : handSpacing;
}

// Works out two places for a limb: where the clip puts it on the point, and the goal IK holds it
// to, a wall contact for a foot or a spaced grip for a hand. LimbStep measures distance to the
// first and steers toward the second. Start places go to the previous fields, end places to the
// current ones.
void ClimbController::PrepareLimb(IKweights& limb, eng::Vec3 offset, const ClimbPoint& point, bool start, bool foot,
                                  float spacing) {
    const eng::Transform& t = point.transform();
    eng::Vec3 placed = AnimatorHelper::pointTransformWithVectorDown(t, offset, eng::Vec3(0));
    eng::Vec3 goal;
    if (foot) {
        goal = getFootIK(placed, -t.forward());
        // getFootIK reports a miss as zero; the sampled place then stands in, so the foot is not
        // drawn to the world origin.
        if (IsZero(goal)) goal = placed;
    } else {
        goal = AnimatorHelper::pointTransformWithVectorDown(t, offset + eng::Vec3(spacing, 0, 0), eng::Vec3(0));
    }
    if (start) {
        limb.startBodyPartOffset = offset;
        limb.previousVecPoint = placed;
        limb.previousIkVecPoint = goal;
    } else {
        limb.endBodyPartOffset = offset;
        limb.currentVecPoint = placed;
        limb.currentIkVecPoint = goal;
    }
}

namespace {

struct SampledLimbs {
    eng::Vec3 left, right, rightFoot, leftFoot, mid;
};

SampledLimbs SampleLimbs(const AnimatorHelper& helper, float time) {
    SampledLimbs s;
    s.left = helper.getTransformPos(eng::Bone::LeftHand, time);
    s.right = helper.getTransformPos(eng::Bone::RightHand, time);
    s.rightFoot = helper.getTransformPos(eng::Bone::RightFoot, time);
    s.leftFoot = helper.getTransformPos(eng::Bone::LeftFoot, time);
    // Callers subtract this midpoint, which puts the climb point between the hands: with hands at
    // x = -0.2 and 0.3 it is 0.05, and the offsets become -0.25 and 0.25.
    s.mid = (s.left + s.right) * 0.5f;
    return s;
}

}  // namespace

// Reads the clip at time 0, so the helper must still have it sampled. Without a previous point it
// returns at once and the limbs keep their earlier start places.
void ClimbController::initializeStartBodyParts(QM_Core::TargetMatchParams*, AnimatorHelper* helper) {
    ClimbPoint* previous = previousPoint.Get();
    if (!previous) return;
    const AnimatorHelper& h = helper ? *helper : animatorHelper;
    SampledLimbs s = SampleLimbs(h, 0);
    float spacing = SpacingOf(*previous);
    PrepareLimb(rightFoot, s.rightFoot - s.mid, *previous, true, true, 0);
    PrepareLimb(leftFoot, s.leftFoot - s.mid, *previous, true, true, 0);
    // Spacing moves each hand outward: toward the point's -right for the right hand of a climber facing it.
    PrepareLimb(rightHand, handOffsets + (s.right - s.mid), *previous, true, false, -spacing);
    PrepareLimb(leftHand, handOffsets + (s.left - s.mid), *previous, true, false, spacing);
}

void ClimbController::initializeEndBodyParts(QM_Core::TargetMatchParams* matchParams, AnimatorHelper* helper) {
    ClimbPoint* current = currentPoint_.Get();
    if (!current) return;
    const AnimatorHelper& h = helper ? *helper : animatorHelper;
    SampledLimbs s = SampleLimbs(h, 1);
    float spacing = SpacingOf(*current);
    PrepareLimb(rightFoot, s.rightFoot - s.mid, *current, false, true, 0);
    PrepareLimb(leftFoot, s.leftFoot - s.mid, *current, false, true, 0);
    PrepareLimb(rightHand, handOffsets + (s.right - s.mid), *current, false, false, -spacing);
    PrepareLimb(leftHand, handOffsets + (s.left - s.mid), *current, false, false, spacing);
    if (!matchParams) return;
    // Target matching gets the hand's place without spacing, which is only in the IK goal. A foot
    // target keeps the position it came with.
    if (matchParams->target == eng::AvatarTarget::RightHand) matchParams->pos = rightHand.currentVecPoint;
    if (matchParams->target == eng::AvatarTarget::LeftHand) matchParams->pos = leftHand.currentVecPoint;
}

void ClimbController::initializeBodyParts(QM_Core::TargetMatchParams* matchParams, AnimatorHelper* helper) {
    initializeStartBodyParts(matchParams, helper);
    initializeEndBodyParts(matchParams, helper);
}

// Rewrites the IK goals of both hands, whichever is asked for, without spacing. It relies on end
// offsets that initializeEndBodyParts has filled beforehand. Anything but the right hand gets the
// left hand's place.
eng::Vec3 ClimbController::GetHandPos(const eng::Transform& ledge, eng::AvatarTarget hand) {
    rightHand.currentIkVecPoint =
        AnimatorHelper::pointTransformWithVectorDown(ledge, rightHand.endBodyPartOffset, eng::Vec3(0));
    leftHand.currentIkVecPoint =
        AnimatorHelper::pointTransformWithVectorDown(ledge, leftHand.endBodyPartOffset, eng::Vec3(0));
    return hand == eng::AvatarTarget::RightHand ? rightHand.currentIkVecPoint : leftHand.currentIkVecPoint;
}

eng::Vec3 ClimbController::getFootIK(eng::Vec3 rayStartPos, eng::Vec3 rayDir) const {
    eng::Physics* p = physics();
    if (!p) return eng::Vec3(0);
    eng::RaycastHit hit;
    // Starting one radius back puts the front of the sphere at the sampled foot place, so a wall
    // surface right at that place can still be hit.
    if (!p->SphereCast(rayStartPos - rayDir * kFootProbeRadius, kFootProbeRadius, rayDir, hit, footIkRayLength,
                       ObstacleMask()))
        return eng::Vec3(0);
    return hit.point + hit.normal * footPlacementOffset;
}

void ClimbController::DoShimmy(float t, bool mirror) {
    // The right hand moves first, then the right foot, the left hand and the left foot; mirrored, the left leads.
    float values[4] = {(t - 0.1f) / 0.3f, t / 0.3f, (t - 0.5f) * 2, (t - 0.6f) / 0.4f};
    // Only the timings are swapped; the limb order below stays. At t = 0.25 the right foot is at
    // 0.5 and the right hand at 0.83, while the left limbs are below 0 and clamp to their start.
    // Mirrored, the left foot and hand get those values.
    if (mirror) std::swap(values[0], values[3]), std::swap(values[1], values[2]);
    IKweights* limbs[4] = {&rightFoot, &rightHand, &leftHand, &leftFoot};
    for (int i = 0; i < 4; ++i) {
        IKweights& limb = *limbs[i];
        limb.lerpValue = values[i];
        limb.IKPoint = eng::Slerp(limb.previousIkVecPoint, limb.currentIkVecPoint, eng::Clamp01(limb.lerpValue));
        limb.weight = 1 + 0.5f * std::fabs(0.5f - limb.lerpValue);
    }
    float freeHang = animator ? animator->GetFloat(P::freeHang) : 0;
    rightFoot.weight *= 0.5f - freeHang;
    leftFoot.weight *= 0.5f - freeHang;
}

// Steers a limb while no assisted move drives it. The nearer of its two sampled places wins, with
// a weight that falls with distance: 0.75 at 10 cm, 0.25 at 25 cm. Midway through a long reach the
// limb is left to the clip.
void ClimbController::LimbStep(IKweights& limb, eng::IKGoal goal, bool hasPrevious) {
    eng::Animator& a = *animator;
    eng::Vec3 b = limb.boneTransform;
    float d1 = eng::Distance(b, limb.currentVecPoint);
    float d2 = hasPrevious ? eng::Distance(b, limb.previousVecPoint) : kNoPreviousPoint;
    eng::Vec3 target;
    if (d1 < d2) {
        // Commits the limb: if it later comes nearer the previous place again, the goal stored
        // there is already the current one, so it is not pulled back to the old grip.
        limb.previousIkVecPoint = limb.currentIkVecPoint;
        target = limb.currentIkVecPoint;
    } else {
        target = limb.previousIkVecPoint;
    }
    a.SetIKPosition(goal, target);
    // Full at 2.5 cm from the sampled place, none from 32.5 cm.
    a.SetIKPositionWeight(goal, 0.75f - (std::min(d1, d2) - 0.1f) / 0.3f);
}

void ClimbController::OnIK(int layer) {
    eng::Animator* a = animator.Get();
    if (layer != 0 || !a) return;
    hangTypeSeen_ = hangType();
    auto record = [a](IKweights& limb, eng::Bone bone) {
        if (eng::Transform* t = a->GetBone(bone)) limb.boneTransform = t->position();
    };
    // Recorded before the hanging test, so the places are kept up in the air too. LimbStep
    // measures from them, and ClimbWhenFalling reads the right hand's.
    record(rightHand, eng::Bone::RightHand);
    record(leftHand, eng::Bone::LeftHand);
    record(rightFoot, eng::Bone::RightFoot);
    record(leftFoot, eng::Bone::LeftFoot);
    ParkourController* parkour = parkourController.Get();
    if (!parkour || !parkour->IsHanging) return;

    float dt = DeltaTime();
    if (ClimbPoint* point = currentPoint_.Get()) {
        eng::Vec3 target = point->transform().position();
        // Zero stands for not yet set: the gaze then starts on the point itself. Later it moves to
        // a new point at 2 m/s, 0.04 m in a 0.02 s frame, instead of jumping.
        if (IsZero(lookAtPosition)) lookAtPosition = target;
        lookAtPosition = eng::MoveTowards(lookAtPosition, target, kLookSpeed * dt);
        a->SetLookAtPosition(lookAtPosition);
        lookAtWeight = eng::Clamp01(lookAtWeight + 2 * dt) * 0.8f;
    } else {
        lookAtWeight = eng::Clamp01(lookAtWeight - dt) * 0.5f;
    }
    a->SetLookAtWeight(lookAtWeight);

    bool braced = hangType() == HangType::bracedHang;
    // While ikEnabled is set, DoShimmy's points and weights are applied, and the return keeps
    // LimbStep from replacing them in the same pass.
    if (ikEnabled) {
        a->SetIKPosition(eng::IKGoal::RightHand, rightHand.IKPoint);
        a->SetIKPositionWeight(eng::IKGoal::RightHand, rightHand.weight);
        a->SetIKPosition(eng::IKGoal::LeftHand, leftHand.IKPoint);
        a->SetIKPositionWeight(eng::IKGoal::LeftHand, leftHand.weight);
        // A zero goal counts as not yet prepared, so the feet get no goal here until both of them
        // have a start and an end.
        bool feetKnown = !IsZero(rightFoot.previousIkVecPoint) && !IsZero(rightFoot.currentIkVecPoint) &&
                         !IsZero(leftFoot.previousIkVecPoint) && !IsZero(leftFoot.currentIkVecPoint);
        if (feetKnown && braced) {
            a->SetIKPosition(eng::IKGoal::RightFoot, rightFoot.IKPoint);
            a->SetIKPositionWeight(eng::IKGoal::RightFoot, rightFoot.weight);
            a->SetIKPosition(eng::IKGoal::LeftFoot, leftFoot.IKPoint);
            a->SetIKPositionWeight(eng::IKGoal::LeftFoot, leftFoot.weight);
        }
        return;
    }
    ClimbPoint* previous = previousPoint.Get();
    // After a move DoClimbingAction makes both points the same, and the limbs then have only the
    // current place to go to.
    bool hasPrevious = previous && previous != currentPoint_.Get();
    LimbStep(rightHand, eng::IKGoal::RightHand, hasPrevious);
    LimbStep(leftHand, eng::IKGoal::LeftHand, hasPrevious);
    if (braced) {
        LimbStep(rightFoot, eng::IKGoal::RightFoot, hasPrevious);
        LimbStep(leftFoot, eng::IKGoal::LeftFoot, hasPrevious);
    }
}

}  // namespace QM_ParkourSystem
