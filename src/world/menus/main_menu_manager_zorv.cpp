/*
 * Drives the main menu from handlers that Describe exposes under their own names. The cash labels
 * are filled once at start and again whenever the economy manager's cash event fires, so the
 * reward code does not touch them itself. The weather handlers only set a choice on that manager,
 * and LoadGamePlay hands the change of scene to the loading screen. Adverts and remote settings
 * are reached through singletons that may be absent, so each handler checks for them before use.
 */
#include "world/menus/main_menu_manager_zorv.h"

#include <fmt/format.h>

#include "common/economy/player_economy_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/ui_text.h"
#include "services/ads/ads_manager.h"
#include "services/local/local_platform.h"
#include "services/remote_config/remote_configuration_setting.h"

namespace {
eng::ComponentRegistration<MainMenuManagerZorv> registration("MainMenuManagerZorv");
}  // namespace

void MainMenuManagerZorv::Describe(eng::Fields& f) {
    f("CashTexts", CashTexts);
    f("ExplorerPanel", ExplorerPanel);
    f("Panels", Panels);
    f("_audioSource", _audioSource);
    f("BtnlickSfx", BtnlickSfx);
    f("RewardedCashAmount", RewardedCashAmount, {.min = 0});
    f("storeWebPage", storeWebPage);
    f.Method("UpdateCashText", &MainMenuManagerZorv::UpdateCashText);
    f.Method("PlayClickSfx", &MainMenuManagerZorv::PlayClickSfx);
    f.Method("OpenPanel", &MainMenuManagerZorv::OpenPanel);
    f.Method("MainMenuPlayBtn", &MainMenuManagerZorv::MainMenuPlayBtn);
    f.Method("OpenLink", &MainMenuManagerZorv::OpenLink);
    f.Method("OpenPrivacy", &MainMenuManagerZorv::OpenPrivacy);
    f.Method("OpenMoreGame", &MainMenuManagerZorv::OpenMoreGame);
    f.Method("RateUs", &MainMenuManagerZorv::RateUs);
    f.Method("WatchVideoToGetCash", &MainMenuManagerZorv::WatchVideoToGetCash);
    f.Method("SelectDayWeather", &MainMenuManagerZorv::SelectDayWeather);
    f.Method("SelectNightWeather", &MainMenuManagerZorv::SelectNightWeather);
    f.Method("SelectCloudyWeather", &MainMenuManagerZorv::SelectCloudyWeather);
    f.Method("LoadGamePlay", &MainMenuManagerZorv::LoadGamePlay);
    f.Method("ShowInterAd_1", &MainMenuManagerZorv::ShowInterAd_1);
    f.Method("ShowInterAd_2", &MainMenuManagerZorv::ShowInterAd_2);
    f.Method("ShowInterAd_3", &MainMenuManagerZorv::ShowInterAd_3);
    f.Method("ShowInterAd_4", &MainMenuManagerZorv::ShowInterAd_4);
    f.Method("ShowInterAd_5", &MainMenuManagerZorv::ShowInterAd_5);
}

void MainMenuManagerZorv::OnCreate() {
    instance_.Reset(this);
}

void MainMenuManagerZorv::OnStart() {
    packageName = kPackageIdentifier;
    PlayerEconomyManager::OnCashUpdated.Add(this, &MainMenuManagerZorv::UpdateCashText);
    // The event reports changes only, so without this call the labels would keep their authored
    // text until the cash next changed.
    UpdateCashText(PlayerEconomyManager::CurrentCash(world()));
}

void MainMenuManagerZorv::OnDestroy() {
    // The event is static and outlives this menu; a handler left on it would be called on a
    // destroyed component.
    PlayerEconomyManager::OnCashUpdated.RemoveAll(this);
    // Another menu may already have taken the slot in OnCreate, so only the current holder empties
    // it.
    if (instance_.Get() == this) instance_.Reset();
}

void MainMenuManagerZorv::UpdateCashText(int cash) {
    const std::string text = fmt::format("{}", cash);
    for (const auto& label : CashTexts)
        if (label) label->SetText(text);
}

void MainMenuManagerZorv::PlayClickSfx() {
    if (_audioSource && BtnlickSfx) _audioSource->PlayOneShot(BtnlickSfx);
}

// All listed panels are hidden first and the wanted one is shown last, because it is normally in
// the list too. A null panel leaves them all hidden. A panel outside the list is shown, but later
// calls will not hide it.
void MainMenuManagerZorv::OpenPanel(eng::Object* panel) {
    PlayClickSfx();
    for (const auto& other : Panels)
        if (other) other->SetActive(false);
    if (panel) panel->SetActive(true);
}

void MainMenuManagerZorv::MainMenuPlayBtn() {
    PlayClickSfx();
    OpenPanel(ExplorerPanel.Get());
}

void MainMenuManagerZorv::OpenLink(const std::string& url) {
    services::local::LocalPlatform::OpenUrl(world(), url);
    PlayClickSfx();
}

void MainMenuManagerZorv::OpenPrivacy() {
    PlayClickSfx();
    if (RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance()) remote->OpenPrivacy();
}

void MainMenuManagerZorv::OpenMoreGame() {
    PlayClickSfx();
    if (RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance()) remote->MoreGame();
}

// Both addresses are completed with packageName, which is empty until OnStart sets it. The second
// is tried only when the first call returns false.
void MainMenuManagerZorv::RateUs() {
    // The system opens web pages only; the store's own address gives way to its web page.
    if (!services::local::LocalPlatform::OpenUrl(world(), kStoreAddress + packageName))
        services::local::LocalPlatform::OpenUrl(world(), storeWebPage + packageName);
}

void MainMenuManagerZorv::WatchVideoToGetCash() {
    PlayClickSfx();
    if (!Ads_Manager::instance) return;
    // The advert may end after the menu is gone, so the callback keeps a Ref and checks it again
    // instead of holding a bare pointer; without a menu no cash is paid.
    eng::Ref<MainMenuManagerZorv> self(this);
    Ads_Manager::instance->ShowInterstitialAd([self] {
        if (MainMenuManagerZorv* menu = self.Get()) menu->OnCashVideoWatched();
    });
}

void MainMenuManagerZorv::OnCashVideoWatched() {
    PlayerEconomyManager::UpdateCash(world(), RewardedCashAmount);
}

// The choice lives in a static member and not in this component, so it outlasts the menu when the
// city loads.
void MainMenuManagerZorv::SelectDayWeather() {
    PlayerEconomyManager::SelectedWeatherType = WeatherType::Day;
}

void MainMenuManagerZorv::SelectNightWeather() {
    PlayerEconomyManager::SelectedWeatherType = WeatherType::Night;
}

void MainMenuManagerZorv::SelectCloudyWeather() {
    PlayerEconomyManager::SelectedWeatherType = WeatherType::Cloudy;
}

void MainMenuManagerZorv::LoadGamePlay() {
    PlayClickSfx();
    eng::LoadingScreen::LoadScene(world(), kGameplayScene, kGameplayLoadSeconds, eng::LoadingScreen::Mode::Reading);
}

// The number must be 1 to 5, as the five wrappers below pass it: it is used unchecked as an index
// after subtracting one, so ShowInterAd_3 reads switches[2].
void MainMenuManagerZorv::ShowInterAd(int number) {
    if (!Ads_Manager::instance) return;
    bool primary = false;
    if (RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance()) {
        const bool switches[] = {remote->PrimaryNetIntertital1, remote->PrimaryNetIntertital2,
                                 remote->PrimaryNetIntertital3, remote->PrimaryNetIntertital4,
                                 remote->PrimaryNetIntertital5};
        primary = switches[number - 1];
    }
    // The switch is passed inverted: on gives false as the first argument, while off, or no remote
    // settings at all, gives true.
    Ads_Manager::instance->ShowInterstitialAd(!primary, true, false);
}

void MainMenuManagerZorv::ShowInterAd_1() {
    ShowInterAd(1);
}
void MainMenuManagerZorv::ShowInterAd_2() {
    ShowInterAd(2);
}
void MainMenuManagerZorv::ShowInterAd_3() {
    ShowInterAd(3);
}
void MainMenuManagerZorv::ShowInterAd_4() {
    ShowInterAd(4);
}
void MainMenuManagerZorv::ShowInterAd_5() {
    ShowInterAd(5);
}
