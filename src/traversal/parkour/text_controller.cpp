/*
 * Finds the main camera once at start and then turns the object step by step towards that camera's
 * forward direction.
 */
#include "traversal/parkour/text_controller.h"

#include "engine/data/fields.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace JN_ParkourSystem {
namespace {
eng::ComponentRegistration<TextController> registration("TextController");

constexpr float kTurnRate = 500;  // deg/s
}  // namespace

void TextController::Describe(eng::Fields& f) {
    f("cam", cam);
}

void TextController::OnStart() {
    eng::Camera* main = eng::Camera::Main(world());
    // Replaces a cam set in the data; with no main camera the reference is empty and OnUpdate does
    // nothing.
    cam.Reset(main ? &main->object() : nullptr);
}

void TextController::OnUpdate() {
    eng::Object* camera = cam.Get();
    if (!camera) return;
    eng::Transform& self = transform();
    eng::Quat facing = eng::LookRotation(camera->transform().forward());
    // The step scales with frame time: 0.02 s allows at most 10 degrees.
    self.SetRotation(eng::RotateTowards(self.rotation(), facing, kTurnRate * world().time().deltaTime));
}

}  // namespace JN_ParkourSystem
