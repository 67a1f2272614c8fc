#pragma once
// One-behaviour components that scene data attaches where needed.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

/// Turns its object to face a target, on request.
class LookAtTargetEditor final : public eng::Component {
public:
    eng::Ref<eng::Transform> target;

    void Describe(eng::Fields& f) override;
    void LookAtTarget();
};

/// Raises its bound events when enabled and when disabled.
class OnEnableDisableEvent final : public eng::Component {
public:
    eng::Event<> OnEnableEvent;
    eng::Event<> OnDisableEvent;

    void Describe(eng::Fields& f) override;
    void OnEnable() override { OnEnableEvent.Raise(); }
    void OnDisable() override { OnDisableEvent.Raise(); }
};

/// Hides or destroys its object some game time after it starts (spawned effects).
class DestroyAfterTime final : public eng::Component {
public:
    float ttime = 10;  ///< Game s.
    bool isDisable = false;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void HandleAction();
};

/// Holds the time scale at 1 every frame (menus and the loading screen only: it defeats every pause).
class TimeScaleForcefullyOne final : public eng::Component {
public:
    void OnUpdate() override;
};

/// Slows the game to the pausing scale of 0.01 while enabled, and gives back what it found when disabled.
class TimeScaleZero final : public eng::Component {
public:
    float previousTimeScale = 1;
    bool applied = false;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};
