#pragma once
// The one entry point through which the game asks for advertising. It owns no ad: it picks, by the remote
// switches, which network's manager serves a request, and holds the few flags both managers share. It lives on the
// start-up scene's persistent root and is reached through its single instance.

#include <functional>
#include <limits>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/ad_mediation.h"

class SecondNetAdsManager;
class PrimaryNetAdsManager;
enum class BannerPos;

namespace eng {
class UiSlider;
}

/// The full-screen panel shown while a gameplay interstitial "loads"; its bar fills in the panel's real time.
class AdsLoadingPanel final : public eng::Component {
public:
    eng::Ref<eng::UiSlider> slider;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
};

class Ads_Manager final : public eng::Component, public services::AdMediation {
public:
    /// The object holding the remote configuration; its values are read by key.
    eng::Ref<eng::Object> remoteSetting;
    eng::Ref<SecondNetAdsManager> SecondNetAds;
    eng::Ref<PrimaryNetAdsManager> PrimaryNetAds;
    eng::Ref<eng::Object> AdsLoadingPanel;
    eng::Ref<eng::Object> NoAdLoaded;
    bool IsInterstitialClosed = false;

    static inline Ads_Manager* instance = nullptr;
    /// Set: the next return to the foreground shows no app-open ad, and clears this.
    static inline bool OppenApp_Not_Shown = false;
    /// UTC seconds of the last foreground app-open attempt; the first test always passes.
    static inline double TimeForAppOpenAds = -std::numeric_limits<double>::infinity();
    /// True until the first app-open ad has loaded.
    static inline bool firstOpen = true;
    static inline bool firstOpen2 = true;
    /// A reward interstitial is on the screen and its reward not yet given.
    static inline bool interReward = false;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// The reward path: `OnComplete` runs once, when the player dismisses the interstitial.
    void ShowInterstitialAd(std::function<void()> OnComplete);
    /// A gameplay interstitial; whether and when one shows is decided here and nothing is reported back.
    void ShowInterstitialAd(bool isSecondNetInter, bool loading, bool isSecondUnit);
    void ShowRewardedVideo(std::function<void()> OnComplete);
    void ShowMediumBanner();
    void HideMediumBanner();
    void HideSmallBanner();
    void HideSmallBanner2();
    bool IsBigOrMediumBannerShowing() const { return bigOrMediumBannerShowing_; }
    void SetBigOrMediumBannerShowing(bool isShowing);
    void ShowAppOpenAfterInterClose();
    void EnableNoAdLoaded();
    void DisanleNoAd();
    void InitializeMediations() override;
    bool isDealayCompleteForAppOpenAds();
    void setTime1ForAds();
    void OnApplicationFocus(bool focus);

    void ShowPrimaryNetBanner1(BannerPos position);
    void ShowPrimaryNetBanner2(BannerPos position);
    void ShowRemotePrimaryNetBanners();
    void HideAllPrimaryNetBanners();

    /// The facade's remote value of `key`; false without a configuration.
    bool Remote(const char* key) const;
    /// "FakeLoadingOfPanels": real seconds of the loading panel.
    float FakeLoadingSeconds() const;

    /// What the debug-console switch step calls; the start-up controller sets it while it lives.
    static inline std::function<void()> updateDebugger;

private:
    eng::Routine AppOpenAfterInter();

    bool bigOrMediumBannerShowing_ = false;
    uint64_t focusHandler_ = 0;
};
