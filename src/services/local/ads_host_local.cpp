/*
 * Plays the device side for the ad code: creation registers the component as the AdHost and
 * destruction withdraws it. Network and memory questions go to LocalPlatform for the component's
 * world, while toasts, analytics events and revenues are appended to lists. The counters are
 * raised in the same calls that append, and Describe gives them out as fields.
 */
#include "services/local/ads_host_local.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "services/local/local_platform.h"
#include "services/ui/toast_manager_zorv.h"

namespace services::local {
namespace {
eng::ComponentRegistration<AdsHostLocal> registration("AdsHostLocal");
}

void AdsHostLocal::Describe(eng::Fields& f) {
    f("online", online);
    f("toastCount", toastCount);
    f("lastToast", lastToast);
    f("impressionCount", impressionCount);
    f("audioResumes", audioResumes);
    f.Method("ReturnToForeground", &AdsHostLocal::ReturnToForeground);
}

void AdsHostLocal::ReturnToForeground() {
    // Focus is lost first and then regained, both within this call, so a listener sees one full
    // trip to the background and back.
    services::ads::ApplicationFocus().Raise(false);
    services::ads::ApplicationFocus().Raise(true);
}

void AdsHostLocal::OnCreate() {
    AdHost::Register(*this);
}

void AdsHostLocal::OnDestroy() {
    AdHost::Unregister(*this);
}

bool AdsHostLocal::IsOnline() const {
    // With online off the answer is false without asking the platform.
    return online && LocalPlatform::ReachabilityOf(world()) != Reachability::NotReachable;
}

int AdsHostLocal::SystemMemoryMB() const {
    return LocalPlatform::Read(world()).systemMemorySize;
}

void AdsHostLocal::ShowToast(const std::string& message) {
    toasts.push_back(message);
    ++toastCount;
    lastToast = message;
    // The toast is recorded before the manager is looked up, so toasts and lastToast are filled
    // even without one; the text then goes to the error log.
    if (auto* toast = ToastManagerZorv::instance())
        toast->ShowToast(message, eng::Color{1, 1, 1, 1});
    else
        eng::log::Error("{}", message);
}

void AdsHostLocal::KeepScreenAwake() {
    screenNeverSleeps = true;
    LocalPlatform::SetScreenNeverSleep(world());
}

void AdsHostLocal::LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    analyticsEvents.push_back({name, parameters});
    // Exact match on the name, so CountOf("ad_impression") finds the same events by scanning the
    // list.
    if (name == "ad_impression") ++impressionCount;
    eng::log::Info("Analytics: {} ({} parameters)", name, parameters.size());
}

void AdsHostLocal::TrackAdRevenue(const std::string& networkName, const std::string& mediationPlatform, double revenue,
                                  const std::string& currency,
                                  const std::vector<std::pair<std::string, std::string>>& extras) {
    revenues.push_back({networkName, mediationPlatform, currency, revenue, extras});
}

int AdsHostLocal::CountOf(const std::string& name) const {
    return int(std::count_if(analyticsEvents.begin(), analyticsEvents.end(),
                             [&](const Impression& e) { return e.name == name; }));
}

}  // namespace services::local
