/*
 * Runs the remote configuration component and the local service behind it inside a test world and
 * checks which values the component ends up with. A fetch takes its source from a file or a
 * loopback address, falls back to the last good copy kept in the profile, and ends in the defaults
 * when there is neither. The answer reaches the component some frames later through a callback,
 * which copies the values and starts the ad networks. The tests therefore set the source first,
 * create the component, then step frames until its fetch count rises.
 */
#include "services/remote_config/remote_configuration_setting.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/prefs.h"
#include "services/local/remote_config_service.h"
#include "support/loopback_http.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace {

using services::local::ConfigOrigin;
using services::local::ConfigResponse;

struct RemoteConfigFixture : services::test::ServicesFixture {
    // The profile folder is a member, so it exists before this body runs and reads its path. A
    // fresh one for each fixture keeps a copy stored by one test from answering the fetch of
    // another.
    RemoteConfigFixture() { world.prefs() = eng::Prefs(profile.path().string()); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a fetch can read it. A second call truncates and rewrites the same file.
    void WriteSource(const std::string& text) {
        std::ofstream(folder / "config.json") << text;
        local->remoteConfigSource = (folder / "config.json").string();
    }
    // Adding the component does not start it: it registers and asks for its values once frames
    // run.
    RemoteConfigurationSetting& Start() {
        auto& config = Create("Config").Add<RemoteConfigurationSetting>();
        return config;
    }
    // The count is a running total for the component, so a test that waits for a second answer
    // passes 2, not 1.
    bool FetchedTimes(RemoteConfigurationSetting& config, int times) {
        return StepUntil([&] { return config.fetchCount() >= times; });
    }

    eng::test::TempFolder profile{"profile"};
    eng::test::TempFolder folder{"source"};
    services::test::CountingMediation ads;
    services::test::AllLines log;
};

TEST(RemoteConfiguration, StartsFromThePreFetchValuesAndRegistersBeforeTheFirstAnswer) {
    RemoteConfigFixture s;
    auto& config = s.Start();
    EXPECT_EQ(RemoteConfigurationSetting::instance(), nullptr);  // Not until it starts.
    s.Frame();
    EXPECT_EQ(RemoteConfigurationSetting::instance(), &config);
    // Still no answer after the first frame, so the values checked below are the ones the
    // component was built with.
    EXPECT_EQ(config.fetchCount(), 0);
    EXPECT_EQ(config.SwingCountAd, 6);
    EXPECT_EQ(config.GetInVehicleCountAd, 6);
    EXPECT_EQ(config.FakeLoadingOfPanels, 3);
    EXPECT_EQ(config.GameplayAdsDealy + config.GameplayAdsDealy_2 + config.WeatherChangeTime, 240);
    EXPECT_FALSE(config.isInterAd || config.DisableAllAds || config.CheckInternet || config.EnableDebugger);
}

TEST(RemoteConfiguration, AFetchFromTheServerCopiesEveryKeyZeroesTheAbsentOnesAndStartsTheAdNetworks) {
    RemoteConfigFixture s;
    s.WriteSource(R"({"isInterAd": true, "SwingCountAd": 9, "FakeLoadingOfPanels": 2.5,
                      "PrimaryNetBanner2Position": "BottomLeft", "privacyLink": "https://a.example/p",
                      "someKey": "hello"})");
    auto& config = s.Start();
    ASSERT_TRUE(s.FetchedTimes(config, 1));
    EXPECT_TRUE(s.log.Has("Using remote configuration values."));
    EXPECT_TRUE(s.log.Has("Fetched value for 'someKey': hello"));
    EXPECT_TRUE(config.isInterAd);
    EXPECT_EQ(config.SwingCountAd, 9);
    EXPECT_FLOAT_EQ(config.FakeLoadingOfPanels, 2.5f);
    // It was 6 before the fetch. A number absent from the answer becomes 0 rather than keeping its
    // earlier value.
    EXPECT_EQ(config.GetInVehicleCountAd, 0);
    EXPECT_EQ(config.WeatherChangeTime, 0);
    EXPECT_EQ(config.PrimaryNetBanner1Position, "TopLeft");  // Absent: kept.
    EXPECT_EQ(config.PrimaryNetBanner2Position, "BottomLeft");
    EXPECT_EQ(config.privacyLink, "https://a.example/p");
    EXPECT_EQ(config.moreGamesLink, "");
    EXPECT_EQ(s.ads.starts, 1);
}

TEST(RemoteConfiguration, WithoutSourceOrCopyTheDefaultsTurnEverythingOffAndEachFetchStartsTheNetworksAgain) {
    RemoteConfigFixture s;
    auto& config = s.Start();
    // Both switches are turned on by hand so that finding them off later proves the fetch wrote
    // them.
    config.isInterAd = true;
    config.CheckInternet = true;
    ASSERT_TRUE(s.FetchedTimes(config, 1));
    EXPECT_TRUE(s.log.Has("Using default configuration values."));
    EXPECT_TRUE(s.log.Has("Fetched value for 'someKey': defaultValue"));
    EXPECT_FALSE(config.isInterAd);
    EXPECT_FALSE(config.CheckInternet);
    EXPECT_EQ(config.SwingCountAd, 0);
    EXPECT_EQ(config.FakeLoadingOfPanels, 0);

    // The second round is asked for by hand and its answer goes through the component's own
    // handler, which raises the count to 2 and starts the networks again.
    services::local::RemoteConfigService::Fetch(
        s.world, [&config](const ConfigResponse& r) { config.OnRemoteConfigFetched(r); }, &config);
    ASSERT_TRUE(s.FetchedTimes(config, 2));
    EXPECT_EQ(s.ads.starts, 2);
}

TEST(RemoteConfiguration, KeepsTheLastGoodCopyForWhenTheSourceFails) {
    RemoteConfigFixture s;
    s.WriteSource(R"({"isInterAd": true, "SwingCountAd": 4})");
    auto& first = s.Start();
    // This fetch has to succeed before the source is spoiled, because it is what leaves the copy
    // behind.
    ASSERT_TRUE(s.FetchedTimes(first, 1));

    // The source now answers with something broken, then too much: the copy serves, marked as cached.
    for (std::string broken : {std::string(R"({"isInterAd": )"), std::string(300 * 1024, ' ')}) {
        // The first turn writes a JSON object cut off after its colon, the second 300 * 1024 =
        // 307200 blanks.
        s.WriteSource(broken);
        ConfigResponse answer;
        bool done = false;
        services::local::RemoteConfigService::Fetch(
            s.world,
            [&](const ConfigResponse& r) {
                answer = r;
                done = true;
            },
            nullptr);
        ASSERT_TRUE(s.StepUntil([&] { return done; }));
        EXPECT_EQ(answer.requestOrigin, ConfigOrigin::Cached);
        EXPECT_TRUE(answer.GetBool("isInterAd", false));
        // Holding on the second turn too shows that the first bad answer did not replace the
        // stored copy.
        EXPECT_EQ(answer.GetInt("SwingCountAd", 0), 4);
    }
}

TEST(RemoteConfiguration, FetchesFromAnAddressWithoutHoldingUpAFrame) {
    // Declared before the fixture, so it is destroyed after it and outlives a fetch that the world
    // may still have running.
    eng::test::LoopbackHttp server(200, R"({"EnableDebugger": true, "SwingCountAd": 3})");
    RemoteConfigFixture s;
    s.local->remoteConfigSource = server.Url("/config.json");
    auto& config = s.Start();
    ASSERT_TRUE(s.FetchedTimes(config, 1));
    EXPECT_TRUE(s.log.Has("Using remote configuration values."));
    EXPECT_TRUE(config.EnableDebugger);
    EXPECT_EQ(config.SwingCountAd, 3);
    EXPECT_EQ(server.requests(), 1);
}

TEST(RemoteConfiguration, AnAddressThatFailsGivesTheDefaultsWhenThereIsNoCopy) {
    eng::test::LoopbackHttp server(500, "oops");
    RemoteConfigFixture s;
    s.local->remoteConfigSource = server.Url();
    auto& config = s.Start();
    ASSERT_TRUE(s.FetchedTimes(config, 1));
    EXPECT_TRUE(s.log.Has("Using default configuration values."));
}

TEST(RemoteConfiguration, AFailedServicesStartIsLoggedAndTheFetchStillGoes) {
    RemoteConfigFixture s;
    // No source is set here either, so the count reaching 1 shows that the failed start did not
    // stop the fetch from ending.
    s.local->failServicesInitialisation = true;
    auto& config = s.Start();
    ASSERT_TRUE(s.FetchedTimes(config, 1));
    EXPECT_TRUE(s.log.Has("Online services failed to initialise: "));
}

TEST(RemoteConfiguration, TypedGettersGiveTheDefaultForMissingOrMistypedKeys) {
    ConfigResponse r;
    r.values.Set("count", 5);
    r.values.Set("fraction", 2.5);
    r.values.Set("flag", true);
    r.values.Set("text", "on");
    r.values.Set("huge", 1e39);  // A fine JSON number, but beyond a float: no period or delay may become endless.
    EXPECT_EQ(r.GetInt("count", 7), 5);
    // 2.5 is not cut down to 2: a fraction counts as the wrong type for an integer and gives the
    // default.
    EXPECT_EQ(r.GetInt("fraction", 7), 7);
    EXPECT_EQ(r.GetInt("text", 7), 7);
    EXPECT_EQ(r.GetInt("missing", 7), 7);
    EXPECT_EQ(r.GetFloat("fraction", 1), 2.5f);
    EXPECT_EQ(r.GetFloat("flag", 1), 1);
    // A float ends near 3.4e38, so converting 1e39 would give infinity.
    EXPECT_EQ(r.GetFloat("huge", 1), 1);
    EXPECT_EQ(r.GetInt("huge", 7), 7);
    EXPECT_TRUE(r.GetBool("flag", false));
    // The number 5 is not read as true, just as it is not turned into the text "5" below.
    EXPECT_FALSE(r.GetBool("count", false));
    EXPECT_EQ(r.GetString("text", "x"), "on");
    EXPECT_EQ(r.GetString("count", "x"), "x");
}

TEST(RemoteConfiguration, OpensOnlyWebPages) {
    struct Case {
        const char* link;
        bool opened;
    };
    for (Case c :
         {Case{"https://zorv.example/privacy", true}, Case{"http://zorv.example/games", true}, Case{"", false},
          Case{"file:///etc/passwd", false}, Case{"/usr/bin/xterm", false}, Case{"javascript:alert(1)", false}}) {
        services::test::ServicesFixture s;
        // No frame is run, so both calls work from the fields alone, without a started component
        // or a fetch.
        auto& config = s.Create("Config").Add<RemoteConfigurationSetting>();
        config.privacyLink = c.link;
        config.moreGamesLink = c.link;
        config.OpenPrivacy();
        EXPECT_EQ(s.local->lastOpenedUrl, c.opened ? c.link : "") << c.link;
        // Cleared between the two calls, or the address left by the first would let the second
        // pass without opening anything.
        s.local->lastOpenedUrl.clear();
        config.MoreGame();
        EXPECT_EQ(s.local->lastOpenedUrl, c.opened ? c.link : "") << c.link;
    }
}

}  // namespace
