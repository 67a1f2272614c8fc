/*
 * Polls the input device once per update and turns it into the public flags that other components
 * read. Aim is settled before fire because the scope may copy the aim flag of the same frame. The
 * flags are levels or one-frame edges; the toggle state, the tap count and the last tap time carry
 * over between frames.
 */
#include "shooter/shooter_input_manger.h"

#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterInputManger> registration("ShooterInputManger");
}

void ShooterInputManger::Describe(eng::Fields& f) {
    f("fireKey", fireKey);
    f("aimKey", aimKey);
    f("scopeKey", scopeKey);
    f("reloadKey", reloadKey);
    f("throwCancelKey", throwCancelKey);
    f("fireButton", fireButton);
    f("aimButton", aimButton);
    f("scopeButton", scopeButton);
    f("reloadButton", reloadButton);
    f("throwCancelButton", throwCancelButton);
    f("aimToggleMode", aimToggleMode);
    f("aimToggled", aimToggled);
    f("AutoScopeWithAim", AutoScopeWithAim);
    f("requiredTapCount", requiredTapCount, {.min = 1});
    f("maxTimeBetweenTaps", maxTimeBetweenTaps, {.unit = "s", .min = 0});
    f("currentTapCount", currentTapCount);
    f("lastTapTime", lastTapTime, {.unit = "s"});
    f("playerController", playerController);
    f("OnAimPressed", OnAimPressed);
    f("OnAimReleased", OnAimReleased);
    f("Fire", Fire);
    f("FireDown", FireDown);
    f("FireUp", FireUp);
    f("Aim", Aim);
    f("AimDown", AimDown);
    f("AimUp", AimUp);
    f("Scope", Scope);
    f("Reload", Reload);
    f("ThrowCancel", ThrowCancel);
}

void ShooterInputManger::OnStart() {
    if (!playerController) playerController.Reset(Get<QM_Core::PlayerController>());
}

// A button with an empty name is not looked up, so the key alone decides; otherwise either source
// is enough.
bool ShooterInputManger::Held(eng::Key key, const std::string& button) const {
    const eng::Input& in = world().input();
    return in.GetKey(key) || (!button.empty() && in.GetButton(button));
}

bool ShooterInputManger::Pressed(eng::Key key, const std::string& button) const {
    const eng::Input& in = world().input();
    return in.GetKeyDown(key) || (!button.empty() && in.GetButtonDown(button));
}

bool ShooterInputManger::Released(eng::Key key, const std::string& button) const {
    const eng::Input& in = world().input();
    return in.GetKeyUp(key) || (!button.empty() && in.GetButtonUp(button));
}

void ShooterInputManger::OnUpdate() {
    HandleAim();
    HandleFire();
    Reload = Pressed(reloadKey, reloadButton);
    ThrowCancel = Pressed(throwCancelKey, throwCancelButton);
}

void ShooterInputManger::HandleAim() {
    bool wasAiming = Aim;
    bool pressed = Pressed(aimKey, aimButton);
    if (aimToggleMode) {
        if (pressed) {
            // Takes the toggle's old value, so it must run before the flip. First press: AimUp
            // false, Aim and AimDown true; second press: AimUp true, the other two false.
            AimUp = aimToggled;
            aimToggled = !aimToggled;
            Aim = AimDown = aimToggled;
        } else {
            Aim = aimToggled;
            AimDown = AimUp = false;
        }
    } else {
        Aim = Held(aimKey, aimButton);
        AimDown = pressed;
        AimUp = Released(aimKey, aimButton);
    }
    // Compares aim with the previous frame instead of using AimDown, so pressing the button while
    // the key already holds aim raises no second event.
    if (Aim && !wasAiming) OnAimPressed.Raise();
    if (!Aim && wasAiming) OnAimReleased.Raise();
}

void ShooterInputManger::HandleFire() {
    Fire = Held(fireKey, fireButton);
    FireDown = Pressed(fireKey, fireButton);
    FireUp = Released(fireKey, fireButton);
    if (AutoScopeWithAim) {
        Scope = Aim;
        return;
    }
    // Without a player controller the scope works as in third person.
    bool thirdPerson = !playerController || playerController->CameraType == QM_Core::QMCameraType::ThirdPerson;
    if (thirdPerson) {
        // Between the completing press and the release neither branch runs, so Scope keeps its
        // value while the key stays down.
        if (CheckForMultiTap(Pressed(scopeKey, scopeButton)))
            Scope = true;
        else if (Released(scopeKey, scopeButton))
            Scope = false;
    } else {
        Scope = Held(scopeKey, scopeButton);
    }
}

bool ShooterInputManger::CheckForMultiTap(bool inputPressed) {
    if (!inputPressed) return false;
    float now = float(world().time().time);
    // With the defaults of 2 presses and 0.5 s, presses at 10.0 and 10.4 count 1, 2 and complete;
    // presses at 10.0 and 10.7 count 1, 1.
    currentTapCount = now - lastTapTime <= maxTimeBetweenTaps ? currentTapCount + 1 : 1;
    lastTapTime = now;
    if (currentTapCount != requiredTapCount) return false;
    // Starting again from zero makes a quick third press the first of a new multi-tap.
    currentTapCount = 0;
    return true;
}

}  // namespace QM_ShooterSystem
