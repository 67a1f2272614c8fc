#pragma once
// The bike's six inputs, read every frame from held keys and the riding panel's hold buttons and handed to the
// bike controller.

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_parts.h"

namespace Tulmen_Pro {

class TulmenBikeController;
class UiButton_TLM_Pro;

class BikeInputProvider : public eng::Component, public IBikeInput {
public:
    eng::Ref<TulmenBikeController> tulmenBikeController;
    eng::Key AccelerateKey = eng::Key::None;
    eng::Key ReverseKey = eng::Key::None;
    eng::Key HandBrakeKey = eng::Key::None;
    eng::Key SteeringLeftKey = eng::Key::None;
    eng::Key SteeringRightKey = eng::Key::None;
    eng::Key WheelieKey = eng::Key::None;
    eng::Ref<UiButton_TLM_Pro> AccelerateButton;
    eng::Ref<UiButton_TLM_Pro> ReverseButton;
    eng::Ref<UiButton_TLM_Pro> HandBrakeButton;
    eng::Ref<UiButton_TLM_Pro> SteeringLeftButton;
    eng::Ref<UiButton_TLM_Pro> SteeringRightButton;
    eng::Ref<UiButton_TLM_Pro> WheelieButton;
    float Accelerate = 0, Reverse = 0, HandBrake = 0, SteeringLeft = 0, SteeringRight = 0, Wheelie = 0;

    BikeInputProvider() { SetOrder(-1); }  // Read before the bike moves.
    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    void SetPlayerInput();
    /// W, S, Space, A, D and Left Shift.
    void setDefaultInput();

private:
    float Read(eng::Key key, const eng::Ref<UiButton_TLM_Pro>& button) const;
};

}  // namespace Tulmen_Pro
