/*
 * Lists the weapon's fields, and those of its dodge and roll data, under the names they are known
 * by as data. The base item's fields come first.
 */
#include "melee/combat_core/combat_weapon.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "melee/combat_core/reaction.h"

namespace QM_CombatCore {
namespace {
eng::AssetRegistration<CombatWeapon> registration("CombatWeapon");
}

void DodgeData::Describe(eng::Fields& f) {
    f("clip", clip);
    f("clipInfo", clipInfo);
    f("defaultDirection", defaultDirection);
    f("useDifferentClipsForDirections", useDifferentClipsForDirections);
    f("frontClipInfo", frontClipInfo);
    f("backClipInfo", backClipInfo);
    f("leftClipInfo", leftClipInfo);
    f("rightClipInfo", rightClipInfo);
}

void CombatWeapon::Describe(eng::Fields& f) {
    EquippableItem::Describe(f);
    f("reactionData", reactionData);
    f("canBlock", canBlock);
    f("blocking", blocking);
    // At the default 25, a blocked hit of 40 lets 10 through.
    f("blockedDamage", blockedDamage, {.unit = "%", .min = 0, .max = 100});
    f("blockReactionData", blockReactionData);
    f("overrideMoveSpeed", overrideMoveSpeed);
    f("combatMoveSpeed", combatMoveSpeed, {.unit = "m/s", .min = 0});
    // While this is off, FighterCore dodges with its own dodgeData; overrideRoll works the same
    // way for rolls.
    f("overrideDodge", overrideDodge);
    f("dodgeData", dodgeData);
    f("overrideRoll", overrideRoll);
    f("rollData", rollData);
}

}  // namespace QM_CombatCore
