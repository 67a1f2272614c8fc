#pragma once
// A helicopter built in code the way the content builds one: a 1500 kg body on the layer "Vehicle" off the ground's
// layer, the ground detector on a child under the cabin, the flight controller with both rotors, and the key
// bindings of the movement axes.

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "vehicles/helicopter/ground_detector.h"
#include "vehicles/helicopter/heli_rotor_controller.h"
#include "vehicles/helicopter/helicopter_controller.h"
#include "vehicles/vehicle_yard.h"

namespace vehicles::test {

class HeliScene : public VehicleYard {
public:
    static constexpr int kVehicleLayer = 10;

    eng::Object* heli = nullptr;
    eng::RigidBody* body = nullptr;
    Skarn::HelicopterController* controller = nullptr;
    Skarn::GroundDetector* detector = nullptr;
    Skarn::HeliRotorController* mainRotor = nullptr;

    HeliScene() {
        world.input().Bind(eng::AxisBinding{.name = "Vertical", .positive = eng::Key::W, .negative = eng::Key::S});
        world.input().Bind(eng::AxisBinding{.name = "Horizontal", .positive = eng::Key::D, .negative = eng::Key::A});
    }

    /// The yard's ground, 120 m each way from the middle unless asked otherwise.
    void Ground(float halfWidth = 120) { VehicleYard::Ground(halfWidth); }

    /// The helicopter standing on its skids at `at`; its controller is added disabled, as a parked one waits.
    void Helicopter(eng::Vec3 at = {0, 0, 0}) {
        heli = &Create("Helicopter");
        heli->SetLayer(kVehicleLayer);
        heli->transform().SetPosition(at);
        body = &heli->Add<eng::RigidBody>();
        body->mass = 1500;
        body->angularDrag = 1.6f;
        auto& hull = heli->Add<eng::BoxCollider>();
        hull.center = {0, 1.1f, 0};
        hull.size = {2, 2.2f, 4};
        eng::Object& probe = Create("GroundDetector", heli);
        probe.SetLayer(kVehicleLayer);
        probe.transform().SetLocalPosition({0, 0.3f, 0});
        detector = &probe.Add<Skarn::GroundDetector>();
        eng::Object& rotor = Create("MainRotor", heli);
        mainRotor = &rotor.Add<Skarn::HeliRotorController>();
        mainRotor->RotateAxis = Skarn::HeliRotorController::Axis::Y;
        controller = &heli->Add<Skarn::HelicopterController>();
        controller->SetEnabled(false);
        controller->HelicopterModel.Reset(body);
        controller->groundDetector.Reset(detector);
        controller->MainRotorController.Reset(mainRotor);
    }

    void Key(eng::Key key, bool down) { world.input().KeyEvent(key, down); }
    void Tap(eng::Key key) {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
};

}  // namespace vehicles::test
