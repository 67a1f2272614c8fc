#pragma once
// One hit on a fighter, made by whoever strikes and filled in by FighterCore::TakeHit (point, side, blocked flag,
// reaction). Nothing keeps it afterwards but the reaction the fighter remembers.

#include <optional>
#include <string>

#include "core/damage/hit_type.h"
#include "engine/math/math.h"
#include "melee/combat_core/fighter_action.h"
#include "melee/combat_core/reaction.h"

namespace QM_Core {
class Damagable;
}

namespace QM_CombatCore {

struct CombatHitData {
    float Damage = 0;  ///< Before blocking; after armour where the attacker applied it.
    QM_Core::HitType HitType = QM_Core::HitType::Any;
    HitDirections HitDirection = HitDirections::Any;
    QM_Core::Damagable* Damagable = nullptr;  ///< Takes the damage in place of the fighter's own (not finishers).
    std::string ReactionTag;
    bool PlayReaction = true;                         ///< False: damage only, though death still plays.
    std::optional<QM_CombatCore::Reaction> Reaction;  ///< Given: played as it is, with no choice.
    eng::Vec3 HitPoint{0};
    bool IsFinisher = false;            ///< Takes all the fighter's remaining health.
    std::optional<bool> WillBeBlocked;  ///< Without a value TakeHit decides.
    float HittingTime = 0;
    QM_CombatCore::AttackType AttackType = QM_CombatCore::AttackType::Single;
    bool IsUnBlockableHit = false;
    bool CanHitMultipleTargets = false;  ///< May land on fighters other than the attacker's TargetOfAttack.
    float WaitTimeTillNextReaction = 0;  ///< Normalised time of a running reaction before which it is not restarted.
    std::string AttackName;
};

}  // namespace QM_CombatCore
