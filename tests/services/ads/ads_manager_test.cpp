/*
 * Checks how the facade decides whether an ad appears, when, and through which network. The usual
 * test starts the networks, asks the facade for an ad, runs some frames and reads from the local
 * network what is on the screen. Two times are in play: stepping the scene moves delays and
 * panels, while the fixture's `now` moves the gap between app-open ads. Part of the state is
 * static, such as `firstOpen` and `instance`, and is therefore shared by all facades in the
 * process.
 */
#include "services/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "support/log_capture.h"

namespace ads_test {
namespace {

TEST(AdsManagerTest, GameplayInterstitialsFollowTheSwitchesAndTheNetwork) {
    struct Case {
        const char* name;
        // `secondNet` is the argument of the call; the other four are the state it meets.
        bool disableAll, interAd, online, secondNet, disablePrimary;
        bool shows;
    };
    // The last two rows both ask for the primary network in a fixture that has none. With the
    // primary merely absent nothing shows, but with it switched off the request goes to the second
    // network and an ad appears.
    const Case cases[] = {
        {"second network", false, true, true, true, false, true},
        {"all ads off", true, true, true, true, false, false},
        {"interstitials off", false, false, true, true, false, false},
        {"offline", false, true, false, true, false, false},
        {"primary asked for, without a primary manager", false, true, true, false, false, false},
        {"primary switched off sends it to the second", false, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsFixture a;
        a.Start();
        // The switches change only after Start, so the cases test the decision made when showing,
        // not the one made when loading.
        a.remote->DisableAllAds = c.disableAll;
        a.remote->isInterAd = c.interAd;
        a.remote->DisablePrimaryNetAds = c.disablePrimary;
        a.host->online = c.online;
        // Begins after Start, so the first captured error belongs to the show request.
        eng::test::LogCapture errors;
        a.facade->ShowInterstitialAd(c.secondNet, false, false);
        a.s.Frames(2);
        EXPECT_EQ(a.net->showingFullScreen(), c.shows);
        // Compares two truths: the message must come first when offline, and must not when online,
        // even if the ad was refused for another reason.
        EXPECT_EQ(!errors.errors.empty() && errors.errors[0] == "No Internet", !c.online);
    }
}

TEST(AdsManagerTest, TheLoadingPanelShowsForItsRealSecondsAtAnyTimeScaleAndFillsItsBar) {
    AdsFixture a;
    a.Start();
    // At this scale 2.9 real seconds are only 0.029 seconds of game time. The panel is due after 3
    // seconds, so its closing between 2.9 and 3.1 proves that real time is counted.
    a.s.world.time().timeScale = 0.01f;
    a.facade->ShowInterstitialAd(true, true, false);
    EXPECT_TRUE(a.loadingPanel->activeSelf());
    a.s.Step(2.9);
    EXPECT_TRUE(a.loadingPanel->activeSelf());
    EXPECT_FALSE(a.net->showingFullScreen());
    a.s.Step(0.2);
    EXPECT_FALSE(a.loadingPanel->activeSelf());
    EXPECT_TRUE(a.net->showingFullScreen());
}

TEST(AdsManagerTest, RegainingFocusShowsAnAppOpenAdOnlyAfterTheFirstLoadAndNotTwiceWithinTenSeconds) {
    AdsFixture a;
    a.remote->isAppOpenAd = true;
    a.remote->isForegroundAppOpen = true;
    // With nothing to fill the request, the load during Start fails and `firstOpen` stays true,
    // which is the state the first half needs.
    a.net->fill = false;
    a.Start();
    ASSERT_TRUE(Ads_Manager::firstOpen);
    a.facade->OnApplicationFocus(true);
    EXPECT_EQ(a.host->audioResumes, 1) << "the listener resumes before any test";
    EXPECT_FALSE(a.net->showingFullScreen());

    a.net->fill = true;
    // This load succeeds and clears `firstOpen`, so the next return of focus may show an ad.
    a.second->LoadAppOpen();
    a.s.Frames(2);
    ASSERT_FALSE(Ads_Manager::firstOpen);

    a.facade->OnApplicationFocus(true);
    a.s.Frames(2);
    ASSERT_TRUE(a.net->showingFullScreen());
    a.Dismiss();  // app-open ads report no focus change

    // The ad was shown at 1,000,000. At 1,000,010 the gap is exactly 10 and the ad is refused; the
    // next step brings the gap to 20.5 and it is allowed.
    a.now += 10;
    a.facade->OnApplicationFocus(true);
    a.s.Frames(2);
    EXPECT_FALSE(a.net->showingFullScreen()) << "10 s is not more than 10 s";
    a.now += 10.5;
    a.facade->OnApplicationFocus(true);
    a.s.Frames(2);
    EXPECT_TRUE(a.net->showingFullScreen()) << "the stamp was not renewed by the refused attempt";
}

TEST(AdsManagerTest, AFocusRegainRightAfterAnInterstitialIsSwallowedOnce) {
    AdsFixture a;
    a.remote->isAppOpenAd = true;
    a.remote->isForegroundAppOpen = true;
    a.Start();
    a.facade->ShowInterstitialAd(true, false, false);
    a.s.Frames(2);
    // Calls the network directly and runs a single frame, where the fixture's Dismiss would run
    // three, so the checks come right after the focus has returned.
    a.net->Dismiss();
    a.s.Frames(1);  // closed, then the focus comes back and takes the flag
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);
    EXPECT_FALSE(a.net->showingFullScreen());
}

TEST(AdsManagerTest, ADismissedRewardAlsoBringsTheAfterInterstitialAppOpenHalfASecondLater) {
    AdsFixture a;
    a.remote->isAppOpenAd = true;
    a.remote->isAppOpenAfterInter = true;
    a.Start();
    int paid = 0;
    // The overload that takes a callback shows a rewarded ad and calls back when the reward is
    // earned.
    a.facade->ShowInterstitialAd([&] { ++paid; });
    a.s.Frames(2);
    a.Dismiss();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(a.net->showingFullScreen());
    // The few frames in Dismiss are too short for the delay, so nothing showed above; this step
    // completes it. The unit check makes sure the new ad is the app-open one and not another
    // reward.
    a.s.Step(0.5);
    EXPECT_TRUE(a.net->showingFullScreen());
    EXPECT_EQ(a.net->showingUnit(), a.second->SecondNetId.SecondNetAppOpen);
}

TEST(AdsManagerTest, RewardsStillWorkWithAllAdsOff) {
    AdsFixture a;
    // Set before Start, so the rewarded ad must also load with the switch on.
    a.remote->DisableAllAds = true;
    a.Start();
    int paid = 0;
    a.facade->ShowInterstitialAd([&] { ++paid; });
    a.s.Frames(2);
    a.Dismiss();
    EXPECT_EQ(paid, 1);
}

TEST(AdsManagerTest, ALaterFacadeGivesWayToTheFirst) {
    AdsFixture a;
    eng::Object& other = a.s.Create("OtherServices");
    // A reference that turns false once its object is gone, which a plain pointer could not show.
    eng::Ref<eng::Object> otherRef(other);  // The object itself is freed at the end of the frame.
    other.Add<Ads_Manager>();
    a.s.Frame();
    EXPECT_EQ(Ads_Manager::instance, a.facade);
    EXPECT_FALSE(otherRef) << "the later copy is gone";
    EXPECT_EQ(services::AdMediation::Instance(), a.facade);
}

TEST(AdsManagerTest, AWholeSecondServicesRootLeavesTheFirstNetworksServing) {
    // The start-up scene loaded again brings its own root: the networks and the managers beside a later facade.
    AdsFixture a(AdsFixture::Primary{});
    a.remote->isBannerAd = a.remote->isPrimaryNetBanner = true;
    a.Start();
    ASSERT_EQ(a.PrimaryBannersShown(), 1);
    eng::Object& other = a.s.Create("OtherServices");
    // Networks and managers are added before their facade, so they are all present when it finds
    // that another one already serves. Should any of them take over a shared place and then vanish
    // with this root, the checks below would fail.
    other.Add<services::local::AdsHostLocal>();
    other.Add<services::local::SecondNetLocal>();
    other.Add<services::local::PrimaryNetLocal>();
    other.Add<PrimaryNetAdsManager>();
    other.Add<SecondNetAdsManager>();
    other.Add<Ads_Manager>();
    a.s.Frames(2);
    ASSERT_EQ(Ads_Manager::instance, a.facade);

    // These states are static, so a second manager resetting them would disturb the first one's
    // banners too.
    EXPECT_EQ(PrimaryNetAdsManager::adsStatus, AdType::Ads);
    EXPECT_EQ(PrimaryNetAdsManager::smallBannerStatus, AdLoadingStatus::Loaded);
    a.facade->ShowInterstitialAd(false, false, false);
    a.s.Frames(2);
    EXPECT_EQ(a.primaryNet->lastShownUnit, "p-inter") << "the primary network still shows";
    // The ad on screen belongs to the primary network, so it is closed through the shared panel.
    // It has to go before the reward can be shown.
    a.ClosePanel();

    int paid = 0;
    a.facade->ShowInterstitialAd([&] { ++paid; });
    a.s.Frames(2);
    ASSERT_TRUE(a.net->showingFullScreen()) << "the second network still shows";
    a.Dismiss();
    EXPECT_EQ(paid, 1);
}

TEST(AdsManagerTest, TheNoAdNoticeStaysASecondAfterTheLastCall) {
    AdsFixture a;
    a.facade->EnableNoAdLoaded();
    a.s.Step(0.5);
    // The second call restarts the second. After 0.9 more, 1.4 have passed since the first call
    // but only 0.9 since this one, so the notice stays; another 0.2 makes 1.1 and it goes.
    a.facade->EnableNoAdLoaded();
    a.s.Step(0.9);
    EXPECT_TRUE(a.noAd->activeSelf());
    a.s.Step(0.2);
    EXPECT_FALSE(a.noAd->activeSelf());
}

TEST(AdsManagerTest, TheRectangleHidesTheSmallBannersWhileItShows) {
    AdsFixture a;
    a.remote->isBannerAd = true;
    a.remote->isMrecAd = true;
    a.Start();
    // References to the network's own records, so each check below sees the latest state without
    // another lookup.
    const auto& banner = a.net->banners.at(a.second->SecondNetId.SecondNetBanner);
    const auto& rect = a.net->mrecs.at(a.second->SecondNetId.SecondNetMRec);
    ASSERT_TRUE(banner.visible);
    // No frames run from here on, so the swap between rectangle and banner must take place within
    // the calls themselves, in both directions.
    a.facade->ShowMediumBanner();
    EXPECT_TRUE(a.facade->IsBigOrMediumBannerShowing());
    EXPECT_TRUE(rect.visible);
    EXPECT_FALSE(banner.visible);
    a.facade->HideMediumBanner();
    EXPECT_FALSE(a.facade->IsBigOrMediumBannerShowing());
    EXPECT_FALSE(rect.visible);
    EXPECT_TRUE(banner.visible);
}

}  // namespace
}  // namespace ads_test
