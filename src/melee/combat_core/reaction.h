#pragma once
// Hit, blocked-hit and death reactions as content: a Reaction is a clip with how the fighter behaves while it
// plays; reaction lists give each one filters (kind of hit, side, tag, attack from behind, animator state) that
// say when it applies. The fighter picks one per hit (FighterCore::ChooseHitReaction).

#include <cstdint>
#include <string>
#include <vector>

#include "core/animation/anim_graph.h"
#include "core/animation/anim_graph_clip_info.h"
#include "core/damage/hit_type.h"
#include "engine/data/asset.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace eng {
class Animator;
class Clip;
class Fields;
}  // namespace eng

namespace QM_CombatCore {

using QM_Core::HitType;

/// The side of the body a hit lands on; FromCollision asks for it to be worked out from the hit point.
enum class HitDirections : int32_t { Any = 0, FromCollision = 1, Top = 2, Bottom = 3, Right = 4, Left = 5 };
constexpr auto EnumNames(HitDirections) {
    return eng::NameList("Any", "FromCollision", "Top", "Bottom", "Right", "Left");
}

enum class KnockDownDirection : int32_t { LyingOnBack = 0, LyingOnFront = 1 };
constexpr auto EnumNames(KnockDownDirection) {
    return eng::NameList("LyingOnBack", "LyingOnFront");
}

enum class ParameterType : int32_t { Bool = 0, Int = 1, Float = 2 };
constexpr auto EnumNames(ParameterType) {
    return eng::NameList("Bool", "Int", "Float");
}

enum class ComparisonType : int32_t {
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    Less = 3,
    GreaterOrEqual = 4,
    LessOrEqual = 5
};
constexpr auto EnumNames(ComparisonType) {
    return eng::NameList("Equal", "NotEqual", "Greater", "Less", "GreaterOrEqual", "LessOrEqual");
}

struct Reaction {
    QM_Core::AnimGraphClipInfo animationClipInfo;
    bool willBeKnockedDown = false;  ///< Ends lying on the ground.
    KnockDownDirection knockDownDirection = KnockDownDirection::LyingOnBack;
    eng::Vec2 lyingDownTimeRange{1, 3};  ///< s, drawn between x and y.
    bool overrideLyingDownAnimation = false;
    eng::Clip* lyingDownAnimation = nullptr;  ///< Loops while lying, with overrideLyingDownAnimation.
    eng::Clip* getUpAnimation = nullptr;
    bool rotateToAttacker = true;
    float rotationOffset = 0;  ///< deg of yaw after facing the attacker.
    QM_Core::Mask animationMask = QM_Core::Mask::Null;
    bool isAdditiveAnimation = false;  ///< Added over the pose; the fighter keeps acting.
    bool triggerRagdoll = false;       ///< Death reactions: go limp during the clip.
    float ragdollTriggerTime = 0;      ///< Normalised clip time of the switch.
    eng::Clip* animationClip = nullptr;

    const eng::Clip* LegacyAnimationClip() const { return animationClip; }
    void Describe(eng::Fields& f);
};

struct AnimatorParameterCondition {
    std::string parameterName;
    ParameterType parameterType = ParameterType::Bool;
    ComparisonType comparison = ComparisonType::Equal;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;

    bool IsMet(const eng::Animator& animator) const;
    void Describe(eng::Fields& f);
};

struct StateMachineCondition {
    std::string StateMachineName;
    std::vector<AnimatorParameterCondition> Conditions;
    void Describe(eng::Fields& f);
};

struct ReactionContainer {
    std::string name;
    HitType hitType = HitType::Any;  ///< Any matches every kind of hit.
    bool isAnimationStateBasedReaction = false;
    std::vector<StateMachineCondition> StateMachineNames;
    HitDirections direction = HitDirections::Any;
    bool attackedFromBehind = false;
    std::string tag;
    Reaction reaction;

    ReactionContainer();
    /// Whether the animator's layer stands in one of the named states with all of that state's conditions met.
    bool MatchesAnyEntry(const eng::Animator& animator, int layer) const;
    void Describe(eng::Fields& f);
};

/// A list of hit or blocked-hit reactions.
class ReactionsData : public eng::Asset {
public:
    std::vector<ReactionContainer> reactions;

    bool HasReactionsForType(HitType hitType) const;
    void Describe(eng::Fields& f) override;
    /// Copies each legacy clip into its clip info where that has none.
    void OnLoaded() override;
};

/// A list of death reactions.
class DeathReactionsData : public eng::Asset {
public:
    std::vector<ReactionContainer> reactions;

    bool HasReactionsForType(HitType hitType) const;
    void Describe(eng::Fields& f) override;
    void OnLoaded() override;
};

/// What every fighter falls back on: its own reaction lists and the clips of lying and getting up.
struct DefaultReactions {
    ReactionsData* hitReactionData = nullptr;
    ReactionsData* blockedReactionData = nullptr;
    DeathReactionsData* deathReactionData = nullptr;
    eng::Clip* lyingOnBackAnimation = nullptr;
    eng::Clip* getUpFromBackAnimation = nullptr;
    eng::Clip* lyingOnFrontAnimation = nullptr;
    eng::Clip* getUpFromFrontAnimation = nullptr;
    bool useRagdollForExplosionDeath = true;

    void Describe(eng::Fields& f);
};

}  // namespace QM_CombatCore
