/*
 * Reads where body parts are at a given moment of an animation by sampling the animator.
 * sampleAnimation picks the animator and state, SetFloat then adds parameter values to sample
 * with, and the getters run through WithOverrides, which applies those values and puts the old
 * ones back. The two time searches step through the clip with getPos to find where a part moves.
 * Positions come back relative to the character, and a failed sample yields zero or the identity
 * rotation.
 */
#include "traversal/climbing/animator_helper.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/pose.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_ParkourSystem {
namespace {

/// Half a turn about the vertical.
eng::Vec3 Turned(eng::Vec3 p) {
    // Maps (1, 2, 3) to (-1, 2, -3).
    return {-p.x, p.y, -p.z};
}

}  // namespace

void AnimatorHelper::initialize(eng::Animator& animator) {
    animator_.Reset(&animator);
}

eng::Animator* AnimatorHelper::sampleAnimation(std::string animName, eng::Animator& animator) {
    initialize(animator);
    // Overrides belong to one sampling, so SetFloat must be called after this, not before.
    overrides_.clear();
    animationName = std::move(animName);
    return &animator;
}

void AnimatorHelper::closeSampler(eng::Animator&) {
    // Only the overrides go; the animator and the state name stay, so later getters still sample
    // that state.
    overrides_.clear();
}

void AnimatorHelper::SetFloat(std::string name, float value) {
    // Each name must stay unique in the list, because WithOverrides restores in list order. With a
    // parameter at 0 and two entries of 1 and 2, it would save 0 and 1 and leave the parameter at
    // 1.
    for (auto& [n, v] : overrides_)
        if (n == name) {
            v = value;
            return;
        }
    overrides_.emplace_back(std::move(name), value);
}

void AnimatorHelper::setChildActive(eng::Transform& transform, bool active) {
    // Reaches the direct children only; the object itself keeps its state.
    for (eng::Object* child : transform.object().children())
        child->SetActive(active);
}

// Runs sample with the overrides in force. The old values are read just before each is replaced
// and are restored whether sample succeeds or not, so callers may return false early but must not
// throw.
template <class Sample>
bool AnimatorHelper::WithOverrides(Sample sample) const {
    eng::Animator* a = animator_.Get();
    if (!a) return false;
    std::vector<std::pair<std::string, float>> saved;
    for (const auto& [name, value] : overrides_) {
        saved.emplace_back(name, a->GetFloat(name));
        a->SetFloat(name, value);
    }
    bool ok = sample(*a);
    for (const auto& [name, value] : saved)
        a->SetFloat(name, value);
    return ok;
}

eng::Vec3 AnimatorHelper::getPos(eng::AvatarTarget target, float time) const {
    eng::Vec3 out{0};
    WithOverrides([&](eng::Animator& a) {
        eng::Vec3 world{0};
        if (!a.SampleTarget(animationName, time, target, world, true)) return false;
        // The sample is in world space; this makes it independent of where the character stands.
        out = a.transform().InverseTransformPoint(world);
        return true;
    });
    return out;
}

eng::Quat AnimatorHelper::getRot(eng::AvatarTarget target, float time) const {
    eng::Quat out = eng::Identity();
    WithOverrides([&](eng::Animator& a) {
        eng::ModelPose pose;
        if (!a.SampleState(animationName, time, pose, true)) return false;
        switch (target) {
            case eng::AvatarTarget::Root: {
                // The hips carry the root's turn, less their own lean.
                eng::ModelPose still;
                if (!a.SampleState(animationName, time, still, false)) return false;
                // If the first pose is R * S and the still one is S, the product leaves R.
                // Normalising removes the rounding error of the multiplication.
                out = eng::Normalized(pose.rotation(eng::Bone::Hips) * eng::Inverse(still.rotation(eng::Bone::Hips)));
                break;
            }
            case eng::AvatarTarget::Body:
                out = pose.rotation(eng::Bone::Hips);
                break;
            case eng::AvatarTarget::LeftFoot:
                out = pose.rotation(eng::Bone::LeftFoot);
                break;
            case eng::AvatarTarget::RightFoot:
                out = pose.rotation(eng::Bone::RightFoot);
                break;
            case eng::AvatarTarget::LeftHand:
                out = pose.rotation(eng::Bone::LeftHand);
                break;
            case eng::AvatarTarget::RightHand:
                out = pose.rotation(eng::Bone::RightHand);
                break;
        }
        return true;
    });
    return out;
}

eng::Vec3 AnimatorHelper::getRotatedPos(eng::AvatarTarget target, float time) const {
    eng::Vec3 p = getPos(target, time);
    eng::Vec3 e = eng::EulerAngles(getRot(eng::AvatarTarget::Root, time));
    // The half turn comes first and the negated root angles after it; swapping them gives another
    // point once the root is pitched or rolled.
    return eng::Euler(-e) * Turned(p);
}

eng::Vec3 AnimatorHelper::getTransformPos(eng::Bone bone, float time, std::string animName) const {
    // An empty name means the state chosen in sampleAnimation; another name is sampled with the
    // same overrides.
    const std::string& state = animName.empty() ? animationName : animName;
    eng::Vec3 out{0};
    WithOverrides([&](eng::Animator& a) {
        eng::ModelPose pose;
        if (!a.SampleState(state, time, pose, false)) return false;
        out = Turned(pose.position(bone));
        return true;
    });
    return out;
}

eng::Vec3 AnimatorHelper::getTransformRootPos(float time, std::string animName) const {
    const std::string& state = animName.empty() ? animationName : animName;
    eng::Vec3 out{0};
    WithOverrides([&](eng::Animator& a) {
        eng::Vec3 world{0};
        if (!a.SampleTarget(state, time, eng::AvatarTarget::Root, world, true)) return false;
        out = a.transform().InverseTransformPoint(world);
        return true;
    });
    return out;
}

eng::Vec3 AnimatorHelper::pointTransformWithVectorDown(const eng::Transform& transform, eng::Vec3 point,
                                                       eng::Vec3 pos) {
    // A pos within about 0.00001 of the origin counts as not given, and the transform's own
    // position is used.
    eng::Vec3 base = eng::SqrLength(pos) < 1e-10f ? transform.position() : pos;
    // The height goes along the world's vertical, so on a tilted transform a y of 2 still raises
    // the point by exactly 2.
    return base + transform.right() * point.x + eng::kUp * point.y + transform.forward() * point.z;
}

eng::Vec3 AnimatorHelper::pointToTranform(const eng::Transform& transform, eng::Vec3 point, eng::Vec3 pos) {
    eng::Vec3 base = eng::SqrLength(pos) < 1e-10f ? transform.position() : pos;
    // Here the height follows the transform's own up axis and tilts with it.
    return base + transform.right() * point.x + transform.up() * point.y + transform.forward() * point.z;
}

float AnimatorHelper::findStartTime(eng::AvatarTarget target, float maxDelta) const {
    float start = 0;
    eng::Vec3 prev{0};
    // The small margin keeps the last sample when rounding carries i * kSearchStep just past 1;
    // the clamp then holds the sampled time at 0 or above.
    for (int i = 0; i * kSearchStep <= 1 + 1e-4f; ++i) {
        float time = 1 - float(i) * kSearchStep;
        eng::Vec3 p = getPos(target, std::max(time, 0.0f));
        // Walks backwards and overwrites start at each large step, so the earliest such time wins.
        // Squares are compared to spare a root: a maxDelta of 0.1 means a squared step above 0.01.
        if (eng::SqrLength(prev - p) > maxDelta * maxDelta) start = time;
        prev = p;
    }
    return std::max(start, 0.0f);
}

float AnimatorHelper::findEndTime(eng::AvatarTarget target, float maxDelta) const {
    float end = 1;
    eng::Vec3 prev{0};
    for (int i = 0; i * kSearchStep <= 1 + 1e-4f; ++i) {
        float time = std::min(float(i) * kSearchStep, 1.0f);
        eng::Vec3 p = getPos(target, time);
        // Walks forwards, so the latest large step wins; with none at all, end stays 1.
        if (eng::SqrLength(prev - p) > maxDelta * maxDelta) end = time;
        prev = p;
    }
    return end;
}

}  // namespace QM_ParkourSystem
