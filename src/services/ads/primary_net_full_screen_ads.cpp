// The primary network's two interstitials and two app-open ads: loaded when the gates allow, shown when asked,
// asked for again after use; app-open ads are kept for at most four hours.

#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "services/ads/ad_host.h"
#include "services/ads/ads_manager.h"
#include "services/ads/primary_net_ads_manager.h"

using services::PrimaryNetFullScreenAd;
using services::PrimaryNetSdk;

namespace {

// The text goes in as an argument, not as the format string, so braces inside an ad error message
// are printed as they are instead of being read as placeholders.
void Info(const std::string& line) {
    eng::log::Info("{}", line);
}

// The value is logged in micros as the library reports it, without conversion: 1250000 stands for
// 1.25 units of the currency.
std::string PaidLine(const char* what, int64_t value, const std::string& currency) {
    return fmt::format("{} (currency: {}, value: {}", what, currency, value);
}

}  // namespace

void PrimaryNetAdsManager::LoadPrimaryNetInterstitial() {
    LoadInterstitialSlot(1);
}

void PrimaryNetAdsManager::LoadPrimaryNetInterstitial2() {
    LoadInterstitialSlot(2);
}

// Shared loader for both interstitial slots: 1 works on interstitialAd and iAdStatus, any other
// number on the second pair. Each gate returns silently and leaves the status as it was, so a
// caller may simply ask again later.
void PrimaryNetAdsManager::LoadInterstitialSlot(int number) {
    const bool first = number == 1;
    if (!Remote("isInterAd") || !isPrimaryNetInitialized) return;
    const auto& held = first ? interstitialAd : interstitialAd2;
    // An ad that can still be shown is kept. One that has been used fails CanShowAd() and falls
    // through to be replaced.
    if (held && held->CanShowAd()) return;
    // Loading blocks a second request while one is in flight. NoInventory passes, so a slot whose
    // last load failed can be tried again.
    if ((first ? iAdStatus : iAdStatus2) == AdLoadingStatus::Loading || adsStatus == AdType::NoAds) return;
    if (!Online()) return;
    Info("QJ >> PrimaryNet: inter ad :LoadRequest");
    (first ? iAdStatus : iAdStatus2) = AdLoadingStatus::Loading;
    // With test ads on, both slots request the same test id; otherwise each uses its own unit from
    // the scene data.
    std::string unit = Remote("EnableTestAds") ? PrimaryNetId::Test_PRIMARY_NET_INTERSTITIAL_AD_ID()
                       : first                 ? PRIMARY_NET_ID.PRIMARY_NET_INTERSTITIAL_AD_ID
                                               : PRIMARY_NET_ID.PRIMARY_NET_INTERSTITIAL_AD_ID_2;
    if (first)
        LoadInterAd(unit);
    else
        LoadInterAd2(unit);
}

// Empties slot 1 before asking for a new ad, so the slot holds nothing until the answer arrives.
void PrimaryNetAdsManager::LoadInterAd(const std::string& ID) {
    DestroyInterstitialAd();
    PrimaryNetSdk* sdk = PrimaryNetSdk::Current();
    if (!sdk) return;
    // The answer comes in a later frame, when this manager may be gone, so the callback reaches it
    // through a Ref and does nothing if Get() gives null. The unit id is captured by value because
    // the caller's string has ended by then.
    eng::Ref<PrimaryNetAdsManager> self(this);
    sdk->LoadInterstitial(ID, CreateAdRequest(),
                          [self, ID](std::shared_ptr<PrimaryNetFullScreenAd> ad, const std::string* error) {
                              if (auto* me = self.Get()) me->OnInterstitialLoaded(1, ID, std::move(ad), error);
                          });
}

void PrimaryNetAdsManager::LoadInterAd2(const std::string& ID) {
    DestroyInterstitialAd2();
    PrimaryNetSdk* sdk = PrimaryNetSdk::Current();
    if (!sdk) return;
    eng::Ref<PrimaryNetAdsManager> self(this);
    sdk->LoadInterstitial(ID, CreateAdRequest(),
                          [self, ID](std::shared_ptr<PrimaryNetFullScreenAd> ad, const std::string* error) {
                              if (auto* me = self.Get()) me->OnInterstitialLoaded(2, ID, std::move(ad), error);
                          });
}

// Takes the answer for either slot. An error and an empty answer both end as NoInventory and store
// nothing; only a real ad is stored and given its handlers.
void PrimaryNetAdsManager::OnInterstitialLoaded(int number, const std::string& unit,
                                                std::shared_ptr<PrimaryNetFullScreenAd> ad, const std::string* error) {
    const bool first = number == 1;
    AdLoadingStatus& status = first ? iAdStatus : iAdStatus2;
    if (error) {
        status = AdLoadingStatus::NoInventory;
        Info(unit + "  QJ >> PrimaryNet:Interstitial Ad failed to load with error: " + *error);
        return;
    }
    if (!ad) {
        status = AdLoadingStatus::NoInventory;
        Info("QJ >> PrimaryNet:Interstitial Ad failed to load.");
        return;
    }
    status = AdLoadingStatus::Loaded;
    Info("QJ >> PrimaryNet:Interstitial Ad loaded.");
    (first ? interstitialAd : interstitialAd2) = ad;
    // An ad can be shown once, so opening it already marks the slot NotLoaded. The statuses are
    // static, which is why this handler needs only the slot choice and not the manager.
    ad->OnAdFullScreenContentOpened.Add(
        [first] {
            (first ? iAdStatus : iAdStatus2) = AdLoadingStatus::NotLoaded;
            Info("QJ >> PrimaryNet:Interstitial Ad open.");
        },
        this);
    ad->OnAdFullScreenContentClosed.Add([this, number] { OnInterstitialClosed(number); }, this);
    ad->OnAdImpressionRecorded.Add([] { Info("QJ >> PrimaryNet:Interstitial Ad recorded an impression."); }, this);
    ad->OnAdClicked.Add(
        [] {
            Info("QJ >> PrimaryNet:Interstitial Ad recorded a click.");
            Ads_Manager::OppenApp_Not_Shown = true;
        },
        this);
    // A failed show is only logged. Unlike a close, it starts no reload; the next load or show
    // call for the slot does that.
    ad->OnAdFullScreenContentFailed.Add(
        [](const std::string& message) {
            Info("QJ >> PrimaryNet:Interstitial Ad failed to show with error: " + message);
        },
        this);
    ad->OnAdPaid.Add(
        [](int64_t value, const std::string& currency) {
            Info(PaidLine("Interstitial ad received a paid event.", value, currency));
        },
        this);
}

// Requests the slot's next ad first, then tells the facade, so a replacement is already on its way
// while any app-open ad follows.
void PrimaryNetAdsManager::OnInterstitialClosed(int number) {
    const bool first = number == 1;
    (first ? iAdStatus : iAdStatus2) = AdLoadingStatus::NotLoaded;
    LoadInterstitialSlot(number);
    Ads_Manager* facade = Facade();
    if (facade) facade->IsInterstitialClosed = true;
    // Unit 2 always goes on to the facade's app-open step; unit 1 does so only when its remote
    // switch is on.
    if (facade && (!first || Remote("isDoubleAppOpenAfterInterPrimaryNet"))) facade->ShowAppOpenAfterInterClose();
    Info("QJ >> PrimaryNet: Interstitial Ad closed.");
    Ads_Manager::OppenApp_Not_Shown = true;
}

// Checks only start-up and ad status. Whether an ad is really there is decided inside the routine,
// after any loading panel has been shown.
void PrimaryNetAdsManager::ShowPrimaryNetInterstitial(bool loading, bool isSecondUnit) {
    if (!isPrimaryNetInitialized || adsStatus != AdType::Ads) return;
    StartRoutine(PrimaryNetShowingAds(loading, isSecondUnit));
    Info("QJ >> PrimaryNet:iad:ShowCall");
}

// Optionally shows the loading panel for a while, then shows the chosen interstitial or, if there
// is none, requests one for a later call.
eng::Routine PrimaryNetAdsManager::PrimaryNetShowingAds(bool isLoadingPanel, bool isSecondUnit) {
    if (isLoadingPanel) {
        eng::Ref<eng::Object> panel;
        // Used only when there is no facade; in that case there is no panel either, but the wait
        // still happens.
        float seconds = 3;
        if (Ads_Manager* facade = Facade()) {
            panel = facade->AdsLoadingPanel;
            seconds = facade->FakeLoadingSeconds();
        }
        if (auto* p = panel.Get()) p->SetActive(true);
        co_await eng::RealSeconds(seconds);
        // Looked up again rather than reusing the earlier pointer, because the panel may have been
        // destroyed during the wait.
        if (auto* p = panel.Get()) p->SetActive(false);
    }
    // Read after the wait, so an ad that finished loading behind the panel is used. The copy keeps
    // the ad alive through Show() even if the slot is replaced.
    std::shared_ptr<PrimaryNetFullScreenAd> ad = isSecondUnit ? interstitialAd2 : interstitialAd;
    if (ad && ad->CanShowAd()) {
        Ads_Manager::OppenApp_Not_Shown = true;
        Info(isSecondUnit ? "QJ >> PrimaryNet:iad 2:WillDisplay" : "QJ >> PrimaryNet:iad:WillDisplay");
        ad->Show();
    } else {
        Info(isSecondUnit ? "QJ >> PrimaryNet:Interstitial 2 Ad No Inventory."
                          : "QJ >> PrimaryNet:Interstitial Ad No Inventory.");
        LoadInterstitialSlot(isSecondUnit ? 2 : 1);
    }
}

// Leaves iAdStatus alone: LoadInterstitialSlot has set it to Loading before this runs, and a reset
// here would let a second request through.
void PrimaryNetAdsManager::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    Info("QJ >> PrimaryNet:Interstitial Ad Destroyed.");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void PrimaryNetAdsManager::DestroyInterstitialAd2() {
    if (!interstitialAd2) return;
    Info("QJ >> PrimaryNet:Interstitial Ad Destroyed.");
    interstitialAd2->Destroy();
    interstitialAd2.reset();
}

// An expired ad counts as missing even if the library would still show it. With the default
// timeout of 14400 s, an ad stored at second 1000 is available up to, but not at, second 15400.
bool PrimaryNetAdsManager::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && LocalNow() < appOpenExpireTime;
}

bool PrimaryNetAdsManager::IsAppOpenAdAvailable2() const {
    return appOpenAd2 && appOpenAd2->CanShowAd() && LocalNow() < appOpenExpireTime2;
}

void PrimaryNetAdsManager::LoadPrimaryNetAppOpenAd() {
    LoadAppOpenSlot(1);
}

void PrimaryNetAdsManager::LoadPrimaryNetAppOpenAd2() {
    LoadAppOpenSlot(2);
}

// Shared loader for both app-open slots. A held ad that is used or past its expiry time is not
// available, so it passes the second gate and is replaced.
void PrimaryNetAdsManager::LoadAppOpenSlot(int number) {
    const bool first = number == 1;
    if (!isPrimaryNetInitialized) return;
    if (first ? IsAppOpenAdAvailable() : IsAppOpenAdAvailable2()) return;
    if (adsStatus == AdType::NoAds || !Online() || !Remote("isAppOpenAd")) return;
    Info(first ? "QJ >> PrimaryNet: AppOpen Ad : LoadRequest" : "QJ >> PrimaryNet: AppOpen Ad2 : LoadRequest");
    std::string unit =
        Remote("EnableTestAds")
            ? (first ? PrimaryNetId::Test_PRIMARY_NET_AppOpen_AD_ID() : PrimaryNetId::Test_PRIMARY_NET_AppOpen_AD_ID2())
            : (first ? PRIMARY_NET_ID.PRIMARY_NET_AppOpen_AD_ID : PRIMARY_NET_ID.PRIMARY_NET_AppOpen_AD_ID2);
    if (first)
        LoadPrimaryNetOpenAd(unit);
    else
        LoadPrimaryNetOpenAd2(unit);
}

// Drops the old ad, which may be merely stale and not yet shown, before requesting the new one.
void PrimaryNetAdsManager::LoadPrimaryNetOpenAd(const std::string& ID) {
    DestroyAppOpenAd();
    PrimaryNetSdk* sdk = PrimaryNetSdk::Current();
    if (!sdk) return;
    eng::Ref<PrimaryNetAdsManager> self(this);
    sdk->LoadAppOpen(ID, CreateAdRequest(),
                     [self](std::shared_ptr<PrimaryNetFullScreenAd> ad, const std::string* error) {
                         if (auto* me = self.Get()) me->OnAppOpenLoaded(1, std::move(ad), error);
                     });
}

void PrimaryNetAdsManager::LoadPrimaryNetOpenAd2(const std::string& ID) {
    DestroyAppOpenAd2();
    PrimaryNetSdk* sdk = PrimaryNetSdk::Current();
    if (!sdk) return;
    eng::Ref<PrimaryNetAdsManager> self(this);
    sdk->LoadAppOpen(ID, CreateAdRequest(),
                     [self](std::shared_ptr<PrimaryNetFullScreenAd> ad, const std::string* error) {
                         if (auto* me = self.Get()) me->OnAppOpenLoaded(2, std::move(ad), error);
                     });
}

// Stores the ad with its expiry time, attaches the handlers, then handles the one-time show at
// start-up. A failed load returns before that last step, so the start-up show stays pending for
// the next ad that loads.
void PrimaryNetAdsManager::OnAppOpenLoaded(int number, std::shared_ptr<PrimaryNetFullScreenAd> ad,
                                           const std::string* error) {
    const bool first = number == 1;
    const std::string name = first ? "QJ >> PrimaryNet: AppOpen Ad" : "QJ >> PrimaryNet: AppOpen Ad2";
    if (error) {
        Info(name + " : failed to load with error: " + *error);
        return;
    }
    if (!ad) {
        Info(name + " : failed to load : ");
        return;
    }
    if (!first) Info("QJ >> PrimaryNet: AppOpen Ad2 : loaded. Please background the app and return.");
    (first ? appOpenAd : appOpenAd2) = ad;
    (first ? appOpenExpireTime : appOpenExpireTime2) = LocalNow() + (first ? APPOPEN_TIMEOUT : APPOPEN_TIMEOUT2);
    ad->OnAdFullScreenContentOpened.Add(
        [this, number, name] {
            Info(name + " : opened : ");
            SetAppOpenShowing(number, true);
        },
        this);
    ad->OnAdFullScreenContentClosed.Add(
        [this, number, name] {
            Info(name + " : closed : ");
            // Ends the showing state before the reload, so it does not depend on whether the load
            // gates let a new request through.
            SetAppOpenShowing(number, false);
            LoadAppOpenSlot(number);
        },
        this);
    ad->OnAdImpressionRecorded.Add(
        [first] {
            if (!first) Info("QJ >> PrimaryNet: App open ad2 recorded an impression : ");
        },
        this);
    ad->OnAdClicked.Add(
        [first] {
            if (!first) Info("QJ >> PrimaryNet: App open ad2 recorded a click : ");
        },
        this);
    ad->OnAdFullScreenContentFailed.Add(
        [this, number, first](const std::string& message) {
            Info((first ? "QJ >> PrimaryNet: App open ad failed to show with error: "
                        : "QJ >> PrimaryNet: App open ad2 failed to show with error: ") +
                 message);
            // ShowAppOpenSlot marks the slot as showing before the ad opens, so a failed show must
            // undo it here; otherwise isAppOpenShowing() would stay true with nothing on the
            // screen.
            SetAppOpenShowing(number, false);
        },
        this);
    ad->OnAdPaid.Add(
        [](int64_t value, const std::string& currency) {
            Info(PaidLine("App open ad received a paid event.", value, currency));
        },
        this);

    // One flag per slot, used up by the first ad that loads. This block must stay last: the show
    // below needs the stored ad, its expiry time and its handlers in place.
    bool& pending = first ? Ads_Manager::firstOpen : Ads_Manager::firstOpen2;
    if (!pending) return;
    // Cleared before the remote switch is read, so with isStartupAppOpen off the chance is spent
    // and later loads do not show by themselves.
    pending = false;
    Info(first ? "FirstOpen AppOpen Ad" : "FirstOpen AppOpen Ad2");
    if (Remote("isStartupAppOpen")) ShowAppOpenSlot(number);
}

void PrimaryNetAdsManager::ShowPrimaryNetAppOpenAd() {
    ShowAppOpenSlot(1);
}

void PrimaryNetAdsManager::ShowPrimaryNetAppOpenAd2() {
    ShowAppOpenSlot(2);
}

// Shared show path for both slots. Slot 2 has one more gate than slot 1, isAppOpenAfterInter,
// which also applies to its start-up show.
void PrimaryNetAdsManager::ShowAppOpenSlot(int number) {
    const bool first = number == 1;
    if (!first && !Remote("isAppOpenAfterInter")) return;
    if (!isPrimaryNetInitialized || adsStatus != AdType::Ads || Remote("DisableAllAds")) return;
    if (!Online() || !Remote("isAppOpenAd")) return;
    const std::string name = first ? "QJ >> PrimaryNet: AppOpen Ad" : "QJ >> PrimaryNet: AppOpen Ad2";
    Info(name + ":ShowCall");
    // With no usable ad this call only starts a load. The ad that arrives waits for another show
    // call, unless the slot's first-open flag is still pending.
    if (!(first ? IsAppOpenAdAvailable() : IsAppOpenAdAvailable2())) {
        Info(name + ": No Ad Loaded");
        LoadAppOpenSlot(number);
        return;
    }
    Info(name + ":WillDisplay");
    // Set before Show() because the opened event arrives in a later frame; waiting for it would
    // leave the slot unmarked in between.
    SetAppOpenShowing(number, true);
    // Held here: a handler of the show may replace the slot's ad.
    std::shared_ptr<PrimaryNetFullScreenAd> ad = first ? appOpenAd : appOpenAd2;
    ad->Show();
}

// The expiry time may keep its old value, since IsAppOpenAdAvailable tests the pointer first and
// the next loaded ad overwrites it.
void PrimaryNetAdsManager::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

void PrimaryNetAdsManager::DestroyAppOpenAd2() {
    if (appOpenAd2) appOpenAd2->Destroy();
    appOpenAd2.reset();
}
