#pragma once
// A saloon built in code the way the content builds one: a 1000 kg box body, four ray-cast wheels on suspension
// children, the car controller with its driving wheels, and key bindings for the axes it reads.

#include <vector>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "vehicles/car/vmd_car_controller.h"
#include "vehicles/car/vmd_wheel.h"
#include "vehicles/vehicle_yard.h"

namespace vehicles::test {

struct CarRig {
    eng::Object* car = nullptr;
    eng::RigidBody* body = nullptr;
    VmdCarController* controller = nullptr;
    std::vector<VmdWheel*> wheels;  ///< Front left, front right, rear left, rear right.
};

class CarScene : public VehicleYard {
public:
    CarScene() {
        world.input().Bind(eng::AxisBinding{.name = "Vertical", .positive = eng::Key::W, .negative = eng::Key::S});
        world.input().Bind(eng::AxisBinding{.name = "Horizontal", .positive = eng::Key::D, .negative = eng::Key::A});
        world.input().Bind(eng::ButtonBinding{.name = "Handbrake", .key = eng::Key::Space});
    }

    /// The yard's ground, 200 m each way from the middle unless asked otherwise.
    void Ground(float halfWidth = 200) { VehicleYard::Ground(halfWidth); }

    /// A driving car, engine running and control allowed.
    CarRig Car(eng::Vec3 position, float yaw = 0) {
        CarRig rig;
        eng::Object& car = Create("Car");
        car.transform().SetPose(position, eng::AngleAxis(yaw, eng::kUp));
        auto& box = car.Add<eng::BoxCollider>();
        box.center = {0, 0.9f, 0};
        box.size = {1.84f, 1.2f, 4.64f};
        rig.body = &car.Add<eng::RigidBody>();
        rig.body->mass = 1000;
        rig.body->drag = 0.15f;
        rig.body->angularDrag = 0.8f;
        for (eng::Vec3 at : {eng::Vec3(-0.8f, 0.33f, 1.38f), eng::Vec3(0.8f, 0.33f, 1.38f),
                             eng::Vec3(-0.8f, 0.33f, -1.36f), eng::Vec3(0.8f, 0.33f, -1.36f)}) {
            eng::Object& w = Create("Wheel", &car);
            w.transform().SetLocalPosition(at);
            Create("Mesh", &w);
            eng::Object& spring = Create("Suspension", &w);
            spring.transform().SetLocalPosition({0, 0.23f, 0});
            auto& ray = spring.Add<eng::RaycastWheel>();
            ray.radius = 0.33f;
            ray.damper = 4000;
            auto& wheel = w.Add<VmdWheel>();
            wheel.steer = at.z > 0;
            wheel.power = true;
            wheel.handbrake = at.z < 0;
            rig.wheels.push_back(&wheel);
        }
        rig.controller = &car.Add<VmdCarController>();
        rig.controller->steerHelper = 0.85f;
        rig.controller->Initialize();
        for (VmdWheel* w : rig.wheels)
            w->SetBaseGrip(0.85f, 0.8f);
        rig.controller->canControl = true;
        rig.controller->StartEngine();
        rig.car = &car;
        return rig;
    }

    void Press(eng::Key key) { world.input().KeyEvent(key, true); }
    void Release(eng::Key key) { world.input().KeyEvent(key, false); }
};

}  // namespace vehicles::test
