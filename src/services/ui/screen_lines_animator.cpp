/*
 * Lights a ring of lines one at a time. OnCreate gathers a fade group for each line, StartLines
 * runs Loop over them, and StopLines ends the loop and fades them all out. Waits and fades use
 * real time, so the game's time scale does not affect them.
 */
#include "services/ui/screen_lines_animator.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_group.h"

namespace {
eng::ComponentRegistration<ScreenLinesAnimator> registration("ScreenLinesAnimator");
}

void ScreenLinesAnimator::Describe(eng::Fields& f) {
    f("lines", lines);
    f("interval", interval, {.unit = "s", .min = 0.01});
    f("fadeDuration", fadeDuration, {.unit = "s", .min = 0});
    f.Method("StartLines", &ScreenLinesAnimator::StartLines);
    f.Method("StopLines", &ScreenLinesAnimator::StopLines);
}

void ScreenLinesAnimator::OnCreate() {
    _canvasGroups.clear();
    for (const eng::Ref<eng::Object>& line : lines) {
        eng::UiGroup* group = nullptr;
        if (line) {
            group = line->Get<eng::UiGroup>();
            if (!group) group = &line->Add<eng::UiGroup>();
            group->alpha = 0;
        }
        // A missing line still gets an empty entry, so that indices here match those in lines.
        _canvasGroups.emplace_back(group);
    }
}

void ScreenLinesAnimator::StartLines() {
    object().SetActive(true);
    // A second call leaves the running loop alone. The empty check also protects Loop, which takes
    // remainders by the count.
    if (!_loopCoroutine.Running() && !_canvasGroups.empty()) _loopCoroutine = StartRoutine(Loop());
}

void ScreenLinesAnimator::StopLines() {
    if (_loopCoroutine.Running()) StopRoutine(_loopCoroutine);
    _loopCoroutine = {};
    for (size_t i = 0; i < _canvasGroups.size(); ++i)
        FadeLine(i, 0);
}

void ScreenLinesAnimator::FadeLine(size_t index, float alpha) {
    auto* tweens = world().module<eng::Tweens>();
    eng::UiGroup* group = _canvasGroups[index].Get();
    if (!group) return;
    if (!tweens) {
        group->alpha = alpha;
        return;
    }
    // With a fade longer than the interval, the line's fade-in is still running when its fade-out
    // begins, and the two would fight over alpha.
    tweens->KillAll(*group);
    tweens->Fade(*group, alpha, fadeDuration).SetClock(eng::TweenClock::Real);
}

eng::Routine ScreenLinesAnimator::Loop() {
    size_t count = _canvasGroups.size();
    size_t index = 0;
    while (true) {
        // Adding count first keeps the unsigned index from wrapping below zero: with 3 lines and
        // index 0, (0 + 3 - 1) % 3 gives 2, the last line. With a single line both calls hit it,
        // and the later fade to 1 wins.
        FadeLine((index + count - 1) % count, 0);
        FadeLine(index, 1);
        current_ = int(index);
        index = (index + 1) % count;
        co_await eng::RealSeconds(interval);
    }
}
