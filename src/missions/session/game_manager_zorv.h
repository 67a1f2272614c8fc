#pragma once
// The gameplay scene's session: one holder for each kind of mission, the choice of each kind's next point 3 s after
// the scene starts, the countdown that starts a mission by itself when the player idles, and the static mission
// events through which the controller, the HUD, the timer and the wanted level talk to one another.

#include <array>
#include <string>
#include <vector>

#include "common/ports/mission_flags.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class MissionControllerZorv;
class GameMissionsHolder;
class DeliveryMissionsDataConfig;
class FindCatMissionDataConfig;

class GameManagerZorv final : public eng::Component, public IMissionFlags {
public:
    static constexpr float kSelectDelay = 3;  ///< s after the scene starts until each kind selects its point.

    /// The melee animations' speed factor; nothing in the game changes it.
    static inline float MeleeFightSpeed = 1;
    /// Game time at which the running mission began.
    static inline double MissionStartTime = 0;
    /// The mission concerned, or none (a failure ends with none).
    static inline eng::Event<MissionControllerZorv*> OnMissionStartEvent;
    static inline eng::Event<MissionControllerZorv*> OnMissionCompleteEvent;
    static inline eng::Event<MissionControllerZorv*> OnMissionEndEvent;
    static inline eng::Event<MissionControllerZorv*> OnMissionFailedEvent;

    std::vector<eng::Ref<GameMissionsHolder>> MissionsHolders;
    bool isAutoActiveMission = false;
    std::vector<eng::Ref<GameMissionsHolder>> AutoActiveMissions;
    float AutoActiveMissionDelay = 60;  ///< s of idle time before a mission starts by itself.
    bool isInMission = false;
    bool isInArena = false;  ///< Set when the arena starts; never cleared within the scene.
    eng::Ref<eng::Object> TrafficContainer;
    DeliveryMissionsDataConfig* DeliveryMissionConfig = nullptr;
    FindCatMissionDataConfig* FindCatMissionConfig = nullptr;
    std::array<std::string, 8> startMissionObjectives{"Go to the checkpoint to start the mission",
                                                      "Head to the checkpoint to begin",
                                                      "Reach the checkpoint to start",
                                                      "Move to the checkpoint to begin the mission",
                                                      "Proceed to the checkpoint to start the mission",
                                                      "Go to the marked checkpoint to begin",
                                                      "Reach the mission checkpoint",
                                                      "Head to the marked point to start"};

    static GameManagerZorv* instance() { return instance_.Get(); }
    bool IsInArena() const override { return isInArena; }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Deselects every point now and selects again after delay s of game time.
    void EnableAllMissions(float delay);
    void EnableAllMissions();
    void DisableAllMission();
    /// Every point but the one of that mission.
    void DisableAllMission(MissionControllerZorv* mission);

    void StartAutoMissionTimer();
    void StopAutoMissionTimer();
    void ResetAutoMissionTimer();
    void IncreaseAutoMissionTimer(float seconds);
    void ActivateAutoMission();
    float AutoMissionTimeRemaining() const { return _autoMissionTimer; }
    bool IsTimerRunning() const { return _timerRunning; }

    void OnMissionStart(MissionControllerZorv* mission);
    void OnMissionComplete(MissionControllerZorv* mission);
    void OnMissionEnd(MissionControllerZorv* mission);
    /// Loads the first scene of the game.
    void Restart();

private:
    eng::Routine AutoMissionCountdown();
    void ClearStaticEvents();

    static inline eng::Ref<GameManagerZorv> instance_;
    float _autoMissionTimer = 0;
    bool _timerRunning = false;
    eng::RoutineHandle _autoMissionRoutine;
};

}  // namespace OpenWorldZorv
