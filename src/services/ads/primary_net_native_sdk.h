#pragma once
// What the native overlay ad asks of the primary network's library: load one overlay ad, which the library draws
// over the game, and show, hide or destroy it. Load results and the ad's events arrive on the main thread in a
// later frame. The library registers itself while it lives; without one nothing loads.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/event.h"

namespace services {

enum class NativeMediaAspectRatio { Any, Landscape, Portrait, Square };
enum class NativeAdChoicesPlacement { TopLeft, TopRight, BottomLeft, BottomRight };

struct NativeAdOptions {
    NativeMediaAspectRatio mediaAspectRatio = NativeMediaAspectRatio::Any;
    NativeAdChoicesPlacement adChoicesPlacement = NativeAdChoicesPlacement::TopRight;
};

/// A loaded overlay ad.
class PrimaryNetNativeOverlayAd {
public:
    virtual ~PrimaryNetNativeOverlayAd() = default;
    eng::Event<> OnAdImpressionRecorded;
    eng::Event<> OnAdClicked;
    eng::Event<int64_t, const std::string&> OnAdPaid;  ///< Value in micros, currency code.
    eng::Event<> OnAdFullScreenContentClosed;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    /// Empty when the library gives none.
    virtual std::string ResponseDescription() const = 0;
};

class PrimaryNetNativeSdk {
public:
    virtual ~PrimaryNetNativeSdk() = default;
    /// One of `ad` and `error` is set, or neither when the library fails oddly.
    using LoadCallback = std::function<void(std::shared_ptr<PrimaryNetNativeOverlayAd> ad, const std::string* error)>;
    virtual void LoadNativeOverlay(const std::string& unit, const NativeAdOptions& options, LoadCallback done) = 0;

    static PrimaryNetNativeSdk* Current() { return current_; }
    /// The first library serves while it lives; a later copy leaves it in place.
    static void Register(PrimaryNetNativeSdk& sdk) {
        if (!current_) current_ = &sdk;
    }
    static void Unregister(PrimaryNetNativeSdk& sdk) {
        if (current_ == &sdk) current_ = nullptr;
    }

private:
    static inline PrimaryNetNativeSdk* current_ = nullptr;
};

}  // namespace services
