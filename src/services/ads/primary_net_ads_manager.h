#pragma once
// Drives the primary ad network: two small banners at their own places, a medium rectangle, two interstitials and
// two app-open ads. Nothing loads or shows before the network reports its adapter ready, on a device of 1 GB or
// less, or offline. Small banners stay off the screen while an app-open ad or a medium rectangle shows, and come
// back when the last of these ends. Every decision is gated by the remote switches.
//
// Its lines go to the engine's log, all but the paid-event lines beginning "QJ >> ".

#include <memory>
#include <string>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/primary_net_sdk.h"

class Ads_Manager;

enum class AdLoadingStatus { NotLoaded, Loading, Loaded, NoInventory };
constexpr auto EnumNames(AdLoadingStatus) {
    return eng::NameList("NotLoaded", "Loading", "Loaded", "NoInventory");
}
enum class AdType { NoAds, Ads };
constexpr auto EnumNames(AdType) {
    return eng::NameList("NoAds", "Ads");
}
enum class BannerSize { Small, Smart, LeaderBoard, Adaptive };
constexpr auto EnumNames(BannerSize) {
    return eng::NameList("Small", "Smart", "LeaderBoard", "Adaptive");
}
enum class BannerPos { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };
constexpr auto EnumNames(BannerPos) {
    return eng::NameList("Top", "TopLeft", "TopRight", "Bottom", "BottomLeft", "BottomRight");
}

/// The primary network's unit ids, from scene data, and its published test ids.
struct PrimaryNetId {
    std::string PRIMARY_NET_APP_ID;
    std::string PRIMARY_NET_BANNER_AD_ID;
    std::string PRIMARY_NET_BANNER_AD_ID_2;
    std::string PRIMARY_NET_INTERSTITIAL_AD_ID;
    std::string PRIMARY_NET_INTERSTITIAL_AD_ID_2;
    std::string PRIMARY_NET_MEDIUM_BANNER_AD_ID;
    std::string PRIMARY_NET_AppOpen_AD_ID;
    std::string PRIMARY_NET_AppOpen_AD_ID2;

    void Describe(eng::Fields& f);

    static std::string Test_PRIMARY_NET_BANNER_AD_ID();
    static std::string Test_PRIMARY_NET_BANNER_AD_ID_2() { return Test_PRIMARY_NET_BANNER_AD_ID(); }
    static std::string Test_PRIMARY_NET_MEDIUM_BANNER_AD_ID() { return Test_PRIMARY_NET_BANNER_AD_ID(); }
    static std::string Test_PRIMARY_NET_INTERSTITIAL_AD_ID();
    static std::string Test_PRIMARY_NET_AppOpen_AD_ID();
    static std::string Test_PRIMARY_NET_AppOpen_AD_ID2() { return Test_PRIMARY_NET_AppOpen_AD_ID(); }
};

class PrimaryNetAdsManager final : public eng::Component {
public:
    /// The object holding the remote configuration; its values are read by key.
    eng::Ref<eng::Object> remoteSetting;
    eng::Ref<Ads_Manager> adManager;
    PrimaryNetId PRIMARY_NET_ID;

    BannerPos _PrimaryNetBannerPos = BannerPos::TopLeft;
    BannerPos _PrimaryNetBannerPos2 = BannerPos::TopRight;
    services::PrimaryNetAdPosition PrimaryNetBannerPos = services::PrimaryNetAdPosition::TopLeft;
    services::PrimaryNetAdPosition PrimaryNetBannerPos2 = services::PrimaryNetAdPosition::TopRight;
    services::PrimaryNetAdPosition PrimaryNetBigBannerPos = services::PrimaryNetAdPosition::Top;
    BannerSize _PrimaryNetBannerSize = BannerSize::Small;
    services::PrimaryNetAdSize bannerSize;

    bool isPrimaryNetInitialized = false;
    bool isPrimaryNetBannerInitialized = false;
    std::shared_ptr<services::PrimaryNetBannerView> banner, banner2, mediumBanner;
    AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
    bool showMediumBannerWhenLoaded = false;
    bool isAppOpen1Showing = false;
    bool isAppOpen2Showing = false;
    bool isAppOpenShowing() const { return isAppOpen1Showing || isAppOpen2Showing; }

    std::shared_ptr<services::PrimaryNetFullScreenAd> interstitialAd, interstitialAd2;
    std::shared_ptr<services::PrimaryNetFullScreenAd> appOpenAd, appOpenAd2;
    double APPOPEN_TIMEOUT = 4 * 3600;  ///< s a loaded app-open ad may be shown.
    double APPOPEN_TIMEOUT2 = 4 * 3600;
    double appOpenExpireTime = 0;  ///< Local seconds since 1970 after which app-open ad 1 is stale.
    double appOpenExpireTime2 = 0;

    // One value for the class; cleared with the registered manager.
    static inline AdType adsStatus = AdType::NoAds;
    static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus smallBannerStatus2 = AdLoadingStatus::NotLoaded;
    static inline bool isSmallBannerLoaded = false;
    static inline bool isSmallBanner2Loaded = false;
    static inline bool isMediumBannerLoaded = false;
    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    static inline AdLoadingStatus iAdStatus2 = AdLoadingStatus::NotLoaded;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Start-up
    void InitializePrimaryNet();
    void MediationAdapterConsent(const std::string& AdapterClassname);
    void InitializePrimaryNetFinally();

    // Positions and sizes
    void ApplyRemoteBannerPositions();
    void SetBannerPos(BannerPos position);
    void SetBannerPos2(BannerPos position);
    static services::PrimaryNetAdPosition ConvertBannerPosition(BannerPos position);
    BannerPos ParseRemoteBannerPosition(const std::string& value, BannerPos fallback) const;
    services::PrimaryNetAdSize GetSelectedSmallBannerSize() const;
    static services::PrimaryNetAdRequest CreateAdRequest() { return {}; }

    // Small banners
    void LoadPrimaryNetSmallBanner();
    void LoadPrimaryNetSmallBanner2();
    void ShowPrimaryNetSmallBanner(BannerPos position);
    void ShowPrimaryNetSmallBanner();
    void ShowPrimaryNetSmallBanner2(BannerPos position);
    void ShowPrimaryNetSmallBanner2();
    void HidePrimaryNetSmallBanner();
    void HidePrimaryNetSmallBanner2();
    void HideAllPrimaryNetBanners();
    void ShowEnabledPrimaryNetBanners();
    bool CanDisplaySmallBanners() const;
    void TryRestoreSmallBanners();
    void SetAppOpenShowing(int appOpenNumber, bool showing);

    // Medium rectangle
    void LoadPrimaryNetMediumBanner();
    void ShowPrimaryNetMediumBanner();
    void ShowPrimaryNetMediumBanner(BannerPos position);
    void DisplayPrimaryNetMediumBanner(services::PrimaryNetAdPosition position);
    void HidePrimaryNetMediumBanner();

    void DestroyBannerAd();
    void DestroyBannerAd2();
    void DestroyMediumBannerAd();

    bool IsBannerAdAvailable() const { return banner != nullptr; }
    bool IsBannerAd2Available() const { return banner2 != nullptr; }
    bool IsPrimaryNetMediumBannerAvailable() const { return mediumBanner != nullptr; }
    bool IsPrimaryNetSmallBannerReady() const { return isSmallBannerLoaded; }
    bool IsPrimaryNetSmallBanner2Ready() const { return isSmallBanner2Loaded; }
    bool IsPrimaryNetMediumBannerReady() const { return isMediumBannerLoaded; }

    // Interstitials
    void LoadPrimaryNetInterstitial();
    void LoadPrimaryNetInterstitial2();
    void LoadInterAd(const std::string& ID);
    void LoadInterAd2(const std::string& ID);
    void ShowPrimaryNetInterstitial(bool loading, bool isSecondUnit);
    eng::Routine PrimaryNetShowingAds(bool isLoadingPanel, bool isSecondUnit);
    void DestroyInterstitialAd();
    void DestroyInterstitialAd2();
    bool IsInterstitialAdAvailable() const { return interstitialAd && interstitialAd->CanShowAd(); }
    bool IsInterstitialAdReady() const { return IsInterstitialAdAvailable(); }
    bool IsInterstitialAd2Available() const { return interstitialAd2 && interstitialAd2->CanShowAd(); }
    bool IsInterstitialAd2Ready() const { return IsInterstitialAd2Available(); }

    // App-open ads
    void LoadPrimaryNetAppOpenAd();
    void LoadPrimaryNetAppOpenAd2();
    void LoadPrimaryNetOpenAd(const std::string& ID);
    void LoadPrimaryNetOpenAd2(const std::string& ID);
    void ShowPrimaryNetAppOpenAd();
    void ShowPrimaryNetAppOpenAd2();
    void DestroyAppOpenAd();
    void DestroyAppOpenAd2();
    bool IsAppOpenAdAvailable() const;
    bool IsAppOpenAdAvailable2() const;

private:
    bool Remote(const char* key) const;
    std::string RemoteText(const char* key) const;
    bool Online() const;
    /// Banner 1 may show: everything is set up, the remote switches allow it, nothing big covers it, online.
    bool CanShowSmallBanner() const;
    Ads_Manager* Facade() const { return adManager.Get(); }
    /// Local seconds since 1970.
    double LocalNow() const;

    void CreateBanner(const std::string& unit);
    void CreateBanner2(const std::string& unit);
    void SubscribeBanner(services::PrimaryNetBannerView& view, int number);
    void CreateMediumBanner(const std::string& unit);
    void OnInterstitialLoaded(int number, const std::string& unit, std::shared_ptr<services::PrimaryNetFullScreenAd> ad,
                              const std::string* error);
    void OnInterstitialClosed(int number);
    void OnAppOpenLoaded(int number, std::shared_ptr<services::PrimaryNetFullScreenAd> ad, const std::string* error);
    void LoadInterstitialSlot(int number);
    void LoadAppOpenSlot(int number);
    void ShowAppOpenSlot(int number);

    bool disabling_ = false;
};
