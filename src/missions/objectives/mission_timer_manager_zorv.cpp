/*
 * Runs a single countdown, reached through the static instance that OnCreate sets. StartTimer
 * loads the time and the callback, OnUpdate takes off each frame's delta and fires the callback at
 * zero, and StopTimer drops the callback uncalled. Any mission's complete event also stops the
 * countdown, whichever mission it names.
 */
#include "missions/objectives/mission_timer_manager_zorv.h"

#include <cmath>

#include <fmt/core.h>

#include "common/game_debug_zorv.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"
#include "missions/session/game_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MissionTimerManagerZorv> registration("MissionTimerManagerZorv");
}

void MissionTimerManagerZorv::Describe(eng::Fields& f) {
    f("timerText", timerText);
    f("timerPanel", timerPanel);
    f("useTimer", useTimer);
}

void MissionTimerManagerZorv::OnCreate() {
    instance_.Reset(this);
}

void MissionTimerManagerZorv::OnStart() {
    if (timerPanel) timerPanel->SetActive(false);
}

void MissionTimerManagerZorv::OnEnable() {
    GameManagerZorv::OnMissionCompleteEvent.Add(this, &MissionTimerManagerZorv::HandleMissionComplete);
}

void MissionTimerManagerZorv::OnDisable() {
    GameManagerZorv::OnMissionCompleteEvent.Remove(this, &MissionTimerManagerZorv::HandleMissionComplete);
}

void MissionTimerManagerZorv::OnDestroy() {
    // Another timer may have taken the slot in its own OnCreate, so only the current holder clears
    // it.
    if (instance_.Get() == this) instance_.Reset();
}

void MissionTimerManagerZorv::HandleMissionComplete(MissionControllerZorv*) {
    StopTimer();
}

void MissionTimerManagerZorv::StartTimer(float timeLimit, std::function<void()> onTimeUp) {
    MissionTimerManagerZorv* timer = instance();
    if (!timer) {
        GameDebugZorv::LogError("[MissionTimerManager] Instance not found in scene!");
        return;
    }
    timer->_timeRemaining = timeLimit;
    // With useTimer off, the time, text and callback are still stored, but OnUpdate returns at
    // once.
    timer->_timerRunning = timer->useTimer;
    if (timer->timerPanel) timer->timerPanel->SetActive(timer->useTimer);
    timer->UpdateTimerText();
    timer->OnTimeUp = std::move(onTimeUp);
}

void MissionTimerManagerZorv::StopTimer() {
    MissionTimerManagerZorv* timer = instance();
    if (!timer) return;
    timer->OnTimeUp = nullptr;
    timer->_timerRunning = false;
    if (timer->timerPanel) timer->timerPanel->SetActive(false);
}

void MissionTimerManagerZorv::OnUpdate() {
    if (!_timerRunning) return;
    _timeRemaining -= world().time().deltaTime;
    if (_timeRemaining <= 0) {
        // A frame can overshoot zero, and without the clamp -0.01 s would floor to -1 minutes in
        // the text.
        _timeRemaining = 0;
        _timerRunning = false;
        GameDebugZorv::Log("[MissionTimerManager] Time's up! Mission Failed.");
        // The callback may start a new countdown; this one is spent either way.
        std::function<void()> onTimeUp = std::move(OnTimeUp);
        // A moved-from std::function is in an unspecified state, so it is emptied here, before the
        // call; emptying it afterwards would wipe a callback set by a StartTimer made inside.
        OnTimeUp = nullptr;
        if (onTimeUp) onTimeUp();
    }
    UpdateTimerText();
}

void MissionTimerManagerZorv::UpdateTimerText() {
    if (!timerText) return;
    // Both parts round down: 95.5 s gives 1 and 35, shown as 01:35.
    int minutes = int(std::floor(_timeRemaining / 60));
    int seconds = int(std::floor(std::fmod(_timeRemaining, 60.0f)));
    timerText->text = fmt::format("{:02}:{:02}", minutes, seconds);
    timerText->color = _timeRemaining <= kWarningSeconds ? eng::Color{1, 0, 0, 1} : eng::Color{1, 1, 1, 1};
}

}  // namespace OpenWorldZorv
