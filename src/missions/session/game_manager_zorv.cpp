/*
 * Runs the mission session: it has the holders select their points, counts down idle time until a
 * mission starts by itself, and tracks whether one is running. The static events carry the flow: a
 * start sets isInMission and deselects the other points, while a completion or an end clears it
 * and restarts the countdown when automatic missions are on. Those events outlive the scene, so
 * the current instance empties them when it is destroyed.
 */
#include "missions/session/game_manager_zorv.h"

#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "missions/points/mission_data.h"
#include "missions/session/game_missions_holder.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "services/local/local_platform.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<GameManagerZorv> registration("GameManagerZorv");
constexpr const char* kEnableCall = "EnableAllMissions";
constexpr int kTargetFrameRate = 60;
}  // namespace

void GameManagerZorv::Describe(eng::Fields& f) {
    f("MissionsHolders", MissionsHolders);
    f("isAutoActiveMission", isAutoActiveMission);
    f("AutoActiveMissions", AutoActiveMissions);
    f("AutoActiveMissionDelay", AutoActiveMissionDelay, {.unit = "s", .min = 0});
    f("isInMission", isInMission);
    f("_autoMissionTimer", _autoMissionTimer, {.unit = "s"});
    f("_timerRunning", _timerRunning);
    f("isInArena", isInArena);
    f("TrafficContainer", TrafficContainer);
    f("DeliveryMissionConfig", DeliveryMissionConfig);
    f("FindCatMissionConfig", FindCatMissionConfig);
    f.Method("EnableAllMissions", static_cast<void (GameManagerZorv::*)()>(&GameManagerZorv::EnableAllMissions));
    f.Method("DisableAllMission", static_cast<void (GameManagerZorv::*)()>(&GameManagerZorv::DisableAllMission));
    f.Method("StartAutoMissionTimer", &GameManagerZorv::StartAutoMissionTimer);
    f.Method("StopAutoMissionTimer", &GameManagerZorv::StopAutoMissionTimer);
    f.Method("ResetAutoMissionTimer", &GameManagerZorv::ResetAutoMissionTimer);
    f.Method("IncreaseAutoMissionTimer", &GameManagerZorv::IncreaseAutoMissionTimer);
    f.Method("ActivateAutoMission", &GameManagerZorv::ActivateAutoMission);
    f.Method("Restart", &GameManagerZorv::Restart);
}

void GameManagerZorv::OnCreate() {
    instance_.Reset(this);
    Port<IMissionFlags>::Register(*this);
    services::local::LocalPlatform::SetTargetFrameRate(world(), kTargetFrameRate);
    // A panel may have left the game at a crawl when the last scene closed, so a session begins at
    // normal speed.
    world().time().timeScale = 1;
}

void GameManagerZorv::OnStart() {
    OnMissionStartEvent.Add(this, &GameManagerZorv::OnMissionStart);
    OnMissionCompleteEvent.Add(this, &GameManagerZorv::OnMissionComplete);
    OnMissionEndEvent.Add(this, &GameManagerZorv::OnMissionEnd);
    EnableAllMissions(kSelectDelay);
    if (isAutoActiveMission) StartAutoMissionTimer();
}

void GameManagerZorv::OnDestroy() {
    OnMissionStartEvent.Remove(this, &GameManagerZorv::OnMissionStart);
    OnMissionCompleteEvent.Remove(this, &GameManagerZorv::OnMissionComplete);
    OnMissionEndEvent.Remove(this, &GameManagerZorv::OnMissionEnd);
    StopAutoMissionTimer();
    Port<IMissionFlags>::Unregister(*this);
    // The events are shared by all instances: with a newer manager already in place, clearing them
    // here would cut off its listeners.
    if (instance_.Get() == this) {
        instance_.Reset();
        ClearStaticEvents();
    }
}

void GameManagerZorv::ClearStaticEvents() {
    OnMissionStartEvent.Clear();
    OnMissionCompleteEvent.Clear();
    OnMissionEndEvent.Clear();
    OnMissionFailedEvent.Clear();
    MissionStartTime = 0;
}

void GameManagerZorv::EnableAllMissions(float delay) {
    DisableAllMission();
    // A repeated request replaces the pending one, so the delay counts from the last call.
    CancelCall(kEnableCall);
    CallLater(kEnableCall, delay, static_cast<void (GameManagerZorv::*)()>(&GameManagerZorv::EnableAllMissions));
}

void GameManagerZorv::EnableAllMissions() {
    for (auto& holder : MissionsHolders)
        if (holder) holder->EnableMission();
    if (auto* hud = GameUiManagerZorv::instance()) {
        // Range gets 0 and 8 and its result is used as an index, so this relies on the upper bound
        // being exclusive.
        auto& line = startMissionObjectives[size_t(world().random().Range(0, int(startMissionObjectives.size())))];
        hud->ShowObjectiveText(line);
    }
}

void GameManagerZorv::DisableAllMission() {
    for (auto& holder : MissionsHolders)
        if (holder) holder->DisableAllMission();
}

void GameManagerZorv::DisableAllMission(MissionControllerZorv* mission) {
    for (auto& holder : MissionsHolders)
        if (holder) holder->DisableAllMission(mission);
}

void GameManagerZorv::StartAutoMissionTimer() {
    StopAutoMissionTimer();
    _autoMissionRoutine = StartRoutine(AutoMissionCountdown());
}

// The remaining time goes back to the full delay, so a later start does not resume a half-spent
// countdown.
void GameManagerZorv::StopAutoMissionTimer() {
    if (_autoMissionRoutine) StopRoutine(_autoMissionRoutine);
    _autoMissionRoutine = {};
    _timerRunning = false;
    _autoMissionTimer = AutoActiveMissionDelay;
}

void GameManagerZorv::ResetAutoMissionTimer() {
    _autoMissionTimer = AutoActiveMissionDelay;
}

// The extra lasts for the current countdown: starting, stopping or resetting sets the timer back
// to AutoActiveMissionDelay.
void GameManagerZorv::IncreaseAutoMissionTimer(float seconds) {
    _autoMissionTimer += seconds;
}

eng::Routine GameManagerZorv::AutoMissionCountdown() {
    _autoMissionTimer = AutoActiveMissionDelay;
    _timerRunning = true;
    while (_autoMissionTimer > 0) {
        co_await eng::NextFrame();
        // Time is spent outside missions; during one the loop runs on with the timer held. The
        // floor at 0 absorbs a long frame: 0.01 s left less a 0.02 s frame gives 0, not -0.01.
        if (!isInMission) _autoMissionTimer = std::max(_autoMissionTimer - world().time().deltaTime, 0.0f);
    }
    _timerRunning = false;
    ActivateAutoMission();
}

// An empty list ends the cycle. Otherwise a new countdown follows even when the drawn holder is
// gone, so one missing entry does not stop automatic missions.
void GameManagerZorv::ActivateAutoMission() {
    if (AutoActiveMissions.empty()) return;
    auto& holder = AutoActiveMissions[size_t(world().random().Range(0, int(AutoActiveMissions.size())))];
    if (holder) holder->StartMission();
    StartAutoMissionTimer();
}

void GameManagerZorv::OnMissionStart(MissionControllerZorv* mission) {
    isInMission = true;
    // The running mission's own point stays selected, while the others are no longer on offer.
    DisableAllMission(mission);
}

void GameManagerZorv::OnMissionComplete(MissionControllerZorv*) {
    isInMission = false;
    if (isAutoActiveMission) StartAutoMissionTimer();
}

// A win reaches this as well as OnMissionComplete, because the HUD raises the end event from its
// completion handler; the second restart merely begins the countdown anew. The HUD's MissionFailed
// raises the end event with a null mission, so the argument must not be relied on.
void GameManagerZorv::OnMissionEnd(MissionControllerZorv*) {
    isInMission = false;
    if (isAutoActiveMission) StartAutoMissionTimer();
}

void GameManagerZorv::Restart() {
    world().LoadScene("StartUp");
}

}  // namespace OpenWorldZorv
