#pragma once
// The fighter every combatant carries, the hero, enemies and civilians who fight back alike. It holds the one
// current action and the predicates controllers ask before acting, the target and the fighters in sight, and the
// events through which the AI, the player's controllers and the effects follow it. It takes hits (blocking,
// choosing and playing a reaction, knock-down and getting up, death, the ragdoll) and does what every fighter
// can do whatever it holds: dodge, roll, taunt, be pulled back, reset and respawn. Melee and shooting are
// components beside it that drive it through this surface.
//
// Files: fighter_core.cpp (set-up, actions, dodges, ragdoll, reset), fighter_core_hits.cpp (taking hits and their
// routines), fighter_core_reactions.cpp (the choice of a reaction).
//
// A clip's routine is made into a named local before it is awaited: when a routine is ended during a wait, the
// compiler destroys the temporaries of the awaited expression a second time, and the callbacks passed to the clip
// would be freed twice.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/animation/anim_graph_clip_info.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "melee/combat_core/combat_hit_data.h"
#include "melee/combat_core/combat_weapon.h"
#include "melee/combat_core/fighter_action.h"
#include "melee/combat_core/reaction.h"

namespace eng {
class Animator;
class CapsuleCollider;
class CharacterCapsule;
class Clip;
class Collider;
class BoxCollider;
class RigidBody;
class Transform;
}  // namespace eng

namespace QM_Core {
class AnimGraph;
class Damagable;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class EquippableItem;
class ItemEquipper;
}  // namespace QM_ThirdPerson

namespace QM_CombatCore {

class VisionSensor;

class FighterCore : public eng::Component {
public:
    /// Playback speed of reaction, dodge, roll, get-up and ragdoll-death clips; the gameplay manager's melee
    /// fight speed, which the game keeps at 1.
    static constexpr float MeleeFightSpeed = 1;

    CombatWeapon* defaultWeapon = nullptr;  ///< Held from the first frame; reactions use it while nothing is held.
    float PreferredFightingRange = 2;       ///< m the AI keeps from its target.
    uint32_t targetLayer = 0;               ///< Layers of the objects treated as enemies.
    bool changeTargetWhenTakingHit = true;
    float MaxAttackRange = 0;  ///< m, set by the melee fighter from its weapon.
    DefaultReactions defaultAnimations;
    bool overrideBloodEffects = false;
    std::string bloodEffectPrefab;
    bool CanDodge = false;
    DodgeData dodgeData;
    bool OnlyDodgeInCombatMode = true;
    bool CanRoll = false;
    DodgeData rollData;
    bool OnlyRollInCombatMode = true;
    bool isPlayer = false;

    eng::Event<CombatWeapon*> OnWeaponEquipEvent;    ///< Bound in content.
    eng::Event<CombatWeapon*> OnWeaponUnEquipEvent;  ///< Bound in content.
    eng::Event<CombatWeapon*> OnWeaponEquipAction;
    eng::Event<CombatWeapon*> OnWeaponUnEquipAction;
    eng::Event<> OnResetFighter;
    eng::Event<FighterCore*> OnTargetChanged;
    /// Attacker (may be nullptr), hit point, hitting time, blocked, kind of hit.
    eng::Event<FighterCore*, eng::Vec3, float, bool, QM_Core::HitType> OnGotHit;
    eng::Event<> OnGotHitCompleted;
    eng::Event<FighterCore*, eng::Vec3, float> OnGotHitEvent;  ///< Bound in content.
    eng::Event<FighterCore*> OnAttackEvent;                    ///< Bound in content; the fighter raises nothing here.
    eng::Event<> OnStartAction;
    eng::Event<> OnEndAction;
    eng::Event<> OnHitComplete;
    eng::Event<FighterCore*> OnDeath;
    eng::Event<> OnDeathAnimationCompleted;
    eng::Event<FighterCore*> OnDeathEvent;  ///< Bound in content; forwards to OnDeath.
    eng::Event<> OnKnockDown;
    eng::Event<> OnKnockDownEvent;  ///< Bound in content.
    eng::Event<> OnGettingUp;
    eng::Event<> OnGettingUpEvent;  ///< Bound in content.
    eng::Event<FighterCore*> OnBeingAttacked;

    // State, written by this class and the melee and shooting fighters.
    FighterAction Action = FighterAction::None;
    bool IsDead = false;
    bool IsKnockedDown = false;
    bool CanDoActions = true;  ///< False during non-additive hit reactions.
    eng::Ref<FighterCore> CurrAttacker;
    eng::Ref<FighterCore> TargetOfAttack;
    bool IsMatchingTarget = false;
    eng::Vec3 MatchingTargetDeltaPos{0};
    bool IsInSyncedAnimation = false;
    const QM_Core::AnimGraphClipInfo* CurrSyncedAction = nullptr;
    std::vector<eng::Ref<FighterCore>> TargetsInRange;
    bool IsBeingAttacked = false;
    bool PlayingBlockAnimationEarlier = false;
    bool IgnoreCollisions = false;
    bool StopMovement = false;
    int hitCount = 0;  ///< Hit-reaction routines running.
    float ySpeed = 0;  ///< m/s of clip gravity.

    eng::Ref<eng::Animator> animator;
    eng::Ref<QM_Core::AnimGraph> animGraph;
    eng::Ref<eng::CharacterCapsule> characterController;
    eng::Ref<eng::CapsuleCollider> capsuleCollider;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper;
    eng::Ref<QM_Core::Damagable> Damagable;
    eng::Ref<QM_CombatCore::VisionSensor> VisionSensor;
    std::vector<eng::Ref<eng::RigidBody>> ragdollRigidBodies;
    eng::Ref<eng::Transform> hipsTransform;
    eng::RoutineHandle modelAdjustmentCoroutine;
    eng::Vec3 colliderOriginalCenter{0};

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the current action allows.
    bool InAction() const;
    bool IsBusy() const { return InAction() || IsDead || IsKnockedDown; }
    bool InInvinsibleAction() const { return Action == FighterAction::Dodging || Action == FighterAction::GettingUp; }
    bool InAttackableAction() const;
    bool UseRootMotion() const;

    /// The weapon in the hands, nullptr when they hold none or something that is no weapon.
    CombatWeapon* CurrentWeapon() const;
    FighterCore* Target() const { return target_.Get(); }
    void SetTarget(FighterCore* value);
    bool IsBlocking() const { return isBlocking_; }
    void SetIsBlocking(bool value);
    const std::optional<Reaction>& CurrReaction() const { return currReaction_; }

    void SetAction(FighterAction action);
    /// Clears the action only when it is still `stateToReset`.
    void ResetActionToNone(FighterAction stateToReset);
    bool IsTarget(const eng::Object& object) const;

    // Taking hits.
    void TakeHit(CombatHitData hitData, FighterCore* attacker);
    /// A hitbox of an attacker touched this fighter; weaponCollider (may be nullptr) is the attacker's weapon box.
    void OnTriggerEnterAction(eng::Collider& other, eng::BoxCollider* weaponCollider, CombatHitData hitData);
    HitDirections GetHitDirection(eng::Vec3 hitPoint) const;
    std::optional<Reaction> ChooseHitReaction(const std::vector<ReactionContainer>* reactions,
                                              HitDirections hitDirection, const std::string& reactionTag,
                                              const eng::Transform* attacker, QM_Core::HitType hitType);
    /// Whether a blow of weapon's damage plus attackDamage would leave no health (scaled by the attacking
    /// weapon's blocked share when willBlock).
    bool CheckIfAttackKills(const CombatWeapon* weapon, float attackDamage, bool willBlock) const;
    void Die();
    void AdjustColliderForKnockedDownState();
    void ResetColliderAdjustments();
    void RotateToAttacker(const eng::Transform& attacker, float rotationOffset);
    void BeingAttacked(FighterCore* attacker);
    void AttackOver(FighterCore* attacker);

    // Actions; the caller starts these routines on its own component.
    eng::Routine Dodge(eng::Vec3 dodgeDir, bool canTakeHit);
    eng::Routine Roll(eng::Vec3 rollDir, bool canTakeHit);
    eng::Routine PlayTauntAction(const eng::Clip* tauntClip);
    eng::Routine PullBackCharacter(FighterCore* attacker, float moveDist);
    /// The direction a dodge of this kind takes from `fighter`, given an optional target.
    static eng::Vec3 GetDodgeDirection(DodgeDirection direction, const eng::Transform& fighter,
                                       const eng::Transform* target);
    /// The clip of the data for a dodge along `direction` (world space).
    const QM_Core::AnimGraphClipInfo& GetClip(const DodgeData& data, eng::Vec3 direction) const;

    /// Limp (true) or animated (false); only with more than 10 ragdoll bodies.
    void SetRagdollState(bool state);
    void ResetFighter();
    void Respawn();
    /// Called every frame by the system that drives the fighter.
    void ApplyAnimationGravity(bool isGrounded, bool systemIsInFocus);
    /// Equips the item at once, without its clip; none puts the held item away at once, without dropping it.
    void QuickSwitchWeapon(QM_ThirdPerson::EquippableItem* item);
    void TriggerOnWeaponEquip(CombatWeapon* weapon);
    void TriggerOnWeaponUnEquip(CombatWeapon* weapon);
    void TriggerOnStartAction() { OnStartAction.Raise(); }
    void TriggerOnEndAction() { OnEndAction.Raise(); }

    bool modelAdjustmentRunning() const { return modelAdjustmentCoroutine.Running(); }

private:
    eng::Routine StartUp();
    eng::Routine PlayHitReaction(std::optional<Reaction> reaction, bool isBlockedReaction, bool isFinisher,
                                 bool isAdditiveLayerAnimation, float waitTimeTillNextReaction, std::string attackName,
                                 eng::Ref<FighterCore> attacker);
    eng::Routine PlayDeathAnimation(CombatHitData hitData, eng::Ref<eng::Transform> attacker);
    eng::Routine GoToKnockedDownState(Reaction reaction);
    eng::Routine DodgeOrRoll(eng::Vec3 direction, bool canTakeHit, bool roll);
    eng::Routine ModelAdjustment();
    void CollectRagdollBodies();
    /// Moves the root under the hips across the ground, leaving the body where it is.
    void FollowHips();
    void RaiseEndActionWhenFree();
    void OnHealthGone();
    void StopLyingLoop();

    eng::Ref<FighterCore> target_;
    bool isBlocking_ = false;
    std::optional<Reaction> currReaction_;
    bool takingHit_ = false;  ///< Inside TakeHit: its own death test decides.
    bool deathStarted_ = false;
    bool dodging_ = false;  ///< A dodge or roll holds CanTakeHit.
};

}  // namespace QM_CombatCore
