// The primary network's start-up, its small banners and its medium rectangle. Interstitials and app-open ads are
// in primary_net_full_screen_ads.cpp.

#include "services/ads/primary_net_ads_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ads/ad_host.h"
#include "services/ads/ads_manager.h"
#include "services/ads/remote_values.h"
#include "services/ads/second_net_ads_manager.h"

using services::PrimaryNetAdPosition;
using services::PrimaryNetAdSize;
using services::PrimaryNetSdk;

namespace {
eng::ComponentRegistration<PrimaryNetAdsManager> registration("PrimaryNetAdsManager");

// The manager that owns the class-wide state, or null while there is none. It is returned by
// reference so that OnCreate can fill it and OnDestroy can clear it.
PrimaryNetAdsManager*& Registered() {
    static PrimaryNetAdsManager* registered = nullptr;
    return registered;
}

PrimaryNetSdk* Sdk() {
    return PrimaryNetSdk::Current();
}

void Info(const std::string& line) {
    eng::log::Info("{}", line);
}

/// Takes a banner view off the network and forgets it; its kind reads as not loaded again.
void DropView(std::shared_ptr<services::PrimaryNetBannerView>& view, AdLoadingStatus& status, bool& loaded,
              const char* logLine) {
    // Without a view there is no log line and no network call, but the status and the flag below
    // are reset all the same.
    if (view) {
        Info(logLine);
        view->Destroy();
        view.reset();
    }
    status = AdLoadingStatus::NotLoaded;
    loaded = false;
}

// Lowers the case and drops spaces, hyphens and underscores, so "Top-Left", "top_left" and "TOP
// LEFT" all become "topleft".
std::string Squeezed(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '-' && c != '_') out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// True for the empty string as well, since all_of holds over an empty range.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string PaidLine(const char* what, int64_t value, const std::string& currency) {
    // The format lacks its closing parenthesis; readers of the log expect it so.
    return fmt::format("{} (currency: {}, value: {}", what, currency, value);
}
}  // namespace

void PrimaryNetId::Describe(eng::Fields& f) {
    f("PRIMARY_NET_APP_ID", PRIMARY_NET_APP_ID);
    f("PRIMARY_NET_BANNER_AD_ID", PRIMARY_NET_BANNER_AD_ID);
    f("PRIMARY_NET_BANNER_AD_ID_2", PRIMARY_NET_BANNER_AD_ID_2);
    f("PRIMARY_NET_INTERSTITIAL_AD_ID", PRIMARY_NET_INTERSTITIAL_AD_ID);
    f("PRIMARY_NET_INTERSTITIAL_AD_ID_2", PRIMARY_NET_INTERSTITIAL_AD_ID_2);
    f("PRIMARY_NET_MEDIUM_BANNER_AD_ID", PRIMARY_NET_MEDIUM_BANNER_AD_ID);
    f("PRIMARY_NET_AppOpen_AD_ID", PRIMARY_NET_AppOpen_AD_ID);
    f("PRIMARY_NET_AppOpen_AD_ID2", PRIMARY_NET_AppOpen_AD_ID2);
}

// The network's test units; every platform here gets the same ones.
std::string PrimaryNetId::Test_PRIMARY_NET_BANNER_AD_ID() {
    return "pn-test/banner/0000000001";
}

std::string PrimaryNetId::Test_PRIMARY_NET_INTERSTITIAL_AD_ID() {
    return "pn-test/interstitial/0000000002";
}

std::string PrimaryNetId::Test_PRIMARY_NET_AppOpen_AD_ID() {
    return "pn-test/app-open/0000000003";
}

void PrimaryNetAdsManager::Describe(eng::Fields& f) {
    f("remoteSetting", remoteSetting);
    f("adManager", adManager);
    f("PRIMARY_NET_ID", PRIMARY_NET_ID);
    f("_PrimaryNetBannerPos", _PrimaryNetBannerPos);
    f("_PrimaryNetBannerPos2", _PrimaryNetBannerPos2);
    f("PrimaryNetBigBannerPos", PrimaryNetBigBannerPos);
    f("_PrimaryNetBannerSize", _PrimaryNetBannerSize);
    f("isPrimaryNetInitialized", isPrimaryNetInitialized);
    f("isPrimaryNetBannerInitialized", isPrimaryNetBannerInitialized);
    f("mediumBannerStatus", mediumBannerStatus);
    f("showMediumBannerWhenLoaded", showMediumBannerWhenLoaded);
    f("isAppOpen1Showing", isAppOpen1Showing);
    f("isAppOpen2Showing", isAppOpen2Showing);
    f("adsStatus", adsStatus);
    f("smallBannerStatus", smallBannerStatus);
    f("smallBannerStatus2", smallBannerStatus2);
    f("iAdStatus", iAdStatus);
    f("iAdStatus2", iAdStatus2);
    // The cast picks the overload without arguments; another of the same name takes a position,
    // and the bare name would be ambiguous.
    f.Method("ShowPrimaryNetSmallBanner",
             static_cast<void (PrimaryNetAdsManager::*)()>(&PrimaryNetAdsManager::ShowPrimaryNetSmallBanner));
    f.Method("ShowPrimaryNetSmallBanner2",
             static_cast<void (PrimaryNetAdsManager::*)()>(&PrimaryNetAdsManager::ShowPrimaryNetSmallBanner2));
    f.Method("HidePrimaryNetSmallBanner", &PrimaryNetAdsManager::HidePrimaryNetSmallBanner);
    f.Method("HidePrimaryNetSmallBanner2", &PrimaryNetAdsManager::HidePrimaryNetSmallBanner2);
    f.Method("ShowEnabledPrimaryNetBanners", &PrimaryNetAdsManager::ShowEnabledPrimaryNetBanners);
    f.Method("ShowPrimaryNetAppOpenAd", &PrimaryNetAdsManager::ShowPrimaryNetAppOpenAd);
    f.Method("ShowPrimaryNetAppOpenAd2", &PrimaryNetAdsManager::ShowPrimaryNetAppOpenAd2);
}

bool PrimaryNetAdsManager::Remote(const char* key) const {
    return services::ads::RemoteBool(remoteSetting.Get(), key);
}

std::string PrimaryNetAdsManager::RemoteText(const char* key) const {
    return services::ads::RemoteText(remoteSetting.Get(), key);
}

bool PrimaryNetAdsManager::Online() const {
    return services::ads::IsOnline();
}

// Seconds on the player's local clock: 1000 UTC seconds with an offset of 3600 give 4600.
double PrimaryNetAdsManager::LocalNow() const {
    const eng::CalendarClock& clock = world().calendar();
    return clock.UtcSeconds() + clock.LocalOffsetSeconds();
}

void PrimaryNetAdsManager::OnCreate() {
    // The class-wide state belongs to the first manager. A later copy, beside a facade that gives way to the first,
    // goes with it and must leave that state alone.
    if (Registered()) return;
    Registered() = this;
    // The test is strict, so a device reporting exactly 1024 MB gets no ads. The banner and
    // rectangle loads and their show calls test adsStatus, and with NoAds they send no request and
    // show nothing.
    if (services::ads::SystemMemoryMB() > 1024) {
        adsStatus = AdType::Ads;
        Info("QJ >> System Memory is greater than 1024, Showing Ads");
    } else {
        adsStatus = AdType::NoAds;
        Info("QJ >> System Memory is less than or equal to 1024, Not Showing Ads");
    }
    // Turns the size chosen in content into the network's own type. GetSelectedSmallBannerSize may
    // still overrule the result when a banner is created.
    switch (_PrimaryNetBannerSize) {
        case BannerSize::Small:
            bannerSize = PrimaryNetAdSize::Banner();
            break;
        case BannerSize::Smart:
            bannerSize = PrimaryNetAdSize::SmartBanner();
            break;
        case BannerSize::LeaderBoard:
            bannerSize = PrimaryNetAdSize::Leaderboard();
            break;
        case BannerSize::Adaptive:
            // An adaptive banner needs the screen width; without a network library a width of 320
            // points is used.
            bannerSize = PrimaryNetAdSize::AnchoredAdaptive(Sdk() ? Sdk()->ScreenWidthPoints() : 320);
            break;
    }
    // Fills the network-side positions from the content values, so both forms agree before any
    // remote value is applied.
    SetBannerPos(_PrimaryNetBannerPos);
    SetBannerPos2(_PrimaryNetBannerPos2);
}

void PrimaryNetAdsManager::OnDisable() {
    if (Registered() != this) return;
    // The rectangle goes first: its going restores the small banners, which must then still be there to destroy.
    // Nothing new is asked for meanwhile.
    disabling_ = true;
    DestroyMediumBannerAd();
    DestroyBannerAd();
    DestroyBannerAd2();
    disabling_ = false;
    smallBannerStatus = AdLoadingStatus::NotLoaded;
    smallBannerStatus2 = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = false;
    isSmallBanner2Loaded = false;
}

void PrimaryNetAdsManager::OnDestroy() {
    if (Registered() != this) return;
    // Clearing the registration lets the next manager's OnCreate take over. The class-wide state
    // is reset with it, so that manager doesn't start out believing that ads of this one are still
    // loaded.
    Registered() = nullptr;
    adsStatus = AdType::NoAds;
    smallBannerStatus = smallBannerStatus2 = AdLoadingStatus::NotLoaded;
    isSmallBannerLoaded = isSmallBanner2Loaded = isMediumBannerLoaded = false;
    iAdStatus = iAdStatus2 = AdLoadingStatus::NotLoaded;
}

void PrimaryNetAdsManager::InitializePrimaryNet() {
    PrimaryNetSdk* sdk = Sdk();
    if (!sdk) {
        eng::log::Warning("QJ >> PrimaryNet: no network library present");
        return;
    }
    // Initialization answers through a callback that may outlive this manager, hence the Ref and
    // the check inside.
    eng::Ref<PrimaryNetAdsManager> self(this);
    sdk->Initialize([self](const std::vector<services::PrimaryNetAdapterStatus>& adapters) {
        PrimaryNetAdsManager* me = self.Get();
        if (!me) return;
        Info("QJ >> PrimaryNet:Initialized");
        for (const auto& adapter : adapters) {
            if (!adapter.ready) {
                Info("QJ >> Adapter: " + adapter.description + " not ready.Name=" + adapter.className);
                continue;
            }
            Info("QJ >> Adapter: " + adapter.className + " is initialized.");
            // Looked up again for each adapter, because what the previous one set off may have
            // ended this manager.
            if (self.Get()) me->MediationAdapterConsent(adapter.className);
        }
    });
}

// Start-up goes on only for a ready adapter whose class name contains "PrimaryNetSdk", anywhere in
// the name and in exactly this case. Other ready adapters are logged and start nothing.
void PrimaryNetAdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
    if (AdapterClassname.find("PrimaryNetSdk") != std::string::npos) InitializePrimaryNetFinally();
}

void PrimaryNetAdsManager::InitializePrimaryNetFinally() {
    Info("QJ >> PrimaryNet consent is send");
    // Both flags go up before the loads below, because the banner and rectangle loads refuse while
    // isPrimaryNetInitialized is false.
    isPrimaryNetInitialized = true;
    isPrimaryNetBannerInitialized = true;
    // Must come before the banner loads: CreateBanner and CreateBanner2 hand the stored position
    // to the network together with the new view.
    ApplyRemoteBannerPositions();
    // This switch covers both small banners, and each then has one of its own. The app-open ads
    // below are nested in the same way, the second loading only if the first kind is allowed.
    if (Remote("isPrimaryNetBanner")) {
        if (Remote("isBannerAd")) LoadPrimaryNetSmallBanner();
        if (Remote("isBannerAd2")) LoadPrimaryNetSmallBanner2();
    }
    if (Remote("isPrimaryNetAppOpen")) {
        LoadPrimaryNetAppOpenAd();
        if (Remote("isDoubleAppOpen")) LoadPrimaryNetAppOpenAd2();
    }
    if (Remote("isInterAd")) {
        LoadPrimaryNetInterstitial();
        LoadPrimaryNetInterstitial2();
    }
    // Loaded ahead of need. The rectangle stays hidden when it arrives unless a show call has
    // asked for it by then.
    if (Remote("isMrecAd")) LoadPrimaryNetMediumBanner();
}

// Blank text yields the fallback silently, unknown text yields it with a warning. Both sides are
// squeezed and compared whole, so "bottom_left" finds BottomLeft, while "top" matches Top and not
// TopLeft.
BannerPos PrimaryNetAdsManager::ParseRemoteBannerPosition(const std::string& value, BannerPos fallback) const {
    if (Blank(value)) return fallback;
    std::string wanted = Squeezed(value);
    for (BannerPos p : {BannerPos::Top, BannerPos::TopLeft, BannerPos::TopRight, BannerPos::Bottom,
                        BannerPos::BottomLeft, BannerPos::BottomRight})
        if (Squeezed(eng::NameOf(p)) == wanted) return p;
    eng::log::Warning(
        "QJ >> Invalid remote banner position '{}'. Allowed: Top, TopLeft, TopRight, Bottom, "
        "BottomLeft, BottomRight.",
        value);
    return fallback;
}

void PrimaryNetAdsManager::ApplyRemoteBannerPositions() {
    // Without a configuration the current positions are written back through the setters, which
    // keeps the network-side values in step with them.
    if (!remoteSetting.Get()) {
        SetBannerPos(_PrimaryNetBannerPos);
        SetBannerPos2(_PrimaryNetBannerPos2);
        return;
    }
    // The fallback is the current position, which the setter then overwrites. If content says
    // Bottom and the remote value is first "Top" and later blank, the banner stays at Top and
    // doesn't return to Bottom.
    SetBannerPos(ParseRemoteBannerPosition(RemoteText("PrimaryNetBanner1Position"), _PrimaryNetBannerPos));
    SetBannerPos2(ParseRemoteBannerPosition(RemoteText("PrimaryNetBanner2Position"), _PrimaryNetBannerPos2));
    Info("QJ >> Remote banner positions applied. Banner1=" + eng::NameOf(_PrimaryNetBannerPos) +
         ", Banner2=" + eng::NameOf(_PrimaryNetBannerPos2));
}

PrimaryNetAdPosition PrimaryNetAdsManager::ConvertBannerPosition(BannerPos position) {
    switch (position) {
        case BannerPos::Top:
            return PrimaryNetAdPosition::Top;
        case BannerPos::TopLeft:
            return PrimaryNetAdPosition::TopLeft;
        case BannerPos::TopRight:
            return PrimaryNetAdPosition::TopRight;
        case BannerPos::Bottom:
            return PrimaryNetAdPosition::Bottom;
        case BannerPos::BottomLeft:
            return PrimaryNetAdPosition::BottomLeft;
        case BannerPos::BottomRight:
            return PrimaryNetAdPosition::BottomRight;
    }
    // Reached only by a value outside the enumeration, since each named position has returned
    // above.
    return PrimaryNetAdPosition::Bottom;
}

// Keeps the two forms of the position together: the enumeration value serves as the remote
// fallback and in the log, the converted one goes to the network. Setting one without the other
// would place the banner elsewhere than the log says.
void PrimaryNetAdsManager::SetBannerPos(BannerPos position) {
    _PrimaryNetBannerPos = position;
    PrimaryNetBannerPos = ConvertBannerPosition(position);
}

void PrimaryNetAdsManager::SetBannerPos2(BannerPos position) {
    _PrimaryNetBannerPos2 = position;
    PrimaryNetBannerPos2 = ConvertBannerPosition(position);
}

// With both small banners switched on, any chosen size other than Small gives way to the fixed
// one. Smart with only isBannerAd on stays Smart; with isBannerAd2 on as well, both banners get
// Banner. The switches decide, not whether both views exist at that moment.
PrimaryNetAdSize PrimaryNetAdsManager::GetSelectedSmallBannerSize() const {
    if (remoteSetting.Get() && Remote("isBannerAd") && Remote("isBannerAd2") &&
        _PrimaryNetBannerSize != BannerSize::Small) {
        eng::log::Warning(
            "QJ >> Two simultaneous banners require fixed 320x50 size. Using AdSize.Banner instead of "
            "Smart/Adaptive/Leaderboard.");
        return PrimaryNetAdSize::Banner();
    }
    return bannerSize;
}

void PrimaryNetAdsManager::LoadPrimaryNetSmallBanner() {
    // NoInventory doesn't bar a request, so a load call after a failure tries again and
    // CreateBanner replaces the failed view.
    if (!isPrimaryNetInitialized || isSmallBannerLoaded || smallBannerStatus == AdLoadingStatus::Loading ||
        adsStatus != AdType::Ads) {
        Info("QJ >> PrimaryNet:smallBanner: No Request Generated");
        return;
    }
    // The two switches that turn this network's ads off stop its banner loads too.
    if (!Online() || !Remote("isBannerAd") || Remote("DisableAllAds") || Remote("DisablePrimaryNetAds")) return;
    Info("QJ >> PrimaryNet:smallBanner:LoadRequest");
    smallBannerStatus = AdLoadingStatus::Loading;
    CreateBanner(Remote("EnableTestAds") ? PrimaryNetId::Test_PRIMARY_NET_BANNER_AD_ID()
                                         : PRIMARY_NET_ID.PRIMARY_NET_BANNER_AD_ID);
}

void PrimaryNetAdsManager::LoadPrimaryNetSmallBanner2() {
    if (!isPrimaryNetInitialized || isSmallBanner2Loaded || smallBannerStatus2 == AdLoadingStatus::Loading ||
        adsStatus != AdType::Ads) {
        Info("QJ >> PrimaryNet:smallBanner2: No Request Generated");
        return;
    }
    // Banner 2 tests the network-wide banner switch here itself, so it stays unloaded with that
    // switch off whichever caller asks.
    if (!Online() || !remoteSetting.Get() || !Remote("isPrimaryNetBanner") || !Remote("isBannerAd2")) return;
    if (Remote("DisableAllAds") || Remote("DisablePrimaryNetAds")) return;
    Info("QJ >> PrimaryNet:smallBanner2:LoadRequest");
    smallBannerStatus2 = AdLoadingStatus::Loading;
    std::string unit = Remote("EnableTestAds") ? PrimaryNetId::Test_PRIMARY_NET_BANNER_AD_ID_2()
                                               : PRIMARY_NET_ID.PRIMARY_NET_BANNER_AD_ID_2;
    // The status already says Loading, so it has to be taken back here; left as it was, it would
    // make each later load call give up at the first check.
    if (Blank(unit)) {
        eng::log::Error("QJ >> PrimaryNet Banner 2 ID is empty.");
        smallBannerStatus2 = AdLoadingStatus::NotLoaded;
        return;
    }
    CreateBanner2(unit);
}

void PrimaryNetAdsManager::CreateBanner(const std::string& unit) {
    PrimaryNetSdk* sdk = Sdk();
    if (!sdk) return;
    // At most one view is held for this banner, so an old one is taken off the network before its
    // pointer is replaced.
    if (banner) DestroyBannerAd();
    banner = sdk->CreateBannerView(unit, GetSelectedSmallBannerSize(), PrimaryNetBannerPos);
    // The handlers are attached before LoadAd, so that no result can arrive unheard.
    SubscribeBanner(*banner, 1);
    banner->LoadAd(CreateAdRequest());
}

void PrimaryNetAdsManager::CreateBanner2(const std::string& unit) {
    PrimaryNetSdk* sdk = Sdk();
    if (!sdk) return;
    DestroyBannerAd2();  // banner 2 reads NotLoaded while it loads
    banner2 = sdk->CreateBannerView(unit, GetSelectedSmallBannerSize(), PrimaryNetBannerPos2);
    SubscribeBanner(*banner2, 2);
    banner2->LoadAd(CreateAdRequest());
}

// Both small banners share these handlers. The number is reduced to a flag that picks the view,
// the state and the log text: 1 means the first banner, anything else the second.
void PrimaryNetAdsManager::SubscribeBanner(services::PrimaryNetBannerView& view, int number) {
    const bool first = number == 1;
    view.OnBannerAdLoaded.Add(
        [this, first] {
            Info(first ? "QJ >> PrimaryNet:smallBanner:Loaded." : "QJ >> PrimaryNet:smallBanner2:Loaded.");
            (first ? smallBannerStatus : smallBannerStatus2) = AdLoadingStatus::Loaded;
            (first ? isSmallBannerLoaded : isSmallBanner2Loaded) = true;
            auto& view = first ? banner : banner2;
            // The view may have been dropped before the event arrives; the state above is then
            // updated, but there is nothing to show.
            if (!view) return;
            // Shown only while this network's ads are allowed at all.
            bool wanted = Remote(first ? "isBannerAd" : "isBannerAd2") && !Remote("DisableAllAds") &&
                          !Remote("DisablePrimaryNetAds");
            // A load can finish while an app-open ad or the rectangle is up. The banner is then
            // hidden explicitly instead of appearing beside it, and stays loaded for a later show.
            if (wanted && CanDisplaySmallBanners())
                view->Show();
            else
                view->Hide();
        },
        this);
    // After a failure only the status and the flag change; the view itself is kept until it is
    // destroyed or replaced.
    view.OnBannerAdLoadFailed.Add(
        [this, first](const std::string& message) {
            Info((first ? "QJ >> PrimaryNet:smallBanner:NoInventory :: "
                        : "QJ >> PrimaryNet:smallBanner2:NoInventory :: ") +
                 message);
            (first ? smallBannerStatus : smallBannerStatus2) = AdLoadingStatus::NoInventory;
            (first ? isSmallBannerLoaded : isSmallBanner2Loaded) = false;
        },
        this);
    view.OnAdImpressionRecorded.Add(
        [first] {
            if (first) Info("QJ >> PrimaryNet:smallBanner:Displayed");
            Info(first ? "QJ >> PrimaryNet:smallBanner:Displayed recorded an impression"
                       : "QJ >> PrimaryNet:smallBanner2:Displayed recorded an impression");
        },
        this);
    view.OnAdClicked.Add(
        [first] { Info(first ? "QJ >> PrimaryNet:smallBanner : Click." : "QJ >> PrimaryNet:smallBanner2:Click."); },
        this);
    view.OnAdFullScreenContentOpened.Add(
        [first] { Info(first ? "QJ >> PrimaryNet:smallBanner : Opening." : "QJ >> PrimaryNet:smallBanner2:Opening."); },
        this);
    view.OnAdFullScreenContentClosed.Add(
        [first] { Info(first ? "QJ >> PrimaryNet:smallBanner : Closed." : "QJ >> PrimaryNet:smallBanner2:Closed."); },
        this);
    view.OnAdPaid.Add(
        [first](int64_t value, const std::string& currency) {
            if (first)
                Info(PaidLine("Banner ad received a paid event.", value, currency));
            else
                Info(fmt::format("Banner 2 paid event. Currency={}, Value={}", currency, value));
        },
        this);
}

// All conditions for showing banner 1 in one place, used by both show overloads. A missing
// configuration counts as a refusal, and the connection is asked about only after the switches
// have passed.
bool PrimaryNetAdsManager::CanShowSmallBanner() const {
    if (!isPrimaryNetBannerInitialized || !isPrimaryNetInitialized || adsStatus != AdType::Ads || !remoteSetting.Get())
        return false;
    if (Remote("DisableAllAds") || Remote("DisablePrimaryNetAds") || !Remote("isPrimaryNetBanner") ||
        !CanDisplaySmallBanners())
        return false;
    return Online() && Remote("isBannerAd");
}

void PrimaryNetAdsManager::ShowPrimaryNetSmallBanner(BannerPos position) {
    // Tested before the position is stored, so a refused call leaves the old position in place.
    if (!CanShowSmallBanner()) return;
    SetBannerPos(position);
    ShowPrimaryNetSmallBanner();
}

void PrimaryNetAdsManager::ShowPrimaryNetSmallBanner() {
    if (!CanShowSmallBanner()) return;
    Info("QJ >> PrimaryNet:smallBanner:ShowCall");
    // Without a view the show call turns into a load. When that succeeds, the loaded handler shows
    // the banner if it is still allowed, at the position it was created with.
    if (!banner) {
        Info("QJ >> PrimaryNet:smallBanner: No Ad Loaded");
        LoadPrimaryNetSmallBanner();
        return;
    }
    Info("QJ >> PrimaryNet:smallBanner:Hide Previous");
    banner->Hide();
    Info("QJ >> PrimaryNet:smallBanner:WillDisplay");
    banner->Show();
    // The position may have changed since the view was created, so it is sent again with each
    // show.
    banner->SetPosition(PrimaryNetBannerPos);
}

void PrimaryNetAdsManager::ShowPrimaryNetSmallBanner2(BannerPos position) {
    // Stored even if the show is then refused, so it counts for a later show unless a remote
    // position replaces it first.
    SetBannerPos2(position);
    ShowPrimaryNetSmallBanner2();
}

void PrimaryNetAdsManager::ShowPrimaryNetSmallBanner2() {
    if (!isPrimaryNetBannerInitialized || !isPrimaryNetInitialized || adsStatus != AdType::Ads || !remoteSetting.Get())
        return;
    if (Remote("DisableAllAds") || Remote("DisablePrimaryNetAds") || !Remote("isPrimaryNetBanner") ||
        !Remote("isBannerAd2"))
        return;
    if (!CanDisplaySmallBanners() || !Online()) return;
    if (!banner2) {
        LoadPrimaryNetSmallBanner2();
        return;
    }
    // Moved before it is shown, so the banner doesn't appear at its former place first.
    banner2->SetPosition(PrimaryNetBannerPos2);
    banner2->Show();
}

void PrimaryNetAdsManager::HidePrimaryNetSmallBanner() {
    if (!banner) return;
    Info("QJ >> PrimaryNet:smallBanner:Hide");
    banner->Hide();
}

void PrimaryNetAdsManager::HidePrimaryNetSmallBanner2() {
    if (!banner2) return;
    Info("QJ >> PrimaryNet:smallBanner2:Hide");
    banner2->Hide();
}

// Hiding keeps both views and their loaded state, so they can come back without a new request.
void PrimaryNetAdsManager::HideAllPrimaryNetBanners() {
    HidePrimaryNetSmallBanner();
    HidePrimaryNetSmallBanner2();
}

// The rule that small banners never share the screen with an app-open ad or a big or medium
// banner. The load handler, the show calls and the restore all ask here. Without a facade only the
// two app-open flags count.
bool PrimaryNetAdsManager::CanDisplaySmallBanners() const {
    if (isAppOpen1Showing || isAppOpen2Showing) return false;
    if (Ads_Manager* facade = Facade(); facade && facade->IsBigOrMediumBannerShowing()) return false;
    return true;
}

void PrimaryNetAdsManager::TryRestoreSmallBanners() {
    // Set while OnDisable takes the views down. Without this return, the rectangle's removal could
    // bring the small banners back in the middle of it.
    if (disabling_) return;
    if (CanDisplaySmallBanners())
        ShowEnabledPrimaryNetBanners();
    else
        HideAllPrimaryNetBanners();
}

void PrimaryNetAdsManager::ShowEnabledPrimaryNetBanners() {
    if (!remoteSetting.Get() || Remote("DisableAllAds") || Remote("DisablePrimaryNetAds")) return;
    // Hides instead of merely returning, so that calling this at the wrong moment still leaves the
    // screen in the permitted state.
    if (!CanDisplaySmallBanners()) {
        HideAllPrimaryNetBanners();
        return;
    }
    // Remote positions are read again on each call, so a changed value takes effect the next time
    // the banners are shown.
    ApplyRemoteBannerPositions();
    if (Remote("isBannerAd")) ShowPrimaryNetSmallBanner();
    if (Remote("isBannerAd2")) ShowPrimaryNetSmallBanner2();
}

// Takes the start and the end of an app-open ad, numbered 1 or 2. The flag is written before
// anything else because CanDisplaySmallBanners reads it, and the restore at the end would
// otherwise still find the ad showing.
void PrimaryNetAdsManager::SetAppOpenShowing(int appOpenNumber, bool showing) {
    (appOpenNumber == 1 ? isAppOpen1Showing : isAppOpen2Showing) = showing;
    Ads_Manager* facade = Facade();
    SecondNetAdsManager* second = facade ? facade->SecondNetAds.Get() : nullptr;
    if (showing) {
        // With a facade the hiding goes through it and the second network's manager is told too;
        // without one, this manager can only hide its own banners.
        if (facade) {
            facade->HideSmallBanner();
            facade->HideSmallBanner2();
            if (second) second->SetSmallBannerStatus(false);
        } else {
            HideAllPrimaryNetBanners();
        }
        return;
    }
    // The other app-open ad may still be up. If ad 1 closes while isAppOpen2Showing is true,
    // nothing is restored now, and the end of ad 2 does it.
    if (appOpenNumber == 1 ? isAppOpen2Showing : isAppOpen1Showing) return;
    // A big or medium banner can still be up when the app-open ad ends. The small banners then
    // stay hidden on both networks.
    if (facade && facade->IsBigOrMediumBannerShowing()) {
        if (second) second->SetSmallBannerStatus(false);
        HideAllPrimaryNetBanners();
        Info("QJ >> Small banners not restored because MREC/big banner is showing.");
        return;
    }
    if (second) second->SetSmallBannerStatus(true);
    TryRestoreSmallBanners();
}

void PrimaryNetAdsManager::LoadPrimaryNetMediumBanner() {
    // As with the small banners, a failed load doesn't bar a new request, while one that is loaded
    // or on its way does.
    if (!isPrimaryNetInitialized || isMediumBannerLoaded || mediumBannerStatus == AdLoadingStatus::Loading ||
        adsStatus != AdType::Ads) {
        Info("QJ >> PrimaryNet:mediumBanner: No Request Generated");
        return;
    }
    if (!Online() || !Remote("isMrecAd")) return;
    Info("QJ >> PrimaryNet:mediumBanner:LoadRequest");
    mediumBannerStatus = AdLoadingStatus::Loading;
    CreateMediumBanner(Remote("EnableTestAds") ? PrimaryNetId::Test_PRIMARY_NET_MEDIUM_BANNER_AD_ID()
                                               : PRIMARY_NET_ID.PRIMARY_NET_MEDIUM_BANNER_AD_ID);
}

void PrimaryNetAdsManager::CreateMediumBanner(const std::string& unit) {
    PrimaryNetSdk* sdk = Sdk();
    if (!sdk) return;
    if (mediumBanner) {
        // DestroyMediumBannerAd clears the wish to show and the Loading mark. Both are put back
        // because a load follows at once, and a show call may be waiting for its result.
        bool showWhenLoaded = showMediumBannerWhenLoaded;
        DestroyMediumBannerAd();
        showMediumBannerWhenLoaded = showWhenLoaded;
        mediumBannerStatus = AdLoadingStatus::Loading;
    }
    mediumBanner = sdk->CreateBannerView(unit, PrimaryNetAdSize::MediumRectangle(), PrimaryNetBigBannerPos);
    services::PrimaryNetBannerView& view = *mediumBanner;
    view.OnBannerAdLoaded.Add(
        [this] {
            Info("QJ >> PrimaryNet:mediumBanner:Loaded.");
            mediumBannerStatus = AdLoadingStatus::Loaded;
            isMediumBannerLoaded = true;
            // Set when the rectangle was asked for before it was ready; the display call clears
            // it, so one request leads to one display.
            if (showMediumBannerWhenLoaded) DisplayPrimaryNetMediumBanner(PrimaryNetBigBannerPos);
        },
        this);
    view.OnBannerAdLoadFailed.Add(
        [this](const std::string& message) {
            Info("QJ >> PrimaryNet:mediumBanner:NoInventory :: " + message);
            mediumBannerStatus = AdLoadingStatus::NoInventory;
            isMediumBannerLoaded = false;
        },
        this);
    view.OnAdImpressionRecorded.Add([] { Info("QJ >> PrimaryNet:mediumBanner:Displayed recorded an impression"); },
                                    this);
    view.OnAdClicked.Add([] { Info("QJ >> PrimaryNet:mediumBanner:Click."); }, this);
    view.OnAdFullScreenContentOpened.Add([] { Info("QJ >> PrimaryNet:mediumBanner:Opening."); }, this);
    view.OnAdFullScreenContentClosed.Add([] { Info("QJ >> PrimaryNet:mediumBanner:Closed."); }, this);
    view.OnAdPaid.Add(
        [](int64_t value, const std::string& currency) {
            Info(PaidLine("Medium banner ad received a paid event.", value, currency));
        },
        this);
    view.LoadAd(CreateAdRequest());
    view.Hide();  // off the screen until displayed
}

void PrimaryNetAdsManager::ShowPrimaryNetMediumBanner() {
    if (!isPrimaryNetInitialized || adsStatus != AdType::Ads || !remoteSetting.Get()) return;
    if (Remote("DisableAllAds") || Remote("DisablePrimaryNetAds") || !Remote("isMrecAd") || !Online()) return;
    Info("QJ >> PrimaryNet:mediumBanner:ShowCall");
    // Set before the branch, so that without a view the finished load will display the rectangle.
    // If a view exists, the display call clears the flag again at once.
    showMediumBannerWhenLoaded = true;
    if (mediumBanner)
        DisplayPrimaryNetMediumBanner(PrimaryNetBigBannerPos);
    else
        LoadPrimaryNetMediumBanner();
}

void PrimaryNetAdsManager::ShowPrimaryNetMediumBanner(BannerPos position) {
    // The new position is kept even if the show is refused, and a view created later starts there.
    PrimaryNetBigBannerPos = ConvertBannerPosition(position);
    ShowPrimaryNetMediumBanner();
}

void PrimaryNetAdsManager::DisplayPrimaryNetMediumBanner(PrimaryNetAdPosition position) {
    if (!mediumBanner) return;
    showMediumBannerWhenLoaded = false;
    // The small banners go and the facade is told before the rectangle appears, so
    // CanDisplaySmallBanners already refuses by then and no banner load finishing later shows
    // itself beside it.
    HideAllPrimaryNetBanners();
    if (Ads_Manager* facade = Facade()) facade->SetBigOrMediumBannerShowing(true);
    if (!mediumBanner) return;  // the facade's hide may have ended it
    // Hidden first, so that the change of position happens off the screen.
    mediumBanner->Hide();
    mediumBanner->SetPosition(position);
    mediumBanner->Show();
    Info("QJ >> PrimaryNet:mediumBanner:will display");
}

void PrimaryNetAdsManager::HidePrimaryNetMediumBanner() {
    // Also cancels a show that is still waiting for its load: a rectangle arriving after this call
    // stays hidden.
    showMediumBannerWhenLoaded = false;
    if (mediumBanner) {
        Info("QJ >> PrimaryNet:mediumBanner:Hide");
        mediumBanner->Hide();
    }
    // Reported even when there is no view. While the facade's flag is set, CanDisplaySmallBanners
    // refuses, so a flag left standing would keep the small banners away.
    if (Ads_Manager* facade = Facade()) facade->SetBigOrMediumBannerShowing(false);
}

void PrimaryNetAdsManager::DestroyBannerAd() {
    DropView(banner, smallBannerStatus, isSmallBannerLoaded, "QJ >> PrimaryNet:smallBanner : Destroyed");
}

void PrimaryNetAdsManager::DestroyBannerAd2() {
    DropView(banner2, smallBannerStatus2, isSmallBanner2Loaded, "QJ >> PrimaryNet:smallBanner2:Destroyed");
}

void PrimaryNetAdsManager::DestroyMediumBannerAd() {
    showMediumBannerWhenLoaded = false;
    // The view is dropped before the facade is told, so whatever the facade does in answer finds
    // no rectangle left here.
    DropView(mediumBanner, mediumBannerStatus, isMediumBannerLoaded, "QJ >> PrimaryNet:mediumBanner:Destroy");
    if (Ads_Manager* facade = Facade()) facade->SetBigOrMediumBannerShowing(false);
}
