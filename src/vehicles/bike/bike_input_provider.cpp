/*
 * Six key and button pairs are sampled once per update, and the result goes to the bike controller
 * in a single call. OnUpdate runs SetPlayerInput, which fills the public input fields through Read
 * and then passes them on together, so the controller gets values from the same frame. The fields
 * are overwritten each time, so a value set from outside lasts only until the next update.
 */
#include "vehicles/bike/bike_input_provider.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "vehicles/bike/tulmen_bike_controller.h"
#include "vehicles/bike/ui_button_tlm_pro.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<BikeInputProvider> registration("BikeInputProvider");
}

void BikeInputProvider::Describe(eng::Fields& f) {
    f("tulmenBikeController", tulmenBikeController);
    f("AccelerateKey", AccelerateKey);
    f("ReverseKey", ReverseKey);
    f("HandBrakeKey", HandBrakeKey);
    f("SteeringLeftKey", SteeringLeftKey);
    f("SteeringRightKey", SteeringRightKey);
    f("WheelieKey", WheelieKey);
    f("AccelerateButton", AccelerateButton);
    f("ReverseButton", ReverseButton);
    f("HandBrakeButton", HandBrakeButton);
    f("SteeringLeftButton", SteeringLeftButton);
    f("SteeringRightButton", SteeringRightButton);
    f("WheelieButton", WheelieButton);
    f("Accelerate", Accelerate, {.min = 0, .max = 1});
    f("Reverse", Reverse, {.min = 0, .max = 1});
    f("HandBrake", HandBrake, {.min = 0, .max = 1});
    f("SteeringLeft", SteeringLeft, {.min = 0, .max = 1});
    f("SteeringRight", SteeringRight, {.min = 0, .max = 1});
    f("Wheelie", Wheelie, {.min = 0, .max = 1});
    f.Method("setDefaultInput", &BikeInputProvider::setDefaultInput);
}

void BikeInputProvider::OnUpdate() {
    SetPlayerInput();
}

// Key and button are alternatives, not a sum: holding both still gives 1. An unbound key is
// skipped before the input system is asked, and an unset button reads as 0.
float BikeInputProvider::Read(eng::Key key, const eng::Ref<UiButton_TLM_Pro>& button) const {
    if (key != eng::Key::None && world().input().GetKey(key)) return 1;
    return button && button->isPressed ? 1.f : 0.f;
}

void BikeInputProvider::SetPlayerInput() {
    Accelerate = Read(AccelerateKey, AccelerateButton);
    Reverse = Read(ReverseKey, ReverseButton);
    HandBrake = Read(HandBrakeKey, HandBrakeButton);
    SteeringLeft = Read(SteeringLeftKey, SteeringLeftButton);
    SteeringRight = Read(SteeringRightKey, SteeringRightButton);
    Wheelie = Read(WheelieKey, WheelieButton);
    // Without a controller the fields are still refreshed. Opposite inputs held together, such as
    // left and right, are both passed as 1.
    if (TulmenBikeController* bike = tulmenBikeController.Get())
        bike->provideInput(Accelerate, Reverse, HandBrake, SteeringLeft, SteeringRight, Wheelie);
}

// Replaces the six keys only; assigned buttons keep working beside them.
void BikeInputProvider::setDefaultInput() {
    AccelerateKey = eng::Key::W;
    ReverseKey = eng::Key::S;
    HandBrakeKey = eng::Key::Space;
    SteeringLeftKey = eng::Key::A;
    SteeringRightKey = eng::Key::D;
    WheelieKey = eng::Key::LeftShift;
}

}  // namespace Tulmen_Pro
