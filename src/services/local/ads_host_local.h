#pragma once
// The platform as the ad code sees it here: the device's reachability as the local platform plays it (and a
// switch of its own), toasts through the toast manager, and analytics and attribution kept in memory for the
// driver and tests to read. Nothing is sent anywhere.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "services/ads/ad_host.h"

namespace services::local {

class AdsHostLocal final : public eng::Component, public services::AdHost {
public:
    bool online = true;  ///< Off plays a lost network whatever the platform says.

    struct Impression {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    struct Revenue {
        std::string networkName, mediationPlatform, currency;
        double revenue = 0;
        std::vector<std::pair<std::string, std::string>> extras;
    };
    std::vector<Impression> analyticsEvents;
    std::vector<Revenue> revenues;
    std::vector<std::string> toasts;
    int toastCount = 0;  ///< Read-outs for the driver.
    std::string lastToast;
    int impressionCount = 0;  ///< "ad_impression" events.
    bool screenNeverSleeps = false;
    int audioResumes = 0;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    bool IsOnline() const override;
    int SystemMemoryMB() const override;
    void ShowToast(const std::string& message) override;
    void KeepScreenAwake() override;
    void ResumeAudio() override { ++audioResumes; }
    void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void TrackAdRevenue(const std::string& networkName, const std::string& mediationPlatform, double revenue,
                        const std::string& currency,
                        const std::vector<std::pair<std::string, std::string>>& extras) override;

    /// The application comes back from the background, as the window reports it.
    void ReturnToForeground();

    /// Analytics events of this name so far.
    int CountOf(const std::string& name) const;
};

}  // namespace services::local
