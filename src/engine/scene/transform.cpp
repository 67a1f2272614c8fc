/*
 * Keeps a local pose and derives world values from the chain of parents. Setters drop non-finite
 * input, store local values, then call MarkDirty, which runs down the subtree; the matrix is
 * rebuilt only when next read, going up the parents as far as the first clean one. World setters
 * convert into the parent's space first. World rotation and scale are multiplied up the chain
 * separately, not taken out of the matrix.
 */
#include "engine/scene/transform.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

// Returns true so that a setter can chain it after its finite test: the log line is written only
// for a bad value, and the setter then returns.
bool Refuse(const Transform& t, const char* what) {
    log::Error("[Transform] {}: refused a non-finite {}", t.name(), what);
    return true;
}

}  // namespace

Transform* Transform::parent() const {
    Object* p = object().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
    // Descendants move too; their versions must change even when their cached matrices are already stale.
    ++version_;
    ++changeCount_;
    // Listed once per taking: a second move finds movedSlot_ set and adds nothing.
    if (watchIndex_ >= 0 && movedSlot_ < 0) object().world().NoteMoved(*this);
    dirty_ = true;
    for (Object* child : object().children())
        child->transform().MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        // An unrotated, unscaled parent at (5,0,0) and a local position of (1,0,0) give (6,0,0).
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

// Inverted anew on each call; only the forward matrix is cached.
Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!IsFinite(p) && Refuse(*this, "position")) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat r) {
    if (!IsFinite(r) && Refuse(*this, "rotation")) return;
    localRotation_ = Normalized(r);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (!IsFinite(s) && Refuse(*this, "scale")) return;
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
    // Both values are tested before either is stored, so a bad rotation leaves the position alone
    // too.
    if (!IsFinite(position) && Refuse(*this, "position")) return;
    if (!IsFinite(rotation) && Refuse(*this, "rotation")) return;
    localPosition_ = position;
    localRotation_ = Normalized(rotation);
    MarkDirty();
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
    Quat r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent())
        r = p->localRotation_ * r;
    return r;
}

// Multiplied per axis with rotations ignored: 2 on the parent's x and 3 here give 6, however
// either is turned.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s *= p->localScale_;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    if (!IsFinite(p) && Refuse(*this, "position")) return;
    Transform* parentTransform = parent();
    // The converted point is tested again in SetLocalPosition, which catches a parent matrix that
    // has no finite inverse.
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
    if (!IsFinite(r) && Refuse(*this, "rotation")) return;
    Transform* parentTransform = parent();
    // World is parent times local, so local is the parent's inverse times world.
    SetLocalRotation(parentTransform ? Inverse(parentTransform->rotation()) * r : r);
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    if (!IsFinite(position) && Refuse(*this, "position")) return;
    if (!IsFinite(rotation) && Refuse(*this, "rotation")) return;
    Transform* p = parent();
    // Writes the fields directly, so the subtree is marked once, not twice.
    if (p) {
        localPosition_ = p->InverseTransformPoint(position);
        localRotation_ = Normalized(Inverse(p->rotation()) * rotation);
    } else {
        localPosition_ = position;
        localRotation_ = Normalized(rotation);
    }
    MarkDirty();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // A w of 1 applies the translation; the vector versions pass 0 to leave it out.
    return Vec3(localToWorld() * Vec4(local, 1));
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 1));
}
Vec3 Transform::TransformDirection(Vec3 local) const {
    return rotation() * local;
}
Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return Inverse(rotation()) * world;
}
Vec3 Transform::TransformVector(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 0));
}
Vec3 Transform::InverseTransformVector(Vec3 world) const {
    return Vec3(worldToLocal() * Vec4(world, 0));
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: one unit moves one world unit even under a scaled
    // parent.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat q = Euler(eulerDegrees);
    // Multiplying on the left turns about the world's axes, on the right about its own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = AngleAxis(degrees, axis);
    SetPose(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 direction = target - position();
    // A target at nearly its own position gives no direction, so the rotation stays.
    if (SqrLength(direction) > kEpsilon * kEpsilon) SetRotation(LookRotation(direction, up));
}

void Transform::Describe(Fields& f) {
    Vec3 p = localPosition_, s = localScale_;
    Quat r = localRotation_;
    f("position", p, {.unit = "m"});
    f("rotation", r);
    f("scale", s);
    // Each non-finite value read is dropped by itself and the old one kept.
    if (f.IsReading()) {
        localPosition_ = IsFinite(p) ? p : localPosition_;
        localRotation_ = IsFinite(r) ? Normalized(r) : localRotation_;
        localScale_ = IsFinite(s) ? s : localScale_;
        MarkDirty();
    }
}

}  // namespace eng
