/*
 * Decides whether a reaction entry fits the animator's present state, and describes reaction
 * content to the engine. ChooseHitReaction calls MatchesAnyEntry, which compares the current state
 * with each named state and then asks IsMet about every parameter condition. The two asset types
 * share their helpers: one answers whether a list has anything for a kind of hit, the other fills
 * in missing clip infos after loading. Matching changes neither the animator nor the entries.
 */
#include "melee/combat_core/reaction.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_CombatCore {
namespace {
eng::AssetRegistration<ReactionsData> reactionsRegistration("ReactionsData");
eng::AssetRegistration<DeathReactionsData> deathRegistration("DeathReactionsData");

// An empty string counts as blank, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

/// Equal within the float's resolution at that size, as an inspector would compare them.
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: near 100 it is about 0.0001, so 100 and 100.00005
    // are equal but 100 and 100.001 are not. The tiny floor matters at zero, where 0 < 0 would
    // make two zeros unequal.
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

// The animator's parameter is on the left: Greater with a parameter of 5 and a value of 3 is true.
// Swapping the arguments would reverse the four ordering comparisons. A comparison outside the
// enum yields false.
template <class T>
bool Compare(ComparisonType comparison, T parameter, T value) {
    switch (comparison) {
        case ComparisonType::Equal:
            return parameter == value;
        case ComparisonType::NotEqual:
            return parameter != value;
        case ComparisonType::Greater:
            return parameter > value;
        case ComparisonType::Less:
            return parameter < value;
        case ComparisonType::GreaterOrEqual:
            return parameter >= value;
        case ComparisonType::LessOrEqual:
            return parameter <= value;
    }
    return false;
}

// Counts entries marked Any as well, in line with the fallback in ChooseHitReaction. True does not
// promise a reaction for a given hit, as the animator state can still rule out every entry.
bool AnyOfType(const std::vector<ReactionContainer>& reactions, HitType hitType) {
    return std::any_of(reactions.begin(), reactions.end(),
                       [&](const ReactionContainer& r) { return r.hitType == HitType::Any || r.hitType == hitType; });
}

// A clip already set in the clip info wins and is left alone, so running this twice changes
// nothing more. The legacy field keeps its value.
void CopyLegacyClips(std::vector<ReactionContainer>& reactions) {
    for (ReactionContainer& entry : reactions)
        if (entry.reaction.animationClip && !entry.reaction.animationClipInfo.clip)
            entry.reaction.animationClipInfo.clip = entry.reaction.animationClip;
}

}  // namespace

// Fields are tied to members by name, so a member added to the struct needs a line here to be seen
// through f.
void Reaction::Describe(eng::Fields& f) {
    f("animationClipInfo", animationClipInfo);
    f("willBeKnockedDown", willBeKnockedDown);
    f("knockDownDirection", knockDownDirection);
    f("lyingDownTimeRange", lyingDownTimeRange, {.unit = "s", .min = 0});
    f("overrideLyingDownAnimation", overrideLyingDownAnimation);
    f("lyingDownAnimation", lyingDownAnimation);
    f("getUpAnimation", getUpAnimation);
    f("rotateToAttacker", rotateToAttacker);
    f("rotationOffset", rotationOffset, {.unit = "deg"});
    f("animationMask", animationMask);
    f("isAdditiveAnimation", isAdditiveAnimation);
    f("triggerRagdoll", triggerRagdoll);
    f("ragdollTriggerTime", ragdollTriggerTime, {.min = 0, .max = 1});
    f("animationClip", animationClip);
}

// Only the value that belongs to parameterType is read; the other two are ignored.
bool AnimatorParameterCondition::IsMet(const eng::Animator& animator) const {
    switch (parameterType) {
        case ParameterType::Bool: {
            // Bools have no order, so every comparison other than Equal is treated as NotEqual.
            const bool same = animator.GetBool(parameterName) == boolValue;
            return comparison == ComparisonType::Equal ? same : !same;
        }
        case ParameterType::Int:
            return Compare(comparison, animator.GetInt(parameterName), intValue);
        case ParameterType::Float: {
            const float value = animator.GetFloat(parameterName);
            // Equality allows for rounding, while the ordering comparisons are exact. With a
            // floatValue of 1, a parameter of 0.9999999 passes Equal but fails GreaterOrEqual.
            if (comparison == ComparisonType::Equal) return Approximately(floatValue, value);
            if (comparison == ComparisonType::NotEqual) return !Approximately(floatValue, value);
            return Compare(comparison, value, floatValue);
        }
    }
    return false;
}

void AnimatorParameterCondition::Describe(eng::Fields& f) {
    f("parameterName", parameterName);
    f("parameterType", parameterType);
    f("comparison", comparison);
    f("boolValue", boolValue);
    f("intValue", intValue);
    f("floatValue", floatValue);
}

void StateMachineCondition::Describe(eng::Fields& f) {
    f("StateMachineName", StateMachineName);
    f("Conditions", Conditions);
}

// The default member values are in place before this body runs, so the label is built from them.
// Later changes to kind, side or tag do not rebuild it; a name read through Describe replaces it.
ReactionContainer::ReactionContainer() {
    name = "Type - " + eng::NameOf(hitType) + ", Direction - " + eng::NameOf(direction);
    if (!IsBlank(tag)) name += ", Tag - " + tag;
}

bool ReactionContainer::MatchesAnyEntry(const eng::Animator& animator, int layer) const {
    // During a transition or while matching a target, no state counts as current.
    // ChooseHitReaction then falls back to entries that name no states.
    if (animator.IsInTransition(layer) || animator.isMatchingTarget()) return false;
    const eng::AnimatorStateInfo state = animator.CurrentState(layer);
    for (const StateMachineCondition& condition : StateMachineNames) {
        // With the current state named "Idle", a wanted "Base.Idle" matches because it ends with
        // ".Idle", but "BaseIdle" does not. The test for an empty state name stops any wanted name
        // that ends in a dot from matching.
        const std::string& wanted = condition.StateMachineName;
        // A state answers to its own name and to its path under the layer ("Base.Idle").
        const bool named = state.IsName(wanted) || (wanted.size() > state.name.size() && !state.name.empty() &&
                                                    wanted.ends_with("." + state.name));
        if (!named) continue;
        // Conditions within one entry must all hold, and an entry with none matches on its name
        // alone. If they fail the loop goes on, so several entries for the same state act as
        // alternatives.
        if (std::all_of(condition.Conditions.begin(), condition.Conditions.end(),
                        [&](const AnimatorParameterCondition& c) { return c.IsMet(animator); }))
            return true;
    }
    return false;
}

void ReactionContainer::Describe(eng::Fields& f) {
    f("name", name);
    f("hitType", hitType);
    f("isAnimationStateBasedReaction", isAnimationStateBasedReaction);
    f("StateMachineNames", StateMachineNames);
    f("direction", direction);
    f("attackedFromBehind", attackedFromBehind);
    f("tag", tag);
    f("reaction", reaction);
}

bool ReactionsData::HasReactionsForType(HitType hitType) const {
    return AnyOfType(reactions, hitType);
}

void ReactionsData::Describe(eng::Fields& f) {
    f("reactions", reactions);
}

// Works on the list already read into reactions, so it has to run after the fields are filled.
// Afterwards users can rely on animationClipInfo even for entries that set only the legacy clip.
void ReactionsData::OnLoaded() {
    CopyLegacyClips(reactions);
}

bool DeathReactionsData::HasReactionsForType(HitType hitType) const {
    return AnyOfType(reactions, hitType);
}

void DeathReactionsData::Describe(eng::Fields& f) {
    f("reactions", reactions);
}

// Death reactions get the same treatment as hit reactions, so both kinds of list can be read
// through animationClipInfo.
void DeathReactionsData::OnLoaded() {
    CopyLegacyClips(reactions);
}

void DefaultReactions::Describe(eng::Fields& f) {
    f("hitReactionData", hitReactionData);
    f("blockedReactionData", blockedReactionData);
    f("deathReactionData", deathReactionData);
    f("lyingOnBackAnimation", lyingOnBackAnimation);
    f("getUpFromBackAnimation", getUpFromBackAnimation);
    f("lyingOnFrontAnimation", lyingOnFrontAnimation);
    f("getUpFromFrontAnimation", getUpFromFrontAnimation);
    f("useRagdollForExplosionDeath", useRagdollForExplosionDeath);
}

}  // namespace QM_CombatCore
