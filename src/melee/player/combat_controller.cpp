/*
 * Connects the hero's components and runs the melee stance frame by frame. OnCreate gathers the
 * components and OnStart subscribes to their events; after that HandleUpdate turns input into
 * blocking, dodging, rolling and stance changes. Two flags decide who moves the character: with
 * combatMode alone CombatMovement drives the capsule, and while inAction is set the stance's own
 * movement is skipped. HandleOnAnimatorMove applies the clip's motion whenever locomotion has root
 * motion switched on. SetCombatMode ties the stance to having a target and tells locomotion when
 * control changes hands.
 */
#include "melee/player/combat_controller.h"

#include <algorithm>
#include <cmath>

#include "core/damage/damagable.h"
#include "core/items/item_attacher.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/combat_input_manger.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/attack_data.h"
#include "melee/melee_fighter/melee_fighter.h"
#include "melee/melee_fighter/melee_weapon.h"
#include "melee/melee_fighter/melee_weapon_object.h"
#include "melee/player/melee_combat_input_manager.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<CombatController> registration("CombatController");

using QM_CombatCore::FighterAction;
using QM_CombatCore::FighterCore;

/// s of damping of the stance's animator values.
constexpr float kStanceDamp = 0.2f;
/// m/s the stance presses the capsule down with while grounded.
constexpr float kGroundedYSpeed = -0.5f;
}  // namespace

void CombatController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("moveSpeed", moveSpeed, {.unit = "m/s", .min = 0});
    f("rotationSpeed", rotationSpeed, {.unit = "deg/s", .min = 0});
    f("meleeWeaponSlot", meleeWeaponSlot, {.min = 0});
    f("targetSelectionCriteria", targetSelectionCriteria);
    f("directionScaleFactor", directionScaleFactor, {.unit = "m/deg", .min = 0});
    f("colliders", colliders);
    // Read-outs.
    f("combatMode", combatMode);
    f("inAction", inAction);
    f("targetRotation", targetRotation);
    f.Method("CombatyModeFalse", &CombatController::CombatyModeFalse);
}

void CombatController::OnCreate() {
    playerController.Reset(Get<QM_Core::PlayerController>());
    characterController.Reset(Get<eng::CharacterCapsule>());
    fighterCore.Reset(Get<FighterCore>());
    meleeFighter.Reset(Get<MeleeFighter>());
    inputManager.Reset(Get<MeleeCombatInputManager>());
    combatInputManger.Reset(Get<QM_CombatCore::CombatInputManger>());
    locomotionICharacter.Reset(Get<QM_ThirdPerson::LocomotionController>());
    itemEquipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
    itemAttacher.Reset(Get<QM_Core::ItemAttacher>());
    if (eng::CharacterCapsule* capsule = characterController.Get()) {
        const int hitbox = world().layers().Index("Hitbox");
        // A negative index is skipped because shifting by it is undefined. An index of 9 gives 1u
        // << 9 = 512, a mask with that one bit, and it replaces whatever mask the capsule had.
        if (hitbox >= 0) capsule->excludeLayers = 1u << hitbox;
    }
    // Remembers the speed held at creation, so that OnWeaponUnEquipped can put it back after a
    // weapon has written its own into moveSpeed.
    _moveSpeed = moveSpeed;
}

void CombatController::OnStart() {
    if (QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get())
        animator.Reset(locomotion->Animator());
    if (MeleeCombatInputManager* input = inputManager.Get())
        input->OnAttackPressed.Add(this, &CombatController::OnAttackPressed);
    if (FighterCore* fighter = fighterCore.Get()) {
        fighter->OnGotHit.Add(this, &CombatController::OnGotHit);
        fighter->OnTargetChanged.Add(this, &CombatController::OnTargetChanged);
        fighter->OnDeathAnimationCompleted.Add(this, &CombatController::Death);
        fighter->OnWeaponEquipAction.Add(this, &CombatController::OnWeaponEquipped);
        fighter->OnWeaponUnEquipAction.Add(this, &CombatController::OnWeaponUnEquipped);
        fighter->OnStartAction.Add(this, &CombatController::StartSystem);
        fighter->OnEndAction.Add(this, &CombatController::EndSystem);
        // Copied once at start, whereas UnEquipToBody reads the fighter's defaultWeapon afresh
        // each time; a later change of that field is not carried over to the attacher here.
        if (QM_Core::ItemAttacher* attacher = itemAttacher.Get()) attacher->DefaultItem = fighter->defaultWeapon;
    }
    if (MeleeFighter* melee = meleeFighter.Get()) {
        melee->OnAttackHit.Add(this, &CombatController::OnHitGiven);
        melee->OnAttack.Add(this, &CombatController::OnAttackStarted);
    }
}

std::vector<std::type_index> CombatController::EquippableItems() const {
    return {typeid(MeleeWeapon)};
}

bool CombatController::MeleeWeaponInHands() const {
    const QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    // The cast gives null for empty hands as well as for an item of another type, so one test
    // covers both.
    return equipper && dynamic_cast<MeleeWeapon*>(equipper->EquippedItem);
}

bool CombatController::GroundCheck() {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    return locomotion && locomotion->CheckIsGrounded();
}

void CombatController::OnUpdate() {
    const QM_CombatCore::CombatInputManger* input = combatInputManger.Get();
    // The equip press is read here and the unequip press in HandleUpdate, so taking up a weapon
    // does not depend on the early returns there, such as the one for having no current weapon.
    if (input && input->Equip) EquipFromBody();
}

void CombatController::EquipFromBody() {
    QM_Core::ItemAttacher* attacher = itemAttacher.Get();
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    auto* weapon = attacher ? dynamic_cast<MeleeWeapon*>(attacher->GetAttachedItem(meleeWeaponSlot)) : nullptr;
    if (!weapon || !equipper) return;
    // The callback tests this reference when it runs, so an attacher destroyed by then is skipped.
    // The weapon is captured as a raw pointer and has to stay alive until that moment.
    eng::Ref<QM_Core::ItemAttacher> onBody(attacher);
    equipper->EquipItem(
        weapon, true,
        [onBody, weapon] {
            if (QM_Core::ItemAttacher* a = onBody.Get()) a->EquipItem(*weapon);
        },
        {}, nullptr);
}

void CombatController::UnEquipToBody() {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    FighterCore* fighter = fighterCore.Get();
    auto* weapon = equipper ? dynamic_cast<MeleeWeapon*>(equipper->EquippedItem) : nullptr;
    if (!weapon || !fighter) return;
    eng::Ref<QM_Core::ItemAttacher> onBody(itemAttacher.Get());
    // Putting the weapon away means equipping the fighter's default weapon in its place. The old
    // weapon was read beforehand, so the callback does not depend on what EquippedItem holds by
    // the time it runs.
    equipper->EquipItem(
        fighter->defaultWeapon, true, {},
        [onBody, weapon] {
            if (QM_Core::ItemAttacher* a = onBody.Get()) a->UnEquipItem(*weapon);
        },
        nullptr);
}

void CombatController::HandleUpdate() {
    FighterCore* fighter = fighterCore.Get();
    MeleeFighter* melee = meleeFighter.Get();
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    if (!fighter || !melee || !locomotion) return;
    // Comes before the hero's own health check, so a dead target is replaced even in a frame that
    // goes no further.
    if (fighter->Target() && fighter->Target()->IsDead) FindNewTarget();
    if (!fighter->CurrentWeapon() || !fighter->Damagable || fighter->Damagable->CurrentHealth() <= 0) return;

    if (inputManager && inputManager->CombatMode && !fighter->IsBusy()) {
        if (combatMode) {
            SetCombatMode(false);
        } else {
            // SetCombatMode refuses to turn the stance on without a target, so the enemy that fits
            // the facing best is looked for first. If there is none in range, the press leaves the
            // stance off.
            if (!fighter->Target()) fighter->SetTarget(EnemyAlong(transform().forward()));
            SetCombatMode(true);
        }
    }
    const QM_CombatCore::CombatWeapon* weapon = fighter->CurrentWeapon();
    // Worked out anew in each frame that gets here, so letting go of the input ends the block.
    // Being busy forbids blocking except in TakingBlockedHit; without that exception the guard
    // would drop on the first hit it stopped.
    fighter->SetIsBlocking(inputManager && inputManager->Block &&
                           (!fighter->IsBusy() || fighter->Action == FighterAction::TakingBlockedHit) && weapon &&
                           weapon->canBlock);

    const QM_CombatCore::CombatInputManger* presses = combatInputManger.Get();
    if (presses && melee->canDodge && fighter->CanDodge && presses->Dodge && !fighter->IsBusy()) {
        // The return below sits outside this test, so a dodge press that is refused for lack of
        // focus or stance still ends the step: no roll, unequip or stance movement follows in that
        // frame. The roll works the same way.
        if (IsInFocus && (!fighter->OnlyDodgeInCombatMode || combatMode))
            StartRoutine(fighter->Dodge(locomotion->MoveDir(), false));
        return;
    }
    if (presses && melee->canRoll && fighter->CanRoll && presses->Roll && !fighter->IsBusy()) {
        if (IsInFocus && (!fighter->OnlyRollInCombatMode || combatMode))
            StartRoutine(fighter->Roll(locomotion->MoveDir(), false));
        return;
    }
    if (presses && presses->UnEquip) UnEquipToBody();

    if (combatMode && !inAction) {
        CombatMovement();
        return;
    }
    if (combatMode && inAction) {
        // CombatMovement is skipped during an action, so the goal rotation follows the actual one
        // and moveAmount is cleared; otherwise both would carry over from the last step of the
        // stance.
        targetRotation = transform().rotation();
        if (animator) animator->SetFloat("moveAmount", 0);
    }
    // Serves the frames in which CombatMovement, which keeps its own vertical speed, has not run.
    fighter->ApplyAnimationGravity(GroundCheck(), IsInFocus);
}

// Uses locomotion and the fighter without testing them, so it may only be called after
// HandleUpdate has checked both.
void CombatController::CombatMovement() {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    FighterCore* fighter = fighterCore.Get();
    const float dt = world().time().deltaTime;
    const eng::Vec3 moveDir = locomotion->MoveDir();

    eng::Vec3 facing = transform().forward();
    // The direction to the target is flattened so that a difference in height does not tilt the
    // character.
    if (FighterCore* target = fighter->Target())
        facing = eng::Flat(target->transform().position() - transform().position());
    // The sum is above zero exactly when there is planar input, so a hero standing still does not
    // turn after a target that circles him. The turn is limited per frame: 500 deg/s at a dt of
    // 0.02 s allows at most 10 degrees.
    if (std::min(std::abs(moveDir.x) + std::abs(moveDir.z), 1.0f) > 0) {
        targetRotation = eng::LookRotation(facing);
        transform().SetRotation(eng::RotateTowards(transform().rotation(), targetRotation, rotationSpeed * dt));
    }

    const eng::Vec3 velocity = moveDir * moveSpeed;
    if (eng::Animator* anim = animator.Get()) {
        const eng::Vec3 forward = transform().forward();
        // Both amounts are shares of full speed, whatever weapon set moveSpeed. Moving at 2 m/s,
        // 60 degrees off the facing, gives a dot product of 1 and a forward amount of 0.5, while
        // the side amount is 0.87 with the sign of the side. The test keeps a moveSpeed of zero
        // from dividing by zero.
        const float forwardAmount = moveSpeed > 0 ? eng::Dot(velocity, forward) / moveSpeed : 0;
        const float sideAmount = std::sin(glm::radians(eng::SignedAngle(forward, velocity, {0, 1, 0})));
        anim->SetFloat("moveAmount", forwardAmount, kStanceDamp, dt);
        anim->SetFloat("strafeAmount", sideAmount, kStanceDamp, dt);
    }

    eng::Vec3 planar = velocity * dt;
    const MeleeWeapon* weapon = meleeFighter ? meleeFighter->CurrentMeleeWeapon() : nullptr;
    if (weapon && weapon->useRootmotion && animator) {
        // The clip's delta is already the step for this frame, so it replaces the planar step
        // without being multiplied by dt.
        planar = animator->deltaPosition();
        transform().SetRotation(transform().rotation() * animator->deltaRotation());
    }
    planar.y = 0;
    // The input direction is passed apart from the step because under root motion the two can
    // differ; the second part of the result is the step to take.
    const eng::Vec3 movement = locomotion->LedgeMovement(eng::Normalized(moveDir), planar).second;

    // Taken before ySpeed changes, so this frame falls at the speed left by the last one. On the
    // ground the speed is reset and then gets one step of gravity: with -9.81 and a dt of 0.02 s
    // it becomes -0.5 - 0.196 = -0.696 m/s, which presses the capsule down about 0.014 m in the
    // next frame. In the air there is no reset, and the fall builds up.
    const float vertical = ySpeed * dt;
    if (GroundCheck()) ySpeed = kGroundedYSpeed;
    eng::Physics* physics = world().module<eng::Physics>();
    ySpeed += (physics ? physics->gravity().y : -9.81f) * dt;
    if (!fighter->StopMovement && characterController)
        characterController->Move(eng::Vec3(movement.x, vertical, movement.z));
}

void CombatController::HandleOnAnimatorMove(eng::Animator& anim) {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    FighterCore* fighter = fighterCore.Get();
    if (!locomotion || !fighter || !locomotion->UseRootMotion() || fighter->StopMovement) return;
    // Turning comes before the ledge test, so a character held back at a ledge still follows the
    // clip's rotation.
    transform().SetRotation(transform().rotation() * anim.deltaRotation());
    // While the fighter is matching a target it supplies the step itself, in place of the clip's.
    const eng::Vec3 motion = fighter->IsMatchingTarget ? fighter->MatchingTargetDeltaPos : anim.deltaPosition();
    const eng::Vec3 movement = locomotion->LedgeMovement(eng::Normalized(motion), motion).second;
    if (locomotion->IsOnLedge()) return;
    eng::CharacterCapsule* capsule = characterController.Get();
    // Writing the position directly passes through geometry, which is what IgnoreCollisions asks
    // for and the only way left when the capsule is absent or switched off.
    if (fighter->IgnoreCollisions || !capsule || !capsule->enabled())
        transform().SetPosition(transform().position() + movement);
    else
        capsule->Move(movement);
}

void CombatController::ExitSystem() {
    // HandleUpdate is what normally renews the blocking flag, so it is cleared on leaving;
    // otherwise the guard could stay up with nobody updating it.
    if (FighterCore* fighter = fighterCore.Get(); fighter && fighter->IsBlocking()) fighter->SetIsBlocking(false);
    SetCombatMode(false);
}

void CombatController::OnResetFighter() {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    // Lifts the lock that Death puts on all systems; while it holds, OnAttackPressed drops every
    // press.
    if (locomotion) locomotion->SetPreventAllSystems(false);
    // A blow cut short by a teleport or a respawn never reaches EndSystem, whose hold on root motion and on
    // switching items would then outlive it: the hero could neither equip nor, with his fists put away, attack.
    if (inAction) {
        if (locomotion) locomotion->SetUseRootMotion(false);
        if (itemEquipper) itemEquipper->PreventItemSwitching = false;
        inAction = false;
    }
    // Death switches the capsule off, so the reset has to switch it on again.
    if (eng::CharacterCapsule* capsule = characterController.Get()) capsule->SetEnabled(true);
    for (auto& c : colliders)
        if (eng::Collider* collider = c.Get()) collider->SetEnabled(true);
    if (FighterCore* fighter = fighterCore.Get()) fighter->ResetFighter();
}

// prevCombatMode holds the stance that was last settled, and locomotion is told only when the new
// value differs from it, so repeated calls with the same value do not hand over control twice.
// Without a target any requested value becomes false. While the fighter is busy the call to
// OnEndSystem is left out, because the action still needs the character; EndSystem makes that call
// later if the stance is off by then.
void CombatController::SetCombatMode(bool value) {
    combatMode = value;
    FighterCore* fighter = fighterCore.Get();
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    if (!fighter || !fighter->Target()) {
        combatMode = false;
        if (prevCombatMode && locomotion && !(fighter && fighter->IsBusy())) locomotion->OnEndSystem(*this);
        prevCombatMode = false;
    } else if (value != prevCombatMode) {
        if (locomotion) {
            if (value)
                locomotion->OnStartSystem(*this, false);
            else if (!fighter->IsBusy())
                locomotion->OnEndSystem(*this);
        }
        prevCombatMode = value;
    }
    if (animator) animator->SetBool("combatMode", combatMode);
}

}  // namespace QM_CombatSystem
