#pragma once
// Position, rotation and scale relative to the parent; world values are derived on demand and cached.

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class Transform final : public Component {
public:
    // Local
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPose(Vec3 position, Quat rotation);

    // World
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void SetForward(Vec3 forward) { SetRotation(LookRotation(forward)); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;  ///< Rotation only.
    Vec3 InverseTransformDirection(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const;  ///< Rotation and scale.
    Vec3 InverseTransformVector(Vec3 world) const;

    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 target, Vec3 up = kUp);

    Transform* parent() const;
    /// Counts every change of the world pose, the parent's included; physics reads it to sync colliders.
    uint64_t version() const { return version_; }
    /// Counts every change of any transform in the process; when it has not moved, no version has.
    static uint64_t ChangeCount() { return changeCount_; }
    /// Physics watches the transforms its colliders and bodies hang on, each under an index of its own (-1: not
    /// watched). A watched transform that changes lists itself with its world, once until the list is taken, so
    /// that a look after a few moves reads only those.
    int watchIndex() const { return watchIndex_; }
    void SetWatchIndex(int index) { watchIndex_ = index; }

    void Describe(Fields& fields) override;

private:
    friend class Object;
    friend class World;
    void MarkDirty();

    Vec3 localPosition_{0};
    Quat localRotation_ = Identity();
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
    int watchIndex_ = -1;
    int movedSlot_ = -1;  ///< Its place in the world's list of moved watched transforms, or -1.
    static inline uint64_t changeCount_ = 0;
};

}  // namespace eng
