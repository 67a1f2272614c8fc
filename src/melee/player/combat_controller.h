#pragma once
// The player's melee system, serving melee weapons in the hands: it turns attack, counter, block, dodge, roll,
// stance, equip and unequip input into calls on the hero's fighter and melee fighter, picks the enemy to attack,
// takes the character from locomotion for melee actions and for the stance (facing the target and strafing), applies
// root motion while attacking, and shakes the camera on hits given and taken.
//
// Files: combat_controller.cpp (set-up, the frame step, the stance's movement and root motion),
// combat_controller_control.cpp (attack requests, the choice of enemy, the hand-over of control).

#include <typeindex>
#include <vector>

#include "core/damage/hit_type.h"
#include "core/player/system_base.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class CharacterCapsule;
class Collider;
}  // namespace eng

namespace QM_Core {
class ItemAttacher;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class ItemEquipper;
class LocomotionController;
}  // namespace QM_ThirdPerson

namespace QM_CombatCore {
class CombatAIController;
class CombatInputManger;
class CombatWeapon;
class FighterCore;
}  // namespace QM_CombatCore

namespace QM_CombatSystem {

class AttackData;
class MeleeCombatInputManager;
class MeleeFighter;

enum class TargetSelectionCriteria : int32_t { DirectionAndDistance = 0, Direction = 1, Distance = 2 };
constexpr auto EnumNames(TargetSelectionCriteria) {
    return eng::NameList("DirectionAndDistance", "Direction", "Distance");
}

class CombatController : public QM_Core::EquippableSystemBase {
public:
    float moveSpeed = 2;        ///< m/s in the stance; a weapon that overrides it sets its own while held.
    float rotationSpeed = 500;  ///< deg/s toward the facing in the stance.
    int meleeWeaponSlot = 0;    ///< The body slot whose melee weapon the equip input takes into the hands.
    QM_CombatSystem::TargetSelectionCriteria targetSelectionCriteria = TargetSelectionCriteria::DirectionAndDistance;
    float directionScaleFactor = 0.1f;  ///< m a degree of the angle in DirectionAndDistance.
    eng::Ref<QM_CombatCore::FighterCore> fighterCore;
    eng::Ref<MeleeFighter> meleeFighter;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::CharacterCapsule> characterController;
    eng::Ref<MeleeCombatInputManager> inputManager;
    eng::Ref<QM_CombatCore::CombatInputManger> combatInputManger;
    eng::Ref<QM_ThirdPerson::LocomotionController> locomotionICharacter;
    eng::Ref<QM_Core::PlayerController> playerController;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper;
    eng::Ref<QM_Core::ItemAttacher> itemAttacher;
    std::vector<eng::Ref<eng::Collider>> colliders;  ///< Switched back on when the player is reset.
    float ySpeed = 0;                                ///< m/s in the stance.
    eng::Quat targetRotation = eng::Identity();
    bool combatMode = false;
    bool prevCombatMode = false;
    float _moveSpeed = 2;
    bool inAction = false;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // System
    void HandleUpdate() override;
    void HandleOnAnimatorMove(eng::Animator& animator) override;
    QM_Core::SystemState State() const override { return QM_Core::SystemState::Combat; }
    void ExitSystem() override;
    void OnResetFighter() override;
    std::vector<std::type_index> EquippableItems() const override;

    QM_CombatSystem::TargetSelectionCriteria TargetSelectionCriteria() const { return targetSelectionCriteria; }
    bool CombatMode() const { return combatMode; }
    /// Turns the stance on or off; it stays off without a target.
    void SetCombatMode(bool value);
    void CombatyModeFalse() { combatMode = false; }

    void OnAttackPressed(float holdTime, bool isHeavyAttack, bool isCounter, bool isCharged, bool isSpecialAttack);
    /// The enemy in range that best fits the direction and the distances, or none.
    QM_CombatCore::CombatAIController* GetEnemyToTarget(eng::Vec3 direction);
    void FindNewTarget();
    void StartSystem();
    void EndSystem();
    void Death();

private:
    void EquipFromBody();
    void UnEquipToBody();
    void CombatMovement();
    bool MeleeWeaponInHands() const;
    bool GroundCheck();
    void ShakeCamera(const AttackData* attack);
    QM_CombatCore::FighterCore* EnemyAlong(eng::Vec3 direction);
    void OnAttackStarted(QM_CombatCore::FighterCore* target);
    void OnGotHit(QM_CombatCore::FighterCore* attacker, eng::Vec3 hitPoint, float hittingTime, bool blocked,
                  QM_Core::HitType hitType);
    void OnHitGiven(AttackData* attack, QM_CombatCore::FighterCore* victim);
    void OnTargetChanged(QM_CombatCore::FighterCore* target);
    void OnWeaponEquipped(QM_CombatCore::CombatWeapon* weapon);
    void OnWeaponUnEquipped(QM_CombatCore::CombatWeapon* weapon);
};

}  // namespace QM_CombatSystem
