/*
 * Joins a ray-cast wheel to its drawn wheel: Initialize finds both and records the grips, and
 * OnLateUpdate copies the pose across each frame.
 */
#include "vehicles/car/vmd_wheel.h"

#include "engine/data/fields.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace {
eng::ComponentRegistration<VmdWheel> registration("VmdWheel");
}

void VmdWheel::Describe(eng::Fields& f) {
    f("wheelCollider", wheelCollider);
    f("wheelModel", wheelModel);
    f("steer", steer);
    f("power", power);
    f("handbrake", handbrake);
}

void VmdWheel::Initialize() {
    // Grips are read only once. Read again while the hand brake holds a side grip of 1 at 0.3, the
    // base would become 0.3 and the next pull would give 0.09.
    if (initialized_) return;
    if (!wheelCollider) wheelCollider.Reset(object().GetInChildren<eng::RaycastWheel>(true));
    if (!wheelModel)
        for (eng::Object* child : object().children())
            if (!child->Get<eng::RaycastWheel>()) {
                // A child that carries the collider is passed over, since posing it would move the
                // ray-cast wheel itself.
                wheelModel.Reset(&child->transform());
                break;
            }
    if (eng::RaycastWheel* w = wheelCollider.Get()) {
        baseForwardGrip_ = w->forwardGrip;
        baseSideGrip_ = w->sideGrip;
    }
    initialized_ = true;
}

void VmdWheel::SetBaseGrip(float forward, float side) {
    // Must come first: a later first Initialize could find the collider and overwrite these grips
    // with its own.
    Initialize();
    baseForwardGrip_ = forward;
    baseSideGrip_ = side;
    if (eng::RaycastWheel* w = wheelCollider.Get()) {
        w->forwardGrip = forward;
        w->sideGrip = side;
    }
}

void VmdWheel::OnLateUpdate() {
    eng::RaycastWheel* w = wheelCollider.Get();
    eng::Transform* model = wheelModel.Get();
    // While the collider is off, the drawn wheel keeps its last pose.
    if (!w || !model || !w->IsActiveAndEnabled()) return;
    eng::Vec3 position;
    eng::Quat rotation;
    w->WheelPose(position, rotation);
    model->SetPose(position, rotation);
}
