#pragma once
// The gameplay HUD's manager: the cash and the objective line, the start time of a mission, the result panel one
// second after a mission completes, the failure flow every failing part of the game goes through, and the died,
// low-health (revive), ammo-out, pause and first-visit panels.

#include <functional>
#include <string>

#include "common/ports/gameplay_hud.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"

namespace eng {
class UiButton;
class UiGroup;
class UiText;
}  // namespace eng

namespace QM_ThirdPerson {
class HPBar;
}

namespace OpenWorldZorv {

class MissionControllerZorv;
class MissionResultPanel;
class TimedAdManagerZorv;

class GameUiManagerZorv final : public eng::Component, public IGameplayHud {
public:
    static constexpr const char* kInfoPanelKey = "isInfoPanel";
    static constexpr float kPausedTimeScale = 0.01f;
    static constexpr float kLowHealthFraction = 0.3f;
    static constexpr float kReviveHealth = 100;
    static constexpr float kDiedPanelDelay = 1.5f;     ///< s of game time after the bar empties.
    static constexpr float kResultDelay = 1;           ///< s of game time after the mission completes.
    static constexpr float kFirstVisitExtraIdle = 20;  ///< s added to the first auto mission's countdown.
    static constexpr float kObjectiveTypeSeconds = 1.5f;
    static constexpr const char* kMissionFailedLine = "Mission failed";
    static constexpr float kLoadingSeconds = 4;

    eng::Ref<QM_ThirdPerson::HPBar> HealthBar;
    eng::Ref<MissionResultPanel> ResultPanel;
    eng::Ref<eng::UiGroup> HeroControl;
    eng::Ref<eng::Object> LowHealthPanel;
    eng::Ref<eng::Object> PlayerDiedPanel;
    eng::Ref<eng::Object> PausePanel;
    eng::Ref<eng::Object> InfoPanel;
    eng::Ref<eng::Object> GeneralUiPanel;
    eng::Ref<eng::Object> Kq2Panel;
    eng::Ref<eng::Object> AmmoOutPanel;
    eng::Ref<eng::Object> MobilePhonePanel;
    eng::Ref<eng::UiButton> MobilePhoneBtn;
    eng::Ref<eng::UiButton> MissionCutSceneSkipBtn;
    eng::Ref<eng::UiButton> MissionStatementOKBtn;
    eng::Ref<eng::UiButton> GetRewardedItemBtn;
    eng::Ref<eng::UiButton> CompletePanel_NextBtn;
    eng::Ref<eng::UiButton> CompletePanel_HomeBtn;
    eng::Ref<eng::UiButton> ActivateAntenaBtn;
    eng::Ref<eng::UiButton> NextWeaponBtn;
    eng::Ref<eng::UiButton> PreviousWeaponBtn;
    eng::Ref<eng::UiButton> GetAmmoBtn;
    eng::Ref<eng::UiButton> OpenTreasureBtn;
    eng::Ref<eng::Object> SwingBtnAdText;
    eng::Ref<TimedAdManagerZorv> timedAdManager;
    eng::Ref<eng::UiText> CashText;
    eng::Ref<eng::UiText> ObjectiveText;
    bool isLowHealthPanelShowed = false;

    static GameUiManagerZorv* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// The failure flow: the end event, the timer stopped, every point deselected, the result panel after delay s.
    void MissionFailed(float delay);
    void MissionComplete(MissionControllerZorv* mission);
    void ShowObjectiveText(std::string text);
    void ShowMissionStatement(std::string title, std::string statement) {}
    void HeroControlStatus(bool status) override;
    void ShowSwingAdLabel(bool shown) override;
    void SetKq2PanelStatus(bool status);
    void ShowAmmoOutPanel(IRewardedAmmo* gun) override;
    /// While the arena runs, its own handler takes the hero's death.
    void EnterInArena(std::function<void()> onDead);
    void ExitFromArena(std::function<void()> onDead);

    // Bound to buttons in content.
    void GamePause();
    void GameResume();
    void RestartGame();
    void Home();
    void WatchVideoToIncreaseHealth();
    void CancelRevive();
    void AmmoPanelNoThanksBtn();
    void WatchVideoToGetAmmo();

private:
    void OnMissionStart(MissionControllerZorv* mission);
    void UpdateCashText(int cash);
    void OnPlayerHealthUpdated(float fraction);
    void OnPlayerDead();
    void OnHealthVideoWatched();
    void OnAmmoVideoWatched();
    void ShowPanel(eng::Object* panel);
    void ClosePanel(eng::Object* panel);
    void PlayClick();
    void SetTimeScale(float scale);
    void HoldHero(bool hold);
    eng::Routine ShowResultAfter(float delay, bool success, bool timeFromStart);
    eng::Routine ShowDiedPanel();

    static inline eng::Ref<GameUiManagerZorv> instance_;
    eng::Ref<IRewardedAmmo> currentWeapon;
    // The hero this HUD holds while its panels pause the game (none when it holds nobody), and which of his holds
    // it took itself.
    eng::Ref<eng::Object> heldHero_;
    bool heldSystems_ = false;
    bool heldItems_ = false;
    bool heldControls_ = false;  // the HUD's own buttons of the hero (power-ups, items, skins)
    bool heldGetIn_ = false;     // the vehicle switch's GET IN and GET OUT
    bool heldGetOut_ = false;
    eng::TweenHandle objectiveTyping_;
    uint64_t arenaDeathHandler_ = 0;
    uint64_t cashHandler_ = 0;
};

}  // namespace OpenWorldZorv
