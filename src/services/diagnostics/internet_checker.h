#pragma once
// Finds out whether the internet is really reached, tells the player while it is not, and starts the ad
// networks at its first success, so that a game started offline still gets them once the connection is back.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class InternetChecker final : public eng::Component {
public:
    eng::Ref<eng::Object> noInternetPanel;  ///< With a try-again button bound to TryAgain.
    float firstCheckDelay = 3;              ///< Game s after start.
    float probeInterval = 2;                ///< Real s between probes.

    static InternetChecker* instance();

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The decision 3 s after start: probe, or never.
    void check();
    void StartInternetChecking();
    void TryAgain();
    void HandleSuccess();
    void HandleFail();

    bool isPanelShown() const { return isPanelShown_; }
    bool isInitialize() const { return isInitialize_; }
    bool probing() const { return checkRoutine_.Running(); }
    int probesSent() const { return probesSent_; }

private:
    eng::Routine CheckLoop();
    eng::Routine CheckInternet();

    eng::RoutineHandle checkRoutine_;
    bool isPanelShown_ = false;
    bool isInitialize_ = false;
    bool probeDone_ = false;
    bool probeOk_ = false;
    int probesSent_ = 0;
};
