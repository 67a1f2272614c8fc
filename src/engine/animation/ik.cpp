/*
 * Turns wanted hand, foot and gaze targets into local bone rotations of a Pose. Both limb solvers
 * share Solve, which places the middle joint by the law of cosines and then turns the upper,
 * middle and end bones in that order. SolveLookAt spreads a turn over spine, chest, neck and head.
 * SetModelRotation needs a ModelPose whose parent rotation is current, so ToModel runs again after
 * a parent has changed.
 */
#include "engine/animation/ik.h"

#include <cmath>

namespace eng {
namespace {

/// The way the middle joint bends when nothing says otherwise: knees forward, elbows back and a little out.
Vec3 DefaultBend(const ModelPose& model, IKGoal goal) {
    Quat upper = model.rotation(ChainOf(goal).upper);
    switch (goal) {
        case IKGoal::LeftFoot:
        case IKGoal::RightFoot:
            return upper * kForward;
        case IKGoal::LeftHand:
            return upper * Vec3(-0.3f, 0, -1);
        case IKGoal::RightHand:
            return upper * Vec3(0.3f, 0, -1);
    }
    return kForward;
}

Vec3 PerpendicularPart(Vec3 v, Vec3 unitAxis) {
    return v - unitAxis * Dot(v, unitAxis);
}

}  // namespace

LimbChain ChainOf(IKGoal goal) {
    switch (goal) {
        case IKGoal::LeftFoot:
            return {Bone::LeftThigh, Bone::LeftShin, Bone::LeftFoot};
        case IKGoal::RightFoot:
            return {Bone::RightThigh, Bone::RightShin, Bone::RightFoot};
        case IKGoal::LeftHand:
            return {Bone::LeftUpperArm, Bone::LeftForearm, Bone::LeftHand};
        case IKGoal::RightHand:
            return {Bone::RightUpperArm, Bone::RightForearm, Bone::RightHand};
    }
    return {Bone::LeftThigh, Bone::LeftShin, Bone::LeftFoot};
}

namespace {

/// Below this bend (degrees at the middle joint) a limb counts as straight and bends the natural way.
constexpr float kStraightLimb = 3;

void Solve(Pose& pose, IKGoal goal, Vec3 target, float weight, const Vec3* hint, bool keepBend) {
    weight = Clamp01(weight);
    if (weight <= 0 || !IsFinite(target)) return;
    LimbChain chain = ChainOf(goal);
    ModelPose model = ToModel(pose);
    Vec3 a = model.position(chain.upper), b = model.position(chain.middle), c = model.position(chain.end);
    Quat endRotation = model.rotation(chain.end);

    // Weight moves the goal point, not the angles: at 0.5 the limb is solved for the spot halfway
    // between its end and the target.
    Vec3 goalPoint = LerpUnclamped(c, target, weight);
    float upperLength = Distance(a, b), lowerLength = Distance(b, c);
    Vec3 toGoal = goalPoint - a;
    float reach = Length(toGoal);
    if (reach < 1e-6f) return;
    Vec3 direction = toGoal / reach;
    // Keeps the triangle solvable. Bones of 0.4 and 0.3 m reach from about 0.1 to 0.7 m, so a goal
    // 1 m away is pulled in to just under 0.7.
    reach = Clamp(reach, std::fabs(upperLength - lowerLength) + 1e-4f, (upperLength + lowerLength) * 0.99999f);

    Vec3 bend(0);
    if (hint && IsFinite(*hint))
        bend = PerpendicularPart(*hint - a, direction);
    else if (keepBend && Angle(b - a, c - b) > kStraightLimb)
        bend = PerpendicularPart(b - a, direction);
    // Also catches a hint lying on the line to the goal, which has no sideways part to give a
    // direction.
    if (SqrLength(bend) < 1e-10f) bend = PerpendicularPart(DefaultBend(model, goal), direction);
    bend = Normalized(bend);
    // Cosine of the angle between the upper bone and the line to the goal. With both bones and the
    // reach at 0.4 it is 0.5, so the middle joint sits 0.2 along the line and about 0.35 to the
    // side.
    float cosUpper =
        Clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) / (2 * upperLength * reach),
              -1.0f, 1.0f);
    Vec3 middle = a + direction * (upperLength * cosUpper) +
                  bend * (upperLength * std::sqrt(std::max(0.0f, 1 - cosUpper * cosUpper)));
    Vec3 end = a + direction * reach;

    SetModelRotation(model, pose, chain.upper, FromToRotation(b - a, middle - a) * model.rotation(chain.upper));
    // The lower bone has swung along with the upper one, so its direction and parent rotation must
    // be read afresh.
    model = ToModel(pose);
    Vec3 lower = model.position(chain.end) - model.position(chain.middle);
    SetModelRotation(model, pose, chain.middle,
                     FromToRotation(lower, end - model.position(chain.middle)) * model.rotation(chain.middle));
    model = ToModel(pose);
    // Undoes the turn the end bone inherited, so a planted foot keeps its angle while the leg
    // moves.
    SetModelRotation(model, pose, chain.end, endRotation);
}

}  // namespace

void SolveLimb(Pose& pose, IKGoal goal, Vec3 target, float weight, const Vec3* hint) {
    Solve(pose, goal, target, weight, hint, true);
}

void SolveLimbNatural(Pose& pose, IKGoal goal, Vec3 target, const Vec3* hint) {
    Solve(pose, goal, target, 1, hint, false);
}

void SetEndRotation(Pose& pose, IKGoal goal, Quat rotation, float weight) {
    weight = Clamp01(weight);
    if (weight <= 0 || !IsFinite(rotation)) return;
    Bone end = ChainOf(goal).end;
    ModelPose model = ToModel(pose);
    SetModelRotation(model, pose, end, Slerp(model.rotation(end), Normalized(rotation), weight));
}

void SolveLookAt(Pose& pose, Vec3 target, const LookAtWeights& weights) {
    float weight = Clamp01(weights.weight);
    if (weight <= 0 || !IsFinite(target)) return;
    struct Share {
        Bone bone;
        float amount;
    };
    const Share shares[] = {{Bone::Spine, Clamp01(weights.body) * 0.3f},
                            {Bone::Chest, Clamp01(weights.body) * 0.5f},
                            {Bone::Neck, Clamp01(weights.head) * 0.4f},
                            {Bone::Head, Clamp01(weights.head)}};
    ModelPose model = ToModel(pose);
    float wanted = Angle(model.rotation(Bone::Head) * kForward, target - model.position(Bone::Head));
    // With clamp 0.5 the limit is 90 degrees, so a target 120 degrees away scales each share by
    // 0.75; clamp 1 gives a limit of 0 and no turn.
    float limit = 180.0f * (1 - Clamp01(weights.clamp));
    float scale = wanted > limit && wanted > 0 ? limit / wanted : 1.0f;
    for (const Share& share : shares) {
        if (share.amount <= 0) continue;
        // The bones before this one have already turned and moved the head, so each share applies
        // to the angle still left, not the original one.
        model = ToModel(pose);
        Vec3 face = model.rotation(Bone::Head) * kForward;
        Quat turn = FromToRotation(face, target - model.position(Bone::Head));
        Quat part = Slerp(Identity(), turn, share.amount * weight * scale);
        SetModelRotation(model, pose, share.bone, part * model.rotation(share.bone));
    }
}

}  // namespace eng
