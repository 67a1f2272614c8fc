#pragma once
// The shooting half of an armed character, beside its FighterCore: the hero and every gunman carry one. It follows
// what the character's item equipper holds, turns a fire request into projectiles, plays the firing, loading and
// reloading motions, counts down the fire delay, reloads, and readies the held objects when a gun or a throwable
// is equipped or put away. It aims: the aim state and its short blend-in, the aim point, the upper body's turn
// toward it and, after the animator has posed the skeleton, the arms' alignment and IK that put the gun on the
// aim point and the hands on the gun. It throws what a throwable holds. Its events serve the player's shooting
// system, the HUD, the crosshair and the gunfire hearing of the enemies.
//
// Files: shooter_fighter.cpp (set-up, equip and put-away), shooter_fighter_fire.cpp (shots, loading, reloads),
// shooter_fighter_aim.cpp (aim state, aim points, body turn, arm IK, throws).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/animation/action_data.h"

#include "core/util/direction_axis.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace QM_Core {
class AnimGraph;
class CharacterID;
class Item;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class EquippableItem;
class ItemEquipper;
}  // namespace QM_ThirdPerson

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_ShooterSystem {

struct ArmIKReference;
struct ArmIkData;
class ShooterAmmoObject;
class ShooterWeapon;
class ShooterWeaponObject;
class ShootingAimController;
class ThrowableItem;
class ThrowableItemObject;

class ShooterFighter : public eng::Component {
public:
    eng::Ref<QM_CombatCore::FighterCore> Fighter;
    float maxHorizontalAngle = 70;  ///< deg, the widest sideways turn of the upper body.
    float maxVerticalAngle = 70;    ///< deg, the steepest vertical turn of the upper body.
    float rotationSpeed = 10;       ///< 1/s, blend rate of the upper-body turn.
    QM_Core::DirectionAxis rightHandForward = QM_Core::DirectionAxis::PositiveY;
    QM_Core::DirectionAxis rightHandUp = QM_Core::DirectionAxis::PositiveZ;
    QM_Core::DirectionAxis leftHandForward = QM_Core::DirectionAxis::PositiveY;
    QM_Core::DirectionAxis leftHandUp = QM_Core::DirectionAxis::PositiveZ;
    bool hasInfiniteAmmo = false;  ///< The reserve never runs out; a reload does not take from it.
    bool canRoll = true;
    bool canDodge = true;
    eng::Ref<eng::Transform> spine, chest, upperChest;
    const ArmIKReference* existingArmIKReference = nullptr;  ///< Hand offsets for this character, chosen at equip.
    float upperChestWeight = 0.4f;                           ///< Share of the body turn the upper chest takes.
    eng::Ref<eng::Animator> Animator;
    eng::Ref<QM_Core::AnimGraph> animGraph;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper;
    eng::Ref<QM_Core::CharacterID> characterID;
    /// What a holder without an item equipper (a gun on a stand) holds; with an equipper its item counts.
    QM_Core::Item* equippedItem = nullptr;
    bool waitForNextFire = false;  ///< A shot is refused while set.
    eng::Quat upperChestOriginal = eng::Identity();
    eng::Quat currentUpperChestRot = eng::Identity();

    eng::Event<> OnStartAim;
    eng::Event<> OnStopAim;
    eng::Event<> OnFire;
    eng::Event<> OnStartReload;
    eng::Event<> OnHitDamagable;  ///< A projectile of this fighter damaged something.
    eng::Event<> OnTargetLocked;
    eng::Event<> OnTargetCleared;
    eng::Event<ShooterAmmoObject*> OnAmmoExploded;
    eng::Event<QM_ThirdPerson::EquippableItem*> OnShooterWeaponEquipAction;
    eng::Event<> OnShooterWeaponUnEquipAction;
    eng::Event<> OnThrowableItemEquipAction;
    eng::Event<> OnThrowableItemUnEquipAction;
    eng::Event<> OnRecoil;
    eng::Event<QM_ThirdPerson::EquippableItem*> OnItemBecameUnused;

    bool enableIk = true;  ///< Arm IK allowed; off while switching or reloading.
    bool aimingAnimationPlaying = false;
    eng::Ref<eng::Transform> rightHand, leftHand;
    bool IsInScopeView = false;
    bool IsLoadingAmmo = false;
    bool IsAiming = false;
    bool CanAim = true;
    bool IsAimPointObstructed = false;
    eng::Vec3 TargetAimPoint{0};    ///< What the arms and body align to.
    eng::Vec3 BulletHitPoint{0};    ///< Where the shots are aimed.
    eng::RaycastHit TargetHitData;  ///< What the caller's aim ray met; handed to every projectile at launch.
    bool IsTransitioningToAim = false;
    bool chargingAnimationPlayed = false;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnLateUpdate() override;

    // What the hands hold.
    ShooterWeapon* CurrentWeapon() const;
    ThrowableItem* CurrentThrowableItem() const;
    bool IsShooterWeaponEquipped() const { return CurrentWeapon() != nullptr; }
    bool IsThrowableItemEquipped() const { return CurrentThrowableItem() != nullptr; }
    bool IsWeaponEquipped() const { return IsShooterWeaponEquipped() || IsThrowableItemEquipped(); }
    bool IsEquipped() const { return IsWeaponEquipped(); }
    ShooterWeaponObject* CurrentWeaponRight() const;
    ShooterWeaponObject* CurrentWeaponLeft() const;
    ShootingAimController* rightHandAimController() const;
    ShootingAimController* leftHandAimController() const;
    ShooterWeaponObject* CurrentShooterWeaponObject() const;
    ThrowableItemObject* CurrentThrowableItemObject() const;
    bool IsShooting() const;
    bool IsReloading() const;
    bool IsChangingWeapon() const;
    bool IkSetupMode() const { return ikSetupMode_; }
    void SetIkSetupMode(bool value);

    // Firing and reloading.
    void Shoot(float ammoForceMultiplier);
    void Reload();
    void HandleCharging();
    void AmmoExploded(ShooterAmmoObject* shooterAmmo) { OnAmmoExploded.Raise(shooterAmmo); }
    void ExitFromShooterSystem();
    /// Has no effect.
    void EvaluateShootingFeasibility() {}
    /// Cross-fades the animator to a state and runs the actions at their normalised times.
    eng::Routine PlayCrossFadeAnimation(std::string animationName, int layerIndex, float transitionDuration,
                                        std::function<void()> onComplete, std::vector<QM_Core::ActionData> actions);

    // Aiming and throwing.
    void StartAiming();
    void StopAiming();
    /// The player's aim point, every frame while his shooting system runs.
    void SetAimPoint(eng::Vec3 aimPoint, bool blendXZ, bool blendY);
    /// A gunman's aim point and shot point from its fighter target.
    void UpdateAimingTargets(float randomFactor);
    void ThrowItem(eng::Vec3 targetPoint);
    void CancelThrowableAmmo() { StopAiming(); }
    void EquipThrowableAmmo();
    /// The launch velocity that throws the held throwable from startPoint toward targetPoint.
    eng::Vec3 CalculateVelocityFromTargetPoint(eng::Vec3 startPoint, eng::Vec3 targetPoint) const;

    // The item equipper's events.
    void EquipItem(QM_ThirdPerson::EquippableItem* itemData);
    void UnEquipItem();
    void OnEquipComplete(QM_ThirdPerson::EquippableItem* itemData);
    void OnItemDisable(QM_ThirdPerson::EquippableItem* itemData);

private:
    void OnFighterDeath(QM_CombatCore::FighterCore* fighter);
    void OnFighterReset();

    eng::Routine ShootRoutine(eng::Ref<ShooterWeaponObject> gun, float ammoForceMultiplier);
    eng::Routine FireRoutine(eng::Ref<ShooterWeaponObject> gun, float ammoForceMultiplier);
    void FireProjectiles(ShooterWeaponObject& gun, eng::Vec3 shotDirection, float ammoForceMultiplier);
    void SpawnProjectile(ShooterWeaponObject& gun, eng::Vec3 direction, float ammoForceMultiplier);
    eng::Routine EffectsRoutine(eng::Ref<ShooterWeaponObject> gun, eng::Ref<ShooterAmmoObject> projectile);
    eng::Routine FireDelayRoutine(float fireTime);
    eng::Routine LoadRoutine(eng::Ref<ShooterWeaponObject> gun);
    eng::Routine ReloadRoutine(eng::Ref<ShooterWeaponObject> gun);

    void SetupHand(bool rightHandHolds, ShooterWeaponObject* gun, ShooterWeapon& data);
    void UpdateExistingIkReference(ShooterWeapon& data);
    void ClearAimController(ShooterWeaponObject* gun);

    void UpdateAim(float dt);
    void RotateBodyTowardsTarget(eng::Vec3 targetPoint, float dt);
    void ApplyBoneRotations(float verticalAngle, float localYRotation, float dt);
    void UpdateHandIkTarget(bool isAiming);
    void UpdateHandIkTargetPositionAndRotation(eng::Transform* target, eng::Transform* setupHelper,
                                               eng::Transform* hand, eng::Vec3 position, eng::Vec3 rotation);
    void ApplyArmIK(bool applyToSupportArm);
    const ArmIkData* ActiveIkData(bool isAiming) const;
    void OnThrowComplete();

    bool ikSetupMode_ = false;
    bool previousIkSetupMode_ = false;
};

}  // namespace QM_ShooterSystem
