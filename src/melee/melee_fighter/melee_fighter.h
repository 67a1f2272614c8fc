#pragma once
// The melee half of every character that fights hand to hand, beside its FighterCore: it takes attack requests
// from the player's melee system and from the AI (TryToAttack), chooses from the held melee weapon the entry that
// fits the target's distance, health and state, chooses counters to a blow that is coming in, queues combo steps,
// and runs each step as one routine: wind-up, turn and close in, the impact window in which the live hitbox is
// swept from last frame's place to this frame's, and the cooldown in which a queued step follows.
//
// Files: melee_fighter.cpp (set-up, equipping, what the weapon allows), melee_fighter_choice.cpp (requests and
// the choice of attacks and counters), melee_fighter_attack.cpp (the attack routine and the hitbox sweep).

#include <optional>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "melee/combat_core/combat_hit_data.h"
#include "melee/melee_fighter/attack_container.h"

namespace eng {
class Animator;
class BoxCollider;
class Collider;
class Object;
}  // namespace eng

namespace QM_Core {
class AnimGraph;
class BoneMapper;
class Damagable;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class EquippableItem;
class ItemEquipper;
}  // namespace QM_ThirdPerson

namespace QM_CombatCore {
class CombatWeapon;
class FighterCore;
}  // namespace QM_CombatCore

namespace QM_CombatSystem {

using QM_CombatCore::CombatHitData;
using QM_CombatCore::FighterCore;

class AttackData;
class MeleeWeapon;
class MeleeWeaponObject;

/// The phase of the attack now running.
enum class AttackStates : int32_t { Idle = 0, Windup = 1, Impact = 2, Cooldown = 3 };
constexpr auto EnumNames(AttackStates) {
    return eng::NameList("Idle", "Windup", "Impact", "Cooldown");
}

class MeleeFighter : public eng::Component {
public:
    bool isPlayer = false;
    float rotationSpeedDuringAttack = 500;  ///< deg/s of the AlwaysRotate turn.
    bool canRoll = true;
    bool canDodge = true;
    AttackStates AttackState = AttackStates::Idle;

    eng::Ref<eng::BoxCollider> weaponCollider;  ///< The held weapon's box.
    eng::Ref<eng::BoxCollider> leftHandCollider, rightHandCollider, leftFootCollider, rightFootCollider;
    eng::Ref<eng::BoxCollider> leftElbowCollider, rightElbowCollider, leftKneeCollider, rightKneeCollider;
    eng::Ref<eng::BoxCollider> headCollider;
    eng::Ref<eng::BoxCollider> activeCollider;  ///< Live during the impact window.
    eng::Vec3 prevColliderPos{0};
    eng::Ref<eng::Object> prevGameObj;  ///< Hit last by the sweep.

    bool doCombo = false;  ///< A combo step is queued.
    int comboCount = 0;    ///< The current step in CurrAttacksList.
    AttackData* CurrAttack = nullptr;
    AttackContainer* CurrAttackContainer = nullptr;

    eng::Event<FighterCore*> OnAttack;                  ///< A step begins, after any counter wait.
    eng::Event<AttackData*, FighterCore*> OnAttackHit;  ///< A sweep handed a fighter a hit, taken or refused.
    eng::Event<> OnStartAttack;
    eng::Event<> OnEndAttack;
    eng::Event<> OnCounterMisused;
    eng::Event<> OnCounterMisusedEvent;  ///< Bound in content.
    eng::Event<MeleeWeaponObject*> OnEnableHit;

    float AttackTimeNormalized = 0;
    std::vector<AttackSlot> CurrAttacksList;
    bool CanSwitchWeapon = true;
    eng::Ref<MeleeWeaponObject> CurrentMeleeBoneWeapon;
    eng::Ref<FighterCore> core;
    eng::Ref<eng::Animator> animator;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper;
    eng::Ref<QM_Core::AnimGraph> animGraph;
    eng::Ref<QM_Core::BoneMapper> boneMapper;
    bool IsPlayerForDebug = false;
    eng::Vec3 moveToPos{0};  ///< Where the current attack moves its mover to.
    bool isChargedInput = false;
    float attackStartDelay = 0;  ///< Progress of the countered attack at which the chosen counter starts.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    MeleeWeapon* CurrentMeleeWeapon() const;
    MeleeWeaponObject* CurrentMeleeWeaponObject() const;
    bool IsMeleeWeaponEquipped() const;
    /// In the wind-up, and of a combo's first step where only those may be countered.
    bool IsCounterable() const;
    bool IsInCounterWindow() const { return AttackState == AttackStates::Cooldown && !doCombo; }

    // Requests and the choice.
    void TryToAttack(FighterCore* target, bool isHeavyAttack, bool isCounter, bool isCharged, bool isSpecialAttack);
    void HandleAttack(FighterCore* target, bool isHeavyAttack, bool isCounter, bool isCharged, bool isSpecialAttack);
    bool ChooseAttacks(FighterCore* target, int comboCount, bool isHeavyAttack, bool isCounter, bool isSpecialAttack);
    bool ChooseCounterAttacks(FighterCore* target);
    bool WillBlockAttack(const AttackData* attack) const;
    static bool WillTargetBlockAttack(const FighterCore* target, const AttackData* attack);
    void EquipDefaultWeapon(bool playSwitchingAnimation);
    void FindMaxAttackRange();

    // The attack routine and its hitbox.
    eng::Routine Attack(eng::Ref<FighterCore> target);
    void EnableActiveCollider(const AttackData& attack);
    void DisableActiveCollider() { activeCollider.Reset(); }
    void HandleColliderSweep(FighterCore* target);
    static CombatHitData GetHitData(const MeleeFighter& attacker, const FighterCore& target,
                                    std::optional<QM_CombatCore::Reaction> reaction, std::optional<bool> willBeBlocked,
                                    float hittingTime);
    static float CalculateDamage(const QM_CombatCore::CombatWeapon* weapon, float attackDamage,
                                 const QM_Core::Damagable* damagable);
    static void ApplyHitForce(eng::Collider& hitCollider, eng::Vec3 hitPoint, eng::Vec3 hitDir, float force);
    /// Where the attacker's current blow meets this fighter; none when the attacker has no blow or no hitbox.
    std::optional<eng::Vec3> GetHitPoint(MeleeFighter* attacker);

private:
    /// What the running step holds on its target, for closing it when the routine is cut off.
    struct RunningStep {
        eng::Ref<FighterCore> target;
        AttackData* attack = nullptr;
        bool active = false;
    };

    void OnItemEquipped(QM_ThirdPerson::EquippableItem* item);
    void OnItemReady(QM_ThirdPerson::EquippableItem* item);
    void OnItemUnEquipped();
    void FindBoneColliders();
    eng::BoxCollider* BoneColliderFor(int boneType) const;
    /// The end steps of a step; raiseEnd adds the end of the action and OnEndAttack.
    void CloseStep(bool raiseEnd);
    /// One object met by the sweep: a fighter gets the hit, anything else that can be hurt the damage and a push.
    void HandleHitObject(eng::Object& hitObject, eng::Collider& hitCollider, eng::Vec3 point, eng::Vec3 dir);
    /// True when the sweep should stop (a blow for one target has landed).
    bool SweepCandidate(eng::Object* hitObject, eng::Collider* hitCollider, eng::Vec3 point, eng::Vec3 dir,
                        bool& handled);
    void ForgetHandled();
    /// Where a step that closes in ends and, for a ScaleRootMotion move, how its root motion is stretched; places
    /// the snapped fighter and fits the end to the ground.
    void PlaceForMove(AttackData& attack, FighterCore& target, eng::Vec3 attackDir, eng::Vec3& targetPos,
                      eng::Vec3& rootMotionScaleFactor);

    RunningStep step_;
    AttackContainer counterContainer_;  ///< The entry of a counter step, which belongs to no weapon.
    /// Every object the sweep has handled in this impact window: each is hit once a window.
    std::vector<eng::Ref<eng::Object>> handled_;
};

}  // namespace QM_CombatSystem
