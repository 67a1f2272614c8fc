/*
 * Copies its own numbers over those of the car controller, the wheels and the rigid body. The
 * references are found at creation and the copy is made at start; the method is also registered by
 * name, and each call writes the current values again. A missing controller or body is skipped and
 * the other still gets its values.
 */
#include "vehicles/car/vmd_arcade_tuner.h"

#include "engine/data/fields.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "vehicles/car/vmd_car_controller.h"
#include "vehicles/car/vmd_wheel.h"

namespace {
eng::ComponentRegistration<VMD_ArcadeTuner> registration("VMD_ArcadeTuner");
}

void VMD_ArcadeTuner::Describe(eng::Fields& f) {
    f("car", car);
    f("rb", rb);
    f("engineTorque", engineTorque, {.unit = "N·m", .min = 0});
    f("maxSpeed", maxSpeed, {.unit = "km/h", .min = 0});
    f("steerAngle", steerAngle, {.unit = "deg", .min = 0, .max = 80});
    f("highSpeedSteerAngle", highSpeedSteerAngle, {.unit = "deg", .min = 0, .max = 80});
    f("steerHelper", steerHelper, {.min = 0, .max = 1});
    f("tractionHelper", tractionHelper, {.min = 0, .max = 1});
    f("mass", mass, {.unit = "kg", .min = 0.001});
    f("drag", drag, {.unit = "1/s", .min = 0});
    f("angularDrag", angularDrag, {.unit = "1/s", .min = 0});
    f("forwardStiffness", forwardStiffness, {.min = 0});
    f("sidewaysStiffness", sidewaysStiffness, {.min = 0});
    f.Method("ApplyArcadeSettings", &VMD_ArcadeTuner::ApplyArcadeSettings);
}

void VMD_ArcadeTuner::OnCreate() {
    // Found at creation so that both are ready when start applies the settings; a reference that
    // is already set is kept.
    if (!car) car.Reset(object().Get<VmdCarController>());
    if (!rb) rb.Reset(object().Get<eng::RigidBody>());
}

void VMD_ArcadeTuner::OnStart() {
    ApplyArcadeSettings();
}

void VMD_ArcadeTuner::ApplyArcadeSettings() {
    if (VmdCarController* c = car.Get()) {
        c->engineTorque = engineTorque;
        c->maxSpeed = maxSpeed;
        c->steerAngle = steerAngle;
        c->highSpeedSteerAngle = highSpeedSteerAngle;
        c->steerHelper = steerHelper;
        c->tractionHelper = tractionHelper;
        // The wheel list may be empty until this fills it from the children, and the loop below
        // needs it. The controller collects its wheels once, so applying again does not add them
        // twice.
        c->Initialize();
        // The tyres' grip is their stiffness; whatever else the wheels were given stays.
        for (auto& w : c->allWheels)
            if (w) w->SetBaseGrip(forwardStiffness, sidewaysStiffness);
    }
    if (eng::RigidBody* body = rb.Get()) {
        body->mass = mass;
        body->drag = drag;
        body->angularDrag = angularDrag;
    }
    eng::log::Info("Arcade settings applied!");
}
