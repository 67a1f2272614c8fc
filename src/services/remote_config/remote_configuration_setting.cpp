/*
 * Fetches the remote configuration when the component starts and holds the values in plain fields
 * for other code to read. OnStart launches StartUp, which registers this holder, awaits the
 * service initialisation and then starts the fetch. The response comes back to
 * OnRemoteConfigFetched, which copies the values and then starts the ad mediation. A failed
 * initialisation is logged but does not stop the fetch, so the ad step still follows.
 */
#include "services/remote_config/remote_configuration_setting.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ads/ad_mediation.h"
#include "services/local/local_platform.h"
#include "services/local/remote_config_service.h"
#include "services/local/service_events.h"

namespace {
eng::ComponentRegistration<RemoteConfigurationSetting> registration("RemoteConfigurationSetting");

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
eng::Ref<RemoteConfigurationSetting>& Registered() {
    static eng::Ref<RemoteConfigurationSetting> instance;
    return instance;
}
}  // namespace

RemoteConfigurationSetting* RemoteConfigurationSetting::instance() {
    return Registered().Get();
}

void RemoteConfigurationSetting::Describe(eng::Fields& f) {
    // Each name here is the same text as the key CopyValues reads, so a new setting needs its
    // field and a line in both places.
    f("GameplayAdsDealy", GameplayAdsDealy, {.unit = "s"});
    f("GameplayAdsDealy_2", GameplayAdsDealy_2, {.unit = "s"});
    f("WeatherChangeTime", WeatherChangeTime, {.unit = "s"});
    f("FakeLoadingOfPanels", FakeLoadingOfPanels, {.unit = "s"});
    f("SwingCountAd", SwingCountAd);
    f("isPrimaryNetSwingAd", isPrimaryNetSwingAd);
    f("GetInVehicleCountAd", GetInVehicleCountAd);
    f("isPrimaryNetGetInVehicleAd", isPrimaryNetGetInVehicleAd);
    f("EnableTestAds", EnableTestAds);
    f("DisableAllAds", DisableAllAds);
    f("DisablePrimaryNetAds", DisablePrimaryNetAds);
    f("AdBannerAdaptive", AdBannerAdaptive);
    f("isPrimaryNetBanner", isPrimaryNetBanner);
    f("isPrimaryNetMrec", isPrimaryNetMrec);
    f("isPrimaryNetAppOpen", isPrimaryNetAppOpen);
    f("isBannerAd", isBannerAd);
    f("isBannerAd2", isBannerAd2);
    f("PrimaryNetBanner1Position", PrimaryNetBanner1Position);
    f("PrimaryNetBanner2Position", PrimaryNetBanner2Position);
    f("isMrecAd", isMrecAd);
    f("isInterAd", isInterAd);
    f("isAppOpenAd", isAppOpenAd);
    f("isForegroundAppOpen", isForegroundAppOpen);
    f("isStartupAppOpen", isStartupAppOpen);
    f("isDoubleAppOpen", isDoubleAppOpen);
    f("isAppOpenAfterInter", isAppOpenAfterInter);
    f("isDoubleAppOpenAfterInter", isDoubleAppOpenAfterInter);
    f("isDoubleAppOpenAfterInterPrimaryNet", isDoubleAppOpenAfterInterPrimaryNet);
    f("PrimaryNetIntertital1", PrimaryNetIntertital1);
    f("PrimaryNetIntertital2", PrimaryNetIntertital2);
    f("PrimaryNetIntertital3", PrimaryNetIntertital3);
    f("PrimaryNetIntertital4", PrimaryNetIntertital4);
    f("PrimaryNetIntertital5", PrimaryNetIntertital5);
    f("EnableDebugger", EnableDebugger);
    f("CheckInternet", CheckInternet);
    f("privacyLink", privacyLink);
    f("moreGamesLink", moreGamesLink);
    f.Method("OpenPrivacy", &RemoteConfigurationSetting::OpenPrivacy);
    f.Method("MoreGame", &RemoteConfigurationSetting::MoreGame);
}

void RemoteConfigurationSetting::OnStart() {
    // Runs as a routine because start-up spans frames: StartUp suspends until the services have
    // answered.
    StartRoutine(StartUp());
}

void RemoteConfigurationSetting::OnDestroy() {
    // A later holder may have registered itself by now; without the check, destroying the older
    // one would empty the reference to the newer.
    if (Registered().Get() == this) Registered().Reset();
}

eng::Routine RemoteConfigurationSetting::StartUp() {
    // Registered before anything is awaited, so that readers find it while the services start.
    Registered().Reset(this);
    // Comes back after a failure too and hands on no result, so the fetch below is started either
    // way.
    co_await InitializeRemoteConfigAsync();
    // Passing this as the owner drops the completion if the component has gone by then; the
    // lambda's captured pointer relies on that.
    services::local::RemoteConfigService::Fetch(
        world(), [this](const services::local::ConfigResponse& response) { OnRemoteConfigFetched(response); }, this);
}

eng::Routine RemoteConfigurationSetting::InitializeRemoteConfigAsync() {
    std::string error;
    // The outcome is known at once, but ok and error stay in the routine across the wait and are
    // logged after it.
    bool ok = services::local::RemoteConfigService::InitializeServices(world(), error);
    // The services answer in a later frame.
    servicesDone_ = false;
    // The flag is cleared before this call is posted, so a true left by an earlier run cannot end
    // the wait below at once.
    services::local::ServiceEvents::Of(world()).Post([this] { servicesDone_ = true; }, this);
    co_await eng::Until([this] { return servicesDone_; });
    if (ok)
        eng::log::Info("Online services initialised.");
    else
        eng::log::Error("Online services failed to initialise: {}", error);
}

void RemoteConfigurationSetting::OnRemoteConfigFetched(const services::local::ConfigResponse& configResponse) {
    using services::local::ConfigOrigin;
    // The origin only chooses the log line; the values are copied the same way for all three.
    switch (configResponse.requestOrigin) {
        case ConfigOrigin::Remote:
            eng::log::Info("Using remote configuration values.");
            break;
        case ConfigOrigin::Cached:
            eng::log::Info("Using cached configuration values.");
            break;
        case ConfigOrigin::Default:
            eng::log::Info("Using default configuration values.");
            break;
    }
    // Must come before InitializeMediations, so that ad code reading these fields finds the
    // fetched values and not the initial ones.
    CopyValues(configResponse);
    // Counts a completion that brought only defaults as well, so a count above zero does not prove
    // that the server was reached.
    ++fetchCount_;
    if (services::AdMediation* ads = services::AdMediation::Instance()) ads->InitializeMediations();
    eng::log::Info("Fetched value for 'someKey': {}", configResponse.GetString("someKey", "defaultValue"));
}

void RemoteConfigurationSetting::CopyValues(const services::local::ConfigResponse& r) {
    // Numbers and switches fall back to 0 and false, not to what the field holds: GameplayAdsDealy
    // starts at 80 and becomes 0 after a response without its key.
    GameplayAdsDealy = r.GetFloat("GameplayAdsDealy", 0);
    GameplayAdsDealy_2 = r.GetFloat("GameplayAdsDealy_2", 0);
    WeatherChangeTime = r.GetFloat("WeatherChangeTime", 0);
    FakeLoadingOfPanels = r.GetFloat("FakeLoadingOfPanels", 0);
    SwingCountAd = r.GetInt("SwingCountAd", 0);
    isPrimaryNetSwingAd = r.GetBool("isPrimaryNetSwingAd", false);
    GetInVehicleCountAd = r.GetInt("GetInVehicleCountAd", 0);
    isPrimaryNetGetInVehicleAd = r.GetBool("isPrimaryNetGetInVehicleAd", false);
    EnableTestAds = r.GetBool("EnableTestAds", false);
    DisableAllAds = r.GetBool("DisableAllAds", false);
    DisablePrimaryNetAds = r.GetBool("DisablePrimaryNetAds", false);
    AdBannerAdaptive = r.GetBool("AdBannerAdaptive", false);
    isPrimaryNetBanner = r.GetBool("isPrimaryNetBanner", false);
    isPrimaryNetMrec = r.GetBool("isPrimaryNetMrec", false);
    isPrimaryNetAppOpen = r.GetBool("isPrimaryNetAppOpen", false);
    isBannerAd = r.GetBool("isBannerAd", false);
    isBannerAd2 = r.GetBool("isBannerAd2", false);
    // The two positions pass their own current text as the fallback. The first stays "TopLeft"
    // until a response carries its key, and a fetched position survives a later response that
    // lacks it.
    PrimaryNetBanner1Position = r.GetString("PrimaryNetBanner1Position", PrimaryNetBanner1Position);
    PrimaryNetBanner2Position = r.GetString("PrimaryNetBanner2Position", PrimaryNetBanner2Position);
    isMrecAd = r.GetBool("isMrecAd", false);
    isInterAd = r.GetBool("isInterAd", false);
    isAppOpenAd = r.GetBool("isAppOpenAd", false);
    isForegroundAppOpen = r.GetBool("isForegroundAppOpen", false);
    isStartupAppOpen = r.GetBool("isStartupAppOpen", false);
    isDoubleAppOpen = r.GetBool("isDoubleAppOpen", false);
    isAppOpenAfterInter = r.GetBool("isAppOpenAfterInter", false);
    isDoubleAppOpenAfterInter = r.GetBool("isDoubleAppOpenAfterInter", false);
    isDoubleAppOpenAfterInterPrimaryNet = r.GetBool("isDoubleAppOpenAfterInterPrimaryNet", false);
    PrimaryNetIntertital1 = r.GetBool("PrimaryNetIntertital1", false);
    PrimaryNetIntertital2 = r.GetBool("PrimaryNetIntertital2", false);
    PrimaryNetIntertital3 = r.GetBool("PrimaryNetIntertital3", false);
    PrimaryNetIntertital4 = r.GetBool("PrimaryNetIntertital4", false);
    PrimaryNetIntertital5 = r.GetBool("PrimaryNetIntertital5", false);
    EnableDebugger = r.GetBool("EnableDebugger", false);
    CheckInternet = r.GetBool("CheckInternet", false);
    // A response without the key clears a link the field already held.
    privacyLink = r.GetString("privacyLink", "");
    moreGamesLink = r.GetString("moreGamesLink", "");
}

void RemoteConfigurationSetting::OpenPrivacy() {
    // Takes the link as it is at the moment of the call, so before the fetch completes this is the
    // field's own value.
    services::local::LocalPlatform::OpenUrl(world(), privacyLink);
}

void RemoteConfigurationSetting::MoreGame() {
    services::local::LocalPlatform::OpenUrl(world(), moreGamesLink);
}
