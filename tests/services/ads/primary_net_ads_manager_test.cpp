/*
 * Runs the primary network's ads manager in a simulated scene, where AdsFixture supplies remote
 * switches, local networks, the facade and a full-screen panel. A test usually sets the switches
 * first and then calls Start, because they decide what is loaded there. It then steps frames so
 * that answers arrive, and judges the outcome by the units asked for, the banners on screen, the
 * panel and the log. Load statuses such as iAdStatus are static and so shared by the whole
 * process, not kept in one manager.
 */
#include "services/ads/primary_net_ads_manager.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"

namespace ads_test {
namespace {

using Primary = AdsFixture::Primary;

/// Banners, rectangle, interstitials and app-open ads all switched on, and the networks started.
void SwitchEverythingOn(AdsFixture& a) {
    // Call this before Start, since units whose switch is on are asked for there. The startup,
    // double, foreground and after-interstitial app-open switches are not touched, and tests that
    // need them set them themselves.
    TestRemoteSwitches& r = *a.remote;
    r.isPrimaryNetBanner = r.isPrimaryNetMrec = r.isPrimaryNetAppOpen = true;
    r.isBannerAd = r.isBannerAd2 = r.isMrecAd = r.isInterAd = r.isAppOpenAd = true;
}

TEST(PrimaryNetAdsManagerTest, StartsOnlyWithAReadyAdapterOfItsOwnAndOnlyAboveOneGigabyte) {
    struct Case {
        const char* name;
        int memoryMB;
        bool ready;
        const char* className;
        bool initialised;
        bool loads;
    };
    // Two separate gates are covered. The adapter must be ready and carry the network's own class
    // name before the manager counts as initialised, and memory must be above 1024 MB before
    // anything loads. So 1024 MB initialises without loading, while 1025 MB does both.
    const Case cases[] = {
        {"ready", 4096, true, "PrimaryNetSdk.Mediation.LocalAdapter", true, true},
        {"adapter not ready", 4096, false, "PrimaryNetSdk.Mediation.LocalAdapter", false, false},
        {"someone else's adapter", 4096, true, "OtherSdk.Adapter", false, false},
        {"exactly 1024 MB", 1024, true, "PrimaryNetSdk.Mediation.LocalAdapter", true, false},
        {"1025 MB", 1025, true, "PrimaryNetSdk.Mediation.LocalAdapter", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineCapture lines;
        AdsFixture a(Primary{c.memoryMB});
        SwitchEverythingOn(a);
        a.primaryNet->adapterReady = c.ready;
        a.primaryNet->adapterClassName = c.className;
        a.Start();
        EXPECT_EQ(a.primary->isPrimaryNetInitialized, c.initialised);
        // This status follows memory alone: the rows with an unusable adapter have 4096 MB and
        // still expect Ads.
        EXPECT_EQ(PrimaryNetAdsManager::adsStatus, c.memoryMB > 1024 ? AdType::Ads : AdType::NoAds);
        EXPECT_EQ(a.LoadsOf("p-banner") == 1, c.loads);
        EXPECT_EQ(a.LoadsOf("p-inter") == 1, c.loads);
        a.primary->ShowPrimaryNetSmallBanner();
        // One call brings up both small banners, because both banner switches are on. That is why
        // the count is 2 or nothing.
        EXPECT_EQ(a.PrimaryBannersShown(), c.loads ? 2 : 0);
        if (c.initialised && !c.loads) {
            EXPECT_GE(lines.Count("QJ >> PrimaryNet:smallBanner: No Request Generated"), 1);
        }
        if (c.memoryMB == 1024) {
            EXPECT_EQ(lines.Count("QJ >> System Memory is less than or equal to 1024"), 1);
        }
    }
}

TEST(PrimaryNetAdsManagerTest, TheFacadeSendsAGameplayInterstitialToTheNetworkTheSwitchesChoose) {
    struct Case {
        const char* name;
        bool secondNet, disablePrimary, isSecondUnit;
        const char* shownUnit;
    };
    // The second network gets the ad either because the caller asks for it or because the primary
    // one is switched off. In the last row isSecondUnit is also set, yet it has no effect, since
    // it picks between units of the primary network.
    const Case cases[] = {
        {"primary interstitial 1", false, false, false, "p-inter"},
        {"primary interstitial 2", false, false, true, "p-inter-2"},
        {"primary switched off", false, true, false, "c8041f6e2b9d53a7"},
        {"second network asked for", true, false, true, "c8041f6e2b9d53a7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsFixture a(Primary{});
        a.remote->isInterAd = true;
        a.remote->DisablePrimaryNetAds = c.disablePrimary;
        a.Start();
        a.facade->ShowInterstitialAd(c.secondNet, false, c.isSecondUnit);
        a.s.Frames(2);
        ASSERT_TRUE(a.panel->shown());
        // The panel serves both networks, so its being shown does not tell whose ad it is. If the
        // second network has no ad on screen, the unit is read from the primary one.
        const std::string& shown = a.net->showingFullScreen() ? a.net->showingUnit() : a.primaryNet->lastShownUnit;
        EXPECT_EQ(shown, c.shownUnit);
    }
}

TEST(PrimaryNetAdsManagerTest, RemotePositionsAreReadLooselyAndABadOneKeepsThePlace) {
    struct Case {
        const char* text;
        BannerPos expected;
        bool warns;
    };
    // Outer spaces, letter case and the choice of underscore or hyphen do not matter. Blank text
    // counts as nothing set, so the place is kept without a warning. An unknown name is reported,
    // and so is a digit, which is not taken as an enum value.
    const Case cases[] = {
        {" bottom_left ", BannerPos::BottomLeft, false},
        {"Top-Right", BannerPos::TopRight, false},
        {"BOTTOM", BannerPos::Bottom, false},
        {"Center", BannerPos::TopLeft, true},
        {"   ", BannerPos::TopLeft, false},
        {"1", BannerPos::TopLeft, true},
    };
    AdsFixture a(Primary{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LineCapture lines;
        a.remote->PrimaryNetBanner1Position = c.text;
        // No accepted text in the table names TopLeft, so starting from it each time tells a kept
        // place from a newly read one.
        a.primary->SetBannerPos(BannerPos::TopLeft);
        a.primary->ApplyRemoteBannerPositions();
        EXPECT_EQ(a.primary->_PrimaryNetBannerPos, c.expected);
        EXPECT_EQ(lines.Count(std::string("Invalid remote banner position '") + c.text + "'"), c.warns ? 1 : 0);
    }
    // The cast value 9 ends up as Bottom. The check reads PrimaryNetBannerPos, the position in the
    // network's own type, whereas _PrimaryNetBannerPos above holds the BannerPos form.
    a.primary->SetBannerPos(BannerPos(9));
    EXPECT_EQ(a.primary->PrimaryNetBannerPos, services::PrimaryNetAdPosition::Bottom);
}

TEST(PrimaryNetAdsManagerTest, ALoadedBannerStaysHiddenWhileEitherSwitchTurnsAdsOff) {
    for (const char* which : {"DisableAllAds", "DisablePrimaryNetAds"}) {
        SCOPED_TRACE(which);
        AdsFixture a(Primary{});
        SwitchEverythingOn(a);
        // A three-frame answer keeps the banner in flight after Start, so a switch can change
        // between the request and its answer.
        a.primaryNet->answerFrames = 3;
        a.Start();
        ASSERT_TRUE(a.primary->banner);
        (std::string(which) == "DisableAllAds" ? a.remote->DisableAllAds : a.remote->DisablePrimaryNetAds) = true;
        // Four frames outlast the answer, so the load really completes and only the display is
        // held back. The switches therefore have to be read again when an ad arrives, not just
        // when it is asked for.
        a.s.Frames(4);
        EXPECT_TRUE(PrimaryNetAdsManager::isSmallBannerLoaded);
        EXPECT_EQ(a.PrimaryBannersShown(), 0);

        // The old view has to go first, or the check after the load would find it and say nothing
        // about a new request.
        a.primary->DestroyBannerAd();
        a.primary->LoadPrimaryNetSmallBanner();
        EXPECT_FALSE(a.primary->banner) << "no load either";
    }
}

TEST(PrimaryNetAdsManagerTest, SmallBannersStayAwayUntilTheLastAppOpenAdAndTheRectangleAreGone) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    a.Start();
    ASSERT_EQ(a.PrimaryBannersShown(), 2);
    a.primary->SetAppOpenShowing(1, true);
    EXPECT_EQ(a.PrimaryBannersShown(), 0);
    a.primary->SetAppOpenShowing(2, true);
    // Ad 2 opened before ad 1 closed, so the two overlap. Restoring the banners on the first close
    // would put them on screen under ad 2.
    a.primary->SetAppOpenShowing(1, false);
    EXPECT_EQ(a.PrimaryBannersShown(), 0);
    a.primary->SetAppOpenShowing(2, false);
    EXPECT_EQ(a.PrimaryBannersShown(), 2);

    LineCapture lines;
    a.facade->ShowMediumBanner();
    a.s.Frames(2);
    EXPECT_EQ(a.primaryNet->visibleRectangles, 1);
    EXPECT_EQ(a.PrimaryBannersShown(), 0);
    a.primary->SetAppOpenShowing(1, true);
    // Closing the ad tries to restore the banners, but the rectangle still holds them back. The
    // log line is the sign that the attempt was made and refused.
    a.primary->SetAppOpenShowing(1, false);
    EXPECT_EQ(lines.Count("QJ >> Small banners not restored because MREC/big banner is showing."), 1);
    EXPECT_EQ(a.PrimaryBannersShown(), 0);

    a.facade->HideMediumBanner();
    EXPECT_EQ(a.PrimaryBannersShown(), 2);
    EXPECT_EQ(a.primaryNet->visibleRectangles, 0);
}

TEST(PrimaryNetAdsManagerTest, TheRectangleAskedForWhileLoadingShowsAtOnceAndNotAgainOnItsLoad) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    a.remote->isMrecAd = false;  // not loaded at start
    a.primaryNet->answerFrames = 3;
    a.Start();
    a.remote->isMrecAd = true;
    LineCapture lines;
    // With no rectangle loaded, showing it has to send the request itself and remember that a
    // display is wanted.
    a.primary->ShowPrimaryNetMediumBanner();
    ASSERT_TRUE(a.primary->mediumBanner);
    EXPECT_EQ(lines.Count("QJ >> PrimaryNet:mediumBanner:will display"), 0) << "no view yet: displayed on its load";
    a.s.Frames(4);
    EXPECT_EQ(lines.Count("QJ >> PrimaryNet:mediumBanner:will display"), 1);
    EXPECT_TRUE(a.facade->IsBigOrMediumBannerShowing());
}

TEST(PrimaryNetAdsManagerTest, DisablingTakesEveryViewAwayRectangleFirst) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    a.Start();
    a.facade->ShowMediumBanner();
    a.s.Frames(2);
    // The two small banners are hidden behind the rectangle but still exist as views, so with the
    // rectangle there are three.
    ASSERT_EQ(a.primaryNet->bannerViews, 3);
    // Removing the rectangle is also what brings small banners back, as HideMediumBanner does.
    // During teardown that path must not leave a banner behind or create one.
    a.primary->SetEnabled(false);
    a.s.Frame();
    EXPECT_EQ(a.primaryNet->bannerViews, 0) << "restoring the banners made no new view";
    EXPECT_FALSE(a.facade->IsBigOrMediumBannerShowing());
    EXPECT_EQ(PrimaryNetAdsManager::smallBannerStatus, AdLoadingStatus::NotLoaded);
}

TEST(PrimaryNetAdsManagerTest, AClosedInterstitialAsksForTheNextAndSwallowsTheFocusThatFollows) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    a.remote->isForegroundAppOpen = true;
    a.remote->isAppOpenAfterInter = true;
    // With the slower answer the interstitial is still loading when Start returns, so three more
    // frames are needed before it is Loaded.
    a.primaryNet->answerFrames = 3;
    a.Start();
    a.s.Frames(3);
    ASSERT_EQ(PrimaryNetAdsManager::iAdStatus, AdLoadingStatus::Loaded);
    a.primary->LoadPrimaryNetInterstitial();
    EXPECT_EQ(a.LoadsOf("p-inter"), 1) << "a showable ad is not asked for again";

    a.facade->ShowInterstitialAd(false, false, false);
    ASSERT_TRUE(a.panel->shown());
    a.ClosePanel();
    a.s.Frames(1);
    // One request came from Start and the second from closing the ad.
    EXPECT_EQ(a.LoadsOf("p-inter"), 2);
    EXPECT_TRUE(a.facade->IsInterstitialClosed);
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown) << "the focus that came back took it";
    // A full second is ample for an app-open ad that follows a close: the one after interstitial 2
    // below is up within 0.6 s.
    a.s.Step(1);
    EXPECT_FALSE(a.panel->shown()) << "interstitial 1 asks for no app-open ad with its switch off";

    a.facade->ShowInterstitialAd(false, false, true);
    ASSERT_TRUE(a.panel->shown());
    a.ClosePanel();
    a.s.Step(0.6);
    EXPECT_TRUE(a.panel->shown()) << "interstitial 2 always asks; the facade's switches allow it";
}

TEST(PrimaryNetAdsManagerTest, TwoRequestsInARowMakeOneLoad) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    // Keeping the switch off during Start means that no interstitial has been asked for yet, so
    // the count below covers just the two direct calls.
    a.remote->isInterAd = false;
    a.Start();
    a.remote->isInterAd = true;
    a.primary->LoadPrimaryNetInterstitial();
    // No frame has run since the first call, so the status is still Loading, and that has to hold
    // the second request back.
    a.primary->LoadPrimaryNetInterstitial();
    EXPECT_EQ(a.LoadsOf("p-inter"), 1);
    EXPECT_EQ(PrimaryNetAdsManager::iAdStatus, AdLoadingStatus::Loading);
}

TEST(PrimaryNetAdsManagerTest, AnAppOpenAdOlderThanFourHoursIsReplacedInsteadOfShown) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    a.Start();
    ASSERT_TRUE(a.primary->IsAppOpenAdAvailable());
    // The clock moves to 14401 s after the load, one second past the four-hour limit of 14400 s.
    // No frame runs, so it is the show call itself that must notice the age.
    a.now += 4 * 3600 + 1;
    LineCapture lines;
    a.primary->ShowPrimaryNetAppOpenAd();
    EXPECT_FALSE(a.panel->shown());
    EXPECT_EQ(lines.Count("QJ >> PrimaryNet: AppOpen Ad: No Ad Loaded"), 1);
    a.s.Frames(2);
    EXPECT_TRUE(a.primary->IsAppOpenAdAvailable());
    // The first load came from Start and the second replaced the expired ad.
    EXPECT_EQ(a.LoadsOf("p-open"), 2);
}

TEST(PrimaryNetAdsManagerTest, OnlyTheFirstAppOpenLoadShowsAtStartAndAdTwoNeedsItsOwnSwitch) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    a.remote->isStartupAppOpen = true;
    a.remote->isDoubleAppOpen = true;
    a.Start();
    EXPECT_TRUE(a.panel->shown());
    EXPECT_TRUE(a.primary->isAppOpen1Showing);
    EXPECT_FALSE(a.primary->isAppOpen2Showing) << "ad 2 needs isAppOpenAfterInter even at start";
    // Ad 2 did load, thanks to isDoubleAppOpen, so its absence from the screen is due to the
    // switch and not to a missing ad.
    EXPECT_TRUE(a.primary->IsAppOpenAdAvailable2());
    EXPECT_EQ(a.PrimaryBannersShown(), 0);
    a.ClosePanel();
    EXPECT_FALSE(a.primary->isAppOpen1Showing);
    EXPECT_EQ(a.PrimaryBannersShown(), 2);
    a.s.Frames(3);  // the next ad has loaded
    // Showing at start is used up by the first load, so the ad loaded after the close waits until
    // it is asked for.
    EXPECT_FALSE(a.panel->shown());
}

TEST(PrimaryNetAdsManagerTest, ASecondAppOpenAdWhileOneShowsFailsAndLeavesTheBannersToTheFirst) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    a.remote->isDoubleAppOpen = true;
    // Ad 2 is refused without this switch. Turning it on leaves the ad already on screen as the
    // reason for the failure.
    a.remote->isAppOpenAfterInter = true;
    a.Start();
    a.primary->ShowPrimaryNetAppOpenAd();
    a.primary->ShowPrimaryNetAppOpenAd2();
    a.s.Frames(2);
    EXPECT_FALSE(a.primary->isAppOpen2Showing);
    EXPECT_TRUE(a.primary->isAppOpen1Showing);
    // The failure of ad 2 must not release the banners, which ad 1 still holds back until it is
    // closed.
    EXPECT_EQ(a.PrimaryBannersShown(), 0);
    a.ClosePanel();
    EXPECT_EQ(a.PrimaryBannersShown(), 2);
}

TEST(PrimaryNetAdsManagerTest, TheGameHoldsStillBehindAFullScreenAdAndGoesOnAfter) {
    AdsFixture a(Primary{});
    SwitchEverythingOn(a);
    auto& audio = a.s.world.AddModule(std::make_unique<eng::Audio>());
    a.s.world.input().Bind(eng::ButtonBinding{"Jump", eng::Key::Space});
    a.Start();
    // A scale other than 1 would expose a close that simply resets the speed instead of keeping
    // the game's own value.
    a.s.world.time().timeScale = 0.5f;
    // W goes down before the ad opens and Space while it is open, which covers both ways a key
    // could stay held.
    a.s.world.input().KeyEvent(eng::Key::W, true);
    a.facade->ShowInterstitialAd(false, false, false);
    ASSERT_TRUE(a.panel->shown());
    double before = a.s.world.time().time;
    a.s.world.input().KeyEvent(eng::Key::Space, true);
    a.s.Step(1);
    // Game time must not move at all during the second behind the ad, and timeScale still reads
    // 0.5. The hold therefore cannot rest on setting the scale to zero, which would overwrite the
    // game's value.
    EXPECT_EQ(a.s.world.time().time, before);
    EXPECT_EQ(a.s.world.time().timeScale, 0.5f);
    EXPECT_TRUE(audio.paused());
    EXPECT_FALSE(a.s.world.input().GetKey(eng::Key::W)) << "what was held when it opened is let go";
    EXPECT_FALSE(a.s.world.input().GetButton("Jump"));

    a.ClosePanel();
    EXPECT_GT(a.s.world.time().time, before);
    EXPECT_FALSE(audio.paused());
    EXPECT_FALSE(a.s.world.input().GetKey(eng::Key::Space)) << "nothing stays held down";
    // The time spent behind the ad must not arrive as one large step. At half speed a frame of
    // 1/60 s gives at most about 0.0083 s, plus a small rounding margin.
    EXPECT_LE(a.s.world.time().deltaTime, float(eng::test::SceneFixture::kFrame) * 0.5f + 1e-6f);
}

}  // namespace
}  // namespace ads_test
