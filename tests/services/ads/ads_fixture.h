/*
 * Supplies the ads tests with remote switches, a clock, a log recorder and a fixture that connects
 * facade, managers and local networks. A test sets the switches that decide what gets loaded,
 * calls Start, asks the facade for an ad and then closes it with Dismiss or ClosePanel. These
 * helpers also run a few frames, because the networks' answers arrive over frames and not within
 * the call. Calendar time is a plain number in the fixture and does not follow the scene's steps.
 */
#pragma once
// A persistent services root as the start-up scene builds it: a remote configuration whose switches a test sets,
// the local platform and networks, the facade and the networks' managers, all wired together. The primary network
// comes on request, on a device with the memory asked for.

#include <optional>
#include <string>
#include <vector>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "services/ads/ads_manager.h"
#include "services/ads/primary_net_ads_manager.h"
#include "services/ads/second_net_ads_manager.h"
#include "services/local/ads_host_local.h"
#include "services/local/ads_panel_local.h"
#include "services/local/ads_primary_net_local.h"
#include "services/local/ads_second_net_local.h"
#include "services/local/local_platform.h"
#include "support/scene_fixture.h"

namespace ads_test {

/// Declares the remote keys the ad code reads, as the configuration's component does.
class TestRemoteSwitches final : public eng::Component {
public:
    // Every switch except `isInterAd` starts off, so a test names just the ones it needs.
    bool DisableAllAds = false, DisablePrimaryNetAds = false, AdBannerAdaptive = false, isPrimaryNetBanner = false;
    bool isPrimaryNetMrec = false, isPrimaryNetAppOpen = false, isBannerAd = false, isBannerAd2 = false;
    bool isMrecAd = false, isInterAd = true, isAppOpenAd = false, isForegroundAppOpen = false;
    bool isStartupAppOpen = false, isAppOpenAfterInter = false, isDoubleAppOpenAfterInter = false;
    bool isDoubleAppOpen = false, isDoubleAppOpenAfterInterPrimaryNet = false, EnableTestAds = false;
    // Seconds the loading panel stays up.
    float FakeLoadingOfPanels = 3;
    std::string PrimaryNetBanner1Position = "TopLeft", PrimaryNetBanner2Position = "TopRight";

    // The ad code is handed the object and not this type, so it finds the values by these key
    // texts. A new switch needs both a member and a line here, and a misspelt key would leave the
    // switch without effect.
    void Describe(eng::Fields& f) override {
        f("DisableAllAds", DisableAllAds);
        f("DisablePrimaryNetAds", DisablePrimaryNetAds);
        f("AdBannerAdaptive", AdBannerAdaptive);
        f("isPrimaryNetBanner", isPrimaryNetBanner);
        f("isPrimaryNetMrec", isPrimaryNetMrec);
        f("isPrimaryNetAppOpen", isPrimaryNetAppOpen);
        f("isBannerAd", isBannerAd);
        f("isBannerAd2", isBannerAd2);
        f("isMrecAd", isMrecAd);
        f("isInterAd", isInterAd);
        f("isAppOpenAd", isAppOpenAd);
        f("isForegroundAppOpen", isForegroundAppOpen);
        f("isStartupAppOpen", isStartupAppOpen);
        f("isAppOpenAfterInter", isAppOpenAfterInter);
        f("isDoubleAppOpenAfterInter", isDoubleAppOpenAfterInter);
        f("isDoubleAppOpen", isDoubleAppOpen);
        f("isDoubleAppOpenAfterInterPrimaryNet", isDoubleAppOpenAfterInterPrimaryNet);
        f("EnableTestAds", EnableTestAds);
        f("FakeLoadingOfPanels", FakeLoadingOfPanels);
        f("PrimaryNetBanner1Position", PrimaryNetBanner1Position);
        f("PrimaryNetBanner2Position", PrimaryNetBanner2Position);
    }
};

/// A calendar the test moves by hand.
class ManualCalendar final : public eng::CalendarClock {
public:
    // Keeps the address and not the value, so a test moves the time by changing its own variable.
    // The number is not owned.
    explicit ManualCalendar(double* now) : now_(now) {}
    double UtcSeconds() const override { return *now_; }
    // With no offset, local time equals UTC, so results do not depend on the time zone of the
    // machine.
    int LocalOffsetSeconds() const override { return 0; }

private:
    double* now_;
};

/// Every info and error line while it lives.
class LineCapture {
public:
    LineCapture() {
        // The sink captures `this` and must therefore be removed in the destructor. It ignores the
        // level, so info and error lines share one list in the order they came, and it copies the
        // text because a view may not outlast the call.
        id_ = eng::log::AddSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LineCapture() { eng::log::RemoveSink(id_); }
    // A copy would carry the same `id_` and remove the sink while the first object still records.
    LineCapture(const LineCapture&) = delete;

    // Counts lines, not occurrences: a line that contains the text twice adds 1.
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    /// Index of the first line containing `text`, or -1.
    int IndexOf(std::string_view text) const {
        // Comparing two results tells which of two messages was logged first.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return int(i);
        return -1;
    }

    std::vector<std::string> lines;

private:
    int id_ = 0;
};

struct AdsFixture {
    eng::test::SceneFixture s;
    // Calendar seconds, raised by a test with `now +=`.
    double now = 1'000'000;
    eng::Object* root = nullptr;
    TestRemoteSwitches* remote = nullptr;
    services::local::AdsHostLocal* host = nullptr;
    services::local::SecondNetLocal* net = nullptr;
    services::local::AdPanelLocal* panel = nullptr;
    Ads_Manager* facade = nullptr;
    SecondNetAdsManager* second = nullptr;
    services::local::PrimaryNetLocal* primaryNet = nullptr;
    PrimaryNetAdsManager* primary = nullptr;
    eng::Object* loadingPanel = nullptr;
    eng::Object* noAd = nullptr;

    // Passing this asks for the primary network; its memory size ends up in the platform
    // component.
    struct Primary {
        int memoryMB = 4096;
    };

    // Both short constructors forward to the one taking an optional, where an empty optional means
    // no primary network.
    AdsFixture() : AdsFixture(std::nullopt) {}
    explicit AdsFixture(Primary withPrimary) : AdsFixture(std::optional<Primary>(withPrimary)) {}

    explicit AdsFixture(std::optional<Primary> withPrimary) {
        // This stamp is static and outlives a fixture, while `now` starts again at 1,000,000 each
        // time. Without the reset, a stamp of 1,000,020 from an earlier test would lie in the
        // future; the far past makes any waiting time count as over.
        Ads_Manager::TimeForAppOpenAds = -1e300;
        s.world.SetCalendar(std::make_unique<ManualCalendar>(&now));
        root = &s.Create("Services");
        auto& platform = root->Add<services::local::LocalPlatform>();
        platform.systemMemorySize = withPrimary ? withPrimary->memoryMB : 4096;
        platform.openLinks = false;
        remote = &root->Add<TestRemoteSwitches>();
        host = &root->Add<services::local::AdsHostLocal>();
        net = &root->Add<services::local::SecondNetLocal>();
        eng::Object& panelObject = s.Create("AdPanel", root);
        panel = &panelObject.Add<services::local::AdPanelLocal>();
        panelObject.SetActive(false);
        net->panel = panel;
        loadingPanel = &s.CreateInactive("AdsLoadingPanel", root);
        noAd = &s.CreateInactive("NoAdLoaded", root);
        second = &root->Add<SecondNetAdsManager>();
        // Without this block `primaryNet` and `primary` stay null, and the facade is given no
        // primary manager.
        if (withPrimary) {
            primaryNet = &root->Add<services::local::PrimaryNetLocal>();
            // Both networks draw on the same panel, which is why ClosePanel can close an ad of
            // either.
            primaryNet->panel = panel;
            primary = &root->Add<PrimaryNetAdsManager>();
            primary->remoteSetting = root;
            // Each placement has a different unit name, so a test can tell from a load request or
            // a shown unit which one was used.
            primary->PRIMARY_NET_ID.PRIMARY_NET_BANNER_AD_ID = "p-banner";
            primary->PRIMARY_NET_ID.PRIMARY_NET_BANNER_AD_ID_2 = "p-banner-2";
            primary->PRIMARY_NET_ID.PRIMARY_NET_INTERSTITIAL_AD_ID = "p-inter";
            primary->PRIMARY_NET_ID.PRIMARY_NET_INTERSTITIAL_AD_ID_2 = "p-inter-2";
            primary->PRIMARY_NET_ID.PRIMARY_NET_MEDIUM_BANNER_AD_ID = "p-rect";
            primary->PRIMARY_NET_ID.PRIMARY_NET_AppOpen_AD_ID = "p-open";
            primary->PRIMARY_NET_ID.PRIMARY_NET_AppOpen_AD_ID2 = "p-open-2";
        }
        facade = &root->Add<Ads_Manager>();
        if (primary) {
            // Manager and facade refer to each other, so the links can be set only once both
            // exist.
            primary->adManager = facade;
            facade->PrimaryNetAds = primary;
        }
        // The whole root is handed over, since the switches sit on it as a component.
        facade->remoteSetting = root;
        facade->SecondNetAds = second;
        facade->AdsLoadingPanel = loadingPanel;
        facade->NoAdLoaded = noAd;
        second->adManager = facade;
        second->remoteSetting = root;
        // The first frame comes after all the wiring, so components that start in it find their
        // references set.
        s.Frame();
    }

    /// Starts the networks and lets every answer arrive.
    void Start() {
        // Kept out of the constructor so that a test can change switches or `net->fill` before the
        // first loads.
        facade->InitializeMediations();
        s.Frames(4);
    }
    void Dismiss() {
        // Speaks to the second network only; an ad of the primary one is closed with ClosePanel.
        // The frames after it let the close, the returning focus and a reward come through.
        net->Dismiss();
        s.Frames(3);
    }
    /// The player closes whatever ad is on the screen.
    void ClosePanel() {
        panel->Close();
        s.Frames(3);
    }
    const std::string& interUnit() const { return second->SecondNetId.SecondNetInterstitial; }
    // Adds up the requests for one unit over both networks, skipping the primary one when the
    // fixture was built without it.
    int LoadsOf(const std::string& unit) const {
        int n = 0;
        for (const auto& u : net->loadRequests)
            if (u == unit) ++n;
        if (primaryNet)
            for (const auto& u : primaryNet->loadRequests)
                if (u == unit) ++n;
        return n;
    }
    /// The primary network's small banners on the screen, as of the last frame.
    int PrimaryBannersShown() {
        // The frame brings the count up to date before it is read. The fixture must have been
        // built with a Primary, since the pointer is used unchecked.
        s.Frame();
        return primaryNet->visibleBanners;
    }
};

}  // namespace ads_test
