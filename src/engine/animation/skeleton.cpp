/*
 * Holds the bone table and what is worked out from it: rest positions, the body part of a bone for
 * masks, and the bone objects in the scene. The table is indexed by the value of Bone, so its rows
 * must keep the order of that enum, with parents before children. BuildSkeleton creates objects
 * under the table's names, and FindSkeleton looks for the names of the enum, so a built skeleton
 * can be found again later.
 */
#include "engine/animation/skeleton.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

using B = Bone;

// Left is -x. Legs of 0.81 m from hip joint to ankle; the head's top is at about 1.8 m.
constexpr BoneInfo kBones[kBoneCount] = {
    {"Hips", -1, {0, 0.95f, 0}, B::Hips},
    {"Spine", int(B::Hips), {0, 0.10f, 0}, B::Spine},
    {"Chest", int(B::Spine), {0, 0.20f, 0}, B::Chest},
    {"Neck", int(B::Chest), {0, 0.20f, 0}, B::Neck},
    {"Head", int(B::Neck), {0, 0.10f, 0}, B::Head},
    {"LeftShoulder", int(B::Chest), {-0.04f, 0.16f, 0}, B::RightShoulder},
    {"LeftUpperArm", int(B::LeftShoulder), {-0.14f, 0, 0}, B::RightUpperArm},
    {"LeftForearm", int(B::LeftUpperArm), {0, -0.28f, 0}, B::RightForearm},
    {"LeftHand", int(B::LeftForearm), {0, -0.25f, 0}, B::RightHand},
    {"LeftFingers", int(B::LeftHand), {0, -0.09f, 0}, B::RightFingers},
    {"RightShoulder", int(B::Chest), {0.04f, 0.16f, 0}, B::LeftShoulder},
    {"RightUpperArm", int(B::RightShoulder), {0.14f, 0, 0}, B::LeftUpperArm},
    {"RightForearm", int(B::RightUpperArm), {0, -0.28f, 0}, B::LeftForearm},
    {"RightHand", int(B::RightForearm), {0, -0.25f, 0}, B::LeftHand},
    {"RightFingers", int(B::RightHand), {0, -0.09f, 0}, B::LeftFingers},
    {"LeftThigh", int(B::Hips), {-0.10f, -0.06f, 0}, B::RightThigh},
    {"LeftShin", int(B::LeftThigh), {0, -0.41f, 0}, B::RightShin},
    {"LeftFoot", int(B::LeftShin), {0, -0.40f, 0}, B::RightFoot},
    {"LeftToes", int(B::LeftFoot), {0, -0.06f, 0.13f}, B::RightToes},
    {"RightThigh", int(B::Hips), {0.10f, -0.06f, 0}, B::LeftThigh},
    {"RightShin", int(B::RightThigh), {0, -0.41f, 0}, B::LeftShin},
    {"RightFoot", int(B::RightShin), {0, -0.40f, 0}, B::LeftFoot},
    {"RightToes", int(B::RightFoot), {0, -0.06f, 0.13f}, B::LeftToes},
};

// Never gives Root or an IK part, so those bits of a mask have no effect on which bones it covers.
BodyPart PartOf(Bone bone) {
    switch (bone) {
        case B::Hips:
        case B::Spine:
        case B::Chest:
            return BodyPart::Body;
        case B::Neck:
        case B::Head:
            return BodyPart::Head;
        // Fingers are a part of their own: a mask with LeftArm alone covers the left hand but not
        // its fingers.
        case B::LeftFingers:
            return BodyPart::LeftFingers;
        case B::RightFingers:
            return BodyPart::RightFingers;
        default:
            break;
    }
    // The range tests rely on the bones of a limb standing together in the enum; LeftForearm (7)
    // lies between LeftShoulder (5) and LeftHand (8).
    if (bone >= B::LeftShoulder && bone <= B::LeftHand) return BodyPart::LeftArm;
    if (bone >= B::RightShoulder && bone <= B::RightHand) return BodyPart::RightArm;
    if (bone >= B::LeftThigh && bone <= B::LeftToes) return BodyPart::LeftLeg;
    return BodyPart::RightLeg;
}

// Tests a child before its descendants and never replaces a bone already found. It also descends
// through objects that are not bones, and `owner` itself is not tested.
void FindByName(Object& object, Skeleton& out) {
    for (Object* child : object.children()) {
        Bone bone;
        if (ParseEnum(child->name(), bone) && !out.bones[size_t(bone)].Get())
            out.bones[size_t(bone)].Reset(&child->transform());
        FindByName(*child, out);
    }
}

}  // namespace

const BoneInfo& BoneInfoOf(Bone bone) {
    return kBones[size_t(bone)];
}

// Adds the offsets up to the hips; no rotation is needed because bones rest unrotated. LeftFoot: y
// = 0.95 - 0.06 - 0.41 - 0.40 = 0.08, x = -0.10.
Vec3 RestPosition(Bone bone) {
    Vec3 p(0);
    for (int b = int(bone); b >= 0; b = kBones[b].parent)
        p += kBones[b].restOffset;
    return p;
}

BodyMask BodyMask::Of(std::initializer_list<BodyPart> parts) {
    BodyMask mask;
    for (BodyPart part : parts)
        mask.Set(part, true);
    return mask;
}

// Each part is the bit of its enum value: LeftLeg (3) is 0x8.
void BodyMask::Set(BodyPart part, bool on) {
    if (on)
        bits_ |= 1u << int(part);
    else
        bits_ &= ~(1u << int(part));
}

bool BodyMask::Covers(Bone bone) const {
    return Has(PartOf(bone));
}

// One missing bone is enough for false; FindSkeleton can return such a skeleton.
bool Skeleton::Complete() const {
    for (const auto& bone : bones)
        if (!bone) return false;
    return true;
}

Skeleton BuildSkeleton(Object& owner) {
    Skeleton skeleton;
    World& world = owner.world();
    for (int i = 0; i < kBoneCount; ++i) {
        const BoneInfo& info = kBones[i];
        // The parent's slot is already filled, since parents come earlier in the table.
        Object* parent = info.parent < 0 ? &owner : &skeleton.bones[size_t(info.parent)]->object();
        Object& bone = world.CreateObject(std::string(info.name), parent);
        bone.transform().SetLocalPose(info.restOffset, Identity());
        skeleton.bones[size_t(i)].Reset(&bone.transform());
    }
    return skeleton;
}

Skeleton FindSkeleton(Object& owner) {
    Skeleton skeleton;
    FindByName(owner, skeleton);
    return skeleton;
}

}  // namespace eng
