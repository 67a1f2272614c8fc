/*
 * Eases its own transform toward the target in two independent steps, position and then rotation,
 * each physics step. Without a target it stays where it is.
 */
#include "vehicles/helicopter/helicopter_camera_controller.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<HelicopterCameraController> registration("HelicopterCameraController");
}

void HelicopterCameraController::Describe(eng::Fields& f) {
    f("Target", Target);
    f("PositionFolowForce", PositionFolowForce, {.unit = "1/s", .min = 0});
    f("RotationFolowForce", RotationFolowForce, {.unit = "1/s", .min = 0});
}

void HelicopterCameraController::OnFixedStep() {
    eng::Transform* target = Target.Get();
    if (!target) return;
    const float dt = world().time().deltaTime;
    eng::Transform& t = transform();
    // At a rate of 5 and a 0.02 s step this closes a tenth of the gap. The clamp keeps a long step
    // from overshooting.
    t.SetPosition(eng::LerpUnclamped(t.position(), target->position(), std::clamp(PositionFolowForce * dt, 0.f, 1.f)));
    eng::Vec3 heading = eng::Normalized(eng::Flat(target->forward()));
    // A target pointing straight up or down has no horizontal heading left, so world forward
    // stands in.
    if (heading == eng::Vec3(0)) heading = eng::kForward;
    t.SetRotation(eng::Slerp(t.rotation(), eng::LookRotation(heading), RotationFolowForce * dt));
}

}  // namespace Skarn
