/*
 * Does the arithmetic on skeleton poses: forward kinematics, blending, additive differences,
 * mirroring and weighted sums. Poses hold rotations local to the parent bone; ToModel multiplies
 * them down the hierarchy and SetModelRotation converts one object-space rotation back. The
 * accumulators gather weighted Add calls and divide or normalise in Finish, so the weights need
 * not sum to 1. WritePose alone touches scene objects.
 */
#include "engine/animation/pose.h"

#include "engine/scene/transform.h"

namespace eng {
namespace {

// A reflection in x = 0 keeps turns about x and reverses those about y and z.
Quat MirrorRotation(Quat q) {
    return Quat(q.w, q.x, -q.y, -q.z);
}

Vec4 AsVec4(Quat q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

Quat Scaled(Quat delta, float t) {
    return Slerp(Identity(), delta, t);
}

}  // namespace

RootDelta RootDelta::Then(const RootDelta& next) const {
    // The next step is in the frame this one ends in: moving (0, 0, 2) with a 90 degree turn about
    // y, then (0, 0, 1), ends at (1, 0, 2).
    return {position + rotation * next.position, Normalized(rotation * next.rotation)};
}

RootDelta RootDelta::Inverse() const {
    Quat inv = glm::inverse(rotation);
    return {-(inv * position), inv};
}

ModelPose ToModel(const Pose& pose) {
    ModelPose model;
    // One pass is enough only while a parent's index is lower than its children's, since the
    // parent's result is read here.
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneInfo& info = BoneInfoOf(i);
        if (info.parent < 0) {
            model.positions[i] = pose.hips;
            model.rotations[i] = pose.rotations[i];
        } else {
            Quat parent = model.rotations[info.parent];
            model.positions[i] = model.positions[info.parent] + parent * info.restOffset;
            model.rotations[i] = Normalized(parent * pose.rotations[i]);
        }
    }
    return model;
}

void SetModelRotation(const ModelPose& model, Pose& pose, Bone bone, Quat objectRotation) {
    int parent = BoneInfoOf(bone).parent;
    pose[bone] =
        parent < 0 ? Normalized(objectRotation) : Normalized(glm::inverse(model.rotations[parent]) * objectRotation);
}

void BlendInto(Pose& pose, const Pose& other, float t, const BodyMask* mask) {
    t = Clamp01(t);
    if (t <= 0) return;
    for (int i = 0; i < kBoneCount; ++i)
        if (!mask || mask->Covers(Bone(i))) pose.rotations[i] = Slerp(pose.rotations[i], other.rotations[i], t);
    if (!mask || mask->Covers(Bone::Hips)) pose.hips = Lerp(pose.hips, other.hips, t);
}

void AddInto(Pose& pose, const Pose& delta, float t, const BodyMask* mask) {
    t = Clamp01(t);
    if (t <= 0) return;
    for (int i = 0; i < kBoneCount; ++i)
        if (!mask || mask->Covers(Bone(i)))
            pose.rotations[i] = Normalized(pose.rotations[i] * Scaled(delta.rotations[i], t));
    if (!mask || mask->Covers(Bone::Hips)) pose.hips += delta.hips * t;
}

// The difference belongs on the right, matching AddInto: reference * delta gives `pose` back at t
// = 1.
Pose MakeAdditive(const Pose& pose, const Pose& reference) {
    Pose delta;
    for (int i = 0; i < kBoneCount; ++i)
        delta.rotations[i] = Normalized(glm::inverse(reference.rotations[i]) * pose.rotations[i]);
    delta.hips = pose.hips - reference.hips;
    return delta;
}

Pose ZeroAdditive() {
    Pose delta;
    // A new Pose starts with the hips at their rest position, which AddInto would add as an
    // offset.
    delta.hips = Vec3(0);
    return delta;
}

Pose Mirrored(const Pose& pose) {
    Pose out;
    for (int i = 0; i < kBoneCount; ++i) {
        Bone other = BoneInfoOf(i).mirror;
        out.rotations[size_t(other)] = MirrorRotation(pose.rotations[i]);
    }
    out.hips = Vec3(-pose.hips.x, pose.hips.y, pose.hips.z);
    return out;
}

RootDelta Mirrored(const RootDelta& delta) {
    return {Vec3(-delta.position.x, delta.position.y, delta.position.z), MirrorRotation(delta.rotation)};
}

void WritePose(const Skeleton& skeleton, const Pose& pose) {
    for (int i = 0; i < kBoneCount; ++i) {
        Transform* bone = skeleton.bones[size_t(i)].Get();
        if (!bone) continue;
        Vec3 position = i == int(Bone::Hips) ? pose.hips : BoneInfoOf(i).restOffset;
        bone->SetLocalPose(position, pose.rotations[size_t(i)]);
    }
}

void PoseAccumulator::Add(const Pose& pose, float weight) {
    // Written this way round, the test turns away NaN as well as zero and negative weights.
    if (!(weight > 0)) return;
    if (total_ <= 0) first_ = pose;
    total_ += weight;
    hips_ += pose.hips * weight;
    for (int i = 0; i < kBoneCount; ++i) {
        Vec4 q = AsVec4(pose.rotations[i]);
        // Quaternions q and -q are the same rotation; keep every sum on one side.
        if (glm::dot(q, AsVec4(first_.rotations[i])) < 0) q = -q;
        rotations_[i] += q * weight;
    }
}

Pose PoseAccumulator::Finish() const {
    if (total_ <= 0) return additive_ ? ZeroAdditive() : Pose();
    Pose out;
    out.hips = hips_ / total_;
    for (int i = 0; i < kBoneCount; ++i) {
        Vec4 q = rotations_[i];
        // The sum is scaled to length 1, not divided by the total. Opposed rotations can cancel to
        // nearly nothing, and then the first pose's rotation stands in.
        float length = glm::length(q);
        out.rotations[i] =
            length > 1e-8f ? Quat(q.w / length, q.x / length, q.y / length, q.z / length) : first_.rotations[i];
    }
    return out;
}

void RootAccumulator::Add(const RootDelta& delta, float weight) {
    if (!(weight > 0)) return;
    total_ += weight;
    position_ += delta.position * weight;
    Vec4 q = AsVec4(delta.rotation);
    // Deltas are measured from no turn, so w >= 0 serves as the common side and no first sample
    // has to be kept.
    if (q.w < 0) q = -q;
    rotation_ += q * weight;
}

RootDelta RootAccumulator::Finish() const {
    if (total_ <= 0) return {};
    float length = glm::length(rotation_);
    Quat r = length > 1e-8f
                 ? Quat(rotation_.w / length, rotation_.x / length, rotation_.y / length, rotation_.z / length)
                 : Identity();
    return {position_ / total_, r};
}

}  // namespace eng
