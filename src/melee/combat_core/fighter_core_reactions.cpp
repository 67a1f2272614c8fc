// The choice of one reaction for a hit: narrowing by kind, attack from behind, tag, side and animator state,
// then a uniform pick.

#include <algorithm>
#include <cctype>

#include "core/util/layers_util.h"
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {

using Candidates = std::vector<const ReactionContainer*>;

// The lambda takes an unsigned char because std::tolower has undefined behaviour for negative
// values, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Keeps the order of the input and copies only pointers, so every list made here is valid only
// while the caller's reactions vector is left unchanged.
template <class Keep>
Candidates Filter(const Candidates& from, Keep keep) {
    Candidates out;
    for (const ReactionContainer* entry : from)
        if (keep(*entry)) out.push_back(entry);
    return out;
}

/// The narrowed list, or the previous one when the narrowing would leave nothing.
Candidates Narrow(Candidates from, const Candidates& narrowed) {
    return narrowed.empty() ? from : narrowed;
}

/// Angle between two directions of 90 degrees or less (to within rounding); a negligible vector counts as no angle.
bool FacesTheSameWay(eng::Vec3 a, eng::Vec3 b) {
    // Compares squared lengths, so 1e-10 means a length of 1e-5. The early return also keeps
    // normalize from dividing by zero.
    if (glm::dot(a, a) < 1e-10f || glm::dot(b, b) < 1e-10f) return true;
    return glm::dot(glm::normalize(a), glm::normalize(b)) >= -1e-6f;
}

}  // namespace

// Each step works on what the last one left. Kind and animator state are strict and can end in
// nullopt, while behind, tag and side go through Narrow and are dropped when nothing fits them.
// The order therefore sets the priority: a tag match is looked for only among entries that passed
// the kind and behind steps.
std::optional<Reaction> FighterCore::ChooseHitReaction(const std::vector<ReactionContainer>* reactions,
                                                       HitDirections hitDirection, const std::string& reactionTag,
                                                       const eng::Transform* attacker, QM_Core::HitType hitType) {
    if (!reactions || reactions->empty()) return std::nullopt;
    Candidates candidates;
    for (const ReactionContainer& entry : *reactions)
        candidates.push_back(&entry);

    // Entries of the exact kind shut out the ones marked Any, which are used only when no exact
    // entry exists. A hit of kind Any skips this step and keeps the whole list.
    if (hitType != QM_Core::HitType::Any) {
        Candidates ofKind = Filter(candidates, [&](const ReactionContainer& r) { return r.hitType == hitType; });
        if (ofKind.empty())
            ofKind = Filter(candidates, [](const ReactionContainer& r) { return r.hitType == QM_Core::HitType::Any; });
        candidates = std::move(ofKind);
        if (candidates.empty()) return std::nullopt;
    }

    // Both fighters facing the same way means the blow comes from behind: forwards 30 degrees
    // apart count, 120 degrees apart do not. Without an attacker the step is skipped.
    if (attacker && FacesTheSameWay(transform().forward(), attacker->forward()))
        candidates =
            Narrow(candidates, Filter(candidates, [](const ReactionContainer& r) { return r.attackedFromBehind; }));

    // A whole-tag match ignoring case wins over a partial one. Partial matching works both ways: a
    // wanted "punch" finds the tag "HeavyPunch", and a wanted "heavypunch" finds the tag "Punch".
    if (!reactionTag.empty()) {
        const std::string wanted = Lower(reactionTag);
        Candidates exact =
            Filter(candidates, [&](const ReactionContainer& r) { return !r.tag.empty() && Lower(r.tag) == wanted; });
        if (exact.empty())
            exact = Filter(candidates, [&](const ReactionContainer& r) {
                // An empty string is found inside every string, so without this test untagged
                // entries would match any wanted tag.
                if (r.tag.empty()) return false;
                const std::string tag = Lower(r.tag);
                return tag.find(wanted) != std::string::npos || wanted.find(tag) != std::string::npos;
            });
        candidates = Narrow(candidates, exact);
    }

    // Entries for the exact side come first, then those for Any side. If there are neither, Narrow
    // keeps the list as it was.
    if (hitDirection != HitDirections::Any) {
        Candidates side = Filter(candidates, [&](const ReactionContainer& r) { return r.direction == hitDirection; });
        if (side.empty())
            side = Filter(candidates, [](const ReactionContainer& r) { return r.direction == HitDirections::Any; });
        candidates = Narrow(candidates, side);
    }

    // Without an animator no state-based entry can match, and the choice falls to the entries that
    // name no states. Those are also used only when no state-based entry matches, so a match
    // always outranks them.
    const eng::Animator* anim = animator.Get();
    Candidates inState = Filter(candidates, [&](const ReactionContainer& r) {
        return r.isAnimationStateBasedReaction && anim && r.MatchesAnyEntry(*anim, 0);
    });
    if (inState.empty())
        inState = Filter(candidates, [](const ReactionContainer& r) { return r.StateMachineNames.empty(); });
    if (inState.empty()) return std::nullopt;

    // The chosen pointer still points into the caller's vector; the returned optional holds its
    // own copy of the reaction.
    const ReactionContainer* chosen = QM_ThirdPerson::ListExtension::GetRandom(inState, world().random());
    return chosen ? std::optional<Reaction>(chosen->reaction) : std::nullopt;
}

}  // namespace QM_CombatCore
