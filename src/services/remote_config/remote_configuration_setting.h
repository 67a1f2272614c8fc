#pragma once
// Every value the game takes from the remote configuration, each in a field named after its key (misspellings
// included: the keys are the contract with the server). Readers reach it through the single instance at the
// moment they need a value; nobody is told when the values change.

#include <string>

#include "engine/scene/component.h"

namespace services::local {
class ConfigResponse;
}

/// Passed to the fetch as the user's and the application's attributes; both carry nothing.
struct UserAttributes {};
struct AppAttributes {};

class RemoteConfigurationSetting final : public eng::Component {
public:
    float GameplayAdsDealy = 80;    ///< s, first countdown of the timed ad offer.
    float GameplayAdsDealy_2 = 80;  ///< s, later countdowns.
    float WeatherChangeTime = 80;   ///< s between weather changes.
    float FakeLoadingOfPanels = 3;  ///< Real s the ad loading panel shows.
    int SwingCountAd = 6;
    bool isPrimaryNetSwingAd = false;
    int GetInVehicleCountAd = 6;
    bool isPrimaryNetGetInVehicleAd = false;
    bool EnableTestAds = false;
    bool DisableAllAds = false;
    bool DisablePrimaryNetAds = false;
    bool AdBannerAdaptive = false;
    bool isPrimaryNetBanner = false;
    bool isPrimaryNetMrec = false;
    bool isPrimaryNetAppOpen = false;
    bool isBannerAd = false;
    bool isBannerAd2 = false;
    std::string PrimaryNetBanner1Position = "TopLeft";
    std::string PrimaryNetBanner2Position = "TopRight";
    bool isMrecAd = false;
    bool isInterAd = false;
    bool isAppOpenAd = false;
    bool isForegroundAppOpen = false;
    bool isStartupAppOpen = false;
    bool isDoubleAppOpen = false;
    bool isAppOpenAfterInter = false;
    bool isDoubleAppOpenAfterInter = false;
    bool isDoubleAppOpenAfterInterPrimaryNet = false;
    bool PrimaryNetIntertital1 = false;
    bool PrimaryNetIntertital2 = false;
    bool PrimaryNetIntertital3 = false;
    bool PrimaryNetIntertital4 = false;
    bool PrimaryNetIntertital5 = false;
    bool EnableDebugger = false;
    bool CheckInternet = false;
    std::string privacyLink;
    std::string moreGamesLink;

    /// The registered holder: the last one that started.
    static RemoteConfigurationSetting* instance();

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    /// Opens the privacy page; only http and https addresses are opened.
    void OpenPrivacy();
    /// Opens the more-games page; only http and https addresses are opened.
    void MoreGame();

    /// The fetch-completed handler.
    void OnRemoteConfigFetched(const services::local::ConfigResponse& configResponse);
    /// Completed fetches so far.
    int fetchCount() const { return fetchCount_; }

private:
    eng::Routine StartUp();
    eng::Routine InitializeRemoteConfigAsync();
    void CopyValues(const services::local::ConfigResponse& response);

    int fetchCount_ = 0;
    bool servicesDone_ = false;
};
