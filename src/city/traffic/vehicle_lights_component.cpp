/*
 * Blinks a car's two indicator lamps by swapping the material on each lamp's renderer. SetBlinker
 * sets the side and hazard flags and restarts the cycle in its lit half, OnUpdate flips the phase
 * each time blinkInterval has run out, and both leave the swap to Show. Show keeps each lamp's own
 * material the first time it handles it, so that the dark half can put it back.
 */
#include "city/traffic/vehicle_lights_component.h"

#include "engine/data/fields.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem {
namespace {
eng::ComponentRegistration<VehicleLightsComponent> registration("VehicleLightsComponent");

const std::shared_ptr<const eng::Material>& AmberLamp() {
    static std::shared_ptr<const eng::Material> lamp = [] {
        auto m = eng::Material::Make({1, 0.55f, 0.08f, 1}, eng::Material::Surface::Unlit);
        m->emission = {1, 0.5f, 0.05f, 1};
        return std::shared_ptr<const eng::Material>(m);
    }();
    return lamp;
}
}  // namespace

void VehicleLightsComponent::Describe(eng::Fields& f) {
    f("blinkerLeft", blinkerLeft);
    f("blinkerRight", blinkerRight);
    f("blinkInterval", blinkInterval, {.unit = "s", .min = 0.05});
}

// Sides and hazards are separate flags: Stop clears the sides and leaves hazard_ alone, while
// Start only restarts the cycle.
void VehicleLightsComponent::SetBlinker(BlinkType type) {
    switch (type) {
        case BlinkType::Left:
            left_ = true, right_ = false;
            break;
        case BlinkType::Right:
            left_ = false, right_ = true;
            break;
        case BlinkType::StartHazard:
            hazard_ = true;
            break;
        case BlinkType::StopHazard:
            hazard_ = false;
            break;
        case BlinkType::Stop:
        case BlinkType::None:
            left_ = right_ = false;
            break;
        case BlinkType::Start:
            break;
    }
    timer_ = 0;
    litPhase_ = true;
    Show(blinkerLeft.Get(), litPhase_ && (left_ || hazard_));
    Show(blinkerRight.Get(), litPhase_ && (right_ || hazard_));
}

void VehicleLightsComponent::OnUpdate() {
    if (!left_ && !right_ && !hazard_) return;
    timer_ += world().time().deltaTime;
    if (timer_ < blinkInterval) return;
    // The surplus is dropped: at 0.4 s with 0.15 s frames, a phase lasts three frames, 0.45 s.
    timer_ = 0;
    litPhase_ = !litPhase_;
    Show(blinkerLeft.Get(), litPhase_ && (left_ || hazard_));
    Show(blinkerRight.Get(), litPhase_ && (right_ || hazard_));
}

void VehicleLightsComponent::OnDisable() {
    left_ = right_ = hazard_ = false;
    Show(blinkerLeft.Get(), false);
    Show(blinkerRight.Get(), false);
}

void VehicleLightsComponent::Show(eng::Object* lamp, bool lit) {
    if (!lamp) return;
    auto* renderer = lamp->GetInChildren<eng::MeshRenderer>(true);
    if (!renderer) return;
    std::shared_ptr<const eng::Material>& dark = lamp == blinkerLeft.Get() ? darkLeft_ : darkRight_;
    // Kept once, and never while the lamp wears the shared amber, or amber would become its dark
    // state.
    if (!dark && renderer->material != AmberLamp()) dark = renderer->material;
    renderer->material = lit ? AmberLamp() : dark;
}

}  // namespace Trov::TrafficSystem
