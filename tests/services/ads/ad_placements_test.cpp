/*
 * Checks a panel that shows the rectangle while it is open, and the reward button of the test
 * panel, both through the real facade over local networks.
 */
#include "services/ads/ad_placements.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace ads_test {
namespace {

TEST(AdPlacementsTest, ARectanglePanelClosedWhileOfflineStillTakesTheRectangleAway) {
    AdsFixture a;
    // Set before Start, so that both placements are loaded with the networks.
    a.remote->isBannerAd = true;
    a.remote->isMrecAd = true;
    a.Start();
    eng::Object& pause = a.s.Create("PausePanel");
    pause.Add<ShowMediumRectangle>();
    a.s.Frame();
    // Held by reference, so the checks after closing read the current state.
    const auto& rect = a.net->mrecs.at(a.second->SecondNetId.SecondNetMRec);
    const auto& banner = a.net->banners.at(a.second->SecondNetId.SecondNetBanner);
    ASSERT_TRUE(rect.visible);
    ASSERT_FALSE(banner.visible);

    a.host->online = false;
    // No frame follows, so hiding must happen within this call, even with the connection gone.
    pause.SetActive(false);
    EXPECT_FALSE(rect.visible);
    EXPECT_FALSE(a.facade->IsBigOrMediumBannerShowing());
}

TEST(AdPlacementsTest, TheTestPanelsRewardButtonToastsOnceTheAdIsDismissed) {
    AdsFixture a;
    a.Start();
    TestingAds& panel = a.s.Create("TestingAds").Add<TestingAds>();
    panel.ShowInterRewardedVideo();
    a.s.Frames(2);
    // Two frames bring the ad up; showing it alone must not grant the reward.
    EXPECT_EQ(a.host->toastCount, 0);
    a.Dismiss();
    EXPECT_EQ(a.host->toastCount, 1);
    EXPECT_EQ(a.host->lastToast, "RewardGranted");
}

}  // namespace
}  // namespace ads_test
