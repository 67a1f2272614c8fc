#pragma once
// One native overlay ad of the primary network, drawn by the network over the game. Nothing calls it but buttons
// bound in content; it uses no manager, memory gate or remote switch.

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace services {
class PrimaryNetNativeOverlayAd;
}

class NativeMediumBannerAd final : public eng::Component {
public:
    /// The network's test unit for native ads.
    std::string _adUnitId = "local-primary-native-test-0000000001";

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void RegisterEventHandlers(services::PrimaryNetNativeOverlayAd& ad);

    bool hasAd() const { return bool(_nativeOverlayAd); }

private:
    std::shared_ptr<services::PrimaryNetNativeOverlayAd> _nativeOverlayAd;
};
