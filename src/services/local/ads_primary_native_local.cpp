/*
 * Plays native ad loads: LoadNativeOverlay only queues a call, and the next OnUpdate runs it,
 * creates the overlay and hands it to the callback. The ads list keeps a share in each overlay, so
 * Destroy takes down the picture but leaves the object in the list.
 */
#include "services/local/ads_primary_native_local.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/local/ad_views_local.h"

namespace services::local {
namespace {
eng::ComponentRegistration<PrimaryNativeLocal> registration("PrimaryNativeLocal");
}

void NativeOverlayLocal::SetShown(bool value) {
    if (destroyed) return;
    shown = value;
    if (eng::Object* o = drawn_.Get()) o->SetActive(value);
}

void NativeOverlayLocal::Destroy() {
    // Hiding comes first because SetShown does nothing once destroyed is set; otherwise shown
    // could stay true and the overlay would still be counted.
    SetShown(false);
    destroyed = true;
    if (eng::Object* o = drawn_.Get()) o->world().Destroy(*o);
}

void PrimaryNativeLocal::Describe(eng::Fields& f) {
    f("fill", fill);
    f("views", views);
    f("shownOverlays", shownOverlays);
}

void PrimaryNativeLocal::OnCreate() {
    PrimaryNetNativeSdk::Register(*this);
}

void PrimaryNativeLocal::OnDestroy() {
    PrimaryNetNativeSdk::Unregister(*this);
}

void PrimaryNativeLocal::OnUpdate() {
    // The queue is taken over whole, so a load requested inside a callback waits for the next
    // update instead of growing the vector being walked.
    auto due = std::move(queue_);
    queue_.clear();
    for (auto& call : due)
        call();
    shownOverlays = int(std::count_if(ads.begin(), ads.end(), [](const auto& ad) { return ad->shown; }));
}

void PrimaryNativeLocal::LoadNativeOverlay(const std::string&, const NativeAdOptions& options, LoadCallback done) {
    lastOptions = options;
    queue_.push_back([this, done = std::move(done)] {
        // Read on delivery, not at the request.
        if (!fill) {
            std::string error = "no fill";
            done(nullptr, &error);
            return;
        }
        eng::Object* drawn = nullptr;
        if (AdViewsLocal* layer = views.Get()) {
            // With two ads in the list the next is Native-3; loads without fill use up no number.
            drawn = layer->Create("Native-" + std::to_string(ads.size() + 1), true, eng::Vec2(300, 250),
                                  "Test native ad", "Primary network");
            if (drawn) layer->Place(*drawn, eng::Vec2(0, 0.4f));
        }
        auto ad = std::make_shared<NativeOverlayLocal>(drawn);
        ads.push_back(ad);
        done(ad, nullptr);
    });
}

}  // namespace services::local
