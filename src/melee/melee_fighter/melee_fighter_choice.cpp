// Attack requests, and the choice of the entry to play or the counter to make.

#include <algorithm>
#include <cmath>

#include "core/damage/damagable.h"
#include "core/items/item_equipper.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/attack_data.h"
#include "melee/melee_fighter/melee_combat_settings.h"
#include "melee/melee_fighter/melee_fighter.h"
#include "melee/melee_fighter/melee_weapon.h"
#include "melee/melee_fighter/melee_weapon_object.h"

namespace QM_CombatSystem {
namespace {
using QM_CombatCore::FighterAction;
using Entries = std::vector<AttackContainer*>;

float HealthPercent(const FighterCore& fighter) {
    // Gives 0 for a fighter without usable health, which passes any threshold of 0 or more.
    // Otherwise 30 of 120 gives 25.
    const QM_Core::Damagable* health = fighter.Damagable.Get();
    if (!health || health->MaxHealth() <= 0) return 0;
    return health->CurrentHealth() / health->MaxHealth() * 100;
}

template <class Test>
bool AnySlot(const AttackContainer& entry, Test test) {
    // Slots without an attack are passed over, so an entry with no usable slot answers false to
    // every test.
    for (const AttackSlot& slot : entry.AttackSlots())
        if (slot.attack && test(*slot.attack)) return true;
    return false;
}

Entries Pointers(std::vector<AttackContainer>& list) {
    Entries out;
    // The pointers lead into the weapon's own list, so they are good only as long as that list
    // isn't resized. They are used within a single choice and not stored.
    for (AttackContainer& entry : list)
        out.push_back(&entry);
    return out;
}

template <class Keep>
Entries Filtered(const Entries& from, Keep keep) {
    Entries out;
    // The order of the input is kept. Code that sorts first and filters later relies on this when
    // it takes the front entry.
    for (AttackContainer* entry : from)
        if (keep(*entry)) out.push_back(entry);
    return out;
}

bool IsNormal(const AttackContainer& entry) {
    return entry.attackType == AttackType::Single || entry.attackType == AttackType::Combo;
}

bool HasPlainSlot(const AttackContainer& entry) {
    return AnySlot(entry, [](const AttackData& a) { return !a.isSyncedReaction && !a.isFinisher; });
}
}  // namespace

void MeleeFighter::TryToAttack(FighterCore* target, bool isHeavyAttack, bool isCounter, bool isCharged,
                               bool isSpecialAttack) {
    FighterCore* fighter = core.Get();
    if (!fighter || fighter->IsKnockedDown || fighter->IsDead) return;
    // An unarmed fighter first draws its default weapon, provided that it is a melee weapon. The
    // current weapon is read again afterwards, since equipping may not have supplied one.
    if (!CurrentMeleeWeapon() && dynamic_cast<MeleeWeapon*>(fighter->defaultWeapon) && itemEquipper)
        itemEquipper->EquipItem(fighter->defaultWeapon, false);
    const MeleeWeapon* weapon = CurrentMeleeWeapon();
    if (!weapon) return;
    // A counter may break out of a blocked hit, a state that the general test below need not
    // allow. Other requests must pass that test, and neither fighter may be in a synced pair.
    if (fighter->Action == FighterAction::TakingBlockedHit && isCounter && weapon->canCounter) {
        HandleAttack(target, isHeavyAttack, isCounter, isCharged, isSpecialAttack);
        return;
    }
    if (fighter->InAttackableAction() && !fighter->IsInSyncedAnimation && (!target || !target->IsInSyncedAnimation))
        HandleAttack(target, isHeavyAttack, isCounter, isCharged, isSpecialAttack);
}

void MeleeFighter::HandleAttack(FighterCore* target, bool isHeavyAttack, bool isCounter, bool isCharged,
                                bool isSpecialAttack) {
    FighterCore* fighter = core.Get();
    if (!fighter) return;
    // Requests during Windup are dropped before any choice is made, because choosing could replace
    // the list the running step belongs to.
    if (fighter->Action == FighterAction::Attacking && AttackState == AttackStates::Windup) return;
    const MeleeWeapon* weapon = CurrentMeleeWeapon();
    if (!weapon) return;
    if (target && std::abs(target->transform().position().y - transform().position().y) >
                      MeleeCombatSettings::VerticalLimitForAttacksNow())
        return;
    fighter->SetTarget(target);

    // The call does more than answer yes or no: it fills CurrAttacksList, which Attack reads when
    // it starts. Requests in the middle of a combo pass through it too and usually keep the list
    // they have.
    if (ChooseAttacks(target, comboCount, isHeavyAttack, isCounter, isSpecialAttack)) {
        isChargedInput = isCharged;
        // An idle fighter, or one countering out of a blocked hit, starts at once. During Impact
        // or Cooldown the request is only noted in doCombo, and the running routine picks it up in
        // Cooldown. Counters are never queued this way.
        if (!fighter->InAction() || fighter->Action == FighterAction::TakingBlockedHit)
            StartRoutine(Attack(eng::Ref<FighterCore>(fighter->Target())));
        else if ((AttackState == AttackStates::Impact || AttackState == AttackStates::Cooldown) && !isCounter)
            doCombo = true;
        return;
    }
    if (isCounter && weapon->playActionIfCounterMisused && weapon->counterMisusedAction && !fighter->InAction() &&
        fighter->Target()) {
        StartRoutine(fighter->PlayTauntAction(weapon->counterMisusedAction));
        OnCounterMisused.Raise();
        OnCounterMisusedEvent.Raise();
    }
}

// Looks for a counter to the blow now coming in. On success it leaves a list of one slot plus the
// delay that Attack waits for; on failure the caller clears the list.
bool MeleeFighter::ChooseCounterAttacks(FighterCore* target) {
    FighterCore* fighter = core.Get();
    if (!fighter || !target || target->IsDead) return false;
    // The attacker's blow is coming in exactly while CurrAttacker is set; the player's own fighter is never marked
    // as being attacked, so that flag is not what is asked.
    FighterCore* attacker = fighter->CurrAttacker.Get();
    MeleeFighter* attackerMelee = attacker ? attacker->Get<MeleeFighter>() : nullptr;
    if (!attackerMelee || !attackerMelee->IsCounterable()) return false;
    if (MeleeCombatSettings::OnlyCounterWhileBlockingNow() && !WillBlockAttack(attackerMelee->CurrAttack)) return false;
    // HandleAttack starts the routine on the fighter's target, so the attacker must be made the
    // target here for the counter to reach it.
    fighter->SetTarget(attacker);
    const AttackData* incoming = attackerMelee->CurrAttack;
    if (!incoming || !incoming->canBeCountered || incoming->counterAttacks.empty()) return false;

    const float health = HealthPercent(*target);
    std::vector<const CounterAttack*> candidates;
    // A counter is open while health is at or below its threshold. At 30 percent, thresholds 50
    // and 100 remain and 20 drops out; the lowest one left, 50, then wins, with chance deciding
    // between equals.
    for (const CounterAttack& counter : incoming->counterAttacks)
        if (counter.healthThresholdForCounter >= health) candidates.push_back(&counter);
    if (candidates.empty()) return false;
    std::stable_sort(candidates.begin(), candidates.end(), [](const CounterAttack* a, const CounterAttack* b) {
        return a->healthThresholdForCounter < b->healthThresholdForCounter;
    });
    std::vector<const CounterAttack*> lowest;
    for (const CounterAttack* counter : candidates)
        if (counter->healthThresholdForCounter == candidates.front()->healthThresholdForCounter)
            lowest.push_back(counter);
    const CounterAttack* chosen = lowest[size_t(world().random().Range(0, int(lowest.size())))];
    AttackData* counterAttack = chosen->counterAttack;
    if (!counterAttack) return false;
    // A counter that would kill without being a finisher or a knockdown is refused, the same
    // condition under which Attack gives up the synced pair.
    if (target->CheckIfAttackKills(fighter->CurrentWeapon(), counterAttack->damage,
                                   WillTargetBlockAttack(target, counterAttack)) &&
        !counterAttack->isFinisher && !counterAttack->reaction.willBeKnockedDown)
        return false;

    // The slot keeps a pointer to its container after this function returns, so the container is a
    // member and not a local. Resetting it removes anything left from the previous counter.
    counterContainer_ = AttackContainer{};
    AttackSlot slot;
    slot.attack = counterAttack;
    slot.Container = &counterContainer_;
    CurrAttacksList = {slot};
    attackStartDelay = chosen->counterStartTime;
    return true;
}

// Narrows the weapon's entries by kind, situation, distance and health, then draws one at random
// from the best group. True means that CurrAttacksList holds something to play, either newly
// chosen or kept from the running combo.
bool MeleeFighter::ChooseAttacks(FighterCore* target, int currentComboCount, bool isHeavyAttack, bool isCounter,
                                 bool isSpecialAttack) {
    if (target && target->Damagable && !target->Damagable->CanTakeHit()) return false;
    MeleeWeapon* weapon = CurrentMeleeWeapon();
    if (!weapon) return false;
    if (isCounter) {
        if (!weapon->canCounter) return false;
        if (ChooseCounterAttacks(target)) return true;
        // Emptied so that a failed counter can't leave an older attack list behind.
        CurrAttacksList.clear();
        return false;
    }
    if (weapon->attacks.empty()) return !CurrAttacksList.empty();

    Entries pool = Pointers(weapon->attacks);
    if (isHeavyAttack) pool = Pointers(weapon->heavyAttacks);
    // Checked last, so a request that is both heavy and special uses the special list.
    if (isSpecialAttack) pool = Pointers(weapon->specialAttacks);

    Entries normal = Filtered(pool, IsNormal);
    std::stable_sort(normal.begin(), normal.end(), [](const AttackContainer* a, const AttackContainer* b) {
        return a->minDistance < b->minDistance;
    });
    const Entries plain = Filtered(normal, HasPlainSlot);

    const FighterCore* fighter = core.Get();
    // True while the current list has steps left. With three entries, index 0 or 1 continues the
    // combo, while index 2 is the last step and allows a new choice.
    const bool inCombo = fighter && fighter->Action == FighterAction::Attacking && !CurrAttacksList.empty() &&
                         int(CurrAttacksList.size()) != currentComboCount + 1;
    const bool targetStanding = !target || !target->IsKnockedDown;

    Entries candidates;
    if (target && !target->IsDead) {
        if (target->IsBlocking())
            pool = Filtered(pool, [](const AttackContainer& entry) {
                return !AnySlot(entry,
                                [](const AttackData& a) { return a.isSyncedReaction && !a.isUnblockableAttack; });
            });
        const Entries stealth =
            Filtered(pool, [](const AttackContainer& e) { return e.attackType == AttackType::Stealth; });
        Entries base;
        // A target that has no target of its own is open to stealth entries, if the weapon has
        // any; this goes before the test for lying on the ground.
        if (!target->Target() && !stealth.empty())
            base = stealth;
        else if (target->IsKnockedDown)
            base = Filtered(pool, [](const AttackContainer& e) { return e.attackType == AttackType::GroundAttack; });
        else
            base = normal;
        const float distance = eng::Length(target->transform().position() - transform().position());
        const float health = HealthPercent(*target);
        // Both distance limits are inclusive. An entry for 0 to 2 units with threshold 40 fits a
        // target at 1.5 units and 35 percent health, but not one at 50 percent.
        candidates = Filtered(base, [&](const AttackContainer& e) {
            return e.minDistance <= distance && distance <= e.maxDistance && e.healthThreshold >= health;
        });
        // The lowest threshold comes first, so entries reserved for weak targets are preferred
        // over general ones once they apply.
        std::stable_sort(candidates.begin(), candidates.end(), [](const AttackContainer* a, const AttackContainer* b) {
            return a->healthThreshold < b->healthThreshold;
        });
    } else {
        // Without a living target there is no distance or health to test, so the choice is limited
        // to entries that have an attack needing neither a synced partner nor a finish.
        candidates = plain;
    }

    if (!candidates.empty()) {
        // An available finisher goes before everything else and even breaks into a running combo.
        // Only without one does a combo against a standing target keep its list.
        Entries choice = Filtered(candidates, [](const AttackContainer& e) {
            return AnySlot(e, [](const AttackData& a) { return a.isFinisher; });
        });
        if (choice.empty()) {
            if (inCombo && targetStanding) return !CurrAttacksList.empty();
            const float lowest = candidates.front()->healthThreshold;
            choice = Filtered(candidates, [lowest](const AttackContainer& e) { return e.healthThreshold == lowest; });
        }
        CurrAttacksList = choice[size_t(world().random().Range(0, int(choice.size())))]->AttackSlots();
        return true;
    }
    // Nothing fits the range, but a running combo may still play its remaining steps.
    if (inCombo && targetStanding) return !CurrAttacksList.empty();
    if (!plain.empty()) {
        CurrAttacksList = normal.front()->AttackSlots();
        return true;
    }
    eng::log::Warning("No possible attacks for the given range!");
    CurrAttacksList.clear();
    return false;
}

}  // namespace QM_CombatSystem
