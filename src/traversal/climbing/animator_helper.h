#pragma once
// Asks a character's animator where the body is during a clip before the clip plays: the hands and feet at its
// start and end, and when a body part starts and stops moving. Sampling is a pure query of the animator (a pose
// at a normalised time, with the parameters it has now), so nothing is copied, drawn or moved; parameter values
// set on the helper apply to its samples only.
//
// The sampled space is the animated object's own frame at the clip's start. Positions handed back turned half a
// turn about the vertical (getTransformPos, getRotatedPos) are in the frame of a climb point that the character
// faces: x along the point's right, z along its forward.

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace QM_ParkourSystem {

class AnimatorHelper {
public:
    /// Samples go over 51 moments, 0.02 apart.
    static constexpr float kSearchStep = 0.02f;

    std::string animationName;  ///< The state last given to sampleAnimation.

    /// Nothing is built: the animator answers pose queries itself. Records the animator to sample.
    void initialize(eng::Animator& animator);
    /// Prepares to sample `animName` on `animator`; parameter overrides of an earlier sample are dropped.
    eng::Animator* sampleAnimation(std::string animName, eng::Animator& animator);
    void closeSampler(eng::Animator& animator);
    /// A parameter value for the samples, instead of the animator's own.
    void SetFloat(std::string name, float value);
    /// Activates or deactivates every direct child of `transform`.
    static void setChildActive(eng::Transform& transform, bool active);

    /// A body part at a normalised time of the sampled state, with the root motion from its start.
    eng::Vec3 getPos(eng::AvatarTarget target, float time) const;
    eng::Quat getRot(eng::AvatarTarget target, float time) const;
    /// getPos turned half a turn about the vertical, then back by the root's rotation at that time.
    eng::Vec3 getRotatedPos(eng::AvatarTarget target, float time) const;
    /// A bone at a normalised time in the pose's own frame, turned half a turn about the vertical.
    eng::Vec3 getTransformPos(eng::Bone bone, float time, std::string animName = "") const;
    /// Where the root motion has taken the character by a normalised time.
    eng::Vec3 getTransformRootPos(float time, std::string animName = "") const;

    /// `pos` (or the transform's position when zero) + the transform's right, world up and the transform's
    /// forward scaled by `point`.
    static eng::Vec3 pointTransformWithVectorDown(const eng::Transform& transform, eng::Vec3 point, eng::Vec3 pos);
    /// The same with the transform's own up.
    static eng::Vec3 pointToTranform(const eng::Transform& transform, eng::Vec3 point, eng::Vec3 pos);

    /// The earliest sample, scanning back from the clip's end, at which `target` still moves more than
    /// `maxDelta` m since the sample before.
    float findStartTime(eng::AvatarTarget target, float maxDelta) const;
    /// The latest sample, scanning forward from the start, at which `target` moves more than `maxDelta` m.
    float findEndTime(eng::AvatarTarget target, float maxDelta) const;

private:
    /// Runs `sample` with the overrides applied to the animator, then puts its own values back.
    template <class Sample>
    bool WithOverrides(Sample sample) const;

    eng::Ref<eng::Animator> animator_;
    std::vector<std::pair<std::string, float>> overrides_;
};

}  // namespace QM_ParkourSystem
