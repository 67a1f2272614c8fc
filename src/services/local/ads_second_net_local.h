#pragma once
// The second ad network as played here: nothing leaves the machine. Fill, display failures and the delay of
// every answer are settings, so content, the driver and tests can play a network with or without ads. Answers
// come in a later frame, also at time scale 0. A full-screen ad puts up the ad panel and ends when the player
// dismisses it: opened, paid, (reward), closed, then the application regains focus.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/second_net_sdk.h"
#include "services/local/delayed_answers.h"

namespace services::local {

class AdPanelLocal;
class AdViewsLocal;

class SecondNetLocal final : public eng::Component, public services::SecondNetSdk {
public:
    bool fill = true;              ///< Loads succeed; off, every load fails with NoFill.
    bool failDisplay = false;      ///< Shows of full-screen ads fail instead of opening.
    int answerFrames = 1;          ///< Frames before an answer arrives; at least 1.
    double revenue = 0.0015;       ///< US dollars per paid impression.
    eng::Ref<AdPanelLocal> panel;  ///< Where full-screen ads are shown; without one they close at once.
    eng::Ref<AdViewsLocal> views;  ///< Where banners and rectangles are drawn; without one they are only recorded.

    struct View {
        SecondNetAdPosition position = SecondNetAdPosition::TopCenter;
        bool visible = false;
        bool loaded = false;
        std::map<std::string, std::string> extras;
        float width = 0;
        eng::Ref<eng::Object> drawn;
    };

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void SetHasUserConsent(bool consent) override { hasUserConsent = consent; }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override;

    void CreateBanner(const std::string& unit, SecondNetAdPosition position) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& unit, eng::Color color) override;
    void SetBannerWidth(const std::string& unit, float width) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void UpdateBannerPosition(const std::string& unit, SecondNetAdPosition position) override;

    void CreateMRec(const std::string& unit, SecondNetAdPosition position) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;
    void UpdateMRecPosition(const std::string& unit, SecondNetAdPosition position) override;

    void LoadInterstitial(const std::string& unit) override { LoadFullScreen(interstitial, "INTER", unit); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(unit); }
    void ShowInterstitial(const std::string& unit) override { ShowFullScreen(interstitial, "INTER", unit); }
    void LoadRewardedAd(const std::string& unit) override { LoadFullScreen(rewarded, "REWARDED", unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return IsReady(unit); }
    void ShowRewardedAd(const std::string& unit) override { ShowFullScreen(rewarded, "REWARDED", unit); }
    void LoadAppOpenAd(const std::string& unit) override { LoadFullScreen(appOpen, "APPOPEN", unit); }
    bool IsAppOpenAdReady(const std::string& unit) const override { return IsReady(unit); }
    void ShowAppOpenAd(const std::string& unit) override { ShowFullScreen(appOpen, "APPOPEN", unit); }

    /// The player closes the full-screen ad on the screen; nothing happens without one.
    void Dismiss();
    /// The player taps the ad on the screen, or a banner.
    void Click();

    // Read back by tests and the driver.
    bool hasUserConsent = false;
    std::string sdkKey;
    int initialisations = 0;
    std::vector<std::string> loadRequests;  ///< Units, in request order.
    std::map<std::string, View> banners, mrecs;
    bool showingFullScreen() const { return !showing_.unit.empty(); }
    const std::string& showingUnit() const { return showing_.unit; }
    size_t pending() const { return answers_.pending(); }

private:
    struct Showing {
        services::SecondNetAdEvents* events = nullptr;
        std::string unit;
        std::string format;
    };

    void Post(std::function<void()> call);
    /// The ad on the screen has gone: closed, (reward), then the application has the focus again.
    void Closed();
    SecondNetAdInfo InfoOf(const std::string& unit, const std::string& format) const;
    void LoadView(services::SecondNetAdEvents& events, std::map<std::string, View>& table, const char* format,
                  const std::string& unit);
    void LoadFullScreen(services::SecondNetAdEvents& events, const char* format, const std::string& unit);
    bool IsReady(const std::string& unit) const;
    /// Draws a new view of `unit`, hidden, at `position`.
    void Draw(View& view, bool rectangle, const std::string& unit);
    void Place(View& view);
    static void SetVisible(View& view, bool visible);
    void ShowFullScreen(services::SecondNetAdEvents& events, const char* format, const std::string& unit);

    std::map<std::string, bool> ready_;
    Showing showing_;
    DelayedAnswers answers_;
};

}  // namespace services::local
