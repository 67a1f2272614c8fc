#pragma once
// The advert offer on a timer: a HUD line counts down "Ad is Coming in Ns", and at zero the next of a rotating
// set of offer panels opens, whose buttons (bound in content) play an advert, pay cash for a watched video, or
// start the countdown again. The HUD starts the first countdown on every visit but the first.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiText;
}

namespace OpenWorldZorv {

class TimedAdManagerZorv final : public eng::Component {
public:
    static constexpr float kFallbackSeconds = 100;  ///< Stands in for a remote delay that is not positive.
    static constexpr int kCashReward = 500;

    eng::Ref<eng::UiText> adTimeText;
    /// The plate behind the countdown's text, shown once the text has something to say: on a first visit no
    /// countdown runs, and an empty plate would stand on the HUD all visit.
    eng::Ref<eng::Object> adTimePlate;
    std::vector<eng::Ref<eng::Object>> TimedBasePanel;  ///< The offer panels, shown in turn.
    int index = 0;                                      ///< The panel shown last.
    float adTime = 60;                                  ///< s of every countdown after the first.
    float currentTime = 0;                              ///< s left.
    bool isCounting = false;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    /// The first countdown, from the remote delays when there is a remote configuration.
    void StartScenario();
    void StartTimer();
    void WatchVideoToGetCash();
    void ShowInterAd();
    void PlayInterAd();
    void ShowLevelCompleteAd();

private:
    void FinishCountdown();
    void RefreshText();
    void ShowPlate();
    void OnCashVideoWatched();
    void PlayClick();
    void ShowPanel(eng::Object* panel, bool shown);
};

}  // namespace OpenWorldZorv
