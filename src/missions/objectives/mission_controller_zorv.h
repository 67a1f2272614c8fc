#pragma once
// One mission, on a scene object under its point. Activating the object starts it: the player is placed, the
// mission start event goes out, and after a start delay the steps run strictly one after another. After the last
// step the holder is told and the mission complete event goes out. The step reached can be stored, so that a
// mission cut short by a killed process resumes there.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class CutsceneController;
class MissionObjective;
class GameUiManagerZorv;
class NavmeshPathDraw;

/// One step: its objective, the wait before it, its texts and the calls made at its start and end.
struct MissionObjectivesDetail {
    std::string title;
    bool ShowStatement = false;
    std::string statement;  ///< Shown as the objective line when ShowStatement.
    eng::Ref<MissionObjective> objective;
    float DelayBeforeNextObjective = 1;  ///< s before this step starts.
    bool AllowSaveForThisObjective = true;
    bool CallFunctionOnObjStart = false;
    eng::Event<> OnObjectiveStart;
    bool CallFunctionOnObjComplete = false;
    eng::Event<> OnObjectiveComplete;
    eng::Ref<CutsceneController> StartCutScene;
    eng::Ref<CutsceneController> EndCutScene;
    bool isRewardedObjective = false;  ///< Only logged: nothing is paid per step.
    int RewardAmount = 0;
    eng::Ref<eng::Transform> ObjectivePos;  ///< Where the path line leads during this step.

    MissionObjectivesDetail() = default;
    MissionObjectivesDetail(MissionObjectivesDetail&& other) noexcept;
    MissionObjectivesDetail& operator=(MissionObjectivesDetail&& other) noexcept;
    void Describe(eng::Fields& f);
};

class MissionControllerZorv final : public eng::Component {
public:
    static constexpr const char* kSaveSuffix = "_ObjectiveCompleted";

    bool UseMissionSaveSystem = false;
    std::string MissionPref;
    bool istestingMission = false;
    int TestingObjectiveIndex = 0;
    int currentObjectiveIndex = 0;
    bool isMissionStatement = false;
    std::string MissionTitle = "Type here Mission Title";
    std::string MissionStatement = "Type here Mission Statement";
    float MissionStartDelay = 2;  ///< s of game time between the start event and the first step's delay.
    eng::Ref<eng::Transform> PlayerPos;
    std::vector<MissionObjectivesDetail> missionObjectives;
    /// After the last step, before the static complete event.
    eng::Event<> OnMissionComplete;
    eng::Ref<eng::Object> pickedVehicle;

    /// The controller most recently enabled, while it stays enabled.
    static MissionControllerZorv* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void StartMission();
    void HandleObjectiveComplete(MissionObjective* objective);
    int totalObjectives() const { return int(missionObjectives.size()); }
    std::string CurrentObjectiveTitle() const;
    /// The step StartMission begins with: the testing step, the stored one or the current one, clamped.
    int StartingObjectiveIndex() const;
    const std::string& saveKey() const { return saveKey_; }

    // Authoring aids.
    void AutoFillMissionPref();
    void ResetMissionProgress();
    bool ValidateMissionPref() const;
    std::string GetListElementLabel(int index) const;
    bool IsValidIndex(int index) const { return index >= 0 && index < totalObjectives(); }

private:
    void AssignSaveKey();
    void PlacePlayer();
    eng::Routine MissionInitialize();
    eng::Routine StartMissionObjective(float delay);
    eng::Routine CompleteObjective(int step);
    eng::Routine PlayCutscene(eng::Ref<CutsceneController> cutscene, bool hideHeroCamera);
    void StopListeningToCutscene();
    void UpdatePathLine(const MissionObjectivesDetail& step);
    void StopPathLine();

    static inline eng::Ref<MissionControllerZorv> instance_;
    std::string saveKey_;
    eng::Ref<GameUiManagerZorv> uiManager_;
    eng::Ref<eng::Object> player_;
    eng::Ref<NavmeshPathDraw> pathDraw_;
    eng::Ref<CutsceneController> cutscene_;  ///< The one playing, while this waits for its finish.
    uint64_t cutsceneListener_ = 0;
    bool cutsceneDone_ = false;
};

}  // namespace OpenWorldZorv
