/*
 * Runs a countdown on the HUD and, when it ends, closes the current offer panel and opens the
 * next. StartScenario or StartTimer sets the remaining time, OnUpdate lowers it, and
 * FinishCountdown changes panels; counting then stays off until one of the two starters runs
 * again. The remaining methods answer buttons by playing a click and asking the advertising facade
 * for an ad.
 */
#include "missions/session/timed_ad_manager_zorv.h"

#include <cmath>
#include <string>

#include "common/audio/sound_manager_zorv.h"
#include "common/economy/player_economy_manager.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_text.h"
#include "services/ads/ads_manager.h"
#include "services/remote_config/remote_configuration_setting.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<TimedAdManagerZorv> registration("TimedAdManagerZorv");

float Positive(float seconds) {
    // Zero, negative and NaN delays all fail the comparison and become 100 s.
    return seconds > 0 ? seconds : TimedAdManagerZorv::kFallbackSeconds;
}
}  // namespace

void TimedAdManagerZorv::Describe(eng::Fields& f) {
    f("adTimeText", adTimeText);
    f("adTimePlate", adTimePlate);
    f("TimedBasePanel", TimedBasePanel);
    f("index", index, {.min = 0});
    f("adTime", adTime, {.unit = "s"});
    f("currentTime", currentTime, {.unit = "s"});
    f("isCounting", isCounting);
    f.Method("StartScenario", &TimedAdManagerZorv::StartScenario);
    f.Method("StartTimer", &TimedAdManagerZorv::StartTimer);
    f.Method("WatchVideoToGetCash", &TimedAdManagerZorv::WatchVideoToGetCash);
    f.Method("ShowInterAd", &TimedAdManagerZorv::ShowInterAd);
    f.Method("PlayInterAd", &TimedAdManagerZorv::PlayInterAd);
    f.Method("ShowLevelCompleteAd", &TimedAdManagerZorv::ShowLevelCompleteAd);
}

void TimedAdManagerZorv::StartScenario() {
    RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance();
    currentTime = Positive(remote ? remote->GameplayAdsDealy : adTime);
    isCounting = true;
    RefreshText();
    // Later countdowns read adTime. With remote delays of 30 and 90, this countdown runs 30 s and
    // those begun by StartTimer 90 s.
    if (remote) adTime = Positive(remote->GameplayAdsDealy_2);
}

void TimedAdManagerZorv::OnUpdate() {
    if (!isCounting) return;
    currentTime -= world().time().deltaTime;
    if (currentTime <= 0) {
        // The state is settled before the panels change, so a countdown started while a panel
        // opens is not overwritten here.
        currentTime = 0;
        isCounting = false;
        FinishCountdown();
        return;
    }
    RefreshText();
}

void TimedAdManagerZorv::FinishCountdown() {
    if (!TimedBasePanel.empty()) {
        // The index can be set in content, so one outside the list is brought back to 0 before it
        // is used.
        if (index < 0 || index >= int(TimedBasePanel.size())) index = 0;
        ShowPanel(TimedBasePanel[size_t(index)].Get(), false);
        // The remainder wraps the turn: with three panels and index 2, panel 2 closes and (2 + 1)
        // % 3 = 0 opens. A single panel is closed and opened again.
        index = (index + 1) % int(TimedBasePanel.size());
        ShowPanel(TimedBasePanel[size_t(index)].Get(), true);
    }
    if (adTimeText) adTimeText->text = "Watch Ad";
    ShowPlate();
}

void TimedAdManagerZorv::RefreshText() {
    if (!adTimeText) return;
    // Rounding up shows the last 0.2 s as "1s" instead of "0s".
    adTimeText->text = "Ad is Coming in " + std::to_string(int(std::ceil(currentTime))) + "s";
    ShowPlate();
}

void TimedAdManagerZorv::ShowPlate() {
    // RefreshText comes here on every counting frame, so an active plate is left alone.
    if (adTimePlate && !adTimePlate->activeSelf()) adTimePlate->SetActive(true);
}

void TimedAdManagerZorv::StartTimer() {
    isCounting = true;
    currentTime = adTime;
    RefreshText();
}

void TimedAdManagerZorv::WatchVideoToGetCash() {
    PlayClick();
    // Without the advertising facade no video plays, and nothing is paid.
    if (!Ads_Manager::instance) return;
    // The callback may run after this component is gone; the reference is then empty and no cash
    // is paid.
    Ads_Manager::instance->ShowInterstitialAd([self = eng::Ref<TimedAdManagerZorv>(this)] {
        if (self) self->OnCashVideoWatched();
    });
}

void TimedAdManagerZorv::OnCashVideoWatched() {
    PlayerEconomyManager::UpdateCash(world(), kCashReward);
}

void TimedAdManagerZorv::ShowInterAd() {
    PlayClick();
    if (Ads_Manager::instance) Ads_Manager::instance->ShowInterstitialAd(true, false, false);
}

void TimedAdManagerZorv::PlayInterAd() {
    PlayClick();
    if (Ads_Manager::instance) Ads_Manager::instance->ShowInterstitialAd(true, true, false);
}

void TimedAdManagerZorv::ShowLevelCompleteAd() {
    PlayClick();
    if (Ads_Manager::instance) Ads_Manager::instance->ShowInterstitialAd(true, true, false);
    // The next countdown starts at once, without waiting for the ad or checking that one was
    // shown.
    StartTimer();
}

void TimedAdManagerZorv::PlayClick() {
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlayClickSound();
}

void TimedAdManagerZorv::ShowPanel(eng::Object* panel, bool shown) {
    if (!panel) return;
    // An object with a UiPanel is opened and closed through it; a plain object is just switched
    // active or inactive.
    auto* animated = panel->Get<eng::UiPanel>();
    if (animated && shown)
        animated->Open();
    else if (animated)
        animated->Close();
    else
        panel->SetActive(shown);
}

}  // namespace OpenWorldZorv
