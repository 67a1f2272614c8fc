#pragma once
// The one countdown of the running mission, shown as mm:ss on the HUD. Its expiry calls the failure callback
// that the mission point gave it. Counts game time, so the pausing panels slow it to a crawl.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiText;
}

namespace OpenWorldZorv {

class MissionControllerZorv;

class MissionTimerManagerZorv final : public eng::Component {
public:
    static constexpr float kWarningSeconds = 30;  ///< At or below, the time shows red.

    eng::Ref<eng::UiText> timerText;
    eng::Ref<eng::Object> timerPanel;
    bool useTimer = true;  ///< False: the panel stays hidden and no time-up ever comes.

    static MissionTimerManagerZorv* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    /// Counts down from timeLimit seconds and calls onTimeUp at 0, replacing an earlier callback.
    static void StartTimer(float timeLimit, std::function<void()> onTimeUp);
    static void StopTimer();

    float timeRemaining() const { return _timeRemaining; }
    bool timerRunning() const { return _timerRunning; }

private:
    void HandleMissionComplete(MissionControllerZorv* mission);
    void UpdateTimerText();

    static inline eng::Ref<MissionTimerManagerZorv> instance_;
    float _timeRemaining = 0;
    bool _timerRunning = false;
    std::function<void()> OnTimeUp;
};

}  // namespace OpenWorldZorv
