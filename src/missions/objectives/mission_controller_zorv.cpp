/*
 * Drives a mission through its ordered list of steps. Enabling it finds the HUD and player, places
 * the player and starts MissionInitialize, which leads to StartMission directly or through the
 * statement's button. From there StartMissionObjective and CompleteObjective hand over to each
 * other, linked by the objective's completion event, until the index leaves the list and the
 * mission-complete events are raised. currentObjectiveIndex is the shared position, and a
 * non-empty saveKey_ means that progress may be stored. Disabling it unsubscribes from the steps
 * and resets them.
 */
#include "missions/objectives/mission_controller_zorv.h"

#include <algorithm>
#include <cctype>

#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/hero_parts.h"
#include "common/ports/port.h"
#include "core/util/find_part.h"
#include "engine/data/fields.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "missions/dialogue/cutscene_controller.h"
#include "missions/objectives/mission_objective.h"
#include "missions/objectives/navmesh_path_draw.h"
#include "missions/session/game_manager_zorv.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MissionControllerZorv> registration("MissionControllerZorv");

/// The first component of the object itself doing that job.
template <class I>
I* FindOwnPart(eng::Object* object) {
    if (!object) return nullptr;
    for (auto& component : object->components())
        if (auto* part = dynamic_cast<I*>(component.get())) return part;
    return nullptr;
}

// An empty string counts as blank too, because all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

MissionObjectivesDetail::MissionObjectivesDetail(MissionObjectivesDetail&& other) noexcept {
    *this = std::move(other);
}

// Members are moved one by one, and for the two events only the bindings are taken over. A field
// added to the struct must be added here as well, or it is lost whenever the vector moves its
// elements.
MissionObjectivesDetail& MissionObjectivesDetail::operator=(MissionObjectivesDetail&& other) noexcept {
    title = std::move(other.title);
    ShowStatement = other.ShowStatement;
    statement = std::move(other.statement);
    objective = other.objective;
    DelayBeforeNextObjective = other.DelayBeforeNextObjective;
    AllowSaveForThisObjective = other.AllowSaveForThisObjective;
    CallFunctionOnObjStart = other.CallFunctionOnObjStart;
    OnObjectiveStart.bindings = std::move(other.OnObjectiveStart.bindings);
    CallFunctionOnObjComplete = other.CallFunctionOnObjComplete;
    OnObjectiveComplete.bindings = std::move(other.OnObjectiveComplete.bindings);
    StartCutScene = other.StartCutScene;
    EndCutScene = other.EndCutScene;
    isRewardedObjective = other.isRewardedObjective;
    RewardAmount = other.RewardAmount;
    ObjectivePos = other.ObjectivePos;
    return *this;
}

void MissionObjectivesDetail::Describe(eng::Fields& f) {
    f("title", title);
    f("ShowStatement", ShowStatement);
    f("statement", statement);
    f("objective", objective);
    f("DelayBeforeNextObjective", DelayBeforeNextObjective, {.unit = "s", .min = 0});
    f("AllowSaveForThisObjective", AllowSaveForThisObjective);
    f("CallFunctionOnObjStart", CallFunctionOnObjStart);
    f("OnObjectiveStart", OnObjectiveStart);
    f("CallFunctionOnObjComplete", CallFunctionOnObjComplete);
    f("OnObjectiveComplete", OnObjectiveComplete);
    f("StartCutScene", StartCutScene);
    f("EndCutScene", EndCutScene);
    f("isRewardedObjective", isRewardedObjective);
    f("RewardAmount", RewardAmount, {.min = 0});
    f("ObjectivePos", ObjectivePos);
}

void MissionControllerZorv::Describe(eng::Fields& f) {
    f("UseMissionSaveSystem", UseMissionSaveSystem);
    f("MissionPref", MissionPref);
    f("istestingMission", istestingMission);
    f("TestingObjectiveIndex", TestingObjectiveIndex, {.min = 0});
    f("currentObjectiveIndex", currentObjectiveIndex, {.min = 0});
    f("isMissionStatement", isMissionStatement);
    f("MissionTitle", MissionTitle);
    f("MissionStatement", MissionStatement);
    f("MissionStartDelay", MissionStartDelay, {.unit = "s", .min = 0});
    f("PlayerPos", PlayerPos);
    f("missionObjectives", missionObjectives);
    f("OnMissionComplete", OnMissionComplete);
    f("pickedVehicle", pickedVehicle);
    f.Method("StartMission", &MissionControllerZorv::StartMission);
    f.Method("AutoFillMissionPref", &MissionControllerZorv::AutoFillMissionPref);
    f.Method("ResetMissionProgress", &MissionControllerZorv::ResetMissionProgress);
}

// Clears the key first, so it stays empty when saving is off or MissionPref is blank. Code that
// reads or writes progress tests for that empty key.
void MissionControllerZorv::AssignSaveKey() {
    saveKey_.clear();
    if (UseMissionSaveSystem && ValidateMissionPref()) saveKey_ = MissionPref + kSaveSuffix;
}

void MissionControllerZorv::OnEnable() {
    instance_.Reset(this);
    AssignSaveKey();
    uiManager_ = GameUiManagerZorv::instance();
    // Falls back to searching the world when no HUD instance has been registered yet.
    if (!uiManager_) uiManager_ = world().FindComponent<GameUiManagerZorv>();
    if (!uiManager_) {
        GameDebugZorv::LogError("GameUiManagerZorv.instance is not assigned.");
        return;
    }
    if (missionObjectives.empty()) {
        GameDebugZorv::LogError("Objectives are not assigned.");
        return;
    }
    auto* players = Port<ICurrentPlayer>::Get();
    player_ = players ? players->CurrentPlayer() : nullptr;
    PlacePlayer();
    StartRoutine(MissionInitialize());
}

void MissionControllerZorv::PlacePlayer() {
    if (!PlayerPos || !player_) return;
    // The player's own movement: a vehicle has none, and the hero seated in it stays where he sits.
    auto* mover = FindOwnPart<IHeroMover>(player_.Get());
    if (!mover) return;
    mover->SetPosition(PlayerPos->position(), PlayerPos->rotation());
    auto* cameras = Port<IPlayerCameras>::Get();
    if (auto* camera = cameras ? FindPart<ICameraSnap>(cameras->SuperHeroCamera()) : nullptr)
        camera->SnapCameraToPlayer();
}

eng::Routine MissionControllerZorv::MissionInitialize() {
    GameManagerZorv::OnMissionStartEvent.Raise(this);
    // Taken before the start delay, so a time measured from here includes that delay and any wait
    // at the mission statement.
    GameManagerZorv::MissionStartTime = world().time().time;
    co_await eng::Seconds(MissionStartDelay);
    // With a statement, the mission waits for the player: StartMission runs as the button's click
    // handler. Without one it is called directly.
    if (isMissionStatement) {
        GameUiManagerZorv* hud = uiManager_.Get();
        if (hud && hud->MissionStatementOKBtn)
            hud->MissionStatementOKBtn->OnClick.Add(this, &MissionControllerZorv::StartMission);
        if (hud) hud->ShowMissionStatement(MissionTitle, MissionStatement);
    } else {
        StartMission();
    }
}

void MissionControllerZorv::StartMission() {
    GameUiManagerZorv* hud = uiManager_.Get();
    // Takes the handler off the button, so that a later click cannot start the mission a second
    // time.
    if (hud && hud->MissionStatementOKBtn)
        hud->MissionStatementOKBtn->OnClick.Remove(this, &MissionControllerZorv::StartMission);
    int index = StartingObjectiveIndex();
    if (!IsValidIndex(index)) {
        GameDebugZorv::LogError("Invalid objective index.");
        return;
    }
    currentObjectiveIndex = index;
    // Every step is initialised, including those before the starting index, so none keeps state
    // from an earlier run.
    for (auto& step : missionObjectives)
        if (step.objective) step.objective->InitializeObjective();
    StartRoutine(StartMissionObjective(missionObjectives[size_t(index)].DelayBeforeNextObjective));
}

eng::Routine MissionControllerZorv::StartMissionObjective(float delay) {
    co_await eng::Seconds(delay);
    // The index is read after the wait, not passed in, and so is checked at the moment it is used.
    if (!IsValidIndex(currentObjectiveIndex)) co_return;
    // This reference is held across the waits below, so missionObjectives must not be resized
    // while a step is starting.
    MissionObjectivesDetail& step = missionObjectives[size_t(currentObjectiveIndex)];
    if (step.StartCutScene) co_await PlayCutscene(step.StartCutScene, true);
    if (step.ShowStatement && uiManager_) uiManager_->ShowObjectiveText(step.statement);
    if (step.CallFunctionOnObjStart) step.OnObjectiveStart.Raise();
    if (MissionObjective* objective = step.objective.Get()) {
        // Removing before adding leaves a single subscription even if the step is started again;
        // two would complete it twice. The handler has to be in place before StartObjective, which
        // may complete the objective within the call.
        objective->OnObjectiveCompleted.Remove(this, &MissionControllerZorv::HandleObjectiveComplete);
        objective->OnObjectiveCompleted.Add(this, &MissionControllerZorv::HandleObjectiveComplete);
        objective->StartObjective();
    }
    // An objective that completed inside StartObjective has moved the index on; the line still follows the
    // step that was started, until the next one begins.
    UpdatePathLine(step);
}

// Plays one cutscene and returns when it has finished. The Ref is taken by value so that the
// coroutine keeps its own copy across the wait; the member cutscene_ may be cleared meanwhile.
eng::Routine MissionControllerZorv::PlayCutscene(eng::Ref<CutsceneController> cutscene, bool hideHeroCamera) {
    CutsceneController* scene = cutscene.Get();
    if (!scene) co_return;
    auto* cameras = Port<IPlayerCameras>::Get();
    eng::Ref<eng::Object> heroCamera = cameras ? cameras->SuperHeroCamera() : nullptr;
    const bool heroCameraWasActive = heroCamera && heroCamera->activeSelf();
    StopListeningToCutscene();
    cutscene_ = cutscene;
    cutsceneDone_ = false;
    // Subscribed before playback begins, so a cutscene that ends inside PlayCutscene still sets
    // the flag and the wait below is skipped.
    cutsceneListener_ = scene->OnCutsceneFinished.Add([this] { cutsceneDone_ = true; }, this);
    if (hideHeroCamera && heroCamera) heroCamera->SetActive(false);
    scene->object().SetActive(true);
    scene->PlayCutscene();
    // The second condition ends the wait when cutscene_ is cleared, as StopListeningToCutscene
    // does when the controller is disabled.
    if (!cutsceneDone_) co_await eng::Until([this] { return cutsceneDone_ || !cutscene_; });
    StopListeningToCutscene();
    // Uses the local copy, since the call above has just reset cutscene_.
    if (cutscene) cutscene->object().SetActive(false);
    // The cutscene shows the hero camera again only when it hid it itself; the view the step began with comes back.
    if (heroCamera) heroCamera->SetActive(heroCameraWasActive);
}

void MissionControllerZorv::StopListeningToCutscene() {
    if (CutsceneController* scene = cutscene_.Get()) scene->OnCutsceneFinished.Remove(cutsceneListener_);
    cutscene_.Reset();
    cutsceneListener_ = 0;
}

// Points the player's path line at the step's position, or stops it when the step has none, so
// that the line of an earlier step does not linger. The line is kept in pathDraw_ for
// StopPathLine.
void MissionControllerZorv::UpdatePathLine(const MissionObjectivesDetail& step) {
    pathDraw_ = player_ ? player_->GetInChildren<NavmeshPathDraw>(true) : nullptr;
    NavmeshPathDraw* line = pathDraw_.Get();
    if (!line) return;
    if (step.ObjectivePos) {
        line->destination = step.ObjectivePos;
        line->Draw();
        line->SetEnabled(true);
    } else {
        line->Stop();
    }
}

void MissionControllerZorv::StopPathLine() {
    if (NavmeshPathDraw* line = pathDraw_.Get()) line->Stop();
}

void MissionControllerZorv::HandleObjectiveComplete(MissionObjective* objective) {
    // Unsubscribes first, so one start of a step leads to one completion.
    if (objective) objective->OnObjectiveCompleted.Remove(this, &MissionControllerZorv::HandleObjectiveComplete);
    // The index is passed by value, which fixes the finished step even if currentObjectiveIndex
    // changes while the end cutscene plays.
    StartRoutine(CompleteObjective(currentObjectiveIndex));
}

// Closes a step in a set order: end cutscene, completion event, path line off, progress stored,
// then the next step or the end of the mission.
eng::Routine MissionControllerZorv::CompleteObjective(int stepIndex) {
    if (!IsValidIndex(stepIndex)) co_return;
    MissionObjectivesDetail& step = missionObjectives[size_t(stepIndex)];
    if (step.EndCutScene) co_await PlayCutscene(step.EndCutScene, false);
    if (step.CallFunctionOnObjComplete) step.OnObjectiveComplete.Raise();
    if (step.isRewardedObjective) GameDebugZorv::Log("Rewarded: {}", step.RewardAmount);
    StopPathLine();
    // Computed from the finished step instead of incremented, so finishing step 2 gives 3 whatever
    // the member held.
    currentObjectiveIndex = stepIndex + 1;
    if (UseMissionSaveSystem && step.AllowSaveForThisObjective && !saveKey_.empty()) {
        // The stored number is the step to start next, not the one just done: after step 2 it is
        // 3, and a resumed mission begins there.
        world().prefs().SetInt(saveKey_, currentObjectiveIndex);
        GameDebugZorv::Log("Objective saved");
    }
    if (IsValidIndex(currentObjectiveIndex)) {
        StartRoutine(StartMissionObjective(missionObjectives[size_t(currentObjectiveIndex)].DelayBeforeNextObjective));
        co_return;
    }
    // The mission's own event comes before the game-wide one, and pickedVehicle is reset only
    // after both, so listeners can still read it.
    OnMissionComplete.Raise();
    GameManagerZorv::OnMissionCompleteEvent.Raise(this);
    GameDebugZorv::Log("All objectives completed.");
    pickedVehicle.Reset();
    if (UseMissionSaveSystem && !saveKey_.empty()) {
        world().prefs().DeleteKey(saveKey_);
        GameDebugZorv::Log("Mission save key cleared after full completion.");
    }
}

void MissionControllerZorv::OnDisable() {
    // Only this controller's own registration: a newer mission may already have taken the place.
    if (instance_.Get() == this) instance_.Reset();
    if (UseMissionSaveSystem && !saveKey_.empty()) world().prefs().DeleteKey(saveKey_);
    currentObjectiveIndex = 0;
    // A cutscene playing for this mission stops with it; switching it off gives the view back.
    if (CutsceneController* scene = cutscene_.Get()) scene->object().SetActive(false);
    StopListeningToCutscene();
    // The handler comes off before each reset, so nothing a reset does can be taken for a
    // completion and start another step.
    for (auto& step : missionObjectives) {
        MissionObjective* objective = step.objective.Get();
        if (!objective) continue;
        objective->OnObjectiveCompleted.Remove(this, &MissionControllerZorv::HandleObjectiveComplete);
        objective->ResetObjectives();
    }
    StopPathLine();
}

// The testing index takes precedence, then the stored progress, which reads as 0 when nothing is
// stored, and last the authored currentObjectiveIndex.
int MissionControllerZorv::StartingObjectiveIndex() const {
    int index = currentObjectiveIndex;
    if (istestingMission)
        index = TestingObjectiveIndex;
    else if (UseMissionSaveSystem && !saveKey_.empty())
        index = world().prefs().GetInt(saveKey_, 0);
    // Brings a stale index back into the list: with five objectives a stored 7 becomes 4. The
    // inner max keeps the upper bound from falling to -1 when there are none, since clamp requires
    // its bounds in order.
    return std::clamp(index, 0, std::max(totalObjectives() - 1, 0));
}

std::string MissionControllerZorv::CurrentObjectiveTitle() const {
    if (!IsValidIndex(currentObjectiveIndex)) return "No Objective";
    return missionObjectives[size_t(currentObjectiveIndex)].title;
}

// Derives the key from the object's name without whitespace, so "Find Cat 2" gives "FindCat2",
// then rebuilds saveKey_ to match.
void MissionControllerZorv::AutoFillMissionPref() {
    MissionPref.clear();
    // The cast matters because isspace is undefined for negative char values, which non-ASCII
    // letters can have.
    for (char c : object().name())
        if (!std::isspace(static_cast<unsigned char>(c))) MissionPref += c;
    AssignSaveKey();
}

void MissionControllerZorv::ResetMissionProgress() {
    // Rebuilds the key first, because this can be called by name before OnEnable has set it. With
    // saving off the key stays empty and nothing is deleted.
    AssignSaveKey();
    if (!saveKey_.empty()) world().prefs().DeleteKey(saveKey_);
    GameDebugZorv::Log("Mission progress reset.");
}

bool MissionControllerZorv::ValidateMissionPref() const {
    return !IsBlank(MissionPref);
}

// Falls back to the zero-based position, such as "Objective 3", when the title is empty or the
// index lies outside the list.
std::string MissionControllerZorv::GetListElementLabel(int index) const {
    if (IsValidIndex(index) && !missionObjectives[size_t(index)].title.empty())
        return missionObjectives[size_t(index)].title;
    return "Objective " + std::to_string(index);
}

}  // namespace OpenWorldZorv
