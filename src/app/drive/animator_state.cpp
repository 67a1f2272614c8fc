// OBJECT.state: what the object's animator plays on its first layer.
//   OBJECT.state             the state's name ("Idle")
//   OBJECT.state.next        the state being faded to (empty when none)
//   OBJECT.state.time        normalised time, cycles played
//   OBJECT.state.length      seconds, at the state's speed
//   OBJECT.state.transition  true while a fade runs
// The animator is the object's own, else the first one below it.

#include <fmt/core.h>

#include "app/drive/paths.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"

namespace app {
namespace {

Reading ReadAnimatorState(Driver&, eng::Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (rest.size() > 1) {
        r.bad = "state has one part at most: next, time, length or transition";
        return r;
    }
    std::string part = rest.empty() ? "" : rest.front();
    if (!part.empty() && part != "next" && part != "time" && part != "length" && part != "transition") {
        r.bad = fmt::format("state has no part '{}'", part);
        return r;
    }
    auto* animator = o.GetInChildren<eng::Animator>(true);
    if (!animator) {
        r.missing = fmt::format("{} has no animator", o.name());
        return r;
    }
    eng::AnimatorStateInfo current = animator->CurrentState();
    if (part.empty())
        r.value = eng::Value(current.name);
    else if (part == "next")
        r.value = eng::Value(animator->NextState().name);
    else if (part == "time")
        r.value = eng::Value(current.normalizedTime);
    else if (part == "length")
        r.value = eng::Value(current.length);
    else
        r.value = eng::Value(animator->IsInTransition());
    return r;
}

PathPropertyRegistration state("state", {ReadAnimatorState, {}});

}  // namespace
}  // namespace app
