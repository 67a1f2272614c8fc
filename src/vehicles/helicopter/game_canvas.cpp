/*
 * Runs the HUD's camera switch and fits its panels to the system manager and the input type. The
 * on-screen button and the C key both end in Click_Button_CameraSwitch, which swaps the two camera
 * objects and moves the cockpit panel to suit. Other components reach the live canvas through a
 * static reference kept from OnCreate to OnDestroy. Each widget reference is optional and tested
 * before use.
 */
#include "vehicles/helicopter/game_canvas.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "vehicles/helicopter/helicopter_system_manager.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<GameCanvas> registration("GameCanvas");
}

void GameCanvas::Describe(eng::Fields& f) {
    f("button_Missile", button_Missile);
    f("button_Machinegun", button_Machinegun);
    f("button_CameraChange", button_CameraChange);
    f("joystick", joystick);
    // The range covers the three states that the button handlers write: -1, 0 and 1.
    f("isFiringUpdate", isFiringUpdate, {.min = -1, .max = 1});
    f("slider_Propeller", slider_Propeller);
    f("Slider_CurrentFuel", Slider_CurrentFuel);
    f("Text_CurrentFuel", Text_CurrentFuel);
    f("Text_Ammo_Machinegun", Text_Ammo_Machinegun);
    f("Text_Ammo_Missile", Text_Ammo_Missile);
    f("GameUI", GameUI);
    f("CockpitUI", CockpitUI);
    f("RadarUI", RadarUI);
    f("GasolineUI", GasolineUI);
    f.Method("Configure_For_Mobile", &GameCanvas::Configure_For_Mobile);
    f.Method("Configure_For_PCConsole", &GameCanvas::Configure_For_PCConsole);
    f.Method("Click_Button_CameraSwitch", &GameCanvas::Click_Button_CameraSwitch);
    f.Method("Hide_GameUI", &GameCanvas::Hide_GameUI);
    f.Method("Propeller_Height_Update", &GameCanvas::Propeller_Height_Update);
    f.Method("Click_Button_MachineGun_Down", &GameCanvas::Click_Button_MachineGun_Down);
    f.Method("Click_Button_Guns_Up", &GameCanvas::Click_Button_Guns_Up);
    f.Method("Click_Button_Missle_Down", &GameCanvas::Click_Button_Missle_Down);
}

void GameCanvas::OnCreate() {
    // The canvas created last becomes the shared one.
    instance_.Reset(this);
}

void GameCanvas::OnDestroy() {
    // The test matters when a newer canvas has already taken the reference: destroying the older
    // one must not clear it.
    if (instance_.Get() == this) instance_.Reset();
}

void GameCanvas::OnStart() {
    if (button_CameraChange) button_CameraChange->OnClick.Add(this, &GameCanvas::Click_Button_CameraSwitch);
    HelicopterSystemManager* system = HelicopterSystemManager::Instance();
    if (!system) return;
    if (CockpitUI) CockpitUI->SetActive(system->ShowCockpit);
    if (RadarUI) RadarUI->SetActive(system->ShowRadar);
}

void GameCanvas::OnUpdate() {
    HelicopterSystemManager* system = HelicopterSystemManager::Instance();
    // Acting on the release toggles once per press; testing for a held key would flip the view on
    // each frame.
    if (world().input().GetKeyUp(eng::Key::C) && system && system->controllerType == ControllerType::KeyboardMouse)
        Click_Button_CameraSwitch();
}

void GameCanvas::UpdateMotorSlider(float power) {
    // The power is passed on unscaled, so the slider's range has to match the caller's unit.
    if (slider_Propeller) slider_Propeller->SetValue(power);
}

void GameCanvas::Configure_For_Mobile() {
    if (joystick) joystick->SetActive(true);
}

void GameCanvas::Configure_For_PCConsole() {
    if (joystick) joystick->SetActive(false);
    if (button_CameraChange)
        if (auto* label = button_CameraChange->object().GetInChildren<eng::UiText>(true)) label->SetText("Camera (C)");
}

void GameCanvas::Click_Button_CameraSwitch() {
    // A disabled button blocks the C key too, since both come through here; a canvas without the
    // button can still switch.
    if (button_CameraChange && !button_CameraChange->interactable) return;
    HelicopterSystemManager* system = HelicopterSystemManager::Instance();
    if (!system) return;
    eng::Object* inside = system->cameraFPS.Get();
    eng::Object* outside = system->cameraTPS.Get();
    // The inside camera's active state is the only record of the current view. If it is on, the
    // view goes outside and the panel moves to y 150; otherwise it goes inside and the panel moves
    // to y -50.
    if (inside && inside->activeSelf()) {
        inside->SetActive(false);
        if (outside) outside->SetActive(true);
        PlaceCockpit(kCockpitOutside);
    } else if (outside) {
        outside->SetActive(false);
        if (inside) inside->SetActive(true);
        PlaceCockpit(kCockpitInside);
    }
}

void GameCanvas::Hide_GameUI() {
    if (GameUI) GameUI->SetActive(false);
}

void GameCanvas::PlaceCockpit(eng::Vec2 anchoredPosition) {
    if (!CockpitUI) return;
    if (auto* rect = CockpitUI->Get<eng::UiRect>()) rect->anchoredPosition = anchoredPosition;
}

}  // namespace Skarn
