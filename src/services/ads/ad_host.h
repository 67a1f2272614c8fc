#pragma once
// What the ad code needs of the rest of the platform services: whether the device reaches a network, a toast for
// the player, the analytics and attribution recorders, and the application's focus. The services that provide
// them register an AdHost while they live; without one the device counts as online with memory to spare, toasts go
// to the error log and nothing is recorded.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/event.h"

namespace services {

/// A named parameter of an analytics event: a text or a number.
struct AnalyticsParameter {
    std::string name;
    std::string text;
    double number = 0;
    bool isNumber = false;
};

class AdHost {
public:
    virtual ~AdHost() = default;
    /// False when the device reports the network unreachable (neither carrier data nor a local network).
    virtual bool IsOnline() const = 0;
    /// The device's memory in MB.
    virtual int SystemMemoryMB() const = 0;
    virtual void ShowToast(const std::string& message) = 0;
    virtual void KeepScreenAwake() = 0;
    /// Un-pauses the audio listener.
    virtual void ResumeAudio() = 0;
    virtual void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void TrackAdRevenue(const std::string& networkName, const std::string& mediationPlatform, double revenue,
                                const std::string& currency,
                                const std::vector<std::pair<std::string, std::string>>& extras) = 0;

    /// The registered host, or nullptr.
    static AdHost* Current() { return current_; }
    /// The first host serves while it lives: a later copy, as a second services root brings before it goes, leaves
    /// it in place.
    static void Register(AdHost& host) {
        if (!current_) current_ = &host;
    }
    /// Only the registered host can take itself out.
    static void Unregister(AdHost& host) {
        if (current_ == &host) current_ = nullptr;
    }

private:
    static inline AdHost* current_ = nullptr;
};

namespace ads {
bool IsOnline();
/// The device's memory in MB; without a host it does not limit anything.
int SystemMemoryMB();
/// A white toast, or the error log without a toast service.
void Toast(const std::string& message);
void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
void TrackAdRevenue(const std::string& networkName, const std::string& mediationPlatform, double revenue,
                    const std::string& currency, const std::vector<std::pair<std::string, std::string>>& extras);
/// The application gaining (true) or losing the foreground; full-screen ads and the window raise it.
eng::Event<bool>& ApplicationFocus();
}  // namespace ads

}  // namespace services
