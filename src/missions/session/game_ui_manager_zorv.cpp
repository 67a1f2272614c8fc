/*
 * Carries the gameplay HUD: the cash and objective texts, the mission result, the low health,
 * death, ammo and pause panels, and what their buttons do. Mission events, health events and
 * button presses come in; panels open through ShowPanel, and those that pause the game go through
 * SetTimeScale, which also holds or frees the hero. A completed mission raises the end event here
 * and shows its result after a delay. In an arena the caller's death handler stands in for the
 * HUD's own until ExitFromArena.
 */
#include "missions/session/game_ui_manager_zorv.h"

#include <fmt/core.h>

#include <utility>

#include "common/audio/game_bg_music_manager_zorv.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/economy/player_economy_manager.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "core/ui/hp_bar.h"
#include "engine/data/fields.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_text.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/objectives/mission_timer_manager_zorv.h"
#include "missions/session/game_manager_zorv.h"
#include "missions/session/mission_result_panel.h"
#include "missions/session/timed_ad_manager_zorv.h"
#include "services/ads/ads_manager.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<GameUiManagerZorv> registration("GameUiManagerZorv");
}

void GameUiManagerZorv::Describe(eng::Fields& f) {
    f("HealthBar", HealthBar);
    f("MissionResultPanel", ResultPanel);
    f("HeroControl", HeroControl);
    f("LowHealthPanel", LowHealthPanel);
    f("PlayerDiedPanel", PlayerDiedPanel);
    f("PausePanel", PausePanel);
    f("InfoPanel", InfoPanel);
    f("GeneralUiPanel", GeneralUiPanel);
    f("Kq2Panel", Kq2Panel);
    f("AmmoOutPanel", AmmoOutPanel);
    f("MobilePhonePanel", MobilePhonePanel);
    f("MobilePhoneBtn", MobilePhoneBtn);
    f("MissionCutSceneSkipBtn", MissionCutSceneSkipBtn);
    f("MissionStatementOKBtn", MissionStatementOKBtn);
    f("GetRewardedItemBtn", GetRewardedItemBtn);
    f("CompletePanel_NextBtn", CompletePanel_NextBtn);
    f("CompletePanel_HomeBtn", CompletePanel_HomeBtn);
    f("ActivateAntenaBtn", ActivateAntenaBtn);
    f("NextWeaponBtn", NextWeaponBtn);
    f("PreviousWeaponBtn", PreviousWeaponBtn);
    f("GetAmmoBtn", GetAmmoBtn);
    f("OpenTreasureBtn", OpenTreasureBtn);
    f("SwingBtnAdText", SwingBtnAdText);
    f("timedAdManager", timedAdManager);
    f("CashText", CashText);
    f("ObjectiveText", ObjectiveText);
    f("isLowHealthPanelShowed", isLowHealthPanelShowed);
    f.Method("GamePause", &GameUiManagerZorv::GamePause);
    f.Method("GameResume", &GameUiManagerZorv::GameResume);
    f.Method("RestartGame", &GameUiManagerZorv::RestartGame);
    f.Method("Home", &GameUiManagerZorv::Home);
    f.Method("WatchVideoToIncreaseHealth", &GameUiManagerZorv::WatchVideoToIncreaseHealth);
    f.Method("CancelRevive", &GameUiManagerZorv::CancelRevive);
    f.Method("AmmoPanelNoThanksBtn", &GameUiManagerZorv::AmmoPanelNoThanksBtn);
    f.Method("WatchVideoToGetAmmo", &GameUiManagerZorv::WatchVideoToGetAmmo);
    f.Method("MissionFailed", &GameUiManagerZorv::MissionFailed);
    f.Method("ShowObjectiveText", &GameUiManagerZorv::ShowObjectiveText);
    f.Method("HeroControlStatus", &GameUiManagerZorv::HeroControlStatus);
    f.Method("SetKq2PanelStatus", &GameUiManagerZorv::SetKq2PanelStatus);
}

void GameUiManagerZorv::OnCreate() {
    instance_.Reset(this);
    // Registering under the port lets other code reach the HUD as an IGameplayHud without knowing
    // this class.
    Port<IGameplayHud>::Register(*this);
}

void GameUiManagerZorv::OnStart() {
    GameManagerZorv::OnMissionCompleteEvent.Add(this, &GameUiManagerZorv::MissionComplete);
    GameManagerZorv::OnMissionStartEvent.Add(this, &GameUiManagerZorv::OnMissionStart);
    if (HealthBar) {
        HealthBar->OnHealthUpdated.Add(this, &GameUiManagerZorv::OnPlayerHealthUpdated);
        HealthBar->OnDead.Add(this, &GameUiManagerZorv::OnPlayerDead);
    }
    PlayerEconomyManager::OnCashUpdated.Add(this, &GameUiManagerZorv::UpdateCashText);
    // A change of 0 leaves the balance alone; it comes after the subscription, so an update it
    // raises already reaches UpdateCashText.
    PlayerEconomyManager::UpdateCash(world(), 0);
    eng::Prefs& prefs = world().prefs();
    // The first visit gets the info panel and extra idle time before an automatic mission; the
    // stored 1 sends later visits to the timed ads instead.
    if (prefs.GetInt(kInfoPanelKey, 0) == 0) {
        if (auto* session = GameManagerZorv::instance()) session->IncreaseAutoMissionTimer(kFirstVisitExtraIdle);
        ShowPanel(InfoPanel.Get());
        prefs.SetInt(kInfoPanelKey, 1);
    } else if (timedAdManager) {
        timedAdManager->StartScenario();
    }
    if (SwingBtnAdText) SwingBtnAdText->SetActive(false);
    if (GetAmmoBtn) GetAmmoBtn->OnClick.Add(this, &GameUiManagerZorv::WatchVideoToGetAmmo);
}

// The mission and cash events are static and outlive the HUD, so its subscriptions have to be
// taken back here.
void GameUiManagerZorv::OnDestroy() {
    GameManagerZorv::OnMissionCompleteEvent.Remove(this, &GameUiManagerZorv::MissionComplete);
    GameManagerZorv::OnMissionStartEvent.Remove(this, &GameUiManagerZorv::OnMissionStart);
    PlayerEconomyManager::OnCashUpdated.Remove(this, &GameUiManagerZorv::UpdateCashText);
    if (HealthBar) {
        HealthBar->OnHealthUpdated.Remove(this, &GameUiManagerZorv::OnPlayerHealthUpdated);
        HealthBar->OnDead.Remove(this, &GameUiManagerZorv::OnPlayerDead);
        // The arena's handler was added as a plain function, so it is removed by its id; 0 means
        // there is none.
        if (arenaDeathHandler_) HealthBar->OnDead.Remove(arenaDeathHandler_);
    }
    Port<IGameplayHud>::Unregister(*this);
    if (instance_.Get() == this) instance_.Reset();
}

void GameUiManagerZorv::OnMissionStart(MissionControllerZorv* mission) {
    // ShowResultAfter measures the mission's duration from this moment.
    GameManagerZorv::MissionStartTime = world().time().time;
    // The mission's own lines come after its start delay; until then the banner names the step it begins with,
    // rather than still asking for a checkpoint the player has just reached.
    if (mission && !mission->missionObjectives.empty()) {
        const std::string& title = mission->missionObjectives[size_t(mission->StartingObjectiveIndex())].title;
        if (!title.empty()) ShowObjectiveText(title);
    }
}

void GameUiManagerZorv::UpdateCashText(int cash) {
    if (CashText) CashText->text = fmt::format("{}S", cash);
}

void GameUiManagerZorv::ShowObjectiveText(std::string text) {
    if (!ObjectiveText) return;
    // A line still being typed is stopped first, or two tweens would drive visibleCharacters of
    // the same text.
    objectiveTyping_.Kill();
    ObjectiveText->text = std::move(text);
    ObjectiveText->visibleCharacters = 0;
    if (auto* tweens = world().module<eng::Tweens>()) {
        objectiveTyping_ = tweens->Type(*ObjectiveText, kObjectiveTypeSeconds);
        // The real clock keeps the typing at its usual pace while a panel slows the game.
        objectiveTyping_.SetEase(eng::Ease::Linear).SetClock(eng::TweenClock::Real);
    } else {
        // With no tween module nothing would raise the count from 0 and the line would stay
        // hidden; -1 shows it whole.
        ObjectiveText->visibleCharacters = -1;
    }
}

// The end event goes out at once, so the session has left its mission state before the result
// panel appears.
void GameUiManagerZorv::MissionComplete(MissionControllerZorv* mission) {
    GameManagerZorv::OnMissionEndEvent.Raise(mission);
    StartRoutine(ShowResultAfter(kResultDelay, true, true));
}

// Ends the mission with a null in the end event, since no mission was won, and clears the timer,
// the selected points and the mission music. The mission level stays as it is, because a holder
// raises it on completion, so the same point comes up again.
void GameUiManagerZorv::MissionFailed(float delay) {
    GameManagerZorv::OnMissionEndEvent.Raise(nullptr);
    // The result panel reads the same for a failure as for a win with no time to pay; the line above it says which,
    // rather than still asking for the step that was just lost.
    ShowObjectiveText(kMissionFailedLine);
    MissionTimerManagerZorv::StopTimer();
    if (auto* session = GameManagerZorv::instance()) session->DisableAllMission();
    if (auto* music = GameBGMusicManagerZorv::Instance()) music->SetState(GameMusicState::FreeRoam);
    StartRoutine(ShowResultAfter(delay, false, false));
}

// The duration is taken after the wait and so includes it: a mission begun at 120 s whose result
// shows at 185 s counts 65 s. A failure passes 0 instead.
eng::Routine GameUiManagerZorv::ShowResultAfter(float delay, bool success, bool timeFromStart) {
    co_await eng::Seconds(delay);
    MissionResultPanel* panel = ResultPanel.Get();
    if (!panel) co_return;
    ShowPanel(&panel->object());
    float seconds = timeFromStart ? float(world().time().time - GameManagerZorv::MissionStartTime) : 0;
    panel->ShowMissionResult(success, seconds);
}

// Hides the controls through their group while the object stays on. Alpha 0 alone would leave
// invisible buttons that still take touches, so the two input flags change with it.
void GameUiManagerZorv::HeroControlStatus(bool status) {
    if (!HeroControl) return;
    HeroControl->alpha = status ? 1 : 0;
    HeroControl->interactable = status;
    HeroControl->blocksPointer = status;
}

void GameUiManagerZorv::ShowSwingAdLabel(bool shown) {
    if (eng::Object* label = SwingBtnAdText.Get()) label->SetActive(shown);
}

void GameUiManagerZorv::SetKq2PanelStatus(bool status) {
    eng::Object* panel = Kq2Panel.Get();
    if (!panel) return;
    // A canvas is hidden by switching the canvas off, not the object: the vehicle switch keeps the object on for on
    // foot and off at the wheel, so a cutscene that ends in a vehicle brings back the vehicle's controls, not these.
    if (auto* canvas = panel->Get<eng::Canvas>()) {
        canvas->SetEnabled(status);
        // At the wheel the panel's object is off, so even a true status leaves the hero's controls
        // hidden there.
        HeroControlStatus(status && panel->activeInHierarchy());
    } else {
        panel->SetActive(status);
    }
}

void GameUiManagerZorv::OnPlayerDead() {
    StartRoutine(ShowDiedPanel());
}

eng::Routine GameUiManagerZorv::ShowDiedPanel() {
    co_await eng::Seconds(kDiedPanelDelay);
    ShowPanel(PlayerDiedPanel.Get());
}

void GameUiManagerZorv::OnPlayerHealthUpdated(float fraction) {
    // A fraction of 0 belongs to the death panel. The flag keeps further hits from opening this
    // panel again while it is up.
    if (fraction > kLowHealthFraction || fraction <= 0 || isLowHealthPanelShowed) return;
    isLowHealthPanelShowed = true;
    ShowPanel(LowHealthPanel.Get());
    SetTimeScale(kPausedTimeScale);
}

void GameUiManagerZorv::WatchVideoToIncreaseHealth() {
    // Without an ads manager the reward comes at once. The callback may arrive after the HUD is
    // gone, so it captures a Ref and tests it rather than holding a bare this.
    if (!Ads_Manager::instance) {
        OnHealthVideoWatched();
        return;
    }
    Ads_Manager::instance->ShowInterstitialAd([self = eng::Ref<GameUiManagerZorv>(this)] {
        if (self) self->OnHealthVideoWatched();
    });
}

void GameUiManagerZorv::OnHealthVideoWatched() {
    SetTimeScale(1);
    auto* players = Port<ICurrentPlayer>::Get();
    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    if (auto* health = hero ? hero->Get<QM_Core::Damagable>() : nullptr) health->UpdateHealth(kReviveHealth);
    // Cleared after the health update: an event raised by that update with a fraction still low
    // would otherwise open the panel again.
    isLowHealthPanelShowed = false;
    ClosePanel(LowHealthPanel.Get());
}

// isLowHealthPanelShowed stays true, so after a refusal later hits do not bring the panel back.
void GameUiManagerZorv::CancelRevive() {
    SetTimeScale(1);
    ClosePanel(LowHealthPanel.Get());
}

void GameUiManagerZorv::ShowAmmoOutPanel(IRewardedAmmo* gun) {
    // The gun is kept through a Ref because the panel can outlast it; OnAmmoVideoWatched then
    // grants nothing and just closes the panel.
    currentWeapon.Reset(gun);
    PlayClick();
    ShowPanel(AmmoOutPanel.Get());
    SetTimeScale(kPausedTimeScale);
}

void GameUiManagerZorv::WatchVideoToGetAmmo() {
    if (!Ads_Manager::instance) {
        OnAmmoVideoWatched();
        return;
    }
    Ads_Manager::instance->ShowInterstitialAd([self = eng::Ref<GameUiManagerZorv>(this)] {
        if (self) self->OnAmmoVideoWatched();
    });
}

void GameUiManagerZorv::OnAmmoVideoWatched() {
    if (IRewardedAmmo* gun = currentWeapon.Get()) gun->GiveRewardedAmmo();
    // Closing is shared with the refusal button, so the speed, the hero's holds and the panel are
    // restored the same way on both paths.
    AmmoPanelNoThanksBtn();
}

void GameUiManagerZorv::AmmoPanelNoThanksBtn() {
    SetTimeScale(1);
    PlayClick();
    ClosePanel(AmmoOutPanel.Get());
}

void GameUiManagerZorv::GamePause() {
    PlayClick();
    ShowPanel(PausePanel.Get());
    SetTimeScale(kPausedTimeScale);
}

void GameUiManagerZorv::GameResume() {
    SetTimeScale(1);
    PlayClick();
    ClosePanel(PausePanel.Get());
}

void GameUiManagerZorv::RestartGame() {
    PlayClick();
    // Normal speed returns and the hero's holds are lifted before the load begins, as the menu was
    // opened with the game at a crawl.
    SetTimeScale(1);
    eng::LoadingScreen::LoadScene(world(), "GamePlayZorv", kLoadingSeconds, eng::LoadingScreen::Mode::Timed);
}

void GameUiManagerZorv::Home() {
    PlayClick();
    SetTimeScale(1);
    eng::LoadingScreen::LoadScene(world(), "MainMenuZorv", kLoadingSeconds, eng::LoadingScreen::Mode::Timed);
}

// Swaps the HUD's death panel for the arena's own reaction. An earlier arena handler is removed
// first, so entering again leaves one handler and a death is reported once.
void GameUiManagerZorv::EnterInArena(std::function<void()> onDead) {
    if (!HealthBar) return;
    HealthBar->OnDead.Remove(this, &GameUiManagerZorv::OnPlayerDead);
    if (arenaDeathHandler_) HealthBar->OnDead.Remove(arenaDeathHandler_);
    arenaDeathHandler_ = HealthBar->OnDead.Add(std::move(onDead));
}

void GameUiManagerZorv::ExitFromArena(std::function<void()>) {
    if (!HealthBar) return;
    if (arenaDeathHandler_) HealthBar->OnDead.Remove(arenaDeathHandler_);
    arenaDeathHandler_ = 0;
    // Removing before adding keeps one subscription even when no arena was entered; two would
    // start the death panel's routine twice.
    HealthBar->OnDead.Remove(this, &GameUiManagerZorv::OnPlayerDead);
    HealthBar->OnDead.Add(this, &GameUiManagerZorv::OnPlayerDead);
}

// An object with a UiPanel is opened through it, and a plain one is just switched on. ClosePanel
// makes the same choice, so the two have to be used as a pair.
void GameUiManagerZorv::ShowPanel(eng::Object* panel) {
    if (!panel) return;
    if (auto* animated = panel->Get<eng::UiPanel>())
        animated->Open();
    else
        panel->SetActive(true);
}

void GameUiManagerZorv::ClosePanel(eng::Object* panel) {
    if (!panel) return;
    if (auto* animated = panel->Get<eng::UiPanel>())
        animated->Close();
    else
        panel->SetActive(false);
}

void GameUiManagerZorv::PlayClick() {
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlayClickSound();
}

void GameUiManagerZorv::SetTimeScale(float scale) {
    world().time().timeScale = scale;
    // Anything below 1 counts as a pause: 0.5 would hold the hero, and 1 frees him. A new paused
    // scale must therefore stay under 1.
    HoldHero(scale < 1);
}

namespace {
// Takes a press away from a button for the pause, or gives back one the pause took.
template <class Pressable>
void HoldPresses(Pressable* button, bool hold, bool& held) {
    // held records that this pause took the press. A button that was already off is not recorded
    // and stays off afterwards, and a second hold leaves the record as it is.
    if (hold && button && button->interactable && !held) {
        button->interactable = false;
        held = true;
    } else if (!hold && std::exchange(held, false) && button) {
        button->interactable = true;
    }
}
}  // namespace

// A paused game still runs at a crawl, so the keys and touch buttons would go on reaching the hero: hold his
// systems the way the item wheel does, his item switching (the wheel among it), the hero's buttons of this HUD and
// the vehicle switch's way in and out (its keys follow its buttons), which stay in view but take no press. A hold
// that an action, a power-up or his death already set is theirs to clear, not the panel's.
void GameUiManagerZorv::HoldHero(bool hold) {
    HoldPresses(HeroControl.Get(), hold, heldControls_);
    auto* vehicles = PlayerVehicleSwitchManagerZorv::instance();
    HoldPresses(vehicles ? vehicles->GetInBtn.Get() : nullptr, hold, heldGetIn_);
    HoldPresses(vehicles ? vehicles->GetOutBtn.Get() : nullptr, hold, heldGetOut_);
    if (hold) {
        // A second hold while one is in force keeps the first hero, so the release reaches the one
        // whose systems were stopped even if the current hero has changed since.
        if (heldHero_) return;
        auto* players = Port<ICurrentPlayer>::Get();
        eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
        if (!hero) return;
        heldHero_.Reset(hero);
        if (auto* character = hero->Get<QM_Core::ICharacter>(); character && !character->PreventAllSystems()) {
            character->SetPreventAllSystems(true);
            heldSystems_ = true;
        }
        if (auto* equipper = hero->Get<QM_ThirdPerson::ItemEquipper>(); equipper && !equipper->PreventItemSwitching) {
            equipper->PreventItemSwitching = true;
            heldItems_ = true;
        }
        return;
    }
    eng::Object* hero = heldHero_.Get();
    // The records are read and cleared before the early returns below, so a hero who is gone or
    // dead leaves no stale flags for the next pause.
    bool systems = std::exchange(heldSystems_, false), items = std::exchange(heldItems_, false);
    heldHero_.Reset();
    if (!hero) return;
    // Dying while paused leaves the holds to the death.
    if (auto* health = hero->Get<QM_Core::Damagable>(); health && health->CurrentHealth() <= 0) return;
    // The two holds are lifted separately: if an action had already blocked the systems when the
    // pause began, systems is false here and the item hold alone is lifted.
    if (auto* character = hero->Get<QM_Core::ICharacter>(); character && systems)
        character->SetPreventAllSystems(false);
    if (auto* equipper = hero->Get<QM_ThirdPerson::ItemEquipper>(); equipper && items)
        equipper->PreventItemSwitching = false;
}

}  // namespace OpenWorldZorv
