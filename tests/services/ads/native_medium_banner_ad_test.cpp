/*
 * Drives the overlay through load, show and destroy against a local network component, one frame
 * at a time. A load is answered on a later frame, so the tests step a frame between asking for an
 * ad and checking it.
 */
#include "services/ads/native_medium_banner_ad.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "services/local/ads_primary_native_local.h"

namespace ads_test {
namespace {

TEST(NativeMediumBannerAdTest, ShowsOnlyALoadedAdAndALaterLoadDestroysTheHeldOne) {
    eng::test::SceneFixture s;
    auto& net = s.Create("Net").Add<services::local::PrimaryNativeLocal>();
    auto& overlay = s.Create("Overlay").Add<NativeMediumBannerAd>();
    s.Frame();

    overlay.ShowAd();  // nothing held yet
    overlay.LoadAd();
    overlay.ShowAd();  // still loading
    EXPECT_FALSE(overlay.hasAd());
    s.Frame();
    ASSERT_EQ(net.ads.size(), 1u);
    EXPECT_FALSE(net.ads[0]->shown);
    EXPECT_EQ(net.lastOptions.mediaAspectRatio, services::NativeMediaAspectRatio::Square);

    // The two early calls left nothing queued, or the ad would have been shown when it arrived.
    // This call is what shows it.
    overlay.ShowAd();
    EXPECT_TRUE(net.ads[0]->shown);
    overlay.LoadAd();
    // The held ad goes as soon as the new load is asked for, before the answer to that load
    // arrives.
    EXPECT_TRUE(net.ads[0]->destroyed);
    s.Frame();
    ASSERT_EQ(net.ads.size(), 2u);
    overlay.DestroyAd();
    EXPECT_TRUE(net.ads[1]->destroyed);
    EXPECT_FALSE(overlay.hasAd());
}

TEST(NativeMediumBannerAdTest, AFailedLoadIsLoggedAndLeavesNothingToShow) {
    eng::test::SceneFixture s;
    auto& net = s.Create("Net").Add<services::local::PrimaryNativeLocal>();
    net.fill = false;
    auto& overlay = s.Create("Overlay").Add<NativeMediumBannerAd>();
    LineCapture log;
    overlay.LoadAd();
    s.Frame();
    EXPECT_FALSE(overlay.hasAd());
    EXPECT_EQ(log.Count("Native Overlay ad failed to load an ad  with error: no fill"), 1);
}

}  // namespace
}  // namespace ads_test
