#pragma once
// The primary network's native overlay as played here: a load answers in a later frame with an ad or, without
// fill, an error; the ad records whether it is shown. Nothing leaves the machine.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "services/ads/primary_net_native_sdk.h"

namespace services::local {

class NativeOverlayLocal final : public services::PrimaryNetNativeOverlayAd {
public:
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override {
        destroyed = true;
        shown = false;
    }
    std::string ResponseDescription() const override { return "LocalNet native overlay"; }

    bool shown = false;
    bool destroyed = false;
};

class PrimaryNativeLocal final : public eng::Component, public services::PrimaryNetNativeSdk {
public:
    bool fill = true;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void LoadNativeOverlay(const std::string& unit, const NativeAdOptions& options, LoadCallback done) override;

    // Read back by tests.
    std::vector<std::shared_ptr<NativeOverlayLocal>> ads;
    NativeAdOptions lastOptions;

private:
    std::vector<std::function<void()>> queue_;
};

}  // namespace services::local
