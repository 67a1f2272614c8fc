/*
 * Sets up an AI fighter's brain, runs its current state and moves its body by root motion. OnStart
 * gathers the components, fills the state table, enters Idle and subscribes to the fighter's
 * events; from then on states change through ChangeState, called by states, by SetTarget or by the
 * hit and death handlers. OnUpdate holds the state still while the fighter is busy with an action,
 * and otherwise executes it and then turns the distance covered into animator numbers.
 * OnRootMotion applies the animation's own movement separately, refusing steps that lead over a
 * drop.
 */
#include "melee/ai/combat_ai_controller.h"

#include <limits>

#include "core/damage/damagable.h"
#include "engine/animation/animator.h"
#include "engine/data/enum_names.h"
#include "engine/data/fields.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_manager.h"
#include "melee/combat_core/combat_weapon.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<CombatAIController> registration("CombatAIController");

/// s over which the animator's movement numbers follow the body.
constexpr float kMoveDamp = 0.2f;
/// s between refreshes of the distance to the target.
constexpr float kDistanceRefresh = 1.0f;
// The drop check: a ball this far ahead and this high, falling this far, must meet ground.
constexpr float kLedgeAhead = 0.7f;
constexpr float kLedgeRadius = 0.2f;
// Together with the 1 m start height and the ball's radius this sets the deepest step the AI will
// take; LedgeCheck has the sum.
constexpr float kLedgeDepth = 2.4f;
}  // namespace

void CombatAIController::Describe(eng::Fields& f) {
    f("Fov", Fov, {.unit = "deg", .min = 0, .max = 360});
    f("AlertRange", AlertRange, {.unit = "m", .min = 0});
    f("RunSpeed", RunSpeed, {.unit = "m/s", .min = 0});
    f("CombatModeSpeed", CombatModeSpeed, {.unit = "m/s", .min = 0});
    f("aiCombatType", aiCombatType);
    f("hasMovementRange", hasMovementRange);
    f("movementRange", movementRange, {.unit = "m", .min = 0});
    f("dropWeaponOnDeath", dropWeaponOnDeath);
    f("chanceForBlockingAttack", chanceForBlockingAttack, {.unit = "%", .min = 0, .max = 100});
    f("canInteruptActionToBlock", canInteruptActionToBlock);
    f("chanceForDodgingAttack", chanceForDodgingAttack, {.unit = "%", .min = 0, .max = 100});
    f("canInteruptActionToDodge", canInteruptActionToDodge);
    f("detectionRayOriginOffset", detectionRayOriginOffset, {.unit = "m"});
    f("detectionRayTargetOffset", detectionRayTargetOffset, {.unit = "m"});
    f("detectionRayTargetInCoverOffset", detectionRayTargetInCoverOffset, {.unit = "m"});
    f("obstacleMask", obstacleMask);
    f("colliders", colliders);
    // Read-outs.
    f("currState", currState);
    f("DistanceToTarget", DistanceToTarget, {.unit = "m"});
    f("CombatMovementTimer", CombatMovementTimer, {.unit = "s"});
    f("TimeSinceLastAttack", TimeSinceLastAttack, {.unit = "s"});
}

void CombatAIController::OnStart() {
    Fighter.Reset(Get<FighterCore>());
    NavAgent.Reset(Get<eng::NavAgent>());
    CharacterController.Reset(Get<eng::CharacterCapsule>());
    Animator.Reset(Get<eng::Animator>());
    // Only the animator's own events are off; clip events of the animation graph still reach their receivers.
    if (Animator) Animator->fireEvents = false;
    InitialPosition = transform().position();
    // Must come before the state machine is started, because Idle is looked up in this table.
    BuildStateTable();
    if (CombatAIManager* manager = CombatAIManager::i.Get())
        manager->RegisterCombatAI(this);
    else
        eng::log::Error("[CombatAIController] {} finds no CombatAIManager in the scene", name());
    StateMachine = std::make_unique<QM_Core::StateMachine<CombatAIController*>>(this);
    // Entered directly rather than through ChangeState, so OnStateChanged is not raised for the
    // first state; currState already reads Idle.
    auto idle = stateDict.find(AIStates::Idle);
    if (idle != stateDict.end()) StateMachine->ChangeState(idle->second.Get());
    if (FighterCore* fighter = Fighter.Get()) {
        fighter->OnBeingAttacked.Add(this, &CombatAIController::OnBeingAttacked);
        fighter->OnGotHit.Add(this, &CombatAIController::OnGotHit);
        fighter->OnWeaponEquipAction.Add(this, &CombatAIController::OnWeaponEquip);
        fighter->OnResetFighter.Add(this, &CombatAIController::OnResetFighter);
        fighter->OnDeath.Add(this, &CombatAIController::OnDeath);
        subscribed_ = true;
    }
    // Without this the first velocity would be measured from the world's origin.
    prevPos = transform().position();
    if (NavAgent) NavAgent->stoppingDistance = 0;
}

void CombatAIController::BuildStateTable() {
    stateDict.clear();
    std::vector<AIState*> states;
    object().GetAll(states);
    for (AIState* state : states) {
        // AIState itself carries no key, so the key is reached by a cast to the component's other
        // base. When two components share a key, the later one in the list takes the place.
        if (auto* keyed = dynamic_cast<IAIState*>(state))
            stateDict[keyed->StateKey()].Reset(state);
        else
            eng::log::Error("Cannot find stat for {}", state->ClassName());
    }
}

void CombatAIController::OnDisable() {
    if (CombatAIManager* manager = CombatAIManager::i.Get()) manager->RemoveCombatAI(this);
}

void CombatAIController::OnDestroy() {
    Unsubscribe();
}

void CombatAIController::Unsubscribe() {
    FighterCore* fighter = Fighter.Get();
    // subscribed_ makes a second call harmless, and a fighter that is already gone has nothing to
    // unsubscribe from.
    if (!subscribed_ || !fighter) return;
    fighter->OnBeingAttacked.Remove(this, &CombatAIController::OnBeingAttacked);
    fighter->OnGotHit.Remove(this, &CombatAIController::OnGotHit);
    fighter->OnWeaponEquipAction.Remove(this, &CombatAIController::OnWeaponEquip);
    fighter->OnResetFighter.Remove(this, &CombatAIController::OnResetFighter);
    fighter->OnDeath.Remove(this, &CombatAIController::OnDeath);
    subscribed_ = false;
}

void CombatAIController::OnUpdate() {
    const float dt = world().time().deltaTime;
    // A paused frame is skipped whole; UpdateMovementParameters divides by dt and relies on this.
    if (dt == 0 || !StateMachine) return;
    FighterCore* fighter = Fighter.Get();
    // Placed ahead of the busy return below, so the time since the last attack goes on counting
    // through other actions.
    if (IsInState(AIStates::Attack))
        TimeSinceLastAttack = 0;
    else
        TimeSinceLastAttack += dt;
    if (fighter && fighter->IsBlocking()) {
        if (blockingTimer > 0) blockingTimer -= dt;
        // A block ends when its time runs out or when the fighter has moved on to an action other
        // than the two blocking ones. One raised with no time on blockingTimer ends at the next
        // update.
        if (blockingTimer <= 0 ||
            (fighter->Action != FighterAction::Blocking && fighter->Action != FighterAction::TakingBlockedHit))
            fighter->SetIsBlocking(false);
    }
    // A busy fighter is left to its action: no state runs and the distance timer stands still.
    // Taking a hit is the exception, so that the brain's state goes on running through it.
    if (fighter && fighter->IsBusy() && fighter->Action != FighterAction::TakingHit) {
        // Kept current so that ground covered during the action does not show up as a burst of
        // speed afterwards.
        prevPos = transform().position();
        if (Animator) {
            Animator->SetFloat("moveAmount", 0, kMoveDamp, dt);
            Animator->SetFloat("strafeAmount", 0, kMoveDamp, dt);
        }
        return;
    }
    timer += dt;
    // The timer also grows without a target, so a target gained after a second or more is measured
    // at once.
    if (fighter && fighter->Target() && timer >= kDistanceRefresh) {
        timer = 0;
        DistanceToTarget = eng::Distance(transform().position(), fighter->Target()->transform().position());
        distanceMeasured = true;
    }
    // The order matters: the state may move the body, the animator numbers compare that with
    // prevPos, and only then is prevPos renewed.
    StateMachine->Execute();
    UpdateMovementParameters(dt);
    prevPos = transform().position();
}

void CombatAIController::UpdateMovementParameters(float dt) {
    if (!Animator) return;
    eng::Vec3 velocity = (transform().position() - prevPos) / dt;
    velocity.y = 0;
    const FighterCore* fighter = Fighter.Get();
    // With a target and a CombatModeSpeed of 2, walking forward at 1 m/s gives a moveAmount of
    // 0.5; without a target the same walk is measured against RunSpeed.
    const float reference = fighter && fighter->Target() ? CombatModeSpeed : RunSpeed;
    // A reference of zero cannot be divided by, so the animator keeps its last numbers.
    if (reference <= 0) return;
    Animator->SetFloat("moveAmount", eng::Dot(velocity, transform().forward()) / reference, kMoveDamp, dt);
    Animator->SetFloat("strafeAmount", eng::Dot(velocity, transform().right()) / reference, kMoveDamp, dt);
}

void CombatAIController::OnRootMotion() {
    FighterCore* fighter = Fighter.Get();
    if (!fighter || !Animator || world().time().timeScale == 0 || fighter->StopMovement || !fighter->UseRootMotion())
        return;
    eng::Transform& t = transform();
    // Turning comes before the drop check, so a fighter stopped at an edge can still rotate.
    // Normalizing keeps rounding errors from building up over many frames.
    t.SetRotation(eng::Normalized(t.rotation() * Animator->deltaRotation()));
    // While the fighter is being matched to a target, that movement replaces the animation's own.
    const eng::Vec3 movement = fighter->IsMatchingTarget ? fighter->MatchingTargetDeltaPos : Animator->deltaPosition();
    // The step is dropped whole; it is not shortened or slid along the edge.
    if (LedgeCheck(eng::Normalized(movement))) return;
    eng::CharacterCapsule* capsule = CharacterController.Get();
    // The capsule carries the move unless collisions are ignored or it is switched off, as OnDeath
    // does; then the position is written directly.
    if (!fighter->IgnoreCollisions && capsule && capsule->enabled())
        capsule->Move(movement);
    else
        t.SetPosition(t.position() + movement);
}

bool CombatAIController::LedgeCheck(eng::Vec3 direction) {
    // Standing still has no direction to test and does not count as a drop.
    if (eng::SqrLength(direction) < 1e-10f) return false;
    eng::Physics* physics = world().module<eng::Physics>();
    if (!physics) return false;
    // For a level step the ball's centre starts 1 m above the body's position and sinks 2.4 m to
    // 1.4 m below it. With its radius of 0.2 it touches ground down to about 1.6 m lower, and
    // anything deeper counts as a drop.
    const eng::Vec3 origin = transform().position() + direction * kLedgeAhead + eng::Vec3(0, 1, 0);
    eng::RaycastHit hit;
    return !physics->SphereCast(origin, kLedgeRadius, eng::Vec3(0, -1, 0), hit, kLedgeDepth, obstacleMask);
}

void CombatAIController::ChangeState(AIStates state) {
    auto it = stateDict.find(state);
    // Checked before anything is touched, so a failed change leaves currState and the running
    // state as they were.
    if (it == stateDict.end() || !it->second) {
        eng::log::Error("[CombatAIController] {} has no state {}", name(), eng::NameOf(state));
        return;
    }
    // Set and announced before the machine switches: during OnStateChanged, CurrentState() already
    // gives the new state while IsInState still answers for the old one. A state that switches
    // again on entering also leaves currState at the later key.
    currState = state;
    OnStateChanged.Raise(state);
    if (StateMachine) StateMachine->ChangeState(it->second.Get());
}

bool CombatAIController::IsInState(AIStates state) const {
    auto it = stateDict.find(state);
    if (it == stateDict.end() || !it->second || !StateMachine) return false;
    // Asks the machine which component is running rather than trusting currState.
    return StateMachine->CurrentState.Get() == it->second.Get();
}

void CombatAIController::SetTarget(FighterCore* target) {
    FighterCore* fighter = Fighter.Get();
    if (!fighter || fighter->IsDead) return;
    fighter->SetTarget(target);
    // A ranged fighter has to close in or find its place first, so it starts with Chase.
    ChangeState(aiCombatType == AICombatType::Ranged ? AIStates::Chase : AIStates::CombatMovement);
}

void CombatAIController::SetAICombatType(AICombatType type) {
    if (type == aiCombatType) return;
    // Stored before the manager is told, so that it finds the new type when it looks at this AI.
    aiCombatType = type;
    if (CombatAIManager* manager = CombatAIManager::i.Get()) manager->OnCombatTypeChanged(this);
}

float CombatAIController::GetMovementRange() const {
    // The huge value lets callers compare distances without asking first whether a range is set.
    return hasMovementRange ? movementRange : std::numeric_limits<float>::max();
}

bool CombatAIController::IsOutsideMovementRange() const {
    if (!hasMovementRange) return false;
    // Measured from the start position taken in OnStart; at exactly movementRange the fighter
    // still counts as inside.
    return eng::Length(eng::Flat(transform().position() - InitialPosition)) > movementRange;
}

CombatAITag* CombatAIController::GetTagCost() {
    return GetTagCost(tagCost.Tag);
}

CombatAITag* CombatAIController::GetTagCost(const std::string& tag) {
    // The first exact match wins. Failing that, the last entry with an empty tag serves as the
    // default, and with neither the result is null. The pointer leads into the shared list, so it
    // must not be kept across changes to that list.
    for (CombatAITag& shared : combatAITags)
        if (shared.Tag == tag) return &shared;
    for (auto it = combatAITags.rbegin(); it != combatAITags.rend(); ++it)
        if (it->Tag.empty()) return &*it;
    return nullptr;
}

void CombatAIController::OnGotHit(FighterCore* attacker, eng::Vec3, float, bool blocked, QM_Core::HitType) {
    FighterCore* fighter = Fighter.Get();
    if (!fighter || !fighter->Damagable) return;
    if (fighter->Damagable->CurrentHealth() > 0) {
        // Only a fighter without a target turns on its attacker and calls its allies; one already
        // fighting keeps its target. The target is set on the fighter itself, so no chase or
        // combat movement starts here.
        if (!fighter->Target()) {
            fighter->SetTarget(attacker);
            AlertNearbyAllies();
        }
        // Blocked hits and ranged fighters keep their current state.
        if (!blocked && aiCombatType != AICombatType::Ranged) ChangeState(AIStates::GettingHit);
    } else {
        // Reached with no health left, whether or not the hit was blocked.
        ChangeState(AIStates::Dead);
    }
}

void CombatAIController::OnWeaponEquip(CombatWeapon* weapon) {
    // No weapon, or one without its own speed, leaves CombatModeSpeed as it stands.
    if (weapon && weapon->overrideMoveSpeed) CombatModeSpeed = weapon->combatMoveSpeed;
}

void CombatAIController::OnResetFighter() {
    if (CharacterController) CharacterController->SetEnabled(true);
    // Only colliders in this list are switched back on here, so one turned off at death has to be
    // listed to return.
    for (auto& collider : colliders)
        if (collider) collider->SetEnabled(true);
    if (Fighter) Fighter->StopMovement = false;
}

// When a hit was the cause, OnGotHit may have entered Dead already; the check at the end keeps the
// state from being entered twice.
void CombatAIController::OnDeath(FighterCore*) {
    if (CharacterController) CharacterController->SetEnabled(false);
    if (auto* capsule = Get<eng::CapsuleCollider>()) capsule->SetEnabled(false);
    // Damage that reached the health without a hit (helicopter bullets, shots at a non-target) raised no hit for
    // this brain to see: the death itself takes the AI out of the registry and stops its navigation.
    if (StateMachine && !IsInState(AIStates::Dead)) ChangeState(AIStates::Dead);
}

}  // namespace QM_CombatCore
