/*
 * Connects content panels and debug buttons to the advertising facade and the two network
 * managers. The placement components act when their panel is enabled, mostly through
 * Ads_Manager::instance, and do nothing when the facade is absent. TestingAds exposes its methods
 * to content by name; some go through the facade and its remote switches, others directly to a
 * network manager, bypassing those switches. Reward callbacks return to the panel through a
 * reference that may have become empty.
 */
#include "services/ads/ad_placements.h"

#include "engine/data/fields.h"
#include "engine/data/method_table.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ads/ad_host.h"
#include "services/ads/ads_manager.h"
#include "services/ads/primary_net_ads_manager.h"
#include "services/ads/second_net_ads_manager.h"

namespace {
eng::ComponentRegistration<ShowBannerPrimaryNet> bannerRegistration("ShowBannerPrimaryNet");
eng::ComponentRegistration<ShowMediumRectangle> rectangleRegistration("ShowMediumRectangle");
eng::ComponentRegistration<ShowRewardedAd> rewardedRegistration("ShowRewardedAd");
eng::ComponentRegistration<Show_PrimaryNet_InterstitialAd> interRegistration("Show_PrimaryNet_InterstitialAd");
eng::ComponentRegistration<TestingAds> testingRegistration("TestingAds");

SecondNetAdsManager* SecondOf(Ads_Manager* facade) {
    // A missing facade and an unset manager both give nullptr, so callers need a single check.
    return facade ? facade->SecondNetAds.Get() : nullptr;
}

PrimaryNetAdsManager* PrimaryOf(Ads_Manager* facade) {
    return facade ? facade->PrimaryNetAds.Get() : nullptr;
}

/// Calls a method the remote configuration declares, on the object the facade reads it from.
void CallRemote(const char* method) {
    Ads_Manager* facade = Ads_Manager::instance;
    eng::Object* holder = facade ? facade->remoteSetting.Get() : nullptr;
    // The method is found by component and method name at run time, so both texts must match what
    // that component describes. It gets an empty value as its argument.
    if (holder) eng::CallMethod(*holder, "RemoteConfigurationSetting", method, eng::Value());
}
}  // namespace

void ShowBannerPrimaryNet::Describe(eng::Fields& f) {
    f("_BannerPosition", _BannerPosition);
    f("_Banner2Position", _Banner2Position);
}

void ShowBannerPrimaryNet::OnEnable() {
    // The facade is searched for in the world and kept in the field, not taken from the static
    // instance.
    mediation = world().FindComponent<Ads_Manager>(true);
    SecondNetAdsManager* second = SecondOf(mediation.Get());
    // When offline the banners keep their previous places, and this screen tries again only when
    // it is next enabled.
    if (!second || !services::ads::IsOnline()) return;
    second->ResetBannerPos(_BannerPosition);
    second->ResetBanner2Pos(_Banner2Position);
}

void ShowMediumRectangle::OnEnable() {
    // Being online is not enough: the facade still consults its remote switches and may show
    // nothing.
    if (Ads_Manager::instance && services::ads::IsOnline()) Ads_Manager::instance->ShowMediumBanner();
}

void ShowMediumRectangle::OnDisable() {
    // Hidden whether online or not: a rectangle left up would cover the game and keep the small banners away.
    if (Ads_Manager::instance) Ads_Manager::instance->HideMediumBanner();
}

void ShowRewardedAd::OnEnable() {
    mediation = world().FindComponent<Ads_Manager>(true);
}

void ShowRewardedAd::ShowAd(int) {}

void Show_PrimaryNet_InterstitialAd::OnEnable() {
    // Checking the network here keeps an offline enable out of the error log, where the facade
    // would write "No Internet". The first argument, true, selects the second network.
    if (Ads_Manager::instance && services::ads::IsOnline())
        Ads_Manager::instance->ShowInterstitialAd(true, false, false);
}

void TestingAds::Describe(eng::Fields& f) {
    f.Method("Show_PrimaryNet_Inter", &TestingAds::Show_PrimaryNet_Inter);
    f.Method("Show_PrimaryNet_Inter_2", &TestingAds::Show_PrimaryNet_Inter_2);
    f.Method("Show_SecondNet_Inter", &TestingAds::Show_SecondNet_Inter);
    f.Method("ShowSecondNetBanner_1", &TestingAds::ShowSecondNetBanner_1);
    f.Method("ShowSecondNetBanner_2", &TestingAds::ShowSecondNetBanner_2);
    f.Method("ShowPrimaryNetBanner", &TestingAds::ShowPrimaryNetBanner);
    f.Method("HideAllBanner", &TestingAds::HideAllBanner);
    f.Method("ShowMediumBanner", &TestingAds::ShowMediumBanner);
    f.Method("HideMediumBanner", &TestingAds::HideMediumBanner);
    f.Method("ShowRewardedVideo", &TestingAds::ShowRewardedVideo);
    f.Method("ShowInterRewardedVideo", &TestingAds::ShowInterRewardedVideo);
    f.Method("RewardGranted", &TestingAds::RewardGranted);
    f.Method("OpenPrivacy", &TestingAds::OpenPrivacy);
    f.Method("OpenMoreGame", &TestingAds::OpenMoreGame);
    f.Method("Show_SecondNet_AppOpen", &TestingAds::Show_SecondNet_AppOpen);
    f.Method("Show_PrimaryNet_AppOpen_1", &TestingAds::Show_PrimaryNet_AppOpen_1);
    f.Method("Show_PrimaryNet_AppOpen_2", &TestingAds::Show_PrimaryNet_AppOpen_2);
}

void TestingAds::Show_PrimaryNet_Inter() {
    // The first argument asks for the primary network, but the facade turns to the second one when
    // DisablePrimaryNetAds is on.
    if (auto* facade = Ads_Manager::instance) facade->ShowInterstitialAd(false, true, false);
}

void TestingAds::Show_PrimaryNet_Inter_2() {
    // The last argument picks the primary network's second unit. It has no effect if the request
    // is redirected to the second network.
    if (auto* facade = Ads_Manager::instance) facade->ShowInterstitialAd(false, true, true);
}

void TestingAds::Show_SecondNet_Inter() {
    if (auto* facade = Ads_Manager::instance) facade->ShowInterstitialAd(true, true, false);
}

void TestingAds::ShowSecondNetBanner_1() {
    // This goes straight to the manager, so the facade's remote and network checks do not apply.
    if (auto* second = SecondOf(Ads_Manager::instance)) second->ShowSmallBanner();
}

void TestingAds::ShowSecondNetBanner_2() {
    if (auto* second = SecondOf(Ads_Manager::instance)) second->ShowSmallBanner2();
}

void TestingAds::ShowPrimaryNetBanner() {
    if (auto* primary = PrimaryOf(Ads_Manager::instance)) primary->ShowPrimaryNetSmallBanner();
}

void TestingAds::HideAllBanner() {
    if (auto* facade = Ads_Manager::instance) {
        // Each call hides one banner slot on both networks, so the two together cover four
        // banners.
        facade->HideSmallBanner();
        facade->HideSmallBanner2();
    }
}

void TestingAds::ShowMediumBanner() {
    if (auto* facade = Ads_Manager::instance) facade->ShowMediumBanner();
}

void TestingAds::HideMediumBanner() {
    // Besides hiding the rectangle, this lets the primary network's small banners come back.
    if (auto* facade = Ads_Manager::instance) facade->HideMediumBanner();
}

void TestingAds::ShowRewardedVideo() {
    if (auto* facade = Ads_Manager::instance) {
        // The video can outlast this panel, so the callback holds a reference and looks the panel
        // up when the reward arrives.
        eng::Ref<TestingAds> self(this);
        facade->ShowRewardedVideo([self] {
            if (auto* s = self.Get()) s->RewardGranted();
        });
    }
}

void TestingAds::ShowInterRewardedVideo() {
    if (auto* facade = Ads_Manager::instance) {
        eng::Ref<TestingAds> self(this);
        // Passing a callback selects the facade's other overload, which goes to the second network
        // without testing the interstitial switches.
        facade->ShowInterstitialAd([self] {
            if (auto* s = self.Get()) s->RewardGranted();
        });
    }
}

void TestingAds::RewardGranted() {
    // The facade is tested again because this can run long after the request, and also directly
    // from a button.
    if (Ads_Manager::instance) services::ads::Toast("RewardGranted");
}

void TestingAds::OpenPrivacy() {
    if (Ads_Manager::instance) CallRemote("OpenPrivacy");
}

void TestingAds::OpenMoreGame() {
    // The remote method is called MoreGame, unlike the button method here.
    if (Ads_Manager::instance) CallRemote("MoreGame");
}

void TestingAds::Show_SecondNet_AppOpen() {
    // Asking the manager directly skips the facade's ten-second gap and its app-open switches.
    if (auto* second = SecondOf(Ads_Manager::instance)) second->ShowAppOpen();
}

void TestingAds::Show_PrimaryNet_AppOpen_1() {
    if (auto* primary = PrimaryOf(Ads_Manager::instance)) primary->ShowPrimaryNetAppOpenAd();
}

void TestingAds::Show_PrimaryNet_AppOpen_2() {
    // The two primary app-open calls have separate buttons here, whereas the facade can issue both
    // in a row.
    if (auto* primary = PrimaryOf(Ads_Manager::instance)) primary->ShowPrimaryNetAppOpenAd2();
}
