/*
 * Resolves a BoneType to a transform in one of two ways. When the animator has a hips bone,
 * GetBone converts the type and asks the animator; otherwise it reads boneMap, which OnCreate
 * fills from boneMappings. If that map is empty, the mappings are searched directly. The two
 * static converters translate between BoneType and the engine's bones.
 */
#include "core/items/bone_mapper.h"

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<BoneMapper> registration("BoneMapper");
}

void BoneMapping::Describe(eng::Fields& f) {
    f("boneType", boneType);
    f("boneTransform", boneTransform);
}

void BoneMapper::Describe(eng::Fields& f) {
    f("boneMappings", boneMappings);
}

void BoneMapper::OnCreate() {
    animator.Reset(Get<eng::Animator>());
    // A humanoid is answered by its animator, so its boneMap stays empty.
    if (IsHumanoid()) return;
    // Entries without a transform are left out, and a later entry for the same bone type replaces
    // an earlier one.
    for (const BoneMapping& mapping : boneMappings)
        if (mapping.boneTransform) boneMap[mapping.boneType] = mapping.boneTransform;
}

// An animator alone is not enough: it must also have a hips bone, otherwise the content mappings
// are used.
bool BoneMapper::IsHumanoid() const {
    return animator && animator->GetBone(eng::Bone::Hips);
}

eng::Transform* BoneMapper::GetBone(BoneType boneType) {
    // Looks again while the animator is unset, so a call made before OnCreate can still find it.
    if (!animator) animator.Reset(Get<eng::Animator>());
    if (IsHumanoid()) return animator->GetBone(BoneTypeToHumanBodyBone(boneType));
    // Once the map has entries it alone decides: a bone type missing from it gives nullptr without
    // a search of boneMappings.
    if (!boneMap.empty()) {
        auto found = boneMap.find(boneType);
        return found == boneMap.end() ? nullptr : found->second.Get();
    }
    // Reached while the map is empty, for example before OnCreate has run; the first entry of the
    // type is returned, even if its transform is unset.
    for (const BoneMapping& mapping : boneMappings)
        if (mapping.boneType == boneType) return mapping.boneTransform.Get();
    return nullptr;
}

// A joint is given as the bone that begins there: the elbow is the forearm and the knee is the
// shin.
eng::Bone BoneMapper::BoneTypeToHumanBodyBone(BoneType boneType) {
    switch (boneType) {
        case BoneType::LeftHand:
            return eng::Bone::LeftHand;
        case BoneType::RightHand:
            return eng::Bone::RightHand;
        case BoneType::LeftFoot:
            return eng::Bone::LeftFoot;
        case BoneType::RightFoot:
            return eng::Bone::RightFoot;
        case BoneType::LeftElbow:
            return eng::Bone::LeftForearm;
        case BoneType::RightElbow:
            return eng::Bone::RightForearm;
        case BoneType::LeftKnee:
            return eng::Bone::LeftShin;
        case BoneType::RightKnee:
            return eng::Bone::RightShin;
        case BoneType::Head:
            return eng::Bone::Head;
        case BoneType::Hips:
            return eng::Bone::Hips;
    }
    // Reached only by a value outside the enum, such as a cast 12.
    return eng::Bone::Head;
}

BoneType BoneMapper::HumanBodyBoneToBoneType(eng::Bone bone) {
    switch (bone) {
        case eng::Bone::Hips:
            return BoneType::Hips;
        case eng::Bone::LeftShin:
            return BoneType::LeftKnee;
        case eng::Bone::RightShin:
            return BoneType::RightKnee;
        case eng::Bone::LeftFoot:
            return BoneType::LeftFoot;
        case eng::Bone::RightFoot:
            return BoneType::RightFoot;
        case eng::Bone::LeftForearm:
            return BoneType::LeftElbow;
        case eng::Bone::RightForearm:
            return BoneType::RightElbow;
        case eng::Bone::LeftHand:
            return BoneType::LeftHand;
        case eng::Bone::RightHand:
            return BoneType::RightHand;
        // Bones with no BoneType also become Head, so a Head result does not prove that a head
        // went in. The ten BoneType values do survive the trip to a bone and back.
        default:
            return BoneType::Head;
    }
}

}  // namespace QM_Core
