#pragma once
// One melee blow as content: the clip, the body part or weapon that strikes and when it is live, how the attacker
// closes in and turns, what the victim plays, the counters it allows, and its sounds and effects. Times are
// fractions of the attack's length (0 the start, 1 the clip's end) unless a field says otherwise.

#include <cstdint>
#include <string>
#include <vector>

#include "core/animation/anim_graph_clip_info.h"
#include "engine/animation/clip.h"
#include "engine/data/asset.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "melee/combat_core/reaction.h"

namespace eng {
class Fields;
class Random;
class SoundClip;
}  // namespace eng

namespace QM_CombatSystem {

using QM_CombatCore::HitDirections;
using QM_CombatCore::Reaction;

enum class AttackHitbox : int32_t {
    LeftHand = 0,
    RightHand = 1,
    LeftFoot = 2,
    RightFoot = 3,
    Weapon = 4,
    LeftElbow = 5,
    RightElbow = 6,
    LeftKnee = 7,
    RightKnee = 8,
    Head = 9,
};
constexpr auto EnumNames(AttackHitbox) {
    return eng::NameList("LeftHand", "RightHand", "LeftFoot", "RightFoot", "Weapon", "LeftElbow", "RightElbow",
                         "LeftKnee", "RightKnee", "Head");
}

/// How the attacker closes in: a straight slide, the clip's own root motion stretched to fit, or a placement.
enum class TargetMatchType : int32_t { Linear = 0, ScaleRootMotion = 1, Snap = 2 };
constexpr auto EnumNames(TargetMatchType) {
    return eng::NameList("Linear", "ScaleRootMotion", "Snap");
}

enum class RotationType : int32_t { AlwaysRotate = 0, Linear = 1, Snap = 2 };
constexpr auto EnumNames(RotationType) {
    return eng::NameList("AlwaysRotate", "Linear", "Snap");
}

enum class SnapType : int32_t { LocalPosition = 0, Distance = 1 };
constexpr auto EnumNames(SnapType) {
    return eng::NameList("LocalPosition", "Distance");
}

/// Who a snap places.
enum class SnapTarget : int32_t { Attacker = 0, Victim = 1 };
constexpr auto EnumNames(SnapTarget) {
    return eng::NameList("Attacker", "Victim");
}

struct RotationSettings {
    float rotationOffset = 0;  ///< deg of yaw added to the direction to the target.
    QM_CombatSystem::RotationType rotationType = QM_CombatSystem::RotationType::AlwaysRotate;
    float rotateStartTime = 0;  ///< Of a Linear turn.
    float rotateEndTime = 1;

    float RotationOffset() const { return rotationOffset; }
    QM_CombatSystem::RotationType RotationType() const { return rotationType; }
    float RotateStartTime() const { return rotateStartTime; }
    float RotateEndTime() const { return rotateEndTime; }
    void Describe(eng::Fields& f);
};

class AttackData;

struct CounterAttack {
    AttackData* counterAttack = nullptr;
    float counterStartTime = 0;             ///< Progress of the countered attack at which the counter starts.
    float maxDistanceForCounter = 2;        ///< m; kept with the counter, no choice reads it.
    float healthThresholdForCounter = 100;  ///< Percent of the target's health at or below which it may be chosen.
    bool foldOut = true;
    bool serialized = false;

    AttackData* Attack() const { return counterAttack; }
    float CounterStartTime() const { return counterStartTime; }
    float MaxDistanceForCounter() const { return maxDistanceForCounter; }
    float HealthThresholdForCounter() const { return healthThresholdForCounter; }
    void Describe(eng::Fields& f);
};

/// The clip's root position per axis, keyed by seconds into the clip.
struct PositionCurves {
    eng::Curve CurveX, CurveY, CurveZ;

    bool Empty() const { return CurveX.keys.empty() && CurveY.keys.empty() && CurveZ.keys.empty(); }
    eng::Vec3 GetPositionAtTime(float seconds) const;
    /// Samples the clip's root path, every `step` seconds and at its end.
    void FillFrom(const eng::Clip& clip, float step);
    void Describe(eng::Fields& f);
};

class AttackData : public eng::Asset {
public:
    eng::Clip* clip = nullptr;  ///< Older form of the clip; copied into clipInfo when that has none.
    QM_Core::AnimGraphClipInfo clipInfo;
    bool isFinisher = false;
    bool canHitMultipleTargets = false;
    HitDirections hitDirection = HitDirections::Any;
    std::string reactionTag;
    bool overrideReaction = false;
    Reaction reaction;
    bool isSyncedReaction = false;
    float syncStartTime = 0;
    bool overrideBlockedReaction = false;
    Reaction blockedReaction;
    bool isSyncedBlockedReaction = false;
    float blockSyncStartTime = 0;
    bool canBeCountered = false;
    std::vector<CounterAttack> counterAttacks;
    AttackHitbox hitboxToUse = AttackHitbox::LeftHand;
    float damage = 5;  ///< Added to the weapon's "Damage" before armour.
    float impactStartTime = 0;
    float impactEndTime = 1;
    bool waitForNextAttack = false;
    float waitForAttackTime = 0;
    bool rotateToTarget = true;
    RotationSettings rotateToTargetSettings;
    bool moveToTarget = false;
    float distanceFromTarget = 1;          ///< m
    eng::Vec3 localPositionFromTarget{0};  ///< m, in the other fighter's space, for LocalPosition snaps.
    float moveStartTime = 0;
    float moveEndTime = 1;
    bool ignoreCollisions = true;
    TargetMatchType moveType = TargetMatchType::Linear;
    QM_CombatSystem::SnapType snapType = SnapType::LocalPosition;
    QM_CombatSystem::SnapTarget snapTarget = SnapTarget::Attacker;
    eng::Vec3 weightMask{1, 1, 1};
    PositionCurves rootCurves;  ///< Filled from the clip when content leaves it empty.
    bool isUnblockableAttack = false;
    std::vector<eng::SoundClip*> strikeSound;
    eng::SoundClip* hitSound = nullptr;
    std::vector<eng::SoundClip*> hitSounds;
    eng::SoundClip* blockedHitSound = nullptr;
    eng::SoundClip* reactionSound = nullptr;
    std::vector<eng::SoundClip*> reactionSounds;
    std::vector<std::string> hitEffect;  ///< Templates.
    float hittingTime = 0;
    std::string blockedHitEffect;
    float blockedHittingTime = 0;
    float cameraShakeAmount = 0.3f;
    float cameraShakeDuration = 0.2f;  ///< s

    void Describe(eng::Fields& f) override;
    void OnLoaded() override;

    const QM_Core::AnimGraphClipInfo& Clip() const { return clipInfo; }
    const std::string& Name() const { return path(); }
    /// One of the strike sounds at random; nullptr without any.
    eng::SoundClip* StrikeSound(eng::Random& random) const;
    /// One of the hit effects at random; empty without any.
    std::string HitEffect(eng::Random& random) const;
    QM_CombatSystem::RotationType GetRotationType() const { return rotateToTargetSettings.rotationType; }
    float RotateStartTime() const { return rotateToTargetSettings.rotateStartTime; }
    float RotateEndTime() const { return rotateToTargetSettings.rotateEndTime; }
};

}  // namespace QM_CombatSystem
