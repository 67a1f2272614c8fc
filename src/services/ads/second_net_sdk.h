#pragma once
// What the ad manager asks of the second network's mediation library, and the events it hears back. Events belong
// to an ad kind, not to a unit: every banner handler hears both banner units. They arrive on the main thread in a
// later frame than the request that caused them.
//
// The library registers itself as the port's implementation while it lives; without one nothing loads or shows.

#include <string>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/event.h"

namespace services {

enum class SecondNetErrorCode { Unspecified, NoFill, NetworkError, NoNetwork, AdLoadFailed, AdNotReady, DisplayFailed };
constexpr auto EnumNames(SecondNetErrorCode) {
    return eng::NameList("Unspecified", "NoFill", "NetworkError", "NoNetwork", "AdLoadFailed", "AdNotReady",
                         "DisplayFailed");
}

/// Where a banner or a medium rectangle sits on the screen.
enum class SecondNetAdPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
constexpr auto EnumNames(SecondNetAdPosition) {
    return eng::NameList("TopLeft", "TopCenter", "TopRight", "Centered", "CenterLeft", "CenterRight", "BottomLeft",
                         "BottomCenter", "BottomRight");
}

struct SecondNetAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string adFormat;  ///< "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN".
    double revenue = 0;    ///< US dollars.
};

struct SecondNetErrorInfo {
    SecondNetErrorCode code = SecondNetErrorCode::Unspecified;
    std::string message;
};

struct SecondNetReward {
    std::string label;
    int amount = 0;
};

/// The events of one ad kind.
struct SecondNetAdEvents {
    eng::Event<const std::string&, const SecondNetAdInfo&> loaded;
    eng::Event<const std::string&, const SecondNetErrorInfo&> loadFailed;
    eng::Event<const std::string&, const SecondNetAdInfo&> clicked;
    eng::Event<const std::string&, const SecondNetAdInfo&> revenuePaid;
    eng::Event<const std::string&, const SecondNetErrorInfo&, const SecondNetAdInfo&> displayFailed;
    eng::Event<const std::string&, const SecondNetAdInfo&> displayed;
    eng::Event<const std::string&, const SecondNetAdInfo&> hidden;
    eng::Event<const std::string&, const SecondNetReward&, const SecondNetAdInfo&> rewardReceived;
};

class SecondNetSdk {
public:
    virtual ~SecondNetSdk() = default;

    SecondNetAdEvents banner, mrec, interstitial, rewarded, appOpen;
    eng::Event<> initialized;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;

    /// A created banner loads by itself and stays off the screen until shown.
    virtual void CreateBanner(const std::string& unit, SecondNetAdPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, eng::Color color) = 0;
    virtual void SetBannerWidth(const std::string& unit, float width) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void UpdateBannerPosition(const std::string& unit, SecondNetAdPosition position) = 0;

    virtual void CreateMRec(const std::string& unit, SecondNetAdPosition position) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    virtual void HideMRec(const std::string& unit) = 0;
    virtual void UpdateMRecPosition(const std::string& unit, SecondNetAdPosition position) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;
    virtual void LoadAppOpenAd(const std::string& unit) = 0;
    virtual bool IsAppOpenAdReady(const std::string& unit) const = 0;
    virtual void ShowAppOpenAd(const std::string& unit) = 0;

    /// The registered library, or nullptr.
    static SecondNetSdk* Current() { return current_; }
    /// The first library serves while it lives; a later copy leaves it in place.
    static void Register(SecondNetSdk& sdk) {
        if (!current_) current_ = &sdk;
    }
    static void Unregister(SecondNetSdk& sdk) {
        if (current_ == &sdk) current_ = nullptr;
    }

private:
    static inline SecondNetSdk* current_ = nullptr;
};

}  // namespace services
