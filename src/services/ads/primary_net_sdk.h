#pragma once
// What the primary network's manager asks of that network's library: start it, banner views (small banners and
// the medium rectangle), interstitials and app-open ads. Every answer and every ad event arrives on the main
// thread in a later frame than the call that caused it. A banner view is on the screen from its creation until
// hidden.
//
// The library registers itself as the port's implementation while it lives; without one nothing starts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/scene/event.h"

namespace services {

/// Where the library puts a banner view.
enum class PrimaryNetAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
constexpr auto EnumNames(PrimaryNetAdPosition) {
    return eng::NameList("Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center");
}

enum class PrimaryNetAdSizeKind { Banner, SmartBanner, Leaderboard, AnchoredAdaptive, MediumRectangle };

/// A banner view's size in density-independent points; 0 for a side the library fills (smart, adaptive).
struct PrimaryNetAdSize {
    PrimaryNetAdSizeKind kind = PrimaryNetAdSizeKind::Banner;
    int width = 320;
    int height = 50;

    static PrimaryNetAdSize Banner() { return {PrimaryNetAdSizeKind::Banner, 320, 50}; }
    static PrimaryNetAdSize SmartBanner() { return {PrimaryNetAdSizeKind::SmartBanner, 0, 50}; }
    static PrimaryNetAdSize Leaderboard() { return {PrimaryNetAdSizeKind::Leaderboard, 728, 90}; }
    static PrimaryNetAdSize MediumRectangle() { return {PrimaryNetAdSizeKind::MediumRectangle, 300, 250}; }
    /// The anchored adaptive size for the current orientation at `width` points.
    static PrimaryNetAdSize AnchoredAdaptive(int width) {
        return {PrimaryNetAdSizeKind::AnchoredAdaptive, width, width >= 728 ? 90 : 50};
    }
};

/// A load request: no keywords or extras; each load takes a new one.
struct PrimaryNetAdRequest {};

/// One mediation adapter as the library's start reports it.
struct PrimaryNetAdapterStatus {
    std::string className;
    bool ready = false;
    std::string description;
};

/// A banner view: a small banner or the medium rectangle.
class PrimaryNetBannerView {
public:
    virtual ~PrimaryNetBannerView() = default;
    eng::Event<> OnBannerAdLoaded;
    eng::Event<const std::string&> OnBannerAdLoadFailed;  ///< The error's message.
    eng::Event<> OnAdImpressionRecorded;
    eng::Event<> OnAdClicked;
    eng::Event<> OnAdFullScreenContentOpened;
    eng::Event<> OnAdFullScreenContentClosed;
    eng::Event<int64_t, const std::string&> OnAdPaid;  ///< Value in micros, currency code.

    virtual void LoadAd(const PrimaryNetAdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(PrimaryNetAdPosition position) = 0;
    virtual void Destroy() = 0;
};

/// A loaded interstitial or app-open ad; it can be shown once.
class PrimaryNetFullScreenAd {
public:
    virtual ~PrimaryNetFullScreenAd() = default;
    eng::Event<> OnAdFullScreenContentOpened;
    eng::Event<> OnAdFullScreenContentClosed;
    eng::Event<> OnAdImpressionRecorded;
    eng::Event<> OnAdClicked;
    eng::Event<const std::string&> OnAdFullScreenContentFailed;  ///< The error's message.
    eng::Event<int64_t, const std::string&> OnAdPaid;            ///< Value in micros, currency code.

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class PrimaryNetSdk {
public:
    virtual ~PrimaryNetSdk() = default;

    using InitializeCallback = std::function<void(const std::vector<PrimaryNetAdapterStatus>& adapters)>;
    /// One of `ad` and `error` is set, or neither when the library fails oddly.
    using LoadCallback = std::function<void(std::shared_ptr<PrimaryNetFullScreenAd> ad, const std::string* error)>;

    virtual void Initialize(InitializeCallback done) = 0;
    /// The view exists, and shows, from now on; it loads when asked.
    virtual std::shared_ptr<PrimaryNetBannerView> CreateBannerView(const std::string& unit, PrimaryNetAdSize size,
                                                                   PrimaryNetAdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unit, const PrimaryNetAdRequest& request, LoadCallback done) = 0;
    virtual void LoadAppOpen(const std::string& unit, const PrimaryNetAdRequest& request, LoadCallback done) = 0;
    /// The screen's width in points, for the adaptive banner.
    virtual int ScreenWidthPoints() const = 0;

    /// The registered library, or nullptr.
    static PrimaryNetSdk* Current() { return current_; }
    /// The first library serves while it lives; a later copy leaves it in place.
    static void Register(PrimaryNetSdk& sdk) {
        if (!current_) current_ = &sdk;
    }
    static void Unregister(PrimaryNetSdk& sdk) {
        if (current_ == &sdk) current_ = nullptr;
    }

private:
    static inline PrimaryNetSdk* current_ = nullptr;
};

}  // namespace services
