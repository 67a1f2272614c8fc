/*
 * Decides once, a short while after start, whether to probe the connection, then probes in an
 * endless loop. Each answer goes to HandleSuccess or HandleFail, which switch the panel, and the
 * first success that finds the ad mediation initializes it. The probe's callback and the waiting
 * routine meet through probeDone_ and probeOk_, so only one loop may run at a time.
 */
#include "services/diagnostics/internet_checker.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ads/ad_mediation.h"
#include "services/local/connectivity_probe.h"
#include "services/local/local_platform.h"
#include "services/remote_config/remote_configuration_setting.h"

namespace {
eng::ComponentRegistration<InternetChecker> registration("InternetChecker");

eng::Ref<InternetChecker>& Registered() {
    static eng::Ref<InternetChecker> instance;
    return instance;
}
}  // namespace

InternetChecker* InternetChecker::instance() {
    return Registered().Get();
}

void InternetChecker::Describe(eng::Fields& f) {
    f("noInternetPanel", noInternetPanel);
    f("firstCheckDelay", firstCheckDelay, {.unit = "s", .min = 0});
    f("probeInterval", probeInterval, {.unit = "s", .min = 0.1});
    f.Method("TryAgain", &InternetChecker::TryAgain);
}

// The newest checker takes the place of an earlier one, which is why OnDestroy clears the
// reference only if it still points to itself.
void InternetChecker::OnCreate() {
    Registered().Reset(this);
}

void InternetChecker::OnStart() {
    CallLater("check", firstCheckDelay, &InternetChecker::check);
}

// These ordinary lifecycle lines are written at error level, as the checker always has.
void InternetChecker::OnEnable() {
    eng::log::Error("InternetChecker ENABLED");
}

void InternetChecker::OnDisable() {
    eng::log::Error("InternetChecker DISABLED");
}

void InternetChecker::OnDestroy() {
    eng::log::Error("InternetChecker DESTROYED");
    if (Registered().Get() == this) Registered().Reset();
}

void InternetChecker::check() {
    RemoteConfigurationSetting* config = RemoteConfigurationSetting::instance();
    if (!config) return;
    // An unreachable network turns the shared setting on, so probing starts even where the
    // configuration had it off.
    if (services::local::LocalPlatform::ReachabilityOf(world()) == services::local::Reachability::NotReachable)
        config->CheckInternet = true;
    if (config->CheckInternet) StartInternetChecking();
}

void InternetChecker::StartInternetChecking() {
    if (checkRoutine_.Running()) StopRoutine(checkRoutine_);
    checkRoutine_ = StartRoutine(CheckLoop());
}

eng::Routine InternetChecker::CheckLoop() {
    while (true) {
        // Waiting in real time keeps the probes going while the game is paused. The wait starts
        // after the last answer was handled, so probes of one loop never overlap.
        co_await eng::RealSeconds(probeInterval);
        co_await CheckInternet();
    }
}

eng::Routine InternetChecker::CheckInternet() {
    // Cleared before Send, so that an answer arriving at once is not wiped out.
    probeDone_ = false;
    ++probesSent_;
    services::local::ConnectivityProbe::Send(
        world(),
        [this](bool ok) {
            probeOk_ = ok;
            probeDone_ = true;
        },
        this);
    co_await eng::Until([this] { return probeDone_; });
    eng::log::Info("NET STATUS: {}", probeOk_ ? "True" : "False");
    if (probeOk_)
        HandleSuccess();
    else
        HandleFail();
}

void InternetChecker::HandleFail() {
    if (isPanelShown_) return;
    isPanelShown_ = true;
    if (noInternetPanel) noInternetPanel->SetActive(true);
}

void InternetChecker::HandleSuccess() {
    isPanelShown_ = false;
    if (noInternetPanel) noInternetPanel->SetActive(false);
    if (isInitialize_) return;
    services::AdMediation* ads = services::AdMediation::Instance();
    // Leaves isInitialize_ false, so the next success tries again.
    if (!ads) return;
    isInitialize_ = true;
    ads->InitializeMediations();
}

// Sends no probe itself; clearing the flag lets the next failed one show the panel again.
void InternetChecker::TryAgain() {
    isPanelShown_ = false;
    if (noInternetPanel) noInternetPanel->SetActive(false);
}
