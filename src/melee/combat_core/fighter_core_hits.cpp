// Taking hits: the hitbox contact, blocking and damage, the hit-reaction, death and knock-down routines.

#include <cmath>
#include <utility>

#include "common/ports/damage_numbers.h"
#include "common/ports/port.h"
#include "core/animation/anim_graph.h"
#include "core/damage/damagable.h"
#include "core/damage/damage_calculator.h"
#include "engine/animation/clip.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/combat_core/vision_sensor.h"

namespace QM_CombatCore {
namespace {
/// Share of a blocked hit that goes through when the defender holds no weapon to say otherwise, percent.
constexpr float kDefaultBlockedDamage = 25;

// A missing data set becomes a null list, so callers can pass on whatever source they picked
// without testing it first.
const std::vector<ReactionContainer>* ListOf(const ReactionsData* data) {
    return data ? &data->reactions : nullptr;
}

bool KnocksDown(const std::optional<Reaction>& reaction) {
    return reaction && reaction->willBeKnockedDown;
}
}  // namespace

// Works as a chain of refusals, then finds the contact point and hands over to TakeHit. The
// attacker is found by walking up from the hitbox, so a hitbox with no FighterCore above it does
// nothing.
void FighterCore::OnTriggerEnterAction(eng::Collider& other, eng::BoxCollider* weaponCollider, CombatHitData hitData) {
    if (!other.object().CompareTag("Hitbox") || !Damagable || !Damagable->CanTakeHit()) return;
    if (Action == FighterAction::Dodging || Action == FighterAction::GettingUp) return;
    FighterCore* attacker = other.object().GetInParent<FighterCore>();
    if (!attacker) return;
    if (IsInSyncedAnimation) return;
    // A fighter already falling takes no second blow on the way down. currReaction_ still holds
    // the reaction TakeHit stored for the blow that is playing.
    if (Action == FighterAction::TakingHit && KnocksDown(currReaction_)) return;
    // Both sides must agree: a standing fighter ignores ground attacks and a knocked-down one is
    // reached by nothing else.
    if (IsKnockedDown != (hitData.AttackType == AttackType::GroundAttack)) return;
    // A swing aimed at somebody else passes through, unless the attack may hit several targets.
    if (attacker->TargetOfAttack.Get() != this && !hitData.CanHitMultipleTargets) return;
    if (PlayingBlockAnimationEarlier && Action == FighterAction::TakingBlockedHit) return;

    // A blocked blow is measured from the attacker's weapon, which puts the hit point on the side
    // where the weapon is. Otherwise the defender's own position is used.
    const eng::Vec3 reference =
        IsBlocking() && weaponCollider ? weaponCollider->transform().position() : transform().position();
    // The sweep tests the box's shape whatever its switch, and leaves it off.
    other.SetEnabled(true);
    hitData.HitPoint = other.ClosestPoint(reference);
    other.SetEnabled(false);
    if (!hitData.Reaction && hitData.HitDirection == HitDirections::FromCollision)
        hitData.HitDirection = GetHitDirection(hitData.HitPoint);
    TakeHit(std::move(hitData), attacker);
}

HitDirections FighterCore::GetHitDirection(eng::Vec3 hitPoint) const {
    eng::Vec3 v = hitPoint - transform().position() + eng::Vec3(0, 0.5f, 0);
    const float length = glm::length(v);
    v = length > 1e-5f ? v / length : eng::Vec3(0);
    const float b = glm::dot(v, transform().right());
    const float c = glm::dot(v, transform().up());
    // The larger of the sideways and vertical parts decides, and forward and back play no part.
    // With b = -0.7 and c = 0.4 the result is Left. Equal parts, including the zero vector of a
    // degenerate length, give Any.
    if (std::abs(b) > std::abs(c)) return b > 0 ? HitDirections::Right : HitDirections::Left;
    if (std::abs(b) < std::abs(c)) return c > 0 ? HitDirections::Top : HitDirections::Bottom;
    return HitDirections::Any;
}

// Applies the damage first, then chooses the reaction, tells the listeners and finally starts one
// routine, for death or for the reaction. The order matters, because the choice between the two
// reads the health left after the damage.
void FighterCore::TakeHit(CombatHitData hitData, FighterCore* attacker) {
    StopMovement = false;
    if (IsDead || !Damagable || !Damagable->CanTakeHit()) return;
    // Fills in the blocked flag only when the attacker left it unset, so a preset false stays
    // false even against a raised guard. From here on it holds a value, which the dereferences
    // below rely on.
    if (!hitData.WillBeBlocked) hitData.WillBeBlocked = IsBlocking() && !hitData.IsUnBlockableHit;
    // The hit may name another Damagable to receive the damage, yet the death test below reads
    // this fighter's own health.
    QM_Core::Damagable* damaged = hitData.Damagable ? hitData.Damagable : Damagable.Get();
    const bool choose = !hitData.Reaction && hitData.PlayReaction;
    const ReactionsData* source = nullptr;

    // While this is set OnHealthGone does nothing, so damage that empties the health here cannot
    // start a second death routine beside the one chosen below.
    takingHit_ = true;
    if (*hitData.WillBeBlocked) {
        const CombatWeapon* weapon = CurrentWeapon();
        const float share = weapon ? weapon->blockedDamage : kDefaultBlockedDamage;
        // The share is a percentage: 40 damage at the default 25 becomes 40 * 25 / 100 = 10.
        damaged->TakeDamage(hitData.Damage * share / 100, hitData.HitType, attacker);
        if (choose)
            source =
                weapon && weapon->blockReactionData ? weapon->blockReactionData : defaultAnimations.blockedReactionData;
    } else {
        // A finisher takes all the health that is left, whatever its damage says, and from this
        // fighter's own Damagable. A blocked finisher does not get here and deals only its blocked
        // share.
        if (hitData.IsFinisher)
            Damagable->TakeDamage(Damagable->CurrentHealth(), hitData.HitType, attacker);
        else
            damaged->TakeDamage(hitData.Damage, hitData.HitType, attacker);
        if (choose) {
            // Reactions come from the held weapon, else from the default one. If that weapon has
            // none for this type of hit, the fighter's own defaults are used.
            const CombatWeapon* weapon = CurrentWeapon() ? CurrentWeapon() : defaultWeapon;
            source = weapon && weapon->reactionData && weapon->reactionData->HasReactionsForType(hitData.HitType)
                         ? weapon->reactionData
                         : defaultAnimations.hitReactionData;
        }
    }
    if (choose)
        hitData.Reaction = ChooseHitReaction(ListOf(source), hitData.HitDirection, hitData.ReactionTag,
                                             attacker ? &attacker->transform() : nullptr, hitData.HitType);

    if (changeTargetWhenTakingHit && attacker && attacker != Target() && IsTarget(attacker->object()))
        SetTarget(attacker);
    OnGotHit.Raise(attacker, hitData.HitPoint, hitData.HittingTime, *hitData.WillBeBlocked, hitData.HitType);
    OnGotHitEvent.Raise(attacker, hitData.HitPoint, hitData.HittingTime);
    // Stored even when empty, so the knock-down test in OnTriggerEnterAction never reads the
    // reaction of an earlier hit.
    currReaction_ = hitData.Reaction;

    const bool healthGone = Damagable->CurrentHealth() <= 0;
    eng::Ref<eng::Transform> attackerTransform(attacker ? &attacker->transform() : nullptr);
    // With the health gone, a finisher that has a reaction, or any reaction that knocks down, goes
    // to PlayHitReaction, where its own clip serves as the death. An ordinary flinch, or no
    // reaction at all, is replaced by the death animation.
    if (healthGone && (!hitData.Reaction || (!hitData.Reaction->willBeKnockedDown && !hitData.IsFinisher))) {
        StartRoutine(PlayDeathAnimation(std::move(hitData), attackerTransform));
    } else if (hitData.PlayReaction || hitData.IsFinisher) {
        const bool additive = hitData.Reaction && hitData.Reaction->isAdditiveAnimation;
        StartRoutine(PlayHitReaction(hitData.Reaction, *hitData.WillBeBlocked, hitData.IsFinisher, additive,
                                     hitData.WaitTimeTillNextReaction, hitData.AttackName,
                                     eng::Ref<FighterCore>(attacker)));
    } else if (hitCount == 0) {
        // No reaction plays (a blast): whoever waits for the reaction's end must not wait for ever.
        OnHitComplete.Raise();
    }
    takingHit_ = false;
}

void FighterCore::OnHealthGone() {
    // Damage that came by another way than TakeHit still kills, once.
    if (takingHit_ || IsDead || deathStarted_) return;
    // The empty hit data carries no attacker, so the body does not turn towards anyone before it
    // falls.
    StartRoutine(PlayDeathAnimation(CombatHitData{}, {}));
}

eng::Routine FighterCore::PlayHitReaction(std::optional<Reaction> reaction, bool isBlockedReaction, bool isFinisher,
                                          bool isAdditiveLayerAnimation, float waitTimeTillNextReaction,
                                          std::string attackName, eng::Ref<FighterCore> attacker) {
    QM_Core::AnimGraph* graph = animGraph.Get();
    const bool healthLeft = Damagable && Damagable->CurrentHealth() > 0;
    // The same clip again, too early in it, is not restarted; a killing hit always goes on to the death test.
    if (healthLeft && Action == FighterAction::TakingHit) {
        const QM_Core::AnimGraphClipInfo* playing = graph ? graph->currentClipInfo() : nullptr;
        const eng::Clip* playingClip = playing ? playing->clip : nullptr;
        const eng::Clip* newClip = reaction ? reaction->animationClipInfo.clip : nullptr;
        const float time = graph ? graph->currentClipStateInfo.normalizedTime : 0;
        // With a wait of 0.3, a second hit at 0.2 of the same clip is dropped and one at 0.5 plays
        // it again. Leaving here comes before hitCount is raised and before any event, so nothing
        // has to be undone.
        if (playingClip == newClip && time <= waitTimeTillNextReaction) co_return;
    }
    const bool additive = reaction && reaction->isAdditiveAnimation;
    CanDoActions = additive;
    // An additive reaction plays over whatever the fighter is doing, so the current action is
    // kept.
    if (!additive) Action = isBlockedReaction ? FighterAction::TakingBlockedHit : FighterAction::TakingHit;
    OnStartAction.Raise();
    // Reactions can overlap, and only the last to end clears the action. With two running, the
    // first to finish lowers the count from 2 to 1 and leaves the state alone; the second brings
    // it to 0 and raises OnHitComplete.
    ++hitCount;
    if (reaction && reaction->rotateToAttacker && attacker)
        RotateToAttacker(attacker->transform(), reaction->rotationOffset);

    bool diedHere = false;
    // This is the kill that TakeHit left to the reaction. Die comes before the event, so listeners
    // to OnDeath already find IsDead set and the target cleared.
    if (Damagable && Damagable->CurrentHealth() == 0 && (KnocksDown(reaction) || isFinisher) && !IsDead) {
        Die();
        diedHere = true;
        deathStarted_ = true;
        OnDeath.Raise(this);
    }
    if (!reaction) {
        eng::log::Error("Reaction clips are not assigned for attack - {}", attackName);
    } else {
        if (graph) {
            // A dead or falling fighter must not blend back to its normal pose, since it stays
            // down or goes on to the lying loop.
            const bool back = !IsDead && !reaction->willBeKnockedDown;
            eng::Routine playing =
                graph->CrossfadeAsync(reaction->animationClipInfo.clip, &reaction->animationClipInfo, false, false,
                                      back, reaction->animationMask, isAdditiveLayerAnimation, 0.2f, 0.2f,
                                      MeleeFightSpeed, {}, {}, isAdditiveLayerAnimation);
            co_await std::move(playing);
        }
        // Started without being awaited: the knock-down routine waits for TakingHit to end, and it
        // is the rest of this routine that ends it. Awaiting it here would leave each waiting for
        // the other. A fighter already lying does not start a second one.
        if (!IsDead && reaction->willBeKnockedDown && !IsKnockedDown) StartRoutine(GoToKnockedDownState(*reaction));
    }

    CanDoActions = true;
    --hitCount;
    if (hitCount <= 0 && !IsDead) {
        hitCount = 0;
        OnHitComplete.Raise();
        if (!isBlockedReaction) {
            ResetActionToNone(FighterAction::TakingHit);
        } else {
            // A guard still held goes back to Blocking. Otherwise the action is cleared only if it
            // is still the blocked hit, so an action begun meanwhile survives.
            if (IsBlocking())
                Action = FighterAction::Blocking;
            else
                ResetActionToNone(FighterAction::TakingBlockedHit);
            PlayingBlockAnimationEarlier = false;
        }
        RaiseEndActionWhenFree();
    }
    if (diedHere) OnDeathAnimationCompleted.Raise();
    OnGotHitCompleted.Raise();
}

eng::Routine FighterCore::PlayDeathAnimation(CombatHitData hitData, eng::Ref<eng::Transform> attacker) {
    // Set before anything else, so later damage reaching OnHealthGone cannot start this routine
    // again.
    deathStarted_ = true;
    Die();
    Action = FighterAction::TakingHit;
    OnStartAction.Raise();
    std::optional<Reaction> reaction;
    if (defaultAnimations.deathReactionData)
        reaction = ChooseHitReaction(&defaultAnimations.deathReactionData->reactions, hitData.HitDirection,
                                     hitData.ReactionTag, attacker.Get(), hitData.HitType);
    if (reaction && reaction->rotateToAttacker && attacker) RotateToAttacker(*attacker, reaction->rotationOffset);
    OnDeath.Raise(this);

    QM_Core::AnimGraph* graph = animGraph.Get();
    // With no clip to play the completion event is raised at once, so whoever waits for the end of
    // the death still hears of it.
    if (!reaction || !reaction->animationClipInfo.clip || !graph) {
        OnDeathAnimationCompleted.Raise();
    } else if (reaction->triggerRagdoll) {
        const float triggerTime = reaction->ragdollTriggerTime;
        // The callback may run many times during the clip. The flag is shared between copies of
        // the lambda, so the ragdoll is switched on once.
        auto fired = std::make_shared<bool>(false);
        auto switchToRagdoll = [this, triggerTime, fired](float normalizedTime, float) {
            if (*fired) return;
            if (normalizedTime <= triggerTime || triggerTime == 0) {
                *fired = true;
                SetRagdollState(true);
            }
        };
        eng::Routine playing = graph->CrossfadeAsync(
            reaction->animationClipInfo.clip, &reaction->animationClipInfo, false, false, false, QM_Core::Mask::Null,
            false, 0.2f, 0.2f, MeleeFightSpeed, switchToRagdoll, [this] { OnDeathAnimationCompleted.Raise(); });
        co_await std::move(playing);
    } else {
        eng::Routine playing = graph->CrossfadeAsync(reaction->animationClipInfo.clip, &reaction->animationClipInfo,
                                                     false, false, false, QM_Core::Mask::Null, false, 0.2f, 0.2f, 1, {},
                                                     [this] { OnDeathAnimationCompleted.Raise(); });
        co_await std::move(playing);
    }
    ResetActionToNone(FighterAction::TakingHit);
}

// Changes state only. The callers raise OnDeath and play the clip themselves.
void FighterCore::Die() {
    if (auto* numbers = Port<IDamageNumbers>::Get()) numbers->SpawnDeathParticle(transform().position());
    IsDead = true;
    SetTarget(nullptr);
    TargetsInRange.clear();
    if (VisionSensor) VisionSensor->object().SetActive(false);
}

// Lies down, waits, then gets up. IsKnockedDown stays set through the get-up clip, so IsBusy holds
// until the fighter is back on its feet.
eng::Routine FighterCore::GoToKnockedDownState(Reaction reaction) {
    IsKnockedDown = true;
    OnKnockDown.Raise();
    OnKnockDownEvent.Raise();
    AdjustColliderForKnockedDownState();

    const eng::Clip* lying = nullptr;
    const eng::Clip* getUp = nullptr;
    if (reaction.overrideLyingDownAnimation) {
        lying = reaction.lyingDownAnimation;
        getUp = reaction.getUpAnimation;
    } else if (reaction.knockDownDirection == KnockDownDirection::LyingOnFront) {
        lying = defaultAnimations.lyingOnFrontAnimation;
        getUp = defaultAnimations.getUpFromFrontAnimation;
    } else {
        lying = defaultAnimations.lyingOnBackAnimation;
        getUp = defaultAnimations.getUpFromBackAnimation;
    }
    QM_Core::AnimGraph* graph = animGraph.Get();
    // Without a lying clip or a graph there is no wait at all, and the fighter goes straight on to
    // getting up.
    const bool lyingPlays = lying && graph;
    if (lyingPlays) {
        graph->PlayLoopingAnimation(lying, nullptr, QM_Core::Mask::Null, false, false, 0.2f, 0.2f, 1);
        co_await eng::Seconds(world().random().Range(reaction.lyingDownTimeRange.x, reaction.lyingDownTimeRange.y));
        // A ground attack may be playing its reaction when the lying time runs out. Getting up
        // waits for it to finish.
        eng::Until upright([this] { return Action != FighterAction::TakingHit; });
        co_await upright;
    }
    // A fighter killed while lying stays down: the collider keeps its lowered shape and
    // IsKnockedDown remains true.
    if (!Damagable || Damagable->CurrentHealth() <= 0) co_return;
    ResetColliderAdjustments();
    if (!getUp || !graph) {
        eng::log::Warning("No Get Up Animations is provided to get up from the knocked down state");
        Action = FighterAction::None;
        IsKnockedDown = false;
        if (lyingPlays) graph->StopLoopingAnimations(false);
        RaiseEndActionWhenFree();
        co_return;
    }
    // This action also makes OnTriggerEnterAction refuse hits until the get-up clip is over.
    Action = FighterAction::GettingUp;
    OnGettingUp.Raise();
    OnGettingUpEvent.Raise();
    // The lying loop is kept for the same 0.2 s that is given to the get-up clip for its blend, so
    // the pose does not jump between the two.
    if (lyingPlays) CallLater("StopLying", 0.2f, &FighterCore::StopLyingLoop);
    eng::Routine playing = graph->CrossfadeAsync(getUp, nullptr, false, false, true, QM_Core::Mask::Null, false, 0.2f,
                                                 0.2f, MeleeFightSpeed);
    co_await std::move(playing);
    IsKnockedDown = false;
    ResetActionToNone(FighterAction::GettingUp);
    RaiseEndActionWhenFree();
}

void FighterCore::StopLyingLoop() {
    // Runs from a delayed call, so the graph is looked up again here.
    if (animGraph) animGraph->StopLoopingAnimations(false);
}

void FighterCore::AdjustColliderForKnockedDownState() {
    eng::CapsuleCollider* capsule = capsuleCollider.Get();
    if (!capsule) return;
    capsule->direction = 2;
    // Only the height of the centre changes here, but ResetColliderAdjustments restores the whole
    // vector from colliderOriginalCenter, which must therefore hold the standing value beforehand.
    capsule->center.y = 0;
    capsule->Refresh();
}

void FighterCore::ResetColliderAdjustments() {
    eng::CapsuleCollider* capsule = capsuleCollider.Get();
    if (!capsule) return;
    capsule->direction = 1;
    capsule->center = colliderOriginalCenter;
    capsule->Refresh();
}

void FighterCore::RotateToAttacker(const eng::Transform& attacker, float rotationOffset) {
    eng::Vec3 toAttacker = attacker.position() - transform().position();
    // Dropping the height difference keeps the fighter upright when the attacker stands higher or
    // lower.
    toAttacker.y = 0;
    const eng::Quat facing = eng::LookRotation(toAttacker);
    transform().SetRotation(facing * eng::AngleAxis(rotationOffset, eng::Vec3(0, 1, 0)));
}

// Predicts the result without dealing damage. If the calculated damage is 40 and the weapon's
// blocked share 25, a blocked blow counts as 10 and kills at 10 health but not at 11. With no
// weapon nothing is taken off for blocking.
bool FighterCore::CheckIfAttackKills(const CombatWeapon* weapon, float attackDamage, bool willBlock) const {
    const float weaponDamage = weapon ? weapon->GetAttributeValue<float>("Damage") : 0;
    float damage = QM_Core::DamageCalculator::CalculateDamage(weaponDamage, attackDamage, Damagable.Get());
    if (willBlock && weapon) damage *= weapon->blockedDamage / 100;
    return Damagable && Damagable->CurrentHealth() - damage <= 0;
}

void FighterCore::BeingAttacked(FighterCore* attacker) {
    // Raised before the fields change, so a listener still sees the previous CurrAttacker.
    OnBeingAttacked.Raise(attacker);
    if (!isPlayer) IsBeingAttacked = true;
    CurrAttacker.Reset(attacker);
}

void FighterCore::AttackOver(FighterCore* attacker) {
    // Only the latest attacker can end the state. If B attacks after A, the end of A's attack is
    // ignored and B stays the current attacker.
    if (CurrAttacker.Get() != attacker) return;
    IsBeingAttacked = false;
    CurrAttacker.Reset();
}

}  // namespace QM_CombatCore
