#pragma once

#include <functional>

namespace QM_Core {

/// A callback the animation graph runs once, when its clip reaches a normalised time. One entry serves one play.
struct ActionData {
    float normalizeTime = 1;
    std::function<void()> action;
    bool actionInvoked = false;  ///< Set by the graph when the action has run; never cleared by it.

    ActionData() = default;
    ActionData(float time, std::function<void()> call) : normalizeTime(time), action(std::move(call)) {}
};

}  // namespace QM_Core
