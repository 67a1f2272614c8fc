/*
 * Tests the second network's manager through the facade: retries after failed loads, rewards tied
 * to watched interstitials, consent, banner switches and the app-open ad at start. A reward
 * callback is given when the ad is requested and runs on dismissal, so the tests step frames until
 * the ad is up and then call Dismiss. Pending rewards are marked in flags that outlive a single
 * ad, and several tests check that a later ad cannot collect an old one.
 */
#include "services/ads/second_net_ads_manager.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/platform/prefs.h"

namespace ads_test {
namespace {

using services::SecondNetAdPosition;

TEST(SecondNetAdsManagerTest, FailedInterstitialLoadsRetryWithADoublingDelayThatStartsOverAfterASuccess) {
    AdsFixture a;
    a.net->fill = false;
    a.Start();
    ASSERT_EQ(a.LoadsOf(a.interUnit()), 1);

    // The times at which each retry is asked for, measured in frames of 1/60 s.
    std::vector<double> gaps;
    double last = a.s.world.time().time;
    // The count begins at 1 because Start has already sent the first request.
    int seen = 1;
    // Seven gaps add up to 190 s, so the limit of 400 s ends the loop only if the retries stop
    // coming.
    while (gaps.size() < 7 && a.s.world.time().time < 400) {
        a.s.Frame();
        if (a.LoadsOf(a.interUnit()) > seen) {
            seen = a.LoadsOf(a.interUnit());
            // A gap runs from one request to the next, so it also includes the frames the failing
            // answer takes. The tolerance of 0.1 s, about six frames, absorbs them.
            gaps.push_back(a.s.world.time().time - last);
            last = a.s.world.time().time;
        }
    }
    // The delay is two to the power of the attempt, with the power capped at six: attempt 1 waits
    // 2 s, attempt 6 waits 64 s, and attempt 7 waits 64 s again.
    std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    ASSERT_EQ(gaps.size(), expected.size());
    for (size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i], expected[i], 0.1) << "retry " << i + 1;

    a.net->fill = true;
    // The retry already pending waits at most 64 s, so 65 s are enough for it to go out, succeed
    // and clear the attempt count.
    a.s.Step(65);
    EXPECT_EQ(a.second->interstitialRetryAttempt, 0);
    EXPECT_EQ(SecondNetAdsManager::RetryDelay(1), 2);
}

TEST(SecondNetAdsManagerTest, ARewardIsPaidOnceOnDismissalBeforeTheTimeScaleReturns) {
    AdsFixture a;
    a.Start();
    LineCapture log;
    // The slow scale marks the moment of payment: the callback must still see 0.01, and the scale
    // goes to 1 only after it has run.
    a.s.world.time().timeScale = 0.01f;
    int paid = 0;
    float scaleWhenPaid = -1;
    a.facade->ShowInterstitialAd([&] {
        ++paid;
        scaleWhenPaid = a.s.world.time().timeScale;
    });
    a.s.Frames(5);
    EXPECT_TRUE(a.net->showingFullScreen());
    EXPECT_TRUE(Ads_Manager::interReward);
    EXPECT_EQ(paid, 0) << "nothing is paid while the ad is on the screen";

    a.Dismiss();
    EXPECT_EQ(paid, 1);
    EXPECT_FLOAT_EQ(scaleWhenPaid, 0.01f);
    EXPECT_FLOAT_EQ(a.s.world.time().timeScale, 1);
    EXPECT_LT(log.IndexOf("Give Reward On Inter Dismissed"), log.IndexOf("Interstitial dismissed"));
    // The flag is cleared with the payment. Left set, it would let the gameplay interstitial below
    // pay a second time.
    EXPECT_FALSE(Ads_Manager::interReward);

    // The reloaded interstitial, shown as a gameplay ad, pays nothing more.
    a.s.Frames(3);
    a.facade->ShowInterstitialAd(true, false, false);
    a.s.Frames(3);
    a.Dismiss();
    EXPECT_EQ(paid, 1);
}

TEST(SecondNetAdsManagerTest, ARewardThatCannotBeShownTellsThePlayerWhyAndPaysNothing) {
    struct Case {
        const char* name;
        bool online;
        bool isInterAd;
        const char* toast;
        bool reloads;
    };
    // Being offline is reported without asking for a load. With the device online, the missing ad
    // is reported and also requested again.
    for (const Case& c : {Case{"offline", false, true, "No internet Connection !", false},
                          Case{"no interstitial allowed", true, false, "Ad is not loaded !", true}}) {
        SCOPED_TRACE(c.name);
        AdsFixture a;
        a.remote->isInterAd = c.isInterAd;
        a.Start();
        // The connection drops only after Start, so in the offline row the interstitial was
        // already requested and the connection check has to stop the reward.
        a.host->online = c.online;
        a.remote->isInterAd = true;  // a reload may now go out, if the path asks for one
        int loadsBefore = a.LoadsOf(a.interUnit());
        int paid = 0;
        a.facade->ShowInterstitialAd([&] { ++paid; });
        a.s.Frames(3);
        ASSERT_EQ(a.host->toasts.size(), 1u);
        EXPECT_EQ(a.host->toasts[0], c.toast);
        EXPECT_EQ(a.LoadsOf(a.interUnit()) > loadsBefore, c.reloads);
        EXPECT_FALSE(a.net->showingFullScreen());
        // Nothing is on screen, so this checks that a stray dismissal does not pay the refused
        // reward.
        a.Dismiss();
        EXPECT_EQ(paid, 0);
    }
}

TEST(SecondNetAdsManagerTest, StartingTheNetworkAgainSubscribesOnceAndRecordsOneImpressionPerAd) {
    AdsFixture a;
    a.Start();
    a.Start();
    a.Start();
    EXPECT_EQ(a.net->initialisations, 3);
    // Each start initialises the network again but must not add another handler. With three
    // handlers, one dismissal would be handled three times.
    EXPECT_EQ(a.net->interstitial.hidden.Count(), 1u);
    EXPECT_EQ(a.net->initialized.Count(), 1u);

    a.facade->ShowInterstitialAd(true, false, false);
    a.s.Frames(3);
    a.Dismiss();
    EXPECT_EQ(a.host->CountOf("ad_impression"), 1);
    ASSERT_EQ(a.host->revenues.size(), 1u);

    const auto& p = a.host->analyticsEvents.at(0).parameters;
    // The order of the parameters is fixed as well as their names, and the checks below pick them
    // by index.
    ASSERT_EQ(p.size(), 6u);
    std::vector<std::string> names;
    for (const auto& x : p)
        names.push_back(x.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(p[0].text, "SecondNet");
    EXPECT_EQ(p[2].text, a.interUnit());
    EXPECT_TRUE(p[4].isNumber);
    EXPECT_DOUBLE_EQ(p[4].number, a.net->revenue);
    EXPECT_EQ(p[5].text, "USD");
    EXPECT_EQ(a.host->revenues[0].extras.at(0), (std::pair<std::string, std::string>{"ad_unit", a.interUnit()}));
}

TEST(SecondNetAdsManagerTest, AStartWhileOfflineStillPaysARewardWatchedOnceTheDeviceIsBack) {
    AdsFixture a;
    a.host->online = false;
    a.Start();
    EXPECT_EQ(a.LoadsOf(a.interUnit()), 0) << "no loads while offline";
    a.host->online = true;

    int paid = 0;
    a.facade->ShowInterstitialAd([&] { ++paid; });  // not ready: asks for a load
    a.s.Frames(3);
    // The first callback was dropped when no ad was ready, so a total of 1 belongs to this request
    // alone. Start is not called again once the device is back, so the dismissal works from what
    // the offline start and the later load set up.
    a.facade->ShowInterstitialAd([&] { ++paid; });
    a.s.Frames(3);
    ASSERT_TRUE(a.net->showingFullScreen());
    a.Dismiss();
    EXPECT_EQ(paid, 1);
}

TEST(SecondNetAdsManagerTest, ARewardThatFailedToDisplayIsNotPaidByALaterInterstitial) {
    AdsFixture a;
    a.Start();
    a.net->failDisplay = true;
    int paid = 0;
    a.facade->ShowInterstitialAd([&] { ++paid; });
    a.s.Frames(3);
    // A failed display has to clear both marks. If either survived, dismissing the gameplay
    // interstitial below could pay for an ad nobody saw.
    EXPECT_FALSE(Ads_Manager::interReward);
    EXPECT_FALSE(a.second->NotifyReward);

    a.net->failDisplay = false;
    a.s.Frames(3);  // the reload after the failure
    a.facade->ShowInterstitialAd(true, false, false);
    a.s.Frames(3);
    ASSERT_TRUE(a.net->showingFullScreen());
    a.Dismiss();
    EXPECT_EQ(paid, 0);
}

TEST(SecondNetAdsManagerTest, TheNetworkHearsTheRealConsentAndEveryChangeOfIt) {
    AdsFixture a;
    a.Start();
    EXPECT_FALSE(a.net->hasUserConsent) << "the notice has not been accepted";
    // The consent is changed directly in the preferences and must reach the network within a
    // frame, without a new start.
    a.s.world.prefs().SetInt("ConsentAd", 1);
    a.s.Frame();
    EXPECT_TRUE(a.net->hasUserConsent);
}

TEST(SecondNetAdsManagerTest, BannersFollowTheirSwitchesAndMovesNeverShowWhileAllAdsAreOff) {
    AdsFixture a;
    a.remote->isBannerAd = true;
    a.remote->isBannerAd2 = true;
    a.second->_BannerPosition2 = SecondNetAdPosition::BottomCenter;
    a.Start();
    const auto& b1 = a.net->banners.at(a.second->SecondNetId.SecondNetBanner);
    const auto& b2 = a.net->banners.at(a.second->SecondNetId.SecondNetBanner2);
    EXPECT_TRUE(b1.visible);
    EXPECT_TRUE(b2.visible);
    EXPECT_EQ(b1.extras.at("adaptive_banner"), "false");
    EXPECT_EQ(b2.extras.at("adaptive_banner"), "true");
    EXPECT_EQ(b2.position, SecondNetAdPosition::BottomCenter);

    // With ads off, a move still has to record the new position, but it must not bring the banner
    // back on screen.
    a.remote->DisableAllAds = true;
    a.second->ResetBannerPos(SecondNetAdPosition::BottomLeft);
    a.second->ResetBanner2Pos(SecondNetAdPosition::TopRight);
    EXPECT_EQ(b1.position, SecondNetAdPosition::BottomLeft);
    EXPECT_EQ(b2.position, SecondNetAdPosition::TopRight);
    EXPECT_FALSE(b1.visible);
    EXPECT_FALSE(b2.visible);

    a.remote->DisableAllAds = false;
    a.remote->AdBannerAdaptive = true;
    // The TopLeft request is ignored in adaptive mode, so the banner keeps BottomLeft from the
    // earlier move.
    a.second->ResetBannerPos(SecondNetAdPosition::TopLeft);
    EXPECT_EQ(b1.position, SecondNetAdPosition::BottomLeft) << "an adaptive banner stays where it is";
}

TEST(SecondNetAdsManagerTest, BannerTwoAloneIsCreatedButNotShown) {
    AdsFixture a;
    a.remote->isBannerAd2 = true;
    a.Start();
    EXPECT_FALSE(a.net->banners.contains(a.second->SecondNetId.SecondNetBanner));
    const auto& b2 = a.net->banners.at(a.second->SecondNetId.SecondNetBanner2);
    EXPECT_TRUE(b2.loaded);
    EXPECT_FALSE(b2.visible);
    // The flag is true here although the view is not visible, so do not read it as proof that
    // banner 2 is on screen.
    EXPECT_TRUE(a.second->isBanner2Showing);
}

TEST(SecondNetAdsManagerTest, TheFirstAppOpenLoadShowsAtOnceOnlyWhenTheSwitchAsks) {
    for (bool startup : {false, true}) {
        SCOPED_TRACE(startup);
        AdsFixture a;
        a.remote->isAppOpenAd = true;
        a.remote->isStartupAppOpen = startup;
        a.Start();
        // The first load clears the flag whether or not the ad is shown; the startup switch
        // decides only the showing.
        EXPECT_FALSE(Ads_Manager::firstOpen);
        EXPECT_EQ(a.net->showingFullScreen(), startup);
        if (startup) {
            EXPECT_EQ(a.net->showingUnit(), a.second->SecondNetId.SecondNetAppOpen);
        }
    }
}

}  // namespace
}  // namespace ads_test
