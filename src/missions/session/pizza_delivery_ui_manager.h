#pragma once
// The delivery panel: how many of the orders are delivered, with one icon for each, a pop-up and a sound at every
// delivery, the bag on the hero while the round lasts, and a countdown of its own beside the mission timer (the
// mission timer shows the time; this one only fails the round when it runs out).

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiText;
}

namespace OpenWorldZorv {

class MissionControllerZorv;
class Sound;

class PizzaDeliveryUIManager final : public eng::Component {
public:
    static constexpr float kFailDelay = 2;  ///< s from the countdown's end to the failure panel.

    eng::Ref<eng::UiText> deliveryCountText;
    eng::Ref<eng::Object> deliveryUIPanel;
    eng::Ref<eng::Object> OrderDeliveredPopUp;
    eng::Ref<eng::Object> HotDogIconParent;
    std::vector<eng::Ref<eng::Object>> HotDogIcons;  ///< One for each delivery there may be.
    float missionTimeLimit = 300;                    ///< s
    bool useTimer = true;
    Sound* OrderDeliveredSound = nullptr;
    eng::Ref<eng::Object> Player;  ///< Whose bag was shown or hidden last.

    static PizzaDeliveryUIManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    /// The delivery point's start: the panel opens and the countdown runs over the mission's time.
    void MissionStart(float missionTime);
    static void StartMissionTimer(float timeLimit);
    static void UpdateDeliveryCount(int current, int total);
    void StopTimer();
    void UI_Status(bool status);
    void PlayerBagStatus(bool status);
    void RefreshDeliveryUI();
    void UpdateIcons();
    void OnTimerExpired();

    float timeRemaining() const { return _timeRemaining; }
    bool timerRunning() const { return _timerRunning; }

private:
    void OnDeliveryMissionCompleted(MissionControllerZorv* mission);

    static inline eng::Ref<PizzaDeliveryUIManager> instance_;
    float _timeRemaining = 0;
    bool _timerRunning = false;
    int _currentDeliveries = 0;
    int _totalDeliveries = 0;
};

}  // namespace OpenWorldZorv
