#pragma once
// The arena's screen: its layer with the enter and exit buttons, the sliding wave banner, and the status panel
// that ends each wave, won or lost, with the way on, the way home and a restart.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

class NotificationBar;

namespace eng {
class UiButton;
class UiImage;
class UiText;
}  // namespace eng

namespace OpenWorldZorv {

class ArenaMissionUiManager final : public eng::Component {
public:
    static constexpr float kPanelDelay = 2;          ///< s of game time from a wave's end to its panel.
    static constexpr float kPanelTimeScale = 0.01f;  ///< The game crawls while the panel is up.
    static constexpr float kLoadingSeconds = 5;      ///< The loading screen's least time on the way out.

    eng::Ref<eng::Object> ArenaPanelParent;
    eng::Ref<eng::Object> ArenaMissionStatusPanel;
    eng::Ref<eng::Object> VictoryText;
    eng::Ref<eng::Object> DefeatedText;
    eng::Ref<NotificationBar> WaveBar;
    eng::Ref<eng::UiText> waveCountText;
    eng::Ref<eng::UiText> TotalKillsText;
    eng::Ref<eng::UiText> RewardAmountText;
    eng::Ref<eng::UiImage> WaveStatusFiller;
    eng::Ref<eng::UiButton> nextButton;
    eng::Ref<eng::UiButton> HomeBtn;
    eng::Ref<eng::UiButton> RestartBtn;
    eng::Ref<eng::UiButton> ExitArenaBtn;
    eng::Ref<eng::UiButton> EnterArenaBtn;

    static ArenaMissionUiManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void ArenaStart();
    /// The banner reads "Wave: n / total" and slides in.
    void ShowWaveNo(int waveIndex, int totalWaves);
    /// Fills in the panel, pays the reward at once and opens the panel kPanelDelay s later; a second call while
    /// one is pending replaces it.
    void ShowArenaWaveStatusPanel(bool victory, int completedWaves, int totalWaves, int totalKills,
                                  std::function<void()> nextAction, std::function<void()> homeAction,
                                  std::function<void()> restartAction, int rewardAmount);
    /// Closes the panel, cancels one still pending and takes the buttons' listeners away.
    void Hide();
    void OnArenaExit();

private:
    eng::Routine ShowPanelLater();

    static inline eng::Ref<ArenaMissionUiManager> instance_;
    eng::RoutineHandle pendingPanel_;
};

}  // namespace OpenWorldZorv
