#pragma once
// The primary network's native overlay as played here: a load answers in a later frame with an ad or, without
// fill, an error; the ad is a test ad drawn by the game, on the screen while shown. Nothing leaves the machine.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "services/ads/primary_net_native_sdk.h"

namespace services::local {

class NativeOverlayLocal final : public services::PrimaryNetNativeOverlayAd {
public:
    /// `drawn`: its picture on the screen, or nothing.
    explicit NativeOverlayLocal(eng::Object* drawn = nullptr) : drawn_(drawn) {}

    void Show() override { SetShown(true); }
    void Hide() override { SetShown(false); }
    void Destroy() override;
    std::string ResponseDescription() const override { return "LocalNet native overlay"; }

    bool shown = false;
    bool destroyed = false;

private:
    void SetShown(bool value);

    eng::Ref<eng::Object> drawn_;
};

class AdViewsLocal;

class PrimaryNativeLocal final : public eng::Component, public services::PrimaryNetNativeSdk {
public:
    bool fill = true;
    eng::Ref<AdViewsLocal> views;  ///< Where the overlay is drawn; without one it is only recorded.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void LoadNativeOverlay(const std::string& unit, const NativeAdOptions& options, LoadCallback done) override;

    // Read back by tests and the driver.
    std::vector<std::shared_ptr<NativeOverlayLocal>> ads;
    int shownOverlays = 0;  ///< Overlays on the screen now.
    NativeAdOptions lastOptions;

private:
    std::vector<std::function<void()>> queue_;
};

}  // namespace services::local
