/*
 * Forwards the ad code's platform requests to the registered AdHost, with a fallback for when
 * there is none. The host is looked up anew on each call, so one that registers late or leaves
 * early is respected and callers need no null check.
 */
#include "services/ads/ad_host.h"

#include <limits>

#include "engine/platform/log.h"

namespace services::ads {

bool IsOnline() {
    auto* host = AdHost::Current();
    return !host || host->IsOnline();
}

int SystemMemoryMB() {
    auto* host = AdHost::Current();
    return host ? host->SystemMemoryMB() : std::numeric_limits<int>::max();
}

void Toast(const std::string& message) {
    if (auto* host = AdHost::Current())
        host->ShowToast(message);
    else
        eng::log::Error("{}", message);
}

void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (auto* host = AdHost::Current()) host->LogAnalyticsEvent(name, parameters);
}

void TrackAdRevenue(const std::string& networkName, const std::string& mediationPlatform, double revenue,
                    const std::string& currency, const std::vector<std::pair<std::string, std::string>>& extras) {
    if (auto* host = AdHost::Current()) host->TrackAdRevenue(networkName, mediationPlatform, revenue, currency, extras);
}

eng::Event<bool>& ApplicationFocus() {
    // Built on first use, so code subscribing during static initialization finds it ready.
    static eng::Event<bool> event;
    return event;
}

}  // namespace services::ads
