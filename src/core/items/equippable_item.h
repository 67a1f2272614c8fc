#pragma once
// Anything a character holds in its hands: fists, melee weapons, guns, grenades, the swing hook, the grappling
// gun. The item says which hand holds it and how, which clips take it out and put it away, and at which moment
// of those clips it appears in or leaves the hand.

#include <functional>
#include <string_view>
#include <vector>

#include "core/animation/anim_graph.h"
#include "core/animation/anim_graph_clip_info.h"
#include "core/items/item.h"
#include "core/items/item_stack.h"
#include "engine/animation/skeleton.h"

namespace eng {
class Clip;
class ClipTable;
}  // namespace eng

namespace QM_ThirdPerson {

class EquippableItem : public QM_Core::Item {
public:
    bool spawnModel = true;
    eng::Bone holderBone = eng::Bone::RightHand;  ///< Left or right hand; any other bone cannot be equipped.
    eng::Vec3 localPositionR{0};                  ///< m, in the right hand's holder.
    eng::Vec3 localRotationR{0};                  ///< Euler degrees.
    eng::Vec3 localPositionL{0};                  ///< m, in the left hand's holder.
    eng::Vec3 localRotationL{0};                  ///< Euler degrees.
    std::vector<QM_Core::ItemAttachReference> itemEquipReferences;  ///< Poses for particular characters.
    bool unEquipDuringActions = false;             ///< Put away while the character performs a locomotion action.
    bool isDualItem = false;                       ///< One copy in each hand.
    eng::ClipTable* overrideController = nullptr;  ///< The clip set swapped in while held.
    eng::Clip* itemEquippedIdleClip = nullptr;     ///< The hand pose, looping while held.
    QM_Core::Mask itemEquippedIdleClipMask = QM_Core::Mask::Arm;
    float itemEnableTime = 0;   ///< Normalised time of the equip clip at which the item shows in the hand.
    std::string equipAudio;     ///< A sound recipe.
    float itemDisableTime = 0;  ///< Normalised time of the unequip clip at which the item leaves the hand.
    std::string unEquipAudio;
    QM_Core::AnimGraphClipInfo equipClip;
    QM_Core::AnimGraphClipInfo unEquipClip;

    void Describe(eng::Fields& f) override;

    // The pose in the hand for one character: its reference when there is one (for either hand), else the defaults.
    eng::Vec3 LocalPositionR(const QM_Core::CharacterID* characterID, std::string_view avatar) const;
    eng::Vec3 LocalRotationR(const QM_Core::CharacterID* characterID, std::string_view avatar) const;
    eng::Vec3 LocalPositionL(const QM_Core::CharacterID* characterID, std::string_view avatar) const;
    eng::Vec3 LocalRotationL(const QM_Core::CharacterID* characterID, std::string_view avatar) const;
    const QM_Core::ItemAttachReference* FindItemEquipReferenceData(const QM_Core::CharacterID* characterID,
                                                                   std::string_view avatar) const;
};

/// A throwable's aim and throw clips; the shooting side plays them.
class ThrowableItemData : public EquippableItem {
public:
    QM_Core::AnimGraphClipInfo aimAnimation;
    QM_Core::AnimGraphClipInfo throwAnimation;

    void Describe(eng::Fields& f) override;
};

/// One callback kept with content.
struct CustomAction {
    std::function<void()> action;
};

}  // namespace QM_ThirdPerson
