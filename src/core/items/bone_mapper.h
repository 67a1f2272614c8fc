/*
 * GetBone is the way in, and its nullptr result means that no transform is known for that bone.
 * Content supplies boneMappings, while boneMap and animator are filled at run time and are not
 * described as fields.
 */
#pragma once
// Finds a character's hands, feet, elbows, knees, head and hips: the animator's bones on a humanoid, otherwise the
// bones mapped in content.

#include <map>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace QM_Core {

enum class BoneType : int32_t {
    LeftHand = 0,
    RightHand = 1,
    LeftFoot = 2,
    RightFoot = 3,
    LeftElbow = 4,
    RightElbow = 5,
    LeftKnee = 6,
    RightKnee = 7,
    Head = 8,
    Hips = 9,
};
// The names follow the order of the enum's values, from LeftHand at 0 to Hips at 9, so a new value
// needs its name at the same position.
constexpr auto EnumNames(BoneType) {
    return eng::NameList("LeftHand", "RightHand", "LeftFoot", "RightFoot", "LeftElbow", "RightElbow", "LeftKnee",
                         "RightKnee", "Head", "Hips");
}

struct BoneMapping {
    BoneType boneType = BoneType::LeftHand;
    eng::Ref<eng::Transform> boneTransform;

    void Describe(eng::Fields& f);
};

class BoneMapper : public eng::Component {
public:
    std::vector<BoneMapping> boneMappings;
    // Built once in OnCreate; when it has entries, later edits to boneMappings do not reach
    // GetBone.
    std::map<BoneType, eng::Ref<eng::Transform>> boneMap;
    eng::Ref<eng::Animator> animator;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    eng::Transform* GetBone(BoneType boneType);
    static eng::Bone BoneTypeToHumanBodyBone(BoneType boneType);
    // Bones without a counterpart give Head.
    static BoneType HumanBodyBoneToBoneType(eng::Bone bone);

private:
    bool IsHumanoid() const;
};

}  // namespace QM_Core
