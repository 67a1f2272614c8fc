#pragma once
// Inverse kinematics on poses in the animated object's space: two-bone limbs with a bend hint, and looking at a
// point with the body and the head. Clips are baked with these; the animator's IK pass uses them too.

#include "engine/animation/pose.h"
#include "engine/data/enum_names.h"

namespace eng {

enum class IKGoal : uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
constexpr auto EnumNames(IKGoal) {
    return NameList("LeftFoot", "RightFoot", "LeftHand", "RightHand");
}
inline constexpr int kIKGoalCount = 4;

struct LimbChain {
    Bone upper, middle, end;
};
LimbChain ChainOf(IKGoal goal);

/// Brings the end of the limb toward `target` by `weight` (0..1), bending toward `hint` when given, else the way
/// the limb is bent now (or, straight, the natural way: knees forward, elbows back); a target out of reach
/// stretches the limb straight toward it. The end bone keeps its rotation in the object's space.
void SolveLimb(Pose& pose, IKGoal goal, Vec3 target, float weight, const Vec3* hint = nullptr);
/// The same, always bending the natural way when there is no hint.
void SolveLimbNatural(Pose& pose, IKGoal goal, Vec3 target, const Vec3* hint = nullptr);
/// Turns the end bone of the limb toward an object-space rotation by `weight`.
void SetEndRotation(Pose& pose, IKGoal goal, Quat rotation, float weight);

struct LookAtWeights {
    float weight = 0;  ///< Overall.
    float body = 0;    ///< Share of spine and chest.
    float head = 1;
    float clamp = 0.5f;  ///< 0 turns freely; 1 does not turn; 0.5 turns at most 90 degrees.
};
/// Turns the spine, chest, neck and head so that the face looks at `target` (object space).
void SolveLookAt(Pose& pose, Vec3 target, const LookAtWeights& weights);

}  // namespace eng
