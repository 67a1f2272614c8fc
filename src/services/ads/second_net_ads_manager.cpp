/*
 * Runs one ad network's formats through the same cycle: subscribe to the SDK's events, request an
 * ad, note the outcome in a handler, show on demand and request the next one. InitializeSecondNet
 * starts it, and the formats are set up only when the SDK reports that it is initialized. Remote
 * switches and the network state are read again at each step, so a change takes effect at the next
 * load or show. A pending reward waits in NotifyReward until an SDK event pays it. Small banners
 * give way to the medium rectangle and the app-open ad, and return when those close.
 */
#include "services/ads/second_net_ads_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/data/enum_names.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ads/ad_host.h"
#include "services/ads/ads_manager.h"
#include "services/ads/primary_net_ads_manager.h"
#include "services/ads/remote_values.h"

using services::SecondNetAdInfo;
using services::SecondNetAdPosition;
using services::SecondNetErrorInfo;
using services::SecondNetSdk;

namespace {
eng::ComponentRegistration<SecondNetAdsManager> registration("SecondNetAdsManager");

// Fetched for each use instead of being stored, and null when no SDK is present, so callers test
// the result before using it.
SecondNetSdk* Sdk() {
    return SecondNetSdk::Current();
}

std::string CodeName(const SecondNetErrorInfo& error) {
    return eng::NameOf(error.code);
}

void Info(const std::string& line) {
    eng::log::Info("{}", line);
}
}  // namespace

void SecondNetIds::Describe(eng::Fields& f) {
    f("SecondNetBanner", SecondNetBanner);
    f("SecondNetBanner2", SecondNetBanner2);
    f("SecondNetMRec", SecondNetMRec);
    f("SecondNetInterstitial", SecondNetInterstitial);
    f("SecondNetRewarded", SecondNetRewarded);
    f("SecondNetAppOpen", SecondNetAppOpen);
}

// The names are separate strings, so renaming a member leaves its described name as it was. The
// reward callback, the subscription flags and the last consent sent aren't described; they are
// run-time state only.
void SecondNetAdsManager::Describe(eng::Fields& f) {
    f("adManager", adManager);
    f("remoteSetting", remoteSetting);
    f("SecondNetSdkKey", SecondNetSdkKey);
    f("SecondNetId", SecondNetId);
    f("_BannerPosition", _BannerPosition);
    f("_BannerPosition2", _BannerPosition2);
    f("_MRecPosition", _MRecPosition);
    f("isBannerShowing", isBannerShowing);
    f("isBanner2Showing", isBanner2Showing);
    f("isMRecShowing", isMRecShowing);
    f("interstitialRetryAttempt", interstitialRetryAttempt);
    f("rewardedRetryAttempt", rewardedRetryAttempt);
    f.Method("ShowSmallBanner", &SecondNetAdsManager::ShowSmallBanner);
    f.Method("ShowSmallBanner2", &SecondNetAdsManager::ShowSmallBanner2);
    f.Method("HideSmallBanner", &SecondNetAdsManager::HideSmallBanner);
    f.Method("HideSmallBanner2", &SecondNetAdsManager::HideSmallBanner2);
    f.Method("ShowAppOpen", &SecondNetAdsManager::ShowAppOpen);
    f.Method("LoadInterstitial", &SecondNetAdsManager::LoadInterstitial);
    f.Method("LoadRewardedVideo", &SecondNetAdsManager::LoadRewardedVideo);
}

// A missing holder, a missing key or a value that isn't boolean reads as false. A switch must
// therefore be present and true to turn a format on, while an absent DisableAllAds leaves ads
// allowed.
bool SecondNetAdsManager::Remote(const char* key) const {
    return services::ads::RemoteBool(remoteSetting.Get(), key);
}

// Gives false when the facade or its primary manager is absent, so without them the banners aren't
// held back.
bool SecondNetAdsManager::PrimaryAppOpenShowing() const {
    Ads_Manager* facade = adManager.Get();
    PrimaryNetAdsManager* primary = facade ? facade->PrimaryNetAds.Get() : nullptr;
    return primary && (primary->isAppOpen1Showing || primary->isAppOpen2Showing);
}

bool SecondNetAdsManager::ConsentGiven() const {
    // The privacy notice accepted, and the consent form, where it was asked, not refused.
    const eng::Prefs& prefs = world().prefs();
    // The two defaults pull in opposite directions: a missing ConsentAd counts as no consent, a
    // missing ConsentFormAnswer as not refused. A stored 1 with no form answer gives true, 1 with
    // a form answer of 0 gives false, and nothing stored gives false.
    return prefs.GetInt("ConsentAd", 0) == 1 && prefs.GetInt("ConsentFormAnswer", -1) != 0;
}

// The cap is on the exponent, so a ninth failure waits 64 seconds just as the sixth does. The
// callers raise their counter first, which makes the first wait 2 seconds and not 1.
float SecondNetAdsManager::RetryDelay(int failures) {
    return std::pow(2.0f, float(std::min(6, failures)));
}

// Idle until InitializeSecondNet has put 0 or 1 into consentSent_, so the first answer is given
// there, ahead of the SDK's start.
void SecondNetAdsManager::OnUpdate() {
    // The answer can change after start-up (the notice accepted later); the network hears every change.
    if (consentSent_ < 0) return;
    int consent = ConsentGiven() ? 1 : 0;
    // Comparing with the last answer keeps this to a preference read per update, with an SDK call
    // only when the answer flips.
    if (consent == consentSent_) return;
    consentSent_ = consent;
    if (auto* sdk = Sdk()) sdk->SetHasUserConsent(consent == 1);
}

// The handlers were registered with this component's address, so they have to come off before it
// goes, or a later SDK event would call into a destroyed object.
void SecondNetAdsManager::OnDestroy() {
    if (auto* sdk = Sdk()) {
        // Every event of all five groups is cleared, including those without a handler now, so a
        // handler added to one of these events needs no change here. Both small banners share the
        // banner group.
        for (auto* events : {&sdk->banner, &sdk->mrec, &sdk->interstitial, &sdk->rewarded, &sdk->appOpen}) {
            events->loaded.RemoveAll(this);
            events->loadFailed.RemoveAll(this);
            events->clicked.RemoveAll(this);
            events->revenuePaid.RemoveAll(this);
            events->displayFailed.RemoveAll(this);
            events->displayed.RemoveAll(this);
            events->hidden.RemoveAll(this);
            events->rewardReceived.RemoveAll(this);
        }
        sdk->initialized.RemoveAll(this);
    }
}

// The order matters: consent goes first, then the handler, then the key, and InitializeSdk last,
// so that the SDK starts with all three in place.
void SecondNetAdsManager::InitializeSecondNet() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk) {
        eng::log::Warning("SecondNet: no network library present");
        return;
    }
    // Leaving -1 behind also switches on the consent watch in OnUpdate.
    consentSent_ = ConsentGiven() ? 1 : 0;
    sdk->SetHasUserConsent(consentSent_ == 1);
    Info("Initial SecondNet");
    // Subscribed ahead of InitializeSdk, so that a completion reported during that call is heard
    // too.
    if (!initSubscribed_) {
        sdk->initialized.Add(this, &SecondNetAdsManager::OnSdkInitialized);
        initSubscribed_ = true;
    }
    sdk->SetSdkKey(SecondNetSdkKey);
    sdk->InitializeSdk();
}

void SecondNetAdsManager::OnSdkInitialized() {
    Info("InitSuccess");
    // Handlers go on even offline: a reward interstitial loaded later must still reach its dismissal handler.
    // The set-ups' loads test the network themselves where they need it.
    if (!Remote("isPrimaryNetBanner")) {
        // The second banner sits inside the same test: when isPrimaryNetBanner is on, neither
        // small banner is set up here, whatever isBannerAd2 says.
        InitializeSmallBanner();
        if (Remote("isBannerAd2")) InitializeSmallBanner2();
    }
    // The app-open ad has its own switch, so the primary network can serve banners while this one
    // serves app-open ads, or the reverse.
    if (!Remote("isPrimaryNetAppOpen")) InitializeAppOppen();
    InitializeMediumBanner();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void SecondNetAdsManager::InitializeSmallBanner() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk) return;
    if (!bannerSubscribed_) {
        sdk->banner.loaded.Add(this, &SecondNetAdsManager::OnBannerAdLoadedEvent);
        sdk->banner.loadFailed.Add(this, &SecondNetAdsManager::OnBannerAdFailedEvent);
        sdk->banner.clicked.Add(this, &SecondNetAdsManager::OnBannerAdClickedEvent);
        sdk->banner.revenuePaid.Add(this, &SecondNetAdsManager::OnAdRevenuePaidEvent);
        bannerSubscribed_ = true;
    }
    // LoadSmallBanner tests only the SDK and its switch, so the network is tested here.
    // LoadInterstitial, LoadRewardedVideo and LoadAppOpen make that test themselves.
    if (services::ads::IsOnline()) LoadSmallBanner();
}

void SecondNetAdsManager::InitializeSmallBanner2() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk) return;
    if (!banner2Subscribed_) {
        // There is no revenue handler in this group: the one InitializeSmallBanner adds to the
        // same shared event already receives the unit's name with each payment, and a second would
        // report an impression twice.
        sdk->banner.loaded.Add(this, &SecondNetAdsManager::OnBannerAdLoadedEvent2);
        sdk->banner.loadFailed.Add(this, &SecondNetAdsManager::OnBannerAdFailedEvent2);
        sdk->banner.clicked.Add(this, &SecondNetAdsManager::OnBannerAdClickedEvent2);
        banner2Subscribed_ = true;
    }
    if (services::ads::IsOnline()) LoadSmallBanner2();
}

void SecondNetAdsManager::InitializeMediumBanner() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk) return;
    if (!mrecSubscribed_) {
        sdk->mrec.loaded.Add(this, &SecondNetAdsManager::OnMRecAdLoadedEvent);
        sdk->mrec.loadFailed.Add(this, &SecondNetAdsManager::OnMRecAdFailedEvent);
        sdk->mrec.clicked.Add(this, &SecondNetAdsManager::OnMRecAdClickedEvent);
        sdk->mrec.revenuePaid.Add(this, &SecondNetAdsManager::OnAdRevenuePaidEvent);
        mrecSubscribed_ = true;
    }
    if (services::ads::IsOnline()) LoadMediumBanner();
}

void SecondNetAdsManager::InitializeInterstitialAds() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk) return;
    Info("Initial Inters SecondNet");
    // The handlers go on even when isInterAd is off, since LoadInterstitial reads that switch at
    // each call and it may be on by a later one.
    if (!interSubscribed_) {
        sdk->interstitial.loaded.Add(this, &SecondNetAdsManager::OnInterstitialLoadedEvent);
        sdk->interstitial.loadFailed.Add(this, &SecondNetAdsManager::OnInterstitialFailedEvent);
        sdk->interstitial.displayFailed.Add(this, &SecondNetAdsManager::InterstitialFailedToDisplayEvent);
        sdk->interstitial.hidden.Add(this, &SecondNetAdsManager::OnInterstitialDismissedEvent);
        sdk->interstitial.revenuePaid.Add(this, &SecondNetAdsManager::OnAdRevenuePaidEvent);
        sdk->interstitial.clicked.Add(this, &SecondNetAdsManager::OnInterstitialAdClickedEvent);
        interSubscribed_ = true;
    }
    LoadInterstitial();
}

void SecondNetAdsManager::InitializeRewardedAds() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk) return;
    Info("Initial Reward SecondNet");
    if (!rewardedSubscribed_) {
        sdk->rewarded.loaded.Add(this, &SecondNetAdsManager::OnRewardedAdLoadedEvent);
        sdk->rewarded.loadFailed.Add(this, &SecondNetAdsManager::OnRewardedAdFailedEvent);
        sdk->rewarded.displayFailed.Add(this, &SecondNetAdsManager::OnRewardedAdFailedToDisplayEvent);
        sdk->rewarded.clicked.Add(this, &SecondNetAdsManager::OnRewardedAdClickedEvent);
        sdk->rewarded.hidden.Add(this, &SecondNetAdsManager::OnRewardedAdDismissedEvent);
        sdk->rewarded.rewardReceived.Add(this, &SecondNetAdsManager::OnRewardedAdReceivedRewardEvent);
        sdk->rewarded.revenuePaid.Add(this, &SecondNetAdsManager::OnAdRevenuePaidEvent);
        rewardedSubscribed_ = true;
    }
    LoadRewardedVideo();
}

// Load failures have no handler here, so app-open loads aren't retried on a timer. The next
// request comes when an ad is dismissed or when ShowAppOpen finds none ready.
void SecondNetAdsManager::InitializeAppOppen() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk) return;
    Info("Initial AppOpen SecondNet");
    if (!appOpenSubscribed_) {
        sdk->appOpen.hidden.Add(this, &SecondNetAdsManager::OnAppOpenDismissedEvent);
        sdk->appOpen.clicked.Add(this, &SecondNetAdsManager::OnAppOpenClickedEvent);
        sdk->appOpen.revenuePaid.Add(this, &SecondNetAdsManager::OnAdRevenuePaidEvent);
        sdk->appOpen.loaded.Add(this, &SecondNetAdsManager::OnAppOpenLoadedEvent);
        sdk->appOpen.displayed.Add(this, &SecondNetAdsManager::OnAppOpenShow);
        appOpenSubscribed_ = true;
    }
    LoadAppOpen();
}

// Creates the banner in one of two layouts. The adaptive one goes to the top centre whatever
// _BannerPosition holds; the other uses _BannerPosition and a width of 300. The banner is created
// first because the settings after it address it by its unit.
void SecondNetAdsManager::LoadSmallBanner() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !Remote("isBannerAd")) return;
    Info("Initialized Banner");
    const std::string& unit = SecondNetId.SecondNetBanner;
    if (Remote("AdBannerAdaptive")) {
        sdk->CreateBanner(unit, SecondNetAdPosition::TopCenter);
        sdk->SetBannerExtraParameter(unit, "adaptive_banner", "true");
        sdk->SetBannerBackgroundColor(unit, eng::Color{0, 0, 0, 1});
    } else {
        sdk->CreateBanner(unit, _BannerPosition);
        sdk->SetBannerExtraParameter(unit, "adaptive_banner", "false");
        sdk->SetBannerWidth(unit, 300);
    }
}

// Has no fixed-width layout: this banner is adaptive whatever AdBannerAdaptive says, yet it still
// follows its own configured position.
void SecondNetAdsManager::LoadSmallBanner2() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !Remote("isBannerAd2")) return;
    Info("Initialized Banner2");
    const std::string& unit = SecondNetId.SecondNetBanner2;
    sdk->CreateBanner(unit, _BannerPosition2);
    sdk->SetBannerExtraParameter(unit, "adaptive_banner", "true");
    sdk->SetBannerBackgroundColor(unit, eng::Color{0, 0, 0, 1});
}

void SecondNetAdsManager::OnBannerAdLoadedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("Banner ad loaded");
    // Must be set before the call below, because ShowSmallBanner returns early while it is false.
    isBannerShowing = true;
    if (Remote("isBannerAd") && !PrimaryAppOpenShowing()) ShowSmallBanner();
}

void SecondNetAdsManager::OnBannerAdLoadedEvent2(const std::string&, const SecondNetAdInfo&) {
    Info("Banner ad loaded");
    isBanner2Showing = true;
    if (Remote("isBannerAd") && Remote("isBannerAd2")) ShowSmallBanner2();
}

void SecondNetAdsManager::OnBannerAdFailedEvent(const std::string&, const SecondNetErrorInfo& error) {
    Info("Banner ad failed to load with error code: " + CodeName(error));
    isBannerShowing = false;
}

void SecondNetAdsManager::OnBannerAdFailedEvent2(const std::string&, const SecondNetErrorInfo& error) {
    Info("Banner ad failed to load with error code: " + CodeName(error));
    isBanner2Showing = false;
}

void SecondNetAdsManager::OnBannerAdClickedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("Banner ad clicked");
    // A static flag of the facade. This class only ever sets it to true and never reads or clears
    // it.
    Ads_Manager::OppenApp_Not_Shown = true;
}

void SecondNetAdsManager::OnBannerAdClickedEvent2(const std::string&, const SecondNetAdInfo&) {
    Info("Banner ad clicked");
    Ads_Manager::OppenApp_Not_Shown = true;
}

// Any one closed gate makes this do nothing, so callers such as SetSmallBannerStatus can call it
// without testing anything first.
void SecondNetAdsManager::ShowSmallBanner() {
    if (Remote("DisableAllAds") || !services::ads::IsOnline() || !Remote("isBannerAd") || !isBannerShowing) return;
    if (PrimaryAppOpenShowing()) return;
    if (auto* sdk = Sdk()) sdk->ShowBanner(SecondNetId.SecondNetBanner);
    Info("Show Banner");
}

void SecondNetAdsManager::ShowSmallBanner2() {
    if (Remote("DisableAllAds") || !services::ads::IsOnline() || !isBanner2Showing || !Remote("isBannerAd2")) return;
    if (PrimaryAppOpenShowing()) return;
    if (auto* sdk = Sdk()) sdk->ShowBanner(SecondNetId.SecondNetBanner2);
    Info("Show Banner2");
}

// Hiding has no gates, so a banner can be taken down offline or after its switch has gone off.
// isBannerShowing stays as it was, since the banner is still loaded and can be shown again without
// a new request.
void SecondNetAdsManager::HideSmallBanner() {
    if (auto* sdk = Sdk()) sdk->HideBanner(SecondNetId.SecondNetBanner);
    Info("Hide Banner");
}

void SecondNetAdsManager::HideSmallBanner2() {
    if (auto* sdk = Sdk()) sdk->HideBanner(SecondNetId.SecondNetBanner2);
    Info("Hide Banner2");
}

void SecondNetAdsManager::ResetBannerPos(SecondNetAdPosition position) {
    SecondNetSdk* sdk = Sdk();
    // An adaptive banner keeps the top centre place that LoadSmallBanner gave it.
    if (!sdk || Remote("AdBannerAdaptive")) return;
    Info("Show Banner on New Position");
    sdk->HideBanner(SecondNetId.SecondNetBanner);
    // The new position goes to the SDK only; _BannerPosition keeps its value and is what the next
    // LoadSmallBanner would use.
    sdk->UpdateBannerPosition(SecondNetId.SecondNetBanner, position);
    // Moved whatever the switches say, but shown only while ads are allowed at all.
    if (!Remote("DisableAllAds")) sdk->ShowBanner(SecondNetId.SecondNetBanner);
}

// Stricter than ResetBannerPos: unless the banner is loaded, the device online and isBannerAd2 on,
// it is neither moved nor shown.
void SecondNetAdsManager::ResetBanner2Pos(SecondNetAdPosition position) {
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !services::ads::IsOnline() || !isBanner2Showing || !Remote("isBannerAd2")) return;
    sdk->HideBanner(SecondNetId.SecondNetBanner2);
    sdk->UpdateBannerPosition(SecondNetId.SecondNetBanner2, position);
    if (!Remote("DisableAllAds")) sdk->ShowBanner(SecondNetId.SecondNetBanner2);
    Info("Show Banner2 on New Position");
}

// The two directions take different routes. Showing calls this class's own methods, whose gates
// decide what really appears, and then the primary manager. Hiding goes through the facade, so
// with no facade it has no effect.
void SecondNetAdsManager::SetSmallBannerStatus(bool status) {
    if (status) {
        ShowSmallBanner();
        ShowSmallBanner2();
        Ads_Manager* facade = adManager.Get();
        if (PrimaryNetAdsManager* primary = facade ? facade->PrimaryNetAds.Get() : nullptr)
            primary->ShowPrimaryNetSmallBanner();
        return;
    }
    if (auto* facade = adManager.Get()) {
        facade->HideSmallBanner();
        facade->HideSmallBanner2();
    }
}

void SecondNetAdsManager::LoadMediumBanner() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !Remote("isMrecAd")) return;
    Info("Initial MRec SecondNet");
    sdk->CreateMRec(SecondNetId.SecondNetMRec, _MRecPosition);
}

void SecondNetAdsManager::OnMRecAdLoadedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("MRec ad loaded");
    // Unlike a small banner, the rectangle isn't shown on loading; it waits for
    // ShowSecondNetMediumBanner.
    isMRecShowing = true;
}

void SecondNetAdsManager::OnMRecAdFailedEvent(const std::string&, const SecondNetErrorInfo& error) {
    Info("MRec ad failed to load with error code: " + CodeName(error));
    isMRecShowing = false;
}

void SecondNetAdsManager::OnMRecAdClickedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("MRec ad clicked");
    Ads_Manager::OppenApp_Not_Shown = true;
}

// Trades the small banners for the rectangle, and HideSecondNetMediumBanner trades them back. When
// the rectangle isn't loaded it returns before touching the small banners, so the screen isn't
// left without either.
void SecondNetAdsManager::ShowSecondNetMediumBanner() {
    if (Remote("DisableAllAds") || !isMRecShowing) return;
    Info("Show MRec SecondNet");
    ResetMediumBannerPos(_MRecPosition);
    SetSmallBannerStatus(false);
}

// Ends by showing the rectangle, so it is more than a move. It tests no switch;
// ShowSecondNetMediumBanner checks DisableAllAds and the loaded flag before coming here.
void SecondNetAdsManager::ResetMediumBannerPos(SecondNetAdPosition position) {
    if (auto* sdk = Sdk()) {
        sdk->HideMRec(SecondNetId.SecondNetMRec);
        sdk->UpdateMRecPosition(SecondNetId.SecondNetMRec, position);
        sdk->ShowMRec(SecondNetId.SecondNetMRec);
    }
    Info("Show MRec on New Position");
}

void SecondNetAdsManager::HideSecondNetMediumBanner() {
    Info("Hide MRec SecondNet");
    if (auto* sdk = Sdk()) sdk->HideMRec(SecondNetId.SecondNetMRec);
    SetSmallBannerStatus(true);
}

// The single way to request an interstitial, used at set-up, by the retry timer, after a dismissal
// or failed display, and when a show finds nothing ready. With isInterAd off or the device offline
// the request is skipped silently.
void SecondNetAdsManager::LoadInterstitial() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !Remote("isInterAd") || !services::ads::IsOnline()) return;
    Info("Load Inters SecondNet");
    sdk->LoadInterstitial(SecondNetId.SecondNetInterstitial);
}

void SecondNetAdsManager::OnInterstitialLoadedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("Interstitial loaded");
    // A success ends the run of failures, so the next failure waits 2 seconds again.
    interstitialRetryAttempt = 0;
}

void SecondNetAdsManager::OnInterstitialFailedEvent(const std::string&, const SecondNetErrorInfo& error) {
    ++interstitialRetryAttempt;
    float delay = RetryDelay(interstitialRetryAttempt);
    Info("Interstitial failed to load with error code: " + CodeName(error));
    // The retry passes through LoadInterstitial's own tests. If the device is offline by then, no
    // request goes out and no failure comes back, so the next attempt comes from a show call or a
    // readiness check.
    CallLater("LoadInterstitial", delay, &SecondNetAdsManager::LoadInterstitial);
}

void SecondNetAdsManager::InterstitialFailedToDisplayEvent(const std::string&, const SecondNetErrorInfo& error,
                                                           const SecondNetAdInfo&) {
    Info("Interstitial failed to display with error code: " + CodeName(error));
    // A reward that never showed is dropped, or a later, unrelated interstitial would pay it.
    Ads_Manager::interReward = false;
    NotifyReward = nullptr;
    // A failed display isn't a failed load, so the retry counter is left alone and the new request
    // goes out at once.
    LoadInterstitial();
}

void SecondNetAdsManager::OnInterstitialDismissedEvent(const std::string&, const SecondNetAdInfo&) {
    // The flag tells an interstitial shown for a reward from a gameplay one, which is dismissed
    // through this same handler and pays nothing.
    if (Ads_Manager::interReward) {
        Info("Give Reward On Inter Dismissed");
        Ads_Manager::interReward = false;
        if (NotifyReward) {
            // The callback is moved out and the member emptied before it runs. It can then start
            // another rewarded ad and store a new callback without this handler wiping it, and the
            // old one can't run twice.
            auto reward = std::move(NotifyReward);
            NotifyReward = nullptr;
            reward();
        }
    }
    Info("Interstitial dismissed");
    // Set after the reward has run, so a callback that leaves timeScale at 0 still ends with 1.
    world().time().timeScale = 1;
    LoadInterstitial();
    if (auto* facade = adManager.Get()) {
        // This call runs while IsInterstitialClosed still has its earlier value; the flag is
        // raised only afterwards.
        facade->ShowAppOpenAfterInterClose();
        facade->IsInterstitialClosed = true;
    }
    Ads_Manager::OppenApp_Not_Shown = true;
}

void SecondNetAdsManager::OnInterstitialAdClickedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("Interstitial Ad is Clicked");
    Ads_Manager::OppenApp_Not_Shown = true;
}

// With the argument false, the panel and the wait are skipped and the ad is tried at once. With it
// true but no facade, there is no panel and the wait is 3 seconds.
eng::Routine SecondNetAdsManager::ShowingAds(bool isLoadingPanel) {
    if (isLoadingPanel) {
        eng::Ref<eng::Object> panel;
        float seconds = 3;
        if (auto* facade = adManager.Get()) {
            panel = facade->AdsLoadingPanel;
            seconds = facade->FakeLoadingSeconds();
        }
        if (auto* p = panel.Get()) p->SetActive(true);
        co_await eng::RealSeconds(seconds);
        // The reference is resolved again because the panel may have been destroyed during the
        // wait; a pointer kept from before it could dangle.
        if (auto* p = panel.Get()) p->SetActive(false);
    }
    Info("Inters SecondNet Show Call");
    SecondNetSdk* sdk = Sdk();
    // Readiness is tested after the wait, so an ad that finishes loading behind the panel can
    // still be shown.
    if (sdk && sdk->IsInterstitialReady(SecondNetId.SecondNetInterstitial)) {
        Ads_Manager::OppenApp_Not_Shown = true;
        Info("Inters SecondNet Will Display");
        sdk->ShowInterstitial(SecondNetId.SecondNetInterstitial);
    } else {
        Info("Inters SecondNet Not Loaded");
        LoadInterstitial();
    }
}

void SecondNetAdsManager::ShowSecondNetInterstitial(bool loading) {
    StartRoutine(ShowingAds(loading));
}

// More than a query: a false answer also requests an ad. A ready ad on an offline device gives
// false too, and then LoadInterstitial returns without a request.
bool SecondNetAdsManager::isSecondNetInterReady() {
    SecondNetSdk* sdk = Sdk();
    if (sdk && sdk->IsInterstitialReady(SecondNetId.SecondNetInterstitial) && services::ads::IsOnline()) return true;
    Info("Interstitial not ready → loading...");
    LoadInterstitial();
    return false;
}

// The callback is kept only when the ad is ready. Offline or not ready, it is dropped without
// running and the player sees a message instead.
void SecondNetAdsManager::ShowInterstitial(std::function<void()> OnRewardGranted) {
    if (!services::ads::IsOnline()) {
        services::ads::Toast("No internet Connection !");
        return;
    }
    Info("Rewarded Inters SecondNet Show Call");
    SecondNetSdk* sdk = Sdk();
    if (sdk && sdk->IsInterstitialReady(SecondNetId.SecondNetInterstitial)) {
        Info("Rewarded Inters SecondNet Will Display");
        // The callback and the flag are stored before the show call, so the dismissal and
        // display-failure handlers find them however soon they run.
        NotifyReward = std::move(OnRewardGranted);
        Ads_Manager::interReward = true;
        sdk->ShowInterstitial(SecondNetId.SecondNetInterstitial);
        return;
    }
    services::ads::Toast("Ad is not loaded !");
    Info("Rewarded Inters SecondNet Not Loaded");
    LoadInterstitial();
}

// Reads no remote switch, unlike the interstitial and app-open loaders; only the SDK and the
// network can stop it.
void SecondNetAdsManager::LoadRewardedVideo() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !services::ads::IsOnline()) return;
    Info("Load Reward SecondNet");
    sdk->LoadRewardedAd(SecondNetId.SecondNetRewarded);
}

void SecondNetAdsManager::OnRewardedAdLoadedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void SecondNetAdsManager::OnRewardedAdFailedEvent(const std::string&, const SecondNetErrorInfo& error) {
    ++rewardedRetryAttempt;
    // The rewarded ad counts its own failures, so trouble with interstitials doesn't lengthen this
    // wait.
    float delay = RetryDelay(rewardedRetryAttempt);
    Info("Rewarded ad failed to load with error code: " + CodeName(error));
    CallLater("LoadRewardedVideo", delay, &SecondNetAdsManager::LoadRewardedVideo);
}

void SecondNetAdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const SecondNetErrorInfo& error,
                                                           const SecondNetAdInfo&) {
    Info("Rewarded ad failed to display with error code: " + CodeName(error));
    LoadRewardedVideo();
}

void SecondNetAdsManager::OnRewardedAdClickedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("Rewarded ad clicked");
    Ads_Manager::OppenApp_Not_Shown = true;
}

// Pays nothing itself: the reward comes with the rewardReceived event, so closing the ad only sets
// the flag and requests the next one.
void SecondNetAdsManager::OnRewardedAdDismissedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("Rewarded ad dismissed");
    Ads_Manager::OppenApp_Not_Shown = true;
    LoadRewardedVideo();
}

void SecondNetAdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const services::SecondNetReward&,
                                                          const SecondNetAdInfo&) {
    Info("Rewarded ad received reward");
    world().time().timeScale = 1;
    if (NotifyReward) {
        // Emptied before the call for the same reason as in OnInterstitialDismissedEvent: the
        // callback may store a new one.
        auto reward = std::move(NotifyReward);
        NotifyReward = nullptr;
        reward();
    }
}

// Both ways of failing call EnableNoAdLoaded on the facade, if there is one, and drop the
// callback. Only the not-ready case goes on to request an ad, as a request would be refused
// offline.
void SecondNetAdsManager::ShowRewardedVideo(std::function<void()> OnRewardComplete) {
    Ads_Manager* facade = adManager.Get();
    if (!services::ads::IsOnline()) {
        if (facade) facade->EnableNoAdLoaded();
        return;
    }
    Info("Reward SecondNet Show Call");
    SecondNetSdk* sdk = Sdk();
    if (sdk && sdk->IsRewardedAdReady(SecondNetId.SecondNetRewarded)) {
        Ads_Manager::OppenApp_Not_Shown = true;
        Info("Reward SecondNet Will Display");
        NotifyReward = std::move(OnRewardComplete);
        sdk->ShowRewardedAd(SecondNetId.SecondNetRewarded);
        return;
    }
    Info("Reward SecondNet Not Loaded");
    if (facade) facade->EnableNoAdLoaded();
    LoadRewardedVideo();
}

void SecondNetAdsManager::LoadAppOpen() {
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !Remote("isAppOpenAd") || !services::ads::IsOnline()) return;
    Info("Load AppOpen SecondNet");
    sdk->LoadAppOpenAd(SecondNetId.SecondNetAppOpen);
}

void SecondNetAdsManager::OnAppOpenLoadedEvent(const std::string&, const SecondNetAdInfo&) {
    if (!Ads_Manager::firstOpen) return;
    // Cleared before the startup switch is read, so the first load uses up the chance even with
    // isStartupAppOpen off. Ads loaded after each dismissal then don't open by themselves.
    Ads_Manager::firstOpen = false;
    Info("FirstOpen AppOpen Ad");
    if (Remote("isStartupAppOpen")) ShowAppOpen();
}

// Acts on the displayed event and not on the show call, so the banners stay up if the ad never
// appears. OnAppOpenDismissedEvent brings them back.
void SecondNetAdsManager::OnAppOpenShow(const std::string&, const SecondNetAdInfo&) {
    SetSmallBannerStatus(false);
}

void SecondNetAdsManager::OnAppOpenDismissedEvent(const std::string&, const SecondNetAdInfo&) {
    LoadAppOpen();
    SetSmallBannerStatus(true);
}

void SecondNetAdsManager::OnAppOpenClickedEvent(const std::string&, const SecondNetAdInfo&) {
    Info("AppOpen AD is Clicked");
}

void SecondNetAdsManager::ShowAppOpen() {
    if (Remote("DisableAllAds") || !services::ads::IsOnline() || !Remote("isAppOpenAd")) return;
    Info("AppOpen SecondNet Show Call");
    SecondNetSdk* sdk = Sdk();
    if (!sdk || !sdk->IsAppOpenAdReady(SecondNetId.SecondNetAppOpen)) {
        // Only requests an ad for a later call. Once firstOpen has been used, the ad isn't shown
        // when it arrives.
        LoadAppOpen();
        return;
    }
    Info("Ready To Show AppOpen SecondNet");
    sdk->ShowAppOpenAd(SecondNetId.SecondNetAppOpen);
}

// One handler serves every format, and the unit and adFormat tell them apart. The same revenue
// goes to both analytics and attribution with USD as its currency, so a change to the amount or
// the currency has to be made in both calls.
void SecondNetAdsManager::OnAdRevenuePaidEvent(const std::string& unit, const SecondNetAdInfo& info) {
    services::ads::LogAnalyticsEvent("ad_impression", {
                                                          {"ad_platform", "SecondNet"},
                                                          {"ad_source", info.networkName},
                                                          {"ad_unit_name", unit},
                                                          {"ad_format", info.adFormat},
                                                          {"value", "", info.revenue, true},
                                                          {"currency", "USD"},
                                                      });
    services::ads::TrackAdRevenue(info.networkName, "second_net_mediation", info.revenue, "USD",
                                  {{"ad_unit", unit}, {"ad_type", info.adFormat}});
}
