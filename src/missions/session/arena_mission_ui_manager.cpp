/*
 * Drives the arena screen: ArenaStart shows the layer and wires the exit button, ShowWaveNo
 * announces a wave, and ShowArenaWaveStatusPanel fills in the outcome, pays the reward and
 * schedules the panel. ShowPanelLater opens that panel after the delay and slows the game to a
 * crawl; Hide undoes both, so it has to run before play goes on. pendingPanel_ holds the waiting
 * routine in between, which lets a newer result or Hide cancel it.
 */
#include "missions/session/arena_mission_ui_manager.h"

#include <fmt/core.h>

#include "common/audio/sound_manager_zorv.h"
#include "common/economy/player_economy_manager.h"
#include "common/ports/port.h"
#include "common/ports/speed_lines.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_text.h"
#include "services/ui/notification_bar.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<ArenaMissionUiManager> registration("ArenaMissionUiManager");

// Empties the listeners and also the separate bindings list, so a press does nothing until a new
// action is added.
void ClearListeners(eng::UiButton* button) {
    if (!button) return;
    button->OnClick.Clear();
    button->OnClick.bindings.clear();
}

void SetShown(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Replaces what the button did before, so panels shown wave after wave do not stack actions on one
// press. An empty action is not added, because calling an empty std::function throws.
void Bind(eng::UiButton* button, std::function<void()> action, const eng::Referable* owner) {
    if (!button) return;
    ClearListeners(button);
    if (action) button->OnClick.Add(std::move(action), owner);
}

void PlayClick() {
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlayClickSound();
}
}  // namespace

void ArenaMissionUiManager::Describe(eng::Fields& f) {
    f("ArenaPanelParent", ArenaPanelParent);
    f("ArenaMissionStatusPanel", ArenaMissionStatusPanel);
    f("VictoryText", VictoryText);
    f("DefeatedText", DefeatedText);
    f("WaveBar", WaveBar);
    f("waveCountText", waveCountText);
    f("TotalKillsText", TotalKillsText);
    f("RewardAmountText", RewardAmountText);
    f("WaveStatusFiller", WaveStatusFiller);
    f("nextButton", nextButton);
    f("HomeBtn", HomeBtn);
    f("RestartBtn", RestartBtn);
    f("ExitArenaBtn", ExitArenaBtn);
    f("EnterArenaBtn", EnterArenaBtn);
    f.Method("OnArenaExit", &ArenaMissionUiManager::OnArenaExit);
    f.Method("Hide", &ArenaMissionUiManager::Hide);
}

void ArenaMissionUiManager::OnCreate() {
    instance_.Reset(this);
}

void ArenaMissionUiManager::OnDestroy() {
    // A newer manager may already hold the slot, and its entry must stay.
    if (instance_.Get() == this) instance_.Reset();
}

void ArenaMissionUiManager::ArenaStart() {
    SetShown(ArenaPanelParent.Get(), true);
    if (ExitArenaBtn) {
        // The old listeners go first, so a second ArenaStart does not make one press leave the
        // arena twice.
        ClearListeners(ExitArenaBtn.Get());
        ExitArenaBtn->OnClick.Add(this, &ArenaMissionUiManager::OnArenaExit);
        SetShown(&ExitArenaBtn->object(), true);
    }
    if (EnterArenaBtn) SetShown(&EnterArenaBtn->object(), false);
    if (auto* speedLines = Port<ISpeedLines>::Get()) speedLines->DisableMotionBlur();
}

void ArenaMissionUiManager::ShowWaveNo(int waveIndex, int totalWaves) {
    if (!WaveBar) return;
    // waveIndex counts from 0 while the player reads from 1: index 0 of 5 waves shows "Wave: 1 /
    // 5".
    if (WaveBar->StatusText) WaveBar->StatusText->SetText(fmt::format("Wave: {} / {}", waveIndex + 1, totalWaves));
    WaveBar->object().SetActive(true);
}

void ArenaMissionUiManager::ShowArenaWaveStatusPanel(bool victory, int completedWaves, int totalWaves, int totalKills,
                                                     std::function<void()> nextAction, std::function<void()> homeAction,
                                                     std::function<void()> restartAction, int rewardAmount) {
    SetShown(VictoryText.Get(), victory);
    SetShown(DefeatedText.Get(), !victory);
    if (nextButton) SetShown(&nextButton->object(), victory);
    if (HomeBtn) SetShown(&HomeBtn->object(), true);
    if (RestartBtn) SetShown(&RestartBtn->object(), !victory);
    if (waveCountText) waveCountText->SetText(fmt::format("{} / {}", completedWaves, totalWaves));
    // Three of five waves fill the bar to 0.6; with no waves at all it stays empty instead of
    // dividing by zero.
    if (WaveStatusFiller) WaveStatusFiller->fillAmount = totalWaves > 0 ? float(completedWaves) / float(totalWaves) : 0;
    if (TotalKillsText) TotalKillsText->SetText(fmt::format("Kills : {}", totalKills));
    // The reward is paid here and not when the panel opens, so cancelling the pending panel does
    // not take it back, and a repeated call pays again.
    PlayerEconomyManager::UpdateCash(world(), rewardAmount);
    if (RewardAmountText) RewardAmountText->SetText(fmt::format("+ {} $", rewardAmount));
    Bind(nextButton.Get(), std::move(nextAction), this);
    Bind(HomeBtn.Get(), std::move(homeAction), this);
    Bind(RestartBtn.Get(), std::move(restartAction), this);
    // A death just after a clear or a time-up asks again; one pending panel is enough, and it must not open
    // after the player has already gone on.
    if (pendingPanel_) StopRoutine(pendingPanel_);
    pendingPanel_ = StartRoutine(ShowPanelLater());
}

eng::Routine ArenaMissionUiManager::ShowPanelLater() {
    co_await eng::Seconds(kPanelDelay);
    pendingPanel_ = {};
    if (eng::Object* panel = ArenaMissionStatusPanel.Get()) {
        if (auto* animated = panel->Get<eng::UiPanel>())
            animated->Open();
        else
            panel->SetActive(true);
    }
    // The slowdown comes after the wait because the delay runs on game time: at a scale of 0.01
    // its 2 s would last 200 s.
    world().time().timeScale = kPanelTimeScale;
}

void ArenaMissionUiManager::Hide() {
    if (pendingPanel_) StopRoutine(pendingPanel_);
    pendingPanel_ = {};
    world().time().timeScale = 1;
    if (eng::Object* panel = ArenaMissionStatusPanel.Get()) {
        if (auto* animated = panel->Get<eng::UiPanel>())
            animated->Close();
        else
            panel->SetActive(false);
    }
    // With the listeners gone, a press during a closing animation cannot run its action a second
    // time.
    ClearListeners(nextButton.Get());
    ClearListeners(HomeBtn.Get());
    ClearListeners(RestartBtn.Get());
}

void ArenaMissionUiManager::OnArenaExit() {
    PlayClick();
    eng::LoadingScreen::LoadScene(world(), "GamePlayZorv", kLoadingSeconds);
}

}  // namespace OpenWorldZorv
