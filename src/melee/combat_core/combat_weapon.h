#pragma once
// What every weapon a fighter holds shares, fists, bats and guns alike: its hit and blocked reactions, whether
// and how it blocks, and the dodge and roll clips it brings. DodgeData serves dodges and rolls.

#include "core/animation/anim_graph_clip_info.h"
#include "core/items/equippable_item.h"
#include "melee/combat_core/fighter_action.h"

namespace eng {
class Clip;
class Fields;
}  // namespace eng

namespace QM_CombatCore {

class ReactionsData;

struct DodgeData {
    eng::Clip* clip = nullptr;  ///< Old single clip, not read.
    QM_Core::AnimGraphClipInfo clipInfo;
    DodgeDirection defaultDirection = DodgeDirection::AwayFromTarget;  ///< When the caller gives no direction.
    bool useDifferentClipsForDirections = false;
    QM_Core::AnimGraphClipInfo frontClipInfo, backClipInfo, leftClipInfo, rightClipInfo;

    void Describe(eng::Fields& f);
};

class CombatWeapon : public QM_ThirdPerson::EquippableItem {
public:
    ReactionsData* reactionData = nullptr;
    bool canBlock = false;
    eng::Clip* blocking = nullptr;  ///< Loops while blocking.
    float blockedDamage = 25;       ///< Percent of a blocked hit that still goes through.
    ReactionsData* blockReactionData = nullptr;
    bool overrideMoveSpeed = false;
    float combatMoveSpeed = 2;  ///< m/s, with overrideMoveSpeed.
    bool overrideDodge = false;
    DodgeData dodgeData;
    bool overrideRoll = false;
    DodgeData rollData;

    ReactionsData* ReactionData() const { return reactionData; }
    bool CanBlock() const { return canBlock; }
    eng::Clip* Blocking() const { return blocking; }
    float BlockedDamage() const { return blockedDamage; }
    ReactionsData* BlockReactionData() const { return blockReactionData; }
    bool OverrideMoveSpeed() const { return overrideMoveSpeed; }
    float CombatMoveSpeed() const { return combatMoveSpeed; }
    bool OverrideDodge() const { return overrideDodge; }
    const DodgeData& GetDodgeData() const { return dodgeData; }
    bool OverrideRoll() const { return overrideRoll; }
    const DodgeData& RollData() const { return rollData; }

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_CombatCore
