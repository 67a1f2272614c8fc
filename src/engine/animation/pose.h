#pragma once
// Poses of the skeleton as plain values: local rotations of every bone plus the hips' place, and the
// object-space form that forward kinematics gives. Everything here is pure arithmetic.

#include <array>

#include "engine/animation/skeleton.h"
#include "engine/math/math.h"

namespace eng {

/// Local bone rotations and the hips' position relative to the animated object.
struct Pose {
    Vec3 hips = RestPosition(Bone::Hips);
    std::array<Quat, kBoneCount> rotations;

    Pose() { rotations.fill(Identity()); }
    Quat& operator[](Bone bone) { return rotations[size_t(bone)]; }
    const Quat& operator[](Bone bone) const { return rotations[size_t(bone)]; }
};

/// Every bone's position and rotation relative to the animated object.
struct ModelPose {
    std::array<Vec3, kBoneCount> positions;
    std::array<Quat, kBoneCount> rotations;

    Vec3 position(Bone bone) const { return positions[size_t(bone)]; }
    Quat rotation(Bone bone) const { return rotations[size_t(bone)]; }
};

/// Motion of the animated object over a span of time, in the object's own frame at the span's start.
struct RootDelta {
    Vec3 position{0};
    Quat rotation = Identity();

    /// This span followed by `next`.
    RootDelta Then(const RootDelta& next) const;
    RootDelta Inverse() const;
};

ModelPose ToModel(const Pose& pose);
/// The local pose of one bone from object-space rotations (its parent's must be right already).
void SetModelRotation(const ModelPose& model, Pose& pose, Bone bone, Quat objectRotation);

/// Blends toward `other` by t (0 keeps `pose`), on the bones of `mask` (all when null).
void BlendInto(Pose& pose, const Pose& other, float t, const BodyMask* mask = nullptr);
/// `delta` is an additive pose (see MakeAdditive); t scales it.
void AddInto(Pose& pose, const Pose& delta, float t, const BodyMask* mask = nullptr);
/// The difference of `pose` from `reference`, to be added onto another pose.
Pose MakeAdditive(const Pose& pose, const Pose& reference);
/// An additive pose that changes nothing.
Pose ZeroAdditive();
/// Left and right exchanged, as seen in a mirror standing on the x = 0 plane.
Pose Mirrored(const Pose& pose);
RootDelta Mirrored(const RootDelta& delta);

/// Puts a pose on the bone objects of a skeleton (missing bones are skipped).
void WritePose(const Skeleton& skeleton, const Pose& pose);

/// Weighted blending of several poses: add each with its weight, then Finish.
class PoseAccumulator {
public:
    explicit PoseAccumulator(bool additive = false) : additive_(additive) {}
    void Add(const Pose& pose, float weight);
    bool Empty() const { return total_ <= 0; }
    float total() const { return total_; }
    Pose Finish() const;

private:
    bool additive_;
    float total_ = 0;
    Vec3 hips_{0};
    std::array<Vec4, kBoneCount> rotations_{};
    Pose first_;
};

/// Weighted blending of root motion.
class RootAccumulator {
public:
    void Add(const RootDelta& delta, float weight);
    RootDelta Finish() const;
    float total() const { return total_; }

private:
    float total_ = 0;
    Vec3 position_{0};
    Vec4 rotation_{0};
};

}  // namespace eng
