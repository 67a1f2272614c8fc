/*
 * Routes ad requests to one of two network managers according to remote switches. One Ads_Manager
 * lives as the static instance, kept across scenes with its whole object tree; a duplicate
 * destroys itself. Requests pass the remote and online checks where a method has them, then go to
 * the primary or second manager. A shared flag keeps small banners away while a rectangle shows,
 * and focus gains can bring an app-open ad, held back by first-open state, a one-time skip and a
 * time gap.
 */
#include "services/ads/ads_manager.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_slider.h"
#include "services/ads/ad_host.h"
#include "services/ads/primary_net_ads_manager.h"
#include "services/ads/remote_values.h"
#include "services/ads/second_net_ads_manager.h"

namespace {
eng::ComponentRegistration<Ads_Manager> registration("Ads_Manager");
eng::ComponentRegistration<AdsLoadingPanel> panelRegistration("AdsLoadingPanel");
}  // namespace

void AdsLoadingPanel::Describe(eng::Fields& f) {
    f("slider", slider);
}

void AdsLoadingPanel::OnEnable() {
    eng::UiSlider* bar = slider.Get();
    if (!bar) return;
    // Reset first, so a panel enabled again starts empty. Without a tween module the bar stays at
    // 0.
    bar->value = 0;
    float seconds = Ads_Manager::instance ? Ads_Manager::instance->FakeLoadingSeconds() : 3;
    if (auto* tweens = world().module<eng::Tweens>()) {
        // The slider may be destroyed while the tween runs, so the setter checks the reference at
        // every step.
        eng::Ref<eng::UiSlider> target(bar);
        tweens
            ->Value(
                0.0f, 1.0f, seconds,
                [target](float v) {
                    if (auto* s = target.Get()) s->value = v;
                },
                bar)
            .SetClock(eng::TweenClock::Real);
    }
}

void Ads_Manager::Describe(eng::Fields& f) {
    f("remoteSetting", remoteSetting);
    f("SecondNetAds", SecondNetAds);
    f("PrimaryNetAds", PrimaryNetAds);
    f("AdsLoadingPanel", AdsLoadingPanel);
    f("NoAdLoaded", NoAdLoaded);
    f("IsInterstitialClosed", IsInterstitialClosed);
    f.Method("ShowMediumBanner", &Ads_Manager::ShowMediumBanner);
    f.Method("HideMediumBanner", &Ads_Manager::HideMediumBanner);
    f.Method("HideSmallBanner", &Ads_Manager::HideSmallBanner);
    f.Method("HideSmallBanner2", &Ads_Manager::HideSmallBanner2);
    f.Method("EnableNoAdLoaded", &Ads_Manager::EnableNoAdLoaded);
    f.Method("DisanleNoAd", &Ads_Manager::DisanleNoAd);
    f.Method("InitializeMediations", &Ads_Manager::InitializeMediations);
    f.Method("OnApplicationFocus", &Ads_Manager::OnApplicationFocus);
}

void Ads_Manager::OnCreate() {
    if (auto* host = services::AdHost::Current()) host->KeepScreenAwake();
    // A second copy leaves before it registers anything, so the first remains the instance and the
    // sole focus listener.
    if (instance && instance != this) {
        world().Destroy(object());
        return;
    }
    instance = this;
    RegisterInstance();
    // The topmost ancestor is made persistent, so the facade's parents and their other children
    // stay with it.
    eng::Object* root = &object();
    while (root->parent())
        root = root->parent();
    world().MakePersistent(*root);
    // The handler captures this as a plain pointer, so it must be removed before the object goes;
    // OnDestroy does that with the saved handle.
    focusHandler_ = services::ads::ApplicationFocus().Add([this](bool focus) { OnApplicationFocus(focus); }, this);
}

void Ads_Manager::OnStart() {
    if (instance != this) return;
    // While firstOpen is true, a focus gain resumes audio and goes no further.
    firstOpen = true;
    firstOpen2 = true;
    OppenApp_Not_Shown = false;
    interReward = false;
}

void Ads_Manager::OnDestroy() {
    // A duplicate being destroyed must not clear the live facade's pointer.
    if (instance != this) return;
    instance = nullptr;
    services::ads::ApplicationFocus().Remove(focusHandler_);
}

bool Ads_Manager::Remote(const char* key) const {
    // The switch is read again on every call, so a changed configuration counts from the next
    // request.
    return services::ads::RemoteBool(remoteSetting.Get(), key);
}

float Ads_Manager::FakeLoadingSeconds() const {
    return float(services::ads::RemoteNumber(remoteSetting.Get(), "FakeLoadingOfPanels", 3));
}

void Ads_Manager::ShowInterstitialAd(std::function<void()> OnComplete) {
    // This overload tests no switch and always uses the second network. Without that manager the
    // callback is dropped uncalled, so a reward tied to it is not given.
    if (auto* second = SecondNetAds.Get()) second->ShowInterstitial(std::move(OnComplete));
}

void Ads_Manager::ShowInterstitialAd(bool isSecondNetInter, bool loading, bool isSecondUnit) {
    // DisableAllAds wins over isInterAd: with both on, nothing is shown.
    if (Remote("DisableAllAds") || !Remote("isInterAd")) return;
    if (!services::ads::IsOnline()) {
        eng::log::Error("No Internet");
        return;
    }
    // For the arguments (false, true, true), the primary network shows its second unit. With
    // DisablePrimaryNetAds on, the same request falls through to the second network and
    // isSecondUnit is ignored.
    if (!isSecondNetInter && !Remote("DisablePrimaryNetAds")) {
        // No fall-back: a primary network that cannot show leaves this interstitial out.
        if (auto* primary = PrimaryNetAds.Get()) primary->ShowPrimaryNetInterstitial(loading, isSecondUnit);
        return;
    }
    // The routine is started on the second manager, not on this component.
    if (auto* second = SecondNetAds.Get()) second->StartRoutine(second->ShowingAds(loading));
}

void Ads_Manager::ShowRewardedVideo(std::function<void()> OnComplete) {
    if (auto* second = SecondNetAds.Get()) second->ShowRewardedVideo(std::move(OnComplete));
}

void Ads_Manager::ShowMediumBanner() {
    if (Remote("DisableAllAds") || !services::ads::IsOnline()) return;
    if (!Remote("isMrecAd")) return;
    if (Remote("isPrimaryNetMrec")) {
        // The primary manager reports its rectangle as showing itself once it is displayed.
        if (auto* primary = PrimaryNetAds.Get()) primary->ShowPrimaryNetMediumBanner();
        return;
    }
    // The flag is set first, so the small banners are hidden before the rectangle is requested.
    SetBigOrMediumBannerShowing(true);
    if (auto* second = SecondNetAds.Get()) second->ShowSecondNetMediumBanner();
}

void Ads_Manager::HideMediumBanner() {
    // Both networks are told to hide, since the switch that chose one may have changed since the
    // rectangle was shown.
    if (auto* second = SecondNetAds.Get()) second->HideSecondNetMediumBanner();
    if (auto* primary = PrimaryNetAds.Get()) primary->HidePrimaryNetMediumBanner();
    // This comes last because clearing the flag restores small banners, which should not return
    // under a rectangle still on screen.
    SetBigOrMediumBannerShowing(false);
}

void Ads_Manager::HideSmallBanner() {
    if (auto* second = SecondNetAds.Get()) second->HideSmallBanner();
    if (auto* primary = PrimaryNetAds.Get()) primary->HidePrimaryNetSmallBanner();
}

void Ads_Manager::HideSmallBanner2() {
    if (auto* second = SecondNetAds.Get()) second->HideSmallBanner2();
    if (auto* primary = PrimaryNetAds.Get()) primary->HidePrimaryNetSmallBanner2();
}

void Ads_Manager::SetBigOrMediumBannerShowing(bool isShowing) {
    bigOrMediumBannerShowing_ = isShowing;
    if (isShowing) {
        HideSmallBanner();
        HideSmallBanner2();
        return;
    }
    // Clearing it restores the primary network's small banners only.
    if (auto* primary = PrimaryNetAds.Get()) primary->TryRestoreSmallBanners();
}

void Ads_Manager::ShowAppOpenAfterInterClose() {
    if (!Remote("isAppOpenAfterInter") || !Remote("isAppOpenAd") || Remote("DisableAllAds")) return;
    StartRoutine(AppOpenAfterInter());
}

eng::Routine Ads_Manager::AppOpenAfterInter() {
    co_await eng::Seconds(0.5);
    // These switches are read after the half-second wait, so their values at that moment decide.
    // With DisablePrimaryNetAds on, the second network is used even if isPrimaryNetAppOpen is on.
    if (!Remote("DisablePrimaryNetAds") && Remote("isPrimaryNetAppOpen")) {
        if (auto* primary = PrimaryNetAds.Get()) {
            primary->ShowPrimaryNetAppOpenAd();
            if (Remote("isDoubleAppOpenAfterInter")) primary->ShowPrimaryNetAppOpenAd2();
        }
        co_return;
    }
    if (auto* second = SecondNetAds.Get()) second->ShowAppOpen();
}

void Ads_Manager::EnableNoAdLoaded() {
    eng::Object* notice = NoAdLoaded.Get();
    // Hiding a visible notice also cancels its pending call. With the delay of 1, a notice asked
    // for at 0 and again at 0.6 goes at 1.6; otherwise the first call would remove it at 1.0.
    if (notice && notice->activeSelf()) DisanleNoAd();
    if (notice) notice->SetActive(true);
    CallLater("DisanleNoAd", 1, &Ads_Manager::DisanleNoAd);
}

void Ads_Manager::DisanleNoAd() {
    if (eng::Object* notice = NoAdLoaded.Get()) notice->SetActive(false);
    // The name must equal the one given to CallLater, or the pending call would survive.
    CancelCall("DisanleNoAd");
}

void Ads_Manager::InitializeMediations() {
    if (auto* second = SecondNetAds.Get()) second->InitializeSecondNet();
    if (auto* primary = PrimaryNetAds.Get()) primary->InitializePrimaryNet();
    // The hook is optional, and calling an empty one would fail.
    if (updateDebugger) updateDebugger();
}

bool Ads_Manager::isDealayCompleteForAppOpenAds() {
    // A true answer also restarts the gap, so this is not a plain query. With a stamp of 100,
    // second 110 gives false and second 111 gives true and moves the stamp to 111. A false answer
    // leaves the stamp alone.
    if (world().calendar().UtcSeconds() - TimeForAppOpenAds <= 10) return false;
    setTime1ForAds();
    return true;
}

void Ads_Manager::setTime1ForAds() {
    TimeForAppOpenAds = world().calendar().UtcSeconds();
}

void Ads_Manager::OnApplicationFocus(bool focus) {
    if (!focus) return;
    // Audio resumes ahead of the ad checks, so sound returns even when no ad follows.
    if (auto* host = services::AdHost::Current()) host->ResumeAudio();
    if (firstOpen) return;
    if (OppenApp_Not_Shown) {
        // The skip is used up by one focus gain; the next one is treated normally.
        OppenApp_Not_Shown = false;
        return;
    }
    // This runs before the remote switches are read, so the gap restarts even if they then rule
    // the ad out.
    if (!isDealayCompleteForAppOpenAds()) return;
    if (!Remote("isForegroundAppOpen")) return;
    if (Remote("isPrimaryNetAppOpen")) {
        eng::log::Error("AppOpen OnFocus");
        if (auto* primary = PrimaryNetAds.Get()) {
            primary->ShowPrimaryNetAppOpenAd();
            if (Remote("isDoubleAppOpen")) primary->ShowPrimaryNetAppOpenAd2();
        }
        return;
    }
    if (auto* second = SecondNetAds.Get()) second->ShowAppOpen();
}

void Ads_Manager::ShowPrimaryNetBanner1(BannerPos position) {
    if (auto* primary = PrimaryNetAds.Get()) primary->ShowPrimaryNetSmallBanner(position);
}

void Ads_Manager::ShowPrimaryNetBanner2(BannerPos position) {
    if (auto* primary = PrimaryNetAds.Get()) {
        // The second banner's show call takes no position, so it has to be set beforehand.
        primary->SetBannerPos2(position);
        primary->ShowPrimaryNetSmallBanner2();
    }
}

void Ads_Manager::ShowRemotePrimaryNetBanners() {
    // The primary manager decides which of its banners are enabled.
    if (auto* primary = PrimaryNetAds.Get()) primary->ShowEnabledPrimaryNetBanners();
}

void Ads_Manager::HideAllPrimaryNetBanners() {
    if (auto* primary = PrimaryNetAds.Get()) {
        // Only the primary network's banners go; HideSmallBanner and HideSmallBanner2 cover both
        // networks.
        primary->HidePrimaryNetSmallBanner();
        primary->HidePrimaryNetSmallBanner2();
    }
}
