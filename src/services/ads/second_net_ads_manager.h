#pragma once
// Drives the second ad network: two small banners, a medium rectangle, an interstitial, a rewarded ad and an
// app-open ad. Its interstitial serves both the gameplay interstitials the facade routes here and every reward of
// the game, which runs when the player dismisses it. Failed interstitial and rewarded loads retry with a doubling
// delay; every paid impression goes to analytics and attribution.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/second_net_sdk.h"

class Ads_Manager;

struct SecondNetIds {
    std::string SecondNetBanner = "3f9c2a7d81e04b65";
    std::string SecondNetBanner2 = "a7e15c90d2f43b18";
    std::string SecondNetMRec = "5b2d8e41c9a07f36";
    std::string SecondNetInterstitial = "c8041f6e2b9d53a7";
    std::string SecondNetRewarded = "e6a93b0d47c2185f";
    std::string SecondNetAppOpen = "1d7f4c28a95e0b63";

    void Describe(eng::Fields& f);
};

class SecondNetAdsManager final : public eng::Component {
public:
    eng::Ref<Ads_Manager> adManager;
    /// The object holding the remote configuration; its values are read by key.
    eng::Ref<eng::Object> remoteSetting;
    std::string SecondNetSdkKey;
    SecondNetIds SecondNetId;
    services::SecondNetAdPosition _BannerPosition = services::SecondNetAdPosition::TopCenter;
    services::SecondNetAdPosition _BannerPosition2 = services::SecondNetAdPosition::TopCenter;
    services::SecondNetAdPosition _MRecPosition = services::SecondNetAdPosition::BottomLeft;

    // Loaded, not necessarily on the screen.
    bool isBannerShowing = false;
    bool isBanner2Showing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::function<void()> NotifyReward;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void OnDestroy() override;

    void InitializeSecondNet();

    /// The reward path: the callback runs once, when the player dismisses the interstitial it showed.
    void ShowInterstitial(std::function<void()> OnRewardGranted);
    eng::Routine ShowingAds(bool isLoadingPanel);
    void ShowSecondNetInterstitial(bool loading);
    bool isSecondNetInterReady();
    void ShowRewardedVideo(std::function<void()> OnRewardComplete);

    void ShowSmallBanner();
    void ShowSmallBanner2();
    void HideSmallBanner();
    void HideSmallBanner2();
    void SetSmallBannerStatus(bool status);
    void ResetBannerPos(services::SecondNetAdPosition position);
    void ResetBanner2Pos(services::SecondNetAdPosition position);

    void ShowSecondNetMediumBanner();
    void HideSecondNetMediumBanner();
    void ResetMediumBannerPos(services::SecondNetAdPosition position);

    void ShowAppOpen();

    void LoadSmallBanner();
    void LoadSmallBanner2();
    void LoadMediumBanner();
    void LoadInterstitial();
    void LoadRewardedVideo();
    void LoadAppOpen();

    void InitializeSmallBanner();
    void InitializeSmallBanner2();
    void InitializeMediumBanner();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeAppOppen();

    void OnSdkInitialized();
    void OnBannerAdLoadedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnBannerAdFailedEvent(const std::string& unit, const services::SecondNetErrorInfo& error);
    void OnBannerAdClickedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnBannerAdLoadedEvent2(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnBannerAdFailedEvent2(const std::string& unit, const services::SecondNetErrorInfo& error);
    void OnBannerAdClickedEvent2(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnMRecAdLoadedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnMRecAdFailedEvent(const std::string& unit, const services::SecondNetErrorInfo& error);
    void OnMRecAdClickedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnInterstitialLoadedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnInterstitialFailedEvent(const std::string& unit, const services::SecondNetErrorInfo& error);
    void InterstitialFailedToDisplayEvent(const std::string& unit, const services::SecondNetErrorInfo& error,
                                          const services::SecondNetAdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnInterstitialAdClickedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnRewardedAdFailedEvent(const std::string& unit, const services::SecondNetErrorInfo& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const services::SecondNetErrorInfo& error,
                                          const services::SecondNetAdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnRewardedAdDismissedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit, const services::SecondNetReward& reward,
                                         const services::SecondNetAdInfo& info);
    void OnAppOpenLoadedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnAppOpenShow(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnAppOpenDismissedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnAppOpenClickedEvent(const std::string& unit, const services::SecondNetAdInfo& info);
    void OnAdRevenuePaidEvent(const std::string& unit, const services::SecondNetAdInfo& info);

    /// Seconds before the next retry after `failures` failed loads in a row: 2, 4, ... 64.
    static float RetryDelay(int failures);

private:
    bool Remote(const char* key) const;
    bool PrimaryAppOpenShowing() const;
    /// Whether the player has consented, as the privacy notice and the consent form stored it.
    bool ConsentGiven() const;

    // Each kind's handlers are subscribed once, however often the network is started.
    bool initSubscribed_ = false;
    bool bannerSubscribed_ = false;
    bool banner2Subscribed_ = false;
    bool mrecSubscribed_ = false;
    bool interSubscribed_ = false;
    bool rewardedSubscribed_ = false;
    bool appOpenSubscribed_ = false;
    int consentSent_ = -1;  ///< The answer last given to the network; -1 before the first start.
};
