/*
 * Ties the item a character holds to its hands, aim and fighter state. OnCreate gathers the
 * neighbouring components and subscribes to the equipper and the fighter, whose events then drive
 * the rest. EquipItem prepares the guns and claims the SwitchingWeapon action, which
 * OnEquipComplete releases; UnEquipItem claims it again, and OnItemDisable frees the aim
 * controllers and releases it. OnLateUpdate aims only while a gun is held and no change of item is
 * under way. The held item is looked up on each use, from the equipper when there is one.
 */
#include "shooter/shooter_fighter.h"

#include "core/animation/anim_graph.h"
#include "core/items/character_id.h"
#include "core/items/item_equipper.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/aiming/shooting_aim_controller.h"
#include "shooter/weapons/shooter_weapon.h"
#include "shooter/weapons/shooter_weapon_object.h"
#include "shooter/weapons/throwable_item.h"
#include "shooter/weapons/throwable_item_object.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterFighter> registration("ShooterFighter");

using QM_CombatCore::FighterAction;
}  // namespace

void ShooterFighter::Describe(eng::Fields& f) {
    f("maxHorizontalAngle", maxHorizontalAngle, {.unit = "deg", .min = 0, .max = 180});
    f("maxVerticalAngle", maxVerticalAngle, {.unit = "deg", .min = 0, .max = 90});
    f("rotationSpeed", rotationSpeed, {.unit = "1/s", .min = 0});
    f("rightHandForward", rightHandForward);
    f("rightHandUp", rightHandUp);
    f("leftHandForward", leftHandForward);
    f("leftHandUp", leftHandUp);
    f("hasInfiniteAmmo", hasInfiniteAmmo);
    f("canRoll", canRoll);
    f("canDodge", canDodge);
    f("upperChestWeight", upperChestWeight, {.min = 0, .max = 1});
    f("equippedItem", equippedItem);
    f("waitForNextFire", waitForNextFire);
    f("enableIk", enableIk);
    f("IsInScopeView", IsInScopeView);
    f("IsLoadingAmmo", IsLoadingAmmo);
    f("IsAiming", IsAiming);
    f("CanAim", CanAim);
    f("IsAimPointObstructed", IsAimPointObstructed);
    f("TargetAimPoint", TargetAimPoint, {.unit = "m"});
    f("BulletHitPoint", BulletHitPoint, {.unit = "m"});
    f("IsTransitioningToAim", IsTransitioningToAim);
    f("chargingAnimationPlayed", chargingAnimationPlayed);
    f("OnHitDamagable", OnHitDamagable);
    f("OnFire", OnFire);
    f("OnThrowableItemEquipAction", OnThrowableItemEquipAction);
    f("OnThrowableItemUnEquipAction", OnThrowableItemUnEquipAction);
}

void ShooterFighter::OnCreate() {
    Fighter.Reset(Get<QM_CombatCore::FighterCore>());
    Animator.Reset(Get<eng::Animator>());
    animGraph.Reset(Get<QM_Core::AnimGraph>());
    itemEquipper.Reset(Get<QM_ThirdPerson::ItemEquipper>());
    characterID.Reset(Get<QM_Core::CharacterID>());
    if (eng::Animator* a = Animator.Get()) {
        leftHand.Reset(a->GetBone(eng::Bone::LeftHand));
        rightHand.Reset(a->GetBone(eng::Bone::RightHand));
        spine.Reset(a->GetBone(eng::Bone::Spine));
        chest.Reset(a->GetBone(eng::Bone::Chest));
        // The skeleton's top chest bone is the one the body turn moves.
        upperChest.Reset(a->GetBone(eng::Bone::Chest));
    }
    // The chest's rotation is recorded before this component turns it, and the current value
    // starts out equal to it.
    if (eng::Transform* top = upperChest.Get()) {
        upperChestOriginal = top->localRotation();
        currentUpperChestRot = upperChestOriginal;
    }
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get()) {
        equipper->OnEquip.Add(this, &ShooterFighter::EquipItem);
        equipper->OnEquipComplete.Add(this, &ShooterFighter::OnEquipComplete);
        equipper->OnUnEquip.Add(this, &ShooterFighter::UnEquipItem);
        equipper->OnBeforeItemDisable.Add(this, &ShooterFighter::OnItemDisable);
    }
    SetIkSetupMode(false);
    if (QM_CombatCore::FighterCore* fighter = Fighter.Get()) {
        fighter->OnDeath.Add(this, &ShooterFighter::OnFighterDeath);
        fighter->OnResetFighter.Add(this, &ShooterFighter::OnFighterReset);
    }
}

void ShooterFighter::OnLateUpdate() {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    if (!CurrentWeapon()) return;
    // Hands and aim controllers are set up and taken down during a change, so aiming waits until
    // it is over. A character without an equipper skips this test and aims with equippedItem.
    if (equipper && (equipper->IsChangingItem() || equipper->IsCurrentItemUnusable)) return;
    UpdateAim(world().time().deltaTime);
}

void ShooterFighter::SetIkSetupMode(bool value) {
    // Keeping the last value lets a change be told from a repeat: after false then true the two
    // differ, and after a second true they match.
    previousIkSetupMode_ = ikSetupMode_;
    ikSetupMode_ = value;
}

ShooterWeapon* ShooterFighter::CurrentWeapon() const {
    // An equipper has the last word, even when it holds nothing; equippedItem counts only without
    // one. An empty hand or an item of another kind gives null through the cast.
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get())
        return dynamic_cast<ShooterWeapon*>(equipper->EquippedItem);
    return dynamic_cast<ShooterWeapon*>(equippedItem);
}

ThrowableItem* ShooterFighter::CurrentThrowableItem() const {
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get())
        return dynamic_cast<ThrowableItem*>(equipper->EquippedItem);
    return dynamic_cast<ThrowableItem*>(equippedItem);
}

// Has no fallback to equippedItem, unlike CurrentWeapon, so a character without an equipper can
// have a weapon but no weapon object. Callers must test both.
ShooterWeaponObject* ShooterFighter::CurrentWeaponRight() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    return equipper ? dynamic_cast<ShooterWeaponObject*>(equipper->EquippedItemRight()) : nullptr;
}

ShooterWeaponObject* ShooterFighter::CurrentWeaponLeft() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    return equipper ? dynamic_cast<ShooterWeaponObject*>(equipper->EquippedItemLeft()) : nullptr;
}

ShootingAimController* ShooterFighter::rightHandAimController() const {
    ShooterWeaponObject* gun = CurrentWeaponRight();
    // The gun object owns the controller. ClearAimController destroys it, so the pointer must not
    // be kept across a change of item.
    return gun ? gun->aimController.get() : nullptr;
}

ShootingAimController* ShooterFighter::leftHandAimController() const {
    ShooterWeaponObject* gun = CurrentWeaponLeft();
    return gun ? gun->aimController.get() : nullptr;
}

ShooterWeaponObject* ShooterFighter::CurrentShooterWeaponObject() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    return equipper ? dynamic_cast<ShooterWeaponObject*>(equipper->EquippedItemObject()) : nullptr;
}

ThrowableItemObject* ShooterFighter::CurrentThrowableItemObject() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper.Get();
    return equipper ? dynamic_cast<ThrowableItemObject*>(equipper->EquippedItemObject()) : nullptr;
}

bool ShooterFighter::IsShooting() const {
    // Shooting and reloading are values of the one Action field, so they exclude each other;
    // without a fighter both read false.
    return Fighter && Fighter->Action == FighterAction::Shooting;
}

bool ShooterFighter::IsReloading() const {
    return Fighter && Fighter->Action == FighterAction::Reloading;
}

bool ShooterFighter::IsChangingWeapon() const {
    return itemEquipper && itemEquipper->IsChangingItem();
}

void ShooterFighter::ExitFromShooterSystem() {
    if (IsAiming) StopAiming();
}

void ShooterFighter::OnFighterDeath(QM_CombatCore::FighterCore*) {
    // Aiming ends before the component is switched off; OnFighterReset only switches it on again
    // and does not restore the aim.
    StopAiming();
    SetEnabled(false);
}

void ShooterFighter::OnFighterReset() {
    // A respawned fighter turns its chest and aims its arms again.
    SetEnabled(true);
}

void ShooterFighter::EquipItem(QM_ThirdPerson::EquippableItem* itemData) {
    // Drops the aim point left from the previous item. This and the loading flag are reset even
    // when no item is passed.
    TargetAimPoint = transform().position();
    // A load clip cut short (a car ride deactivates the character) never cleared this; aiming would stay refused.
    IsLoadingAmmo = false;
    if (!itemData) return;
    QM_CombatCore::FighterCore* fighter = Fighter.Get();
    if (auto* throwable = dynamic_cast<ThrowableItem*>(itemData)) {
        if (fighter) {
            fighter->SetAction(FighterAction::SwitchingWeapon);
            // A cast across to another base: a throwable that is not also a CombatWeapon passes
            // null to the fighter.
            fighter->TriggerOnWeaponEquip(dynamic_cast<QM_CombatCore::CombatWeapon*>(itemData));
        }
        if (ThrowableItemObject* held = CurrentThrowableItemObject()) {
            // The model is hidden while the throwable is in use; UnEquipItem shows it again.
            if (held->throwableItemModel) held->throwableItemModel->SetActive(false);
            held->ParentShooterFighter.Reset(this);
        }
        (void)throwable;
        EquipThrowableAmmo();
        return;
    }
    auto* gun = dynamic_cast<ShooterWeapon*>(itemData);
    if (!gun) return;
    // Hand IK stays off while the gun is being drawn; OnEquipComplete turns it on.
    enableIk = false;
    if (fighter) {
        fighter->SetAction(FighterAction::SwitchingWeapon);
        fighter->TriggerOnWeaponEquip(gun);
    }
    // A dual item fills both hands, so neither is free to support the other and no IkTarget is
    // set. A single gun is set up in its holder hand, and its IkTarget names the opposite one. Any
    // other holder bone sets up no hand.
    if (gun->isDualItem) {
        SetupHand(true, CurrentWeaponRight(), *gun);
        SetupHand(false, CurrentWeaponLeft(), *gun);
    } else if (gun->holderBone == eng::Bone::LeftHand) {
        SetupHand(false, CurrentWeaponLeft(), *gun);
        if (ShooterWeaponObject* left = CurrentWeaponLeft()) left->IkTarget = eng::Bone::RightHand;
    } else if (gun->holderBone == eng::Bone::RightHand) {
        SetupHand(true, CurrentWeaponRight(), *gun);
        if (ShooterWeaponObject* right = CurrentWeaponRight()) right->IkTarget = eng::Bone::LeftHand;
    }
    UpdateExistingIkReference(*gun);
    // A wait left over from the previous gun must not carry over to this one.
    waitForNextFire = false;
}

void ShooterFighter::SetupHand(bool rightHandHolds, ShooterWeaponObject* gun, ShooterWeapon& data) {
    if (!gun) return;
    // Equipping again would otherwise replace a live controller without destroying its helpers.
    ClearAimController(gun);
    gun->itemData = &data;
    gun->object().SetActive(false);
    // The reference comes from the equipper's current weapon object, not from the gun passed in,
    // so both guns of a pair receive the same one.
    ShooterWeaponObject* aimed = CurrentShooterWeaponObject();
    eng::Transform* aimReference = aimed && aimed->aimReference ? aimed->aimReference.Get() : nullptr;
    if (eng::Animator* a = Animator.Get()) {
        using B = eng::Bone;
        // The holding arm's bones come first and the supporting arm's second; the left-handed case
        // mirrors both groups.
        if (rightHandHolds)
            gun->aimController = std::make_unique<ShootingAimController>(
                *a, rightHandForward, rightHandUp, B::RightUpperArm, B::RightForearm, B::RightHand, B::RightShoulder,
                B::LeftHand, B::LeftForearm, B::LeftUpperArm, B::LeftShoulder, 1, 1, 1, aimReference);
        else
            gun->aimController = std::make_unique<ShootingAimController>(
                *a, leftHandForward, leftHandUp, B::LeftUpperArm, B::LeftForearm, B::LeftHand, B::LeftShoulder,
                B::RightHand, B::RightForearm, B::RightUpperArm, B::RightShoulder, 1, 1, 1, aimReference);
    }
    gun->ParentShooterFighter.Reset(this);
    // Only the first use fills the magazine, so switching guns does not give free rounds. With a
    // magazine of 10, the first equip loads 10; a gun put away with 3 left gets only SetAmmo, and
    // an empty one gets neither call and is left to autoReload in OnEquipComplete.
    if (!gun->AlreadyUsed) {
        gun->SetAmmo();
        gun->ReloadAmmo(data.MagazineSize());
    } else if (gun->CurrentAmmoCount > 0) {
        gun->SetAmmo();
    }
    gun->AlreadyUsed = true;
    if (gun->OnEquip) gun->OnEquip();
}

void ShooterFighter::ClearAimController(ShooterWeaponObject* gun) {
    if (!gun || !gun->aimController) return;
    // The helpers can be destroyed only through the controller, so this must come before the
    // pointer is reset.
    gun->aimController->DestroyAimHelpers();
    gun->aimController.reset();
}

void ShooterFighter::UpdateExistingIkReference(ShooterWeapon& data) {
    QM_Core::CharacterID* id = characterID.Get();
    if (!id) return;
    const std::string avatar =
        Animator && Animator->controller ? std::string(Animator->controller->path()) : std::string();
    // Cleared first, so a gun with no matching entry does not keep the pose of the one before it.
    existingArmIKReference = nullptr;
    // The first pass wants both character and avatar to match, the second settles for the avatar.
    // For character A with avatar X and entries (B, X) then (A, X), the second entry wins although
    // the first would satisfy the looser test.
    for (const ArmIKReference& reference : data.iKReferences)
        for (const QM_Core::CharacterReference& c : reference.characterReferences)
            if (c.charcaterId == id->id && c.avatar == avatar) {
                // Points into the weapon's own list, so that list must not change while the gun is
                // equipped; UnEquipItem drops the pointer.
                existingArmIKReference = &reference;
                return;
            }
    for (const ArmIKReference& reference : data.iKReferences)
        for (const QM_Core::CharacterReference& c : reference.characterReferences)
            if (c.avatar == avatar) {
                existingArmIKReference = &reference;
                return;
            }
}

void ShooterFighter::OnEquipComplete(QM_ThirdPerson::EquippableItem* itemData) {
    QM_CombatCore::FighterCore* fighter = Fighter.Get();
    if (auto* gun = dynamic_cast<ShooterWeapon*>(itemData)) {
        OnShooterWeaponEquipAction.Raise(itemData);
        enableIk = true;
        if (fighter) fighter->ResetActionToNone(FighterAction::SwitchingWeapon);
        ShooterWeaponObject* held = CurrentShooterWeaponObject();
        // Runs after the switching action is released, so the reload does not begin while the
        // fighter still counts as switching.
        if (held && held->CurrentAmmoCount == 0 && gun->autoReload) Reload();
    } else if (dynamic_cast<ThrowableItem*>(itemData)) {
        OnThrowableItemEquipAction.Raise();
        if (fighter) fighter->ResetActionToNone(FighterAction::SwitchingWeapon);
    }
}

void ShooterFighter::UnEquipItem() {
    QM_CombatCore::FighterCore* fighter = Fighter.Get();
    // The equipper must still hold the outgoing item when this runs, since the gun and its objects
    // are looked up through it.
    if (ShooterWeapon* gun = CurrentWeapon()) {
        auto release = [](ShooterWeaponObject* held) {
            if (!held) return;
            // The callback runs before the link is cleared, so it can still reach the fighter
            // through the gun.
            if (held->OnUnEquip) held->OnUnEquip();
            held->ParentShooterFighter.Reset();
        };
        if (gun->isDualItem) {
            release(CurrentWeaponLeft());
            release(CurrentWeaponRight());
        } else {
            release(CurrentShooterWeaponObject());
        }
        StopAiming();
        OnShooterWeaponUnEquipAction.Raise();
        enableIk = false;
        if (fighter) {
            // Held through the putting away until OnItemDisable releases it. The aim controllers
            // live until then as well.
            fighter->SetAction(FighterAction::SwitchingWeapon);
            fighter->TriggerOnWeaponEquip(gun);
        }
        existingArmIKReference = nullptr;
    } else if (ThrowableItem* throwable = CurrentThrowableItem()) {
        OnThrowableItemUnEquipAction.Raise();
        StopAiming();
        if (fighter) {
            fighter->SetAction(FighterAction::SwitchingWeapon);
            fighter->TriggerOnWeaponEquip(dynamic_cast<QM_CombatCore::CombatWeapon*>(throwable));
        }
        if (ThrowableItemObject* held = CurrentThrowableItemObject())
            if (held->throwableItemModel) held->throwableItemModel->SetActive(true);
    }
}

void ShooterFighter::OnItemDisable(QM_ThirdPerson::EquippableItem* itemData) {
    QM_CombatCore::FighterCore* fighter = Fighter.Get();
    if (auto* gun = dynamic_cast<ShooterWeapon*>(itemData)) {
        if (gun->isDualItem) {
            // The hand objects are looked up through the equipper, so this must run while it still
            // has them. Empty hands are tolerated.
            ClearAimController(CurrentWeaponRight());
            ClearAimController(CurrentWeaponLeft());
        } else {
            ClearAimController(CurrentShooterWeaponObject());
        }
        enableIk = true;
        if (fighter) fighter->ResetActionToNone(FighterAction::SwitchingWeapon);
    } else if (dynamic_cast<ThrowableItem*>(itemData)) {
        if (fighter) fighter->ResetActionToNone(FighterAction::SwitchingWeapon);
    }
}

// Strings, callbacks and actions are taken by value because the routine outlives the call that
// started it; references could dangle after the first wait.
eng::Routine ShooterFighter::PlayCrossFadeAnimation(std::string animationName, int layerIndex, float transitionDuration,
                                                    std::function<void()> onComplete,
                                                    std::vector<QM_Core::ActionData> actions) {
    eng::Animator* a = Animator.Get();
    if (!a) co_return;
    a->CrossFadeInFixedTime(animationName, transitionDuration, layerIndex);
    // The cross-fade has to be taken up by the animator before its next state, and so the clip's
    // length, can be read.
    co_await eng::NextFrame();
    // The animator may be destroyed during any wait, so it is tested after each one. Leaving this
    // way skips onComplete, which therefore cannot be relied on for clean-up.
    if (!Animator) co_return;
    const float length = Animator->NextState(layerIndex).length;
    float elapsed = 0;
    while (elapsed <= length) {
        // A state of zero length counts as finished, which avoids dividing by zero and lets its
        // actions run in the single pass.
        const float normalized = length > 0 ? elapsed / length : 1;
        for (QM_Core::ActionData& action : actions)
            if (!action.actionInvoked && normalized >= action.normalizeTime) {
                action.actionInvoked = true;
                if (action.action) action.action();
            }
        co_await eng::NextFrame();
        if (!Animator) co_return;
        // Scaling by the animator's speed keeps the count in step with the clip: at speed 2, a 2 s
        // state is over after about 1 s.
        elapsed += world().time().deltaTime * Animator->speed;
    }
    if (onComplete) onComplete();
}

}  // namespace QM_ShooterSystem
