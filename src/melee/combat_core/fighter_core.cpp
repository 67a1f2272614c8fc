/*
 * Keeps the state of one fighter and runs its dodges, rolls, taunts, ragdoll, respawn and
 * animation gravity. Action is the hub: a routine sets it when it begins, and at its end clears it
 * only if it is still its own, then announces the end if the fighter is free. The routines live
 * across frames, so OnDisable has to give back what they held when deactivation cuts them off.
 * Components are looked up in OnCreate, and OnStart prepares the ragdoll before the default weapon
 * is equipped a frame later.
 */
#include "melee/combat_core/fighter_core.h"

#include <algorithm>
#include <utility>

#include "core/animation/anim_graph.h"
#include "core/damage/damagable.h"
#include "core/items/item_equipper.h"
#include "core/util/layers_util.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/data/fields.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/vision_sensor.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<FighterCore> registration("FighterCore");

/// Fewer bodies than this are no ragdoll worth switching to.
constexpr size_t kMinRagdollBodies = 11;
/// Fastest turn of a dodge toward its direction, deg/s, and the share of the clip it turns through.
constexpr float kDodgeTurnSpeed = 1000;
constexpr float kDodgeTurnShare = 0.8f;
}  // namespace

void FighterCore::Describe(eng::Fields& f) {
    f("defaultWeapon", defaultWeapon);
    f("PreferredFightingRange", PreferredFightingRange, {.unit = "m", .min = 0});
    f("targetLayer", targetLayer);
    f("changeTargetWhenTakingHit", changeTargetWhenTakingHit);
    f("MaxAttackRange", MaxAttackRange, {.unit = "m", .min = 0});
    f("defaultAnimations", defaultAnimations);
    f("overrideBloodEffects", overrideBloodEffects);
    f("bloodEffectPrefab", bloodEffectPrefab);
    f("CanDodge", CanDodge);
    f("dodgeData", dodgeData);
    f("OnlyDodgeInCombatMode", OnlyDodgeInCombatMode);
    f("CanRoll", CanRoll);
    f("rollData", rollData);
    f("OnlyRollInCombatMode", OnlyRollInCombatMode);
    f("OnWeaponEquipEvent", OnWeaponEquipEvent);
    f("OnWeaponUnEquipEvent", OnWeaponUnEquipEvent);
    f("OnGotHitEvent", OnGotHitEvent);
    f("OnAttackEvent", OnAttackEvent);
    f("OnDeathEvent", OnDeathEvent);
    f("OnKnockDownEvent", OnKnockDownEvent);
    f("OnGettingUpEvent", OnGettingUpEvent);
    f("isPlayer", isPlayer);
    // Read-outs for scripts and the inspector.
    f("Action", Action);
    f("IsDead", IsDead);
    f("IsKnockedDown", IsKnockedDown);
    f("CanDoActions", CanDoActions);
    f("IsInSyncedAnimation", IsInSyncedAnimation);
    f("IsBeingAttacked", IsBeingAttacked);
    f("hitCount", hitCount);
    f("isBlocking", isBlocking_);
    f("Target", target_);
    f.Method("Respawn", &FighterCore::Respawn);
    f.Method("ResetFighter", &FighterCore::ResetFighter);
    f.Method("SetIsBlocking", &FighterCore::SetIsBlocking);
}

// Any of these components may be missing. The references are then null, which is why the code
// below tests them before use.
void FighterCore::OnCreate() {
    animator.Reset(Get<eng::Animator>());
    animGraph.Reset(Get<QM_Core::AnimGraph>());
    characterController.Reset(Get<eng::CharacterCapsule>());
    capsuleCollider.Reset(Get<eng::CapsuleCollider>());
    itemEquipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
    Damagable.Reset(Get<QM_Core::Damagable>());
    if (animator)
        if (eng::Transform* hips = animator->GetBone(eng::Bone::Hips)) hipsTransform.Reset(hips);
    if (capsuleCollider) colliderOriginalCenter = capsuleCollider->center;
    if (Damagable) Damagable->OnDead.Add(this, &FighterCore::OnHealthGone);
}

void FighterCore::OnStart() {
    // The bodies must be gathered first: SetRagdollState does nothing while the list holds fewer
    // than kMinRagdollBodies.
    CollectRagdollBodies();
    SetRagdollState(false);
    StartRoutine(StartUp());
}

eng::Routine FighterCore::StartUp() {
    // Passes each raise of OnDeathEvent on to OnDeath, so listeners of either one hear of the
    // death.
    OnDeathEvent.Add([this](FighterCore* fighter) { OnDeath.Raise(fighter); }, this);
    co_await eng::NextFrame();
    if (defaultWeapon && itemEquipper) itemEquipper->EquipItem(defaultWeapon, true);
}

// An equipped item that is not a CombatWeapon gives null, the same as empty hands, so callers must
// test the result.
CombatWeapon* FighterCore::CurrentWeapon() const {
    const QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    return equipper ? dynamic_cast<CombatWeapon*>(equipper->EquippedItem) : nullptr;
}

void FighterCore::OnDisable() {
    // Deactivation ends every routine of this fighter: give back what they held, so that the fighter comes back
    // free to act rather than stuck in a reaction, lying, or unhittable after a dodge. Switching the component off
    // alone leaves its routines running.
    if (object().activeInHierarchy()) return;
    // Other actions, such as Attacking or Blocking, survive here unless a hit is still being
    // counted.
    if (hitCount > 0 || Action == FighterAction::TakingHit || Action == FighterAction::TakingBlockedHit ||
        Action == FighterAction::GettingUp || Action == FighterAction::Dodging || Action == FighterAction::Taunt)
        Action = FighterAction::None;
    hitCount = 0;
    CanDoActions = true;
    PlayingBlockAnimationEarlier = false;
    // A dead fighter stays down when it is switched off and on again; Respawn is what raises it.
    if (IsKnockedDown && !IsDead) {
        IsKnockedDown = false;
        ResetColliderAdjustments();
    }
    // dodging_ shows that a dodge was what changed the hit setting. Without the test, coming back
    // would make hittable a fighter shielded for another reason.
    if (dodging_ && Damagable) Damagable->SetCanTakeHit(true);
    dodging_ = false;
    modelAdjustmentCoroutine = {};
    IsMatchingTarget = false;
    IsInSyncedAnimation = false;
    StopMovement = false;
}

void FighterCore::OnDestroy() {
    if (Damagable) Damagable->OnDead.Remove(this, &FighterCore::OnHealthGone);
}

// Blocking and Shooting do not count as being in an action, the same rule as in
// RaiseEndActionWhenFree. The two must stay in step.
bool FighterCore::InAction() const {
    return Action != FighterAction::None && Action != FighterAction::Blocking && Action != FighterAction::Shooting;
}

bool FighterCore::InAttackableAction() const {
    return Action == FighterAction::None || Action == FighterAction::Attacking || Action == FighterAction::Blocking;
}

bool FighterCore::UseRootMotion() const {
    switch (Action) {
        case FighterAction::Attacking:
        case FighterAction::Dodging:
        case FighterAction::TakingHit:
        case FighterAction::TakingBlockedHit:
        case FighterAction::GettingUp:
            return true;
        default:
            return false;
    }
}

// Setting the same target again raises nothing. The new target is stored before the event, so a
// listener that asks for Target() already gets it.
void FighterCore::SetTarget(FighterCore* value) {
    if (target_.Get() == value) return;
    target_.Reset(value);
    OnTargetChanged.Raise(value);
}

void FighterCore::SetIsBlocking(bool value) {
    // A repeated call must not restart the looping block animation or take Action back from a
    // reaction that has replaced Blocking.
    if (value == isBlocking_) return;
    isBlocking_ = value;
    if (value) {
        Action = FighterAction::Blocking;
        if (animGraph && CurrentWeapon())
            animGraph->PlayLoopingAnimation(CurrentWeapon()->blocking, nullptr, QM_Core::Mask::Arm, false, false, 0.1f,
                                            0.2f, 1);
    } else {
        // If a blocked hit has meanwhile set TakingBlockedHit, letting go of the block leaves that
        // reaction in place.
        ResetActionToNone(FighterAction::Blocking);
        if (animGraph) animGraph->StopLoopingAnimations(false);
    }
}

void FighterCore::SetAction(FighterAction action) {
    if (Action != action) Action = action;
}

// The caller names the action it is ending. A dodge that finishes after TakingHit has taken over
// changes nothing, where a plain reset to None would free the fighter in mid-reaction.
void FighterCore::ResetActionToNone(FighterAction stateToReset) {
    if (Action == stateToReset) Action = FighterAction::None;
}

bool FighterCore::IsTarget(const eng::Object& other) const {
    return QM_ThirdPerson::LayersUtil::LayerMaskContainsLayer(targetLayer, other.layer());
}

// Call it after the caller's own action has been reset, otherwise that action still counts as busy
// and no end is announced. Nothing is raised either when another action has taken over, or for a
// dead or knocked-down fighter.
void FighterCore::RaiseEndActionWhenFree() {
    const bool free =
        Action == FighterAction::None || Action == FighterAction::Blocking || Action == FighterAction::Shooting;
    if (free && !IsDead && !IsKnockedDown) OnEndAction.Raise();
}

// Dodge and roll.

eng::Routine FighterCore::Dodge(eng::Vec3 dodgeDir, bool canTakeHit) {
    return DodgeOrRoll(dodgeDir, canTakeHit, false);
}

eng::Routine FighterCore::Roll(eng::Vec3 rollDir, bool canTakeHit) {
    return DodgeOrRoll(rollDir, canTakeHit, true);
}

// The result is not normalised and may have a vertical part: a target 3 m ahead gives a vector 3
// long. Without a target, towards becomes forward and away becomes backward.
eng::Vec3 FighterCore::GetDodgeDirection(DodgeDirection direction, const eng::Transform& fighter,
                                         const eng::Transform* target) {
    switch (direction) {
        case DodgeDirection::Forward:
            return fighter.forward();
        case DodgeDirection::Backward:
            return -fighter.forward();
        case DodgeDirection::TowardsTarget:
            return target ? target->position() - fighter.position() : fighter.forward();
        case DodgeDirection::AwayFromTarget:
            return target ? fighter.position() - target->position() : -fighter.forward();
    }
    return -fighter.forward();
}

const QM_Core::AnimGraphClipInfo& FighterCore::GetClip(const DodgeData& data, eng::Vec3 direction) const {
    if (!data.useDifferentClipsForDirections) return data.clipInfo;
    // Brings the world direction into the fighter's own axes. A fighter facing world +x and
    // dodging along +x gets local +z, hence the front clip.
    const eng::Vec3 local = glm::inverse(transform().rotation()) * direction;
    // An exact diagonal goes to the front or back clip, since equality counts for z.
    if (std::abs(local.z) >= std::abs(local.x)) return local.z > 0 ? data.frontClipInfo : data.backClipInfo;
    return local.x > 0 ? data.rightClipInfo : data.leftClipInfo;
}

// Sets the action, lets the clip play out and then restores what it changed. A refused dodge or
// roll returns at once, without touching Action or raising an event.
eng::Routine FighterCore::DodgeOrRoll(eng::Vec3 direction, bool canTakeHit, bool roll) {
    if (!(roll ? CanRoll : CanDodge)) co_return;
    const CombatWeapon* weapon = CurrentWeapon();
    // The weapon's data replaces the fighter's own only with its override flag on; a weapon
    // without it changes nothing.
    const DodgeData& data = roll ? (weapon && weapon->overrideRoll ? weapon->rollData : rollData)
                                 : (weapon && weapon->overrideDodge ? weapon->dodgeData : dodgeData);
    // A zero direction means the caller has no wish, so the data's default direction is used.
    if (glm::dot(direction, direction) < 1e-10f) {
        const FighterCore* target = Target();
        direction = GetDodgeDirection(data.defaultDirection, transform(), target ? &target->transform() : nullptr);
    }
    const QM_Core::AnimGraphClipInfo& clip = GetClip(data, direction);
    Action = FighterAction::Dodging;
    OnStartAction.Raise();
    // Set together with the hit setting, so that OnDisable can undo it if the fighter is
    // deactivated before the clip ends.
    dodging_ = true;
    if (Damagable) Damagable->SetCanTakeHit(canTakeHit);
    if (animGraph) {
        QM_Core::AnimGraph::UpdateCallback turn;
        // A single clip has to be aimed by turning the body. Clips made for each direction already
        // move the right way, so the fighter keeps its facing.
        if (!data.useDifferentClipsForDirections) {
            const eng::Vec3 flat(direction.x, 0, direction.z);
            const float length = clip.length();
            turn = [this, flat, length](float, float seconds) {
                // For a clip of 1 s the turning stops after 0.8 s. The flat direction is also
                // tested because a purely vertical one gives no heading.
                if (seconds > kDodgeTurnShare * length || glm::dot(flat, flat) < 1e-10f) return;
                const eng::Quat wanted = eng::LookRotation(flat);
                transform().SetRotation(
                    eng::RotateTowards(transform().rotation(), wanted, kDodgeTurnSpeed * world().time().deltaTime));
            };
        }
        eng::Routine playing = animGraph->CrossfadeAsync(clip.clip, &clip, false, false, true, QM_Core::Mask::Null,
                                                         false, 0.2f, 0.2f, MeleeFightSpeed, std::move(turn));
        co_await std::move(playing);
    }
    ResetActionToNone(FighterAction::Dodging);
    RaiseEndActionWhenFree();
    dodging_ = false;
    if (Damagable) Damagable->SetCanTakeHit(true);
}

// The crossfade is not awaited; the wait is the clip's own length, or 0 s without a clip. A hit
// during the taunt keeps its own action, because only Taunt is reset.
eng::Routine FighterCore::PlayTauntAction(const eng::Clip* tauntClip) {
    Action = FighterAction::Taunt;
    OnStartAction.Raise();
    if (animGraph) animGraph->Crossfade(tauntClip, nullptr, true, QM_Core::Mask::Null, false, 0.2f, 0.2f, 1);
    co_await eng::Seconds(tauntClip ? tauntClip->duration() : 0);
    ResetActionToNone(FighterAction::Taunt);
    RaiseEndActionWhenFree();
}

eng::Routine FighterCore::PullBackCharacter(FighterCore* attacker, float moveDist) {
    // Held as a reference that can become empty, since the attacker may be destroyed while the
    // routine waits between frames. The pull then stops, though the loop still runs out its time.
    eng::Ref<FighterCore> from(attacker);
    float moved = 0;
    while (moved < moveDist) {
        const float dt = world().time().deltaTime;
        if (FighterCore* a = from.Get(); a && characterController)
            characterController->Move(a->transform().forward() * moveDist * 2.0f * dt);
        moved += 2.0f * dt;
        co_await eng::NextFrame();
    }
}

// Ragdoll.

void FighterCore::CollectRagdollBodies() {
    ragdollRigidBodies.clear();
    if (!animator) return;
    // Building comes before the search below, which can find only bodies already attached to the
    // bones.
    if (auto* ragdoll = Get<eng::Ragdoll>(); ragdoll && !ragdoll->built()) ragdoll->Build();
    for (int b = 0; b < eng::kBoneCount; ++b) {
        eng::Transform* bone = animator->GetBone(eng::Bone(b));
        eng::RigidBody* body = bone ? bone->object().Get<eng::RigidBody>() : nullptr;
        if (!body) continue;
        // Two bones can lead to the same body. Counted twice, it could lift a small set over the
        // minimum that SetRagdollState asks for.
        const bool known = std::any_of(ragdollRigidBodies.begin(), ragdollRigidBodies.end(),
                                       [&](const eng::Ref<eng::RigidBody>& r) { return r.Get() == body; });
        if (!known) ragdollRigidBodies.emplace_back(body);
    }
}

void FighterCore::SetRagdollState(bool state) {
    if (ragdollRigidBodies.size() < kMinRagdollBodies) return;
    if (state) {
        // A second call while the ragdoll is active changes nothing, so two routines never move
        // the root at once.
        if (!modelAdjustmentCoroutine.Running()) modelAdjustmentCoroutine = StartRoutine(ModelAdjustment());
        return;
    }
    if (animator) animator->SetEnabled(true);
    for (auto& body : ragdollRigidBodies)
        if (body) body->isKinematic = true;
    if (auto* ragdoll = Get<eng::Ragdoll>()) ragdoll->SetDynamic(false);
    if (modelAdjustmentCoroutine.Running()) StopRoutine(modelAdjustmentCoroutine);
    modelAdjustmentCoroutine = {};
    // One last alignment after the routine has stopped, so that the fighter stands up where the
    // body came to rest.
    FollowHips();
}

// Hands the body from animation to physics in steps, then keeps the root under the hips. It has no
// end of its own: SetRagdollState(false) or deactivation stops it.
eng::Routine FighterCore::ModelAdjustment() {
    co_await eng::EndOfFrame();
    if (auto* ragdoll = Get<eng::Ragdoll>()) ragdoll->SetDynamic(true);
    for (auto& body : ragdollRigidBodies)
        if (body) body->isKinematic = false;
    co_await eng::NextFrame();
    // The animator goes off a frame after the bodies become dynamic, so the pose is driven
    // throughout the change.
    if (animator) animator->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        co_await eng::NextFixedStep();
    while (true) {
        FollowHips();
        co_await eng::NextFrame();
    }
}

// Moves the root under the hips without moving the visible body. Only x and z follow; the root
// keeps its height.
void FighterCore::FollowHips() {
    eng::Transform* hips = hipsTransform.Get();
    if (!hips) return;
    const eng::Vec3 hipsWorld = hips->position();
    const eng::Quat hipsRotation = hips->rotation();
    eng::Vec3 root = transform().position();
    if (std::abs(hipsWorld.x - root.x) < 1e-6f && std::abs(hipsWorld.z - root.z) < 1e-6f) return;
    root.x = hipsWorld.x;
    root.z = hipsWorld.z;
    transform().SetPosition(root);
    // Moving the root carries its children along. With the root at x = 0 and the hips at 2, the
    // move to 2 would push the hips to 4, so their world pose is put back.
    hips->SetPosition(hipsWorld);
    hips->SetRotation(hipsRotation);
}

// Reset and respawn.

void FighterCore::ResetFighter() {
    Action = FighterAction::None;
    if (animGraph) animGraph->ResetAnimationGraph();
    TargetOfAttack.Reset();
    OnResetFighter.Raise();
}

void FighterCore::Respawn() {
    IsDead = false;
    IsKnockedDown = false;
    deathStarted_ = false;
    CanDoActions = true;
    if (Damagable) Damagable->UpdateHealth(Damagable->MaxHealth());
    // Switches the animator back on and ends the hip following before ResetFighter resets the
    // animation graph.
    SetRagdollState(false);
    ResetColliderAdjustments();
    ResetFighter();
    if (VisionSensor) VisionSensor->object().SetActive(true);
    // Goes through SetTarget so that listeners of OnTargetChanged hear that the old target is
    // gone.
    SetTarget(nullptr);
    TargetsInRange.clear();
}

void FighterCore::ApplyAnimationGravity(bool isGrounded, bool systemIsInFocus) {
    eng::Physics* physics = world().module<eng::Physics>();
    const float gravity = physics ? physics->gravity().y : -9.81f;
    // On the ground the speed is held at the value of gravity instead of 0, which keeps pressing
    // the fighter down. At -9.81 and a 0.02 s frame it becomes about -10 below, a push of 0.2 m
    // with a modifier of 1.
    if (isGrounded) ySpeed = gravity;
    const QM_Core::AnimGraph* graph = animGraph.Get();
    const QM_Core::AnimGraphClipInfo* clip = graph ? graph->currentClipInfo() : nullptr;
    if (clip && clip->useGravity && !IsMatchingTarget && systemIsInFocus && !IgnoreCollisions) {
        const float dt = world().time().deltaTime;
        ySpeed += gravity * dt;
        // The modifier scales only this frame's move, not ySpeed. Where the clip's curve is 0 the
        // fighter hangs in the air while the speed goes on building.
        const float modifier = clip->gravityModifier.GetValue(graph->currentClipStateInfo.normalizedTime);
        if (characterController) characterController->Move(eng::Vec3(0, 1, 0) * ySpeed * modifier * dt);
    }
    // Outside the condition, so the animator learns of the ground even when no clip asks for
    // gravity.
    if (animator) animator->SetBool("IsGrounded", isGrounded);
}

void FighterCore::QuickSwitchWeapon(QM_ThirdPerson::EquippableItem* item) {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (!equipper) return;
    // A null item means empty hands: the weapon in use is put away.
    if (item)
        equipper->EquipItem(item, false);
    else
        equipper->UnEquipItem(false, false);
}

// Listeners of the Action hear of the weapon before those of the Event; unequipping keeps the same
// order.
void FighterCore::TriggerOnWeaponEquip(CombatWeapon* weapon) {
    OnWeaponEquipAction.Raise(weapon);
    OnWeaponEquipEvent.Raise(weapon);
}

void FighterCore::TriggerOnWeaponUnEquip(CombatWeapon* weapon) {
    OnWeaponUnEquipAction.Raise(weapon);
    OnWeaponUnEquipEvent.Raise(weapon);
}

}  // namespace QM_CombatCore
