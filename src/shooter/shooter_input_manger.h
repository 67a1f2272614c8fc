#pragma once
// The player's shooting input, sampled once a frame before the player hub: fire, aim, scope, reload and throw
// cancel, each from its key or, when its button name is set, from that named button of the touch controls.
// Aim may toggle instead of being held; in third person the scope is asked for by a double press.

#include <string>

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class PlayerController;
}

namespace QM_ShooterSystem {

class ShooterInputManger : public eng::Component {
public:
    eng::Key fireKey = eng::Key::Mouse0;
    eng::Key aimKey = eng::Key::Mouse1;
    eng::Key scopeKey = eng::Key::Mouse1;
    eng::Key reloadKey = eng::Key::R;
    eng::Key throwCancelKey = eng::Key::X;
    // Named buttons of the touch controls; empty: the key alone.
    std::string fireButton;
    std::string aimButton;
    std::string scopeButton;
    std::string reloadButton;
    std::string throwCancelButton;
    bool aimToggleMode = false;  ///< Each aim press toggles aiming instead of holding it.
    bool aimToggled = false;
    bool AutoScopeWithAim = false;    ///< The scope simply follows aim.
    int requiredTapCount = 2;         ///< Presses that make a multi-tap.
    float maxTimeBetweenTaps = 0.5f;  ///< s of game time between the presses of one multi-tap.
    int currentTapCount = 0;
    float lastTapTime = 0;  ///< Game time of the last counted press, s.
    eng::Ref<QM_Core::PlayerController> playerController;

    eng::Event<> OnAimPressed;   ///< Aim turned on.
    eng::Event<> OnAimReleased;  ///< Aim turned off.

    // This frame's flags; only this component writes them.
    bool Fire = false;
    bool FireDown = false;
    bool FireUp = false;
    bool Aim = false;
    bool AimDown = false;
    bool AimUp = false;
    bool Scope = false;
    bool Reload = false;
    bool ThrowCancel = false;

    ShooterInputManger() { SetOrder(-21); }
    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    /// Counts a press toward a multi-tap; true on the press that completes one.
    bool CheckForMultiTap(bool inputPressed);

private:
    bool Held(eng::Key key, const std::string& button) const;
    bool Pressed(eng::Key key, const std::string& button) const;
    bool Released(eng::Key key, const std::string& button) const;
    void HandleAim();
    void HandleFire();
};

}  // namespace QM_ShooterSystem
