#pragma once
// The helicopter package's HUD: the gun and camera buttons, the stick, the rotor and fuel gauges and the panels
// the system manager shows or hides (game, cockpit, radar, fuel).

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
class UiSlider;
class UiText;
}  // namespace eng

namespace Skarn {

class GameCanvas : public eng::Component {
public:
    /// Where the cockpit panel sits, from its anchor: higher while the view is behind the craft.
    static constexpr eng::Vec2 kCockpitOutside{0, 150};
    static constexpr eng::Vec2 kCockpitInside{0, -50};

    eng::Ref<eng::UiButton> button_Missile;
    eng::Ref<eng::UiButton> button_Machinegun;
    eng::Ref<eng::UiButton> button_CameraChange;
    eng::Ref<eng::Object> joystick;
    int isFiringUpdate = 0;  ///< 1 machine gun held, -1 missile pressed, 0 released.
    eng::Ref<eng::UiSlider> slider_Propeller;
    eng::Ref<eng::UiSlider> Slider_CurrentFuel;
    eng::Ref<eng::UiText> Text_CurrentFuel;
    eng::Ref<eng::UiText> Text_Ammo_Machinegun;
    eng::Ref<eng::UiText> Text_Ammo_Missile;
    eng::Ref<eng::Object> GameUI;
    eng::Ref<eng::Object> CockpitUI;
    eng::Ref<eng::Object> RadarUI;
    eng::Ref<eng::Object> GasolineUI;

    static GameCanvas* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The rotor gauge shows the engine's power.
    void UpdateMotorSlider(float power);
    void Configure_For_Mobile();
    void Configure_For_PCConsole();
    void Click_Button_CameraSwitch();
    void Hide_GameUI();
    void Propeller_Height_Update() {}
    void Click_Button_MachineGun_Down() { isFiringUpdate = 1; }
    void Click_Button_Guns_Up() { isFiringUpdate = 0; }
    void Click_Button_Missle_Down() { isFiringUpdate = -1; }
    void PlaceCockpit(eng::Vec2 anchoredPosition);

private:
    static inline eng::Ref<GameCanvas> instance_;
};

}  // namespace Skarn
