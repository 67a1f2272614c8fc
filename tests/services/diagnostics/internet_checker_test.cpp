/*
 * Follows the connection checker from its single decision, 3 s after it starts, through the probes
 * that then run every 2 s. It probes if the CheckInternet switch is on or the device is offline at
 * that moment. Failed probes bring up the panel, and the first success starts the ad networks.
 * Times in the tests are counted from the activation of the checker at the end of the fixture's
 * constructor.
 */
#include "services/diagnostics/internet_checker.h"

#include <gtest/gtest.h>

#include "services/remote_config/remote_configuration_setting.h"
#include "support/loopback_http.h"
#include "support/services_fixture.h"

namespace {

using services::local::Reachability;

struct CheckerFixture : services::test::ServicesFixture {
    CheckerFixture() {
        // The configuration's own fetch (defaults here) is over before the checker starts its clock.
        config = &Create("Config").Add<RemoteConfigurationSetting>();
        StepUntil([this] { return config->fetchCount() > 0; });
        // Starts counted while the configuration was being fetched are dropped, so the tests see
        // just those that follow the checker's probes.
        ads.starts = 0;
        panel = &CreateInactive("NoInternet");
        // The object is created inactive so that the panel is assigned before the checker wakes.
        // SetActive then starts its clock.
        eng::Object& object = CreateInactive("Checker");
        checker = &object.Add<InternetChecker>();
        checker->noInternetPanel = panel;
        object.SetActive(true);
    }
    RemoteConfigurationSetting* config = nullptr;
    eng::Object* panel = nullptr;
    InternetChecker* checker = nullptr;
    services::test::CountingMediation ads;
    services::test::AllLines log;
};

TEST(InternetChecker, OnlineAtThreeSecondsWithTheSwitchOffNeverProbes) {
    CheckerFixture s;
    // Twelve seconds cover the decision at 3 s and leave room for several probes, had any been
    // scheduled.
    s.Step(12);
    EXPECT_FALSE(s.checker->probing());
    EXPECT_EQ(s.checker->probesSent(), 0);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_FALSE(s.log.Has("NET STATUS"));
}

TEST(InternetChecker, OfflineAtThreeSecondsTurnsTheSwitchOnAndShowsThePanelOnceARun) {
    CheckerFixture s;
    s.local->reachability = Reachability::NotReachable;
    // The steps of 2.9 s and 0.2 s fall on either side of the decision at 3 s, so the switch must
    // change at that point and not earlier.
    s.Step(2.9);
    EXPECT_FALSE(s.config->CheckInternet);
    s.Step(0.2);
    EXPECT_TRUE(s.config->CheckInternet);
    EXPECT_TRUE(s.checker->probing());
    s.Step(2.1);  // The first probe goes 2 s after the decision, about 5 s in.
    EXPECT_TRUE(s.log.Has("NET STATUS: False"));
    EXPECT_TRUE(s.panel->activeSelf());
    s.Step(6);
    EXPECT_GE(s.log.CountOf("NET STATUS: False"), 3);
    EXPECT_TRUE(s.checker->isPanelShown());

    // Trying again hides the panel and also lets the next failure show it. Without that, the rule
    // of showing it once a run would keep it away.
    s.checker->TryAgain();
    EXPECT_FALSE(s.panel->activeSelf());
    s.Step(2.2);
    EXPECT_TRUE(s.panel->activeSelf());  // The next failure shows it again.
    EXPECT_EQ(s.ads.starts, 0);

    s.local->reachability = Reachability::ViaCarrierDataNetwork;
    s.Step(2.2);
    EXPECT_TRUE(s.log.Has("NET STATUS: True"));
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(s.ads.starts, 1);
    s.Step(6);
    EXPECT_EQ(s.ads.starts, 1);  // Only the first success starts the networks.
}

TEST(InternetChecker, ProbesRunOnRealTimeAndKeepGoingWhenTheSwitchIsTurnedOffLater) {
    CheckerFixture s;
    s.config->CheckInternet = true;
    s.Step(3.1);
    ASSERT_TRUE(s.checker->probing());
    // The switch is read at the decision only, so turning it off now must not stop probes that are
    // already running.
    s.config->CheckInternet = false;
    s.world.time().timeScale = 0;
    // The clock reaches 7.3 s, past the probes due at 5 s and 7 s, which gives two. Game time
    // stands still at scale 0, so the waits have to use real time.
    s.Step(4.2);
    EXPECT_EQ(s.checker->probesSent(), 2);
}

TEST(InternetChecker, TheProbeIsAHeadRequestToTheAddressInTheSettings) {
    eng::test::LoopbackHttp server(204, "");
    CheckerFixture s;
    s.local->probeUrl = server.Url("/ping");
    s.config->CheckInternet = true;
    s.Step(5.1);
    // The probe leaves at about 5 s, but its answer comes from a real local server, so the test
    // waits for the log line instead of a fixed time.
    ASSERT_TRUE(s.StepUntil([&] { return s.log.Has("NET STATUS: "); }));
    EXPECT_TRUE(s.log.Has("NET STATUS: True"));
    ASSERT_GE(server.requests(), 1);
    EXPECT_EQ(server.methods()[0], "HEAD");
    EXPECT_EQ(s.ads.starts, 1);
}

TEST(InternetChecker, AnErrorStatusOrANonWebAddressCountsAsNoInternet) {
    eng::test::LoopbackHttp server(503, "");
    // The first address does answer, but with status 503, so reaching a server is not enough. The
    // second is not a web address and must fail even where such a file exists.
    for (std::string url : {server.Url("/ping"), std::string("file:///etc/hostname")}) {
        CheckerFixture s;
        s.local->probeUrl = url;
        s.config->CheckInternet = true;
        s.Step(5.1);
        ASSERT_TRUE(s.StepUntil([&] { return s.log.Has("NET STATUS: "); })) << url;
        EXPECT_TRUE(s.log.Has("NET STATUS: False")) << url;
        EXPECT_TRUE(s.panel->activeSelf()) << url;
    }
}

TEST(InternetChecker, WithoutConfigurationTheCheckDoesNothing) {
    services::test::ServicesFixture s;
    s.local->reachability = Reachability::NotReachable;
    auto& checker = s.Create("Checker").Add<InternetChecker>();
    // Eight seconds go well past the decision, yet without a configuration no probing begins even
    // though the device is offline.
    s.Step(8);
    EXPECT_FALSE(checker.probing());
    EXPECT_EQ(InternetChecker::instance(), &checker);
}

}  // namespace
