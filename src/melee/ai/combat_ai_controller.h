#pragma once
// The brain of a fighter the player does not control: enemies, civilians who hit back, police, arena waves.
// It keeps a table of state components keyed by AIStates and runs the current one every frame; finds targets by
// field of view and line of sight, alerts allies, chooses to block or dodge an attack, refreshes the distance to
// its target once a second, feeds the animator's movement numbers and moves the body by root motion with a check
// for drops ahead.
//
// Files: combat_ai_controller.cpp (set-up, the frame, root motion, states), combat_ai_sensing.cpp (sight, allies,
// blocks and dodges).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/damage/hit_type.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "melee/ai/ai_states.h"
#include "melee/ai/combat_ai_tag.h"
#include "melee/combat_core/fighter_action.h"

namespace eng {
class Animator;
class CharacterCapsule;
class Collider;
class NavAgent;
}  // namespace eng

namespace QM_CombatCore {

class CombatWeapon;
class FighterCore;

class CombatAIController : public eng::Component {
public:
    float Fov = 180;            ///< deg; half each side of forward.
    float AlertRange = 20;      ///< m; width and depth of the box searched for allies.
    float RunSpeed = 4.5f;      ///< m/s; fast chase, and the animator's reference without a target.
    float CombatModeSpeed = 2;  ///< m/s; combat movement, and the animator's reference with a target.
    AICombatType aiCombatType = AICombatType::Melee;
    bool hasMovementRange = false;  ///< Bound to a circle round the start point.
    float movementRange = 15;       ///< m.
    bool dropWeaponOnDeath = false;
    float chanceForBlockingAttack = 0;  ///< Percent.
    bool canInteruptActionToBlock = true;
    float chanceForDodgingAttack = 0;  ///< Percent.
    bool canInteruptActionToDodge = true;
    float detectionRayOriginOffset = 1.3f;           ///< m above the feet the sight line starts.
    float detectionRayTargetOffset = 1.5f;           ///< m above the target's feet it aims.
    float detectionRayTargetInCoverOffset = 1.0f;    ///< m, while the target is in cover.
    uint32_t obstacleMask = 1;                       ///< What blocks sight, and the ground for the drop check.
    std::vector<eng::Ref<eng::Collider>> colliders;  ///< Switched back on when the fighter is reset.

    eng::Vec3 InitialPosition{0};
    float CombatMovementTimer = 0;  ///< s in the current combat-movement stay.
    float TimeSinceLastAttack = 0;  ///< s.
    float DistanceToTarget = 0;     ///< m at the last refresh.
    bool distanceMeasured = false;  ///< Whether DistanceToTarget has been refreshed at least once.
    float blockingTimer = 0;        ///< s left of a block the brain chose.

    std::unique_ptr<QM_Core::StateMachine<CombatAIController*>> StateMachine;
    std::map<AIStates, eng::Ref<AIState>> stateDict;
    eng::Ref<eng::NavAgent> NavAgent;
    eng::Ref<eng::CharacterCapsule> CharacterController;
    eng::Ref<eng::Animator> Animator;
    eng::Ref<FighterCore> Fighter;

    eng::Event<AIStates> OnStateChanged;
    eng::Event<> OnSelectedAsTarget;
    eng::Event<> OnRemovedAsTarget;

    /// Shared tag budgets; nothing fills the list yet.
    static inline std::vector<CombatAITag> combatAITags;
    CombatAITag tagCost{"", 1};

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnRootMotion() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Switches to the state's component; a key with no component is logged and changes nothing.
    void ChangeState(AIStates state);
    bool IsInState(AIStates state) const;
    AIStates CurrentState() const { return currState; }
    /// Gives the fighter a target and goes for it, unless the fighter is dead.
    void SetTarget(FighterCore* target);

    /// False until the first refresh: DistanceToTarget reads 0 before it.
    bool HasMeasuredDistance() const { return distanceMeasured; }
    AICombatType GetAICombatType() const { return aiCombatType; }
    /// Moves the AI to the registry's list of its new type.
    void SetAICombatType(AICombatType type);
    bool HasMovementRange() const { return hasMovementRange; }
    bool DropWeaponOnDeath() const { return dropWeaponOnDeath; }
    /// m; without a range, the largest float.
    float GetMovementRange() const;
    bool IsOutsideMovementRange() const;

    // Sight and allies.
    FighterCore* FindTarget();
    bool LineOfSightCheck(FighterCore* target);
    eng::Vec3 GetDetectionRayOrigin() const;
    /// The aim point on `target`, or on the fighter's target when none is given.
    eng::Vec3 GetDetectionRayTarget(FighterCore* target = nullptr) const;
    void AlertNearbyAllies();

    CombatAITag* GetTagCost();
    CombatAITag* GetTagCost(const std::string& tag);

    /// A dodge with no hit landing meanwhile, then an attack.
    eng::Routine DodgeAndAttack();

private:
    void BuildStateTable();
    void UpdateMovementParameters(float dt);
    /// Whether a move along `direction` would walk off a drop.
    bool LedgeCheck(eng::Vec3 direction);
    void OnBeingAttacked(FighterCore* attacker);
    void OnGotHit(FighterCore* attacker, eng::Vec3 hitPoint, float hittingTime, bool blocked, QM_Core::HitType hitType);
    void OnWeaponEquip(CombatWeapon* weapon);
    void OnResetFighter();
    void OnDeath(FighterCore* fighter);
    void Unsubscribe();
    eng::Routine AlertAlly(eng::Ref<CombatAIController> ally);

    AIStates currState = AIStates::Idle;
    float timer = 0;  ///< s since the last distance refresh.
    eng::Vec3 prevPos{0};
    bool subscribed_ = false;
};

}  // namespace QM_CombatCore
