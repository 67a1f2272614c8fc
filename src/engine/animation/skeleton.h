#pragma once
// The one humanoid skeleton: about 1.8 m tall, standing on the origin, facing +z, arms hanging at the sides.
// Bones are scene objects under the animated object, so whatever hangs on a bone follows it at once.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {

class Object;
class Transform;

/// In hierarchy order: every bone comes after its parent.
enum class Bone : uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftForearm,
    LeftHand,
    LeftFingers,
    RightShoulder,
    RightUpperArm,
    RightForearm,
    RightHand,
    RightFingers,
    LeftThigh,
    LeftShin,
    LeftFoot,
    LeftToes,
    RightThigh,
    RightShin,
    RightFoot,
    RightToes,
};
inline constexpr int kBoneCount = 23;
constexpr auto EnumNames(Bone) {
    return NameList("Hips", "Spine", "Chest", "Neck", "Head", "LeftShoulder", "LeftUpperArm", "LeftForearm", "LeftHand",
                    "LeftFingers", "RightShoulder", "RightUpperArm", "RightForearm", "RightHand", "RightFingers",
                    "LeftThigh", "LeftShin", "LeftFoot", "LeftToes", "RightThigh", "RightShin", "RightFoot",
                    "RightToes");
}

struct BoneInfo {
    std::string_view name;
    int parent;       ///< -1 for the hips, whose parent is the animated object.
    Vec3 restOffset;  ///< From the parent bone (the hips: from the object's origin), metres.
    Bone mirror;      ///< The same bone on the other side; itself on the middle line.
};

const BoneInfo& BoneInfoOf(Bone bone);
inline const BoneInfo& BoneInfoOf(int bone) {
    return BoneInfoOf(static_cast<Bone>(bone));
}
/// The rest position of a bone relative to the object's origin.
Vec3 RestPosition(Bone bone);

/// What body masks switch on and off. The IK parts are accepted for completeness: clip IK is baked at load.
enum class BodyPart : uint8_t {
    Root,  ///< Root motion.
    Body,  ///< Hips, spine, chest.
    Head,  ///< Neck and head.
    LeftLeg,
    RightLeg,
    LeftArm,
    RightArm,
    LeftFingers,
    RightFingers,
    LeftFootIK,
    RightFootIK,
    LeftHandIK,
    RightHandIK,
};
constexpr auto EnumNames(BodyPart) {
    return NameList("Root", "Body", "Head", "LeftLeg", "RightLeg", "LeftArm", "RightArm", "LeftFingers", "RightFingers",
                    "LeftFootIK", "RightFootIK", "LeftHandIK", "RightHandIK");
}

/// A set of body parts; a layer or stack clip with a mask moves only the bones of its parts.
class BodyMask {
public:
    BodyMask() = default;
    static BodyMask All() { return BodyMask(0x1fff); }
    static BodyMask Of(std::initializer_list<BodyPart> parts);

    bool Has(BodyPart part) const { return bits_ & (1u << int(part)); }
    void Set(BodyPart part, bool on);
    bool Covers(Bone bone) const;
    bool CoversRoot() const { return Has(BodyPart::Root); }
    bool IsAll() const { return bits_ == 0x1fff; }
    uint32_t bits() const { return bits_; }

    friend bool operator==(const BodyMask&, const BodyMask&) = default;

private:
    explicit BodyMask(uint32_t bits) : bits_(bits) {}
    uint32_t bits_ = 0;
};

/// The body parts that target matching can bring to a point.
enum class AvatarTarget : uint8_t { Root, Body, LeftFoot, RightFoot, LeftHand, RightHand };
constexpr auto EnumNames(AvatarTarget) {
    return NameList("Root", "Body", "LeftFoot", "RightFoot", "LeftHand", "RightHand");
}

/// The bone objects of one skeleton.
struct Skeleton {
    std::array<Ref<Transform>, kBoneCount> bones;

    Transform* operator[](Bone bone) const { return bones[size_t(bone)].Get(); }
    /// True when every bone is there.
    bool Complete() const;
};

/// Creates the bone objects, in their rest pose, under `owner`.
Skeleton BuildSkeleton(Object& owner);
/// Finds the bones under `owner` by name (the first of each name, depth first).
Skeleton FindSkeleton(Object& owner);

}  // namespace eng
