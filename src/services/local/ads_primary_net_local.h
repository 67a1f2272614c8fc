#pragma once
// The primary ad network as played here: nothing leaves the machine. Its start reports one ready adapter; banner
// views are test banners drawn by the game and shown from their creation; interstitials and app-open ads put up
// the full-screen test panel. Fill, display failures and the delay of every answer are settings, so content,
// the driver and tests can play a network with or without ads. Answers come in a later frame, also at time scale
// 0. A shown ad reports opened, impression, paid, and when the player closes it, closed; an interstitial then
// gives the application its focus back, an app-open ad does not.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/primary_net_sdk.h"
#include "services/local/delayed_answers.h"

namespace services::local {

class AdPanelLocal;
class AdViewsLocal;

class PrimaryNetLocal final : public eng::Component, public services::PrimaryNetSdk {
public:
    bool fill = true;          ///< Loads succeed; off, every load fails with "No fill."
    bool failDisplay = false;  ///< Shows of full-screen ads fail instead of opening.
    bool adapterReady = true;  ///< Off, the start reports its adapter not ready, so nothing ever loads.
    std::string adapterClassName = "PrimaryNetSdk.Mediation.LocalAdapter";
    int answerFrames = 1;          ///< Frames before an answer arrives; at least 1.
    int paidMicros = 1200;         ///< Value of a paid impression, in millionths of a US dollar.
    eng::Ref<AdPanelLocal> panel;  ///< Where full-screen ads are shown; without one they close at once.
    eng::Ref<AdViewsLocal> views;  ///< Where banner views are drawn; without one they are only recorded.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void Initialize(InitializeCallback done) override;
    std::shared_ptr<services::PrimaryNetBannerView> CreateBannerView(const std::string& unit,
                                                                     services::PrimaryNetAdSize size,
                                                                     services::PrimaryNetAdPosition position) override;
    void LoadInterstitial(const std::string& unit, const services::PrimaryNetAdRequest& request,
                          LoadCallback done) override;
    void LoadAppOpen(const std::string& unit, const services::PrimaryNetAdRequest& request, LoadCallback done) override;
    int ScreenWidthPoints() const override;

    /// Delivers `call` after `answerFrames` frames.
    void Post(std::function<void()> call);
    AdPanelLocal* Panel() const { return panel.Get(); }
    AdViewsLocal* Views() const { return views.Get(); }

    // Read back by tests and the driver.
    int initialisations = 0;
    int bannerViews = 0;                    ///< Views alive now.
    int visibleBanners = 0;                 ///< Small banners on the screen.
    int visibleRectangles = 0;              ///< Medium rectangles on the screen.
    std::vector<std::string> loadRequests;  ///< Units, in request order.
    std::string lastShownUnit;              ///< Of the last full-screen ad put on the screen.

private:
    void LoadFullScreen(const char* format, const std::string& unit, LoadCallback done);

    DelayedAnswers answers_;
    std::vector<std::weak_ptr<services::PrimaryNetBannerView>> views_;
};

}  // namespace services::local
