#include "services/local/ads_primary_native_local.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace services::local {
namespace {
eng::ComponentRegistration<PrimaryNativeLocal> registration("PrimaryNativeLocal");
}

void PrimaryNativeLocal::Describe(eng::Fields& f) {
    f("fill", fill);
}

void PrimaryNativeLocal::OnCreate() {
    PrimaryNetNativeSdk::Register(*this);
}

void PrimaryNativeLocal::OnDestroy() {
    PrimaryNetNativeSdk::Unregister(*this);
}

void PrimaryNativeLocal::OnUpdate() {
    auto due = std::move(queue_);
    queue_.clear();
    for (auto& call : due)
        call();
}

void PrimaryNativeLocal::LoadNativeOverlay(const std::string&, const NativeAdOptions& options, LoadCallback done) {
    lastOptions = options;
    queue_.push_back([this, done = std::move(done)] {
        if (!fill) {
            std::string error = "no fill";
            done(nullptr, &error);
            return;
        }
        auto ad = std::make_shared<NativeOverlayLocal>();
        ads.push_back(ad);
        done(ad, nullptr);
    });
}

}  // namespace services::local
