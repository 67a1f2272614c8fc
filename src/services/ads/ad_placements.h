#pragma once
// Advertising attached to screens and panels in content: each asks for its ad when its panel is enabled and,
// for the rectangle, takes it away when the panel is disabled. TestingAds is the debug panel whose buttons fire
// every kind of ad. Without a facade they all do nothing.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/second_net_sdk.h"

class Ads_Manager;

/// Moves the second network's two small banners to this screen's places.
class ShowBannerPrimaryNet final : public eng::Component {
public:
    eng::Ref<Ads_Manager> mediation;
    services::SecondNetAdPosition _BannerPosition = services::SecondNetAdPosition::TopCenter;
    services::SecondNetAdPosition _Banner2Position = services::SecondNetAdPosition::TopCenter;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
};

class ShowMediumRectangle final : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

/// Finds the facade; asks for nothing.
class ShowRewardedAd final : public eng::Component {
public:
    eng::Ref<Ads_Manager> mediation;

    void OnEnable() override;
    void ShowAd(int RewardType);
};

/// The second network's interstitial at once, every time the panel is enabled.
class Show_PrimaryNet_InterstitialAd final : public eng::Component {
public:
    void OnEnable() override;
};

class TestingAds final : public eng::Component {
public:
    void Describe(eng::Fields& f) override;

    void Show_PrimaryNet_Inter();
    void Show_PrimaryNet_Inter_2();
    void Show_SecondNet_Inter();
    void ShowSecondNetBanner_1();
    void ShowSecondNetBanner_2();
    void ShowPrimaryNetBanner();
    void HideAllBanner();
    void ShowMediumBanner();
    void HideMediumBanner();
    void ShowRewardedVideo();
    void ShowInterRewardedVideo();
    void RewardGranted();
    void OpenPrivacy();
    void OpenMoreGame();
    void Show_SecondNet_AppOpen();
    void Show_PrimaryNet_AppOpen_1();
    void Show_PrimaryNet_AppOpen_2();
};
