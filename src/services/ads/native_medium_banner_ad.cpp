/*
 * Loads, shows, hides and destroys one native overlay ad through the network library. Loading is
 * asynchronous: the callback stores the finished ad in the component and hooks up its event
 * logging, but doesn't show it, so a separate show call is needed. The shared pointer is the whole
 * state: while it is null, showing, hiding and destroying do nothing.
 */
#include "services/ads/native_medium_banner_ad.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/ref.h"
#include "engine/scene/registry.h"
#include "services/ads/primary_net_native_sdk.h"

namespace {
eng::ComponentRegistration<NativeMediumBannerAd> registration("NativeMediumBannerAd");
}

void NativeMediumBannerAd::Describe(eng::Fields& f) {
    f("_adUnitId", _adUnitId);
    f.Method("LoadAd", &NativeMediumBannerAd::LoadAd);
    f.Method("ShowAd", &NativeMediumBannerAd::ShowAd);
    f.Method("HideAd", &NativeMediumBannerAd::HideAd);
    f.Method("DestroyAd", &NativeMediumBannerAd::DestroyAd);
}

// The network's ad is ended explicitly before the pointer is released, so it goes with the
// component even if something else still holds a share of it.
void NativeMediumBannerAd::OnDestroy() {
    if (_nativeOverlayAd) _nativeOverlayAd->Destroy();
    _nativeOverlayAd.reset();
}

void NativeMediumBannerAd::LoadAd() {
    // The ad held now is dropped before the new request, so after a failed load the component has
    // no ad at all, not the old one.
    if (_nativeOverlayAd) DestroyAd();
    eng::log::Info("Loading native overlay ad.");
    services::NativeAdOptions options{services::NativeMediaAspectRatio::Square,
                                      services::NativeAdChoicesPlacement::TopRight};
    eng::log::Info("Loading native overlay ad  .1");
    auto* sdk = services::PrimaryNetNativeSdk::Current();
    if (!sdk) return;
    // The answer may come after this component is gone, so the callback keeps a Ref and looks the
    // component up again instead of capturing this.
    eng::Ref<NativeMediumBannerAd> self(this);
    sdk->LoadNativeOverlay(_adUnitId, options,
                           [self](std::shared_ptr<services::PrimaryNetNativeOverlayAd> ad, const std::string* error) {
                               NativeMediumBannerAd* me = self.Get();
                               if (!me) {
                                   // With the component gone nobody would take the ad over, so it
                                   // is ended here.
                                   if (ad) ad->Destroy();
                                   return;
                               }
                               if (error) {
                                   eng::log::Error("Native Overlay ad failed to load an ad  with error: {}", *error);
                                   return;
                               }
                               if (!ad) {
                                   eng::log::Error(
                                       "Unexpected error: Native Overlay ad load event  fired with null ad and null "
                                       "error.");
                                   return;
                               }
                               eng::log::Info("Native Overlay ad loaded with response : {}", ad->ResponseDescription());
                               me->_nativeOverlayAd = std::move(ad);
                               // Uses the member, because the move above has left the local
                               // pointer empty.
                               me->RegisterEventHandlers(*me->_nativeOverlayAd);
                           });
}

void NativeMediumBannerAd::RegisterEventHandlers(services::PrimaryNetNativeOverlayAd& ad) {
    // These handlers only write to the log and capture nothing, so they depend on no component
    // state.
    ad.OnAdImpressionRecorded.Add([] { eng::log::Info("QJ >> PrimaryNet:nativeOverlay:Impression"); }, this);
    ad.OnAdClicked.Add([] { eng::log::Info("QJ >> PrimaryNet:nativeOverlay:Click"); }, this);
    ad.OnAdPaid.Add([](int64_t value,
                       const std::string& currency) { eng::log::Info("NativeOverlay Paid :: {} {}", value, currency); },
                    this);
    ad.OnAdFullScreenContentClosed.Add([] { eng::log::Info("QJ >> PrimaryNet:nativeOverlay:Closed"); }, this);
}

void NativeMediumBannerAd::ShowAd() {
    if (!_nativeOverlayAd) return;
    eng::log::Info("Showing Native Overlay ad.");
    _nativeOverlayAd->Show();
}

void NativeMediumBannerAd::HideAd() {
    if (!_nativeOverlayAd) return;
    eng::log::Info("Hiding Native Overlay ad.");
    _nativeOverlayAd->Hide();
}

void NativeMediumBannerAd::DestroyAd() {
    if (!_nativeOverlayAd) return;
    eng::log::Info("Destroying native overlay ad.");
    _nativeOverlayAd->Destroy();
    _nativeOverlayAd.reset();
}
