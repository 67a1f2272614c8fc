/*
 * Advances the rotor's angle by speed times frame time and writes it over one component of the
 * orientation recorded at start.
 */
#include "vehicles/helicopter/heli_rotor_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<HeliRotorController> registration("HeliRotorController");
}

void HeliRotorController::Describe(eng::Fields& f) {
    f("InverceRotate", InverceRotate);
    f("RotateAxis", RotateAxis);
    f("RotarSpeed", rotarSpeed_, {.unit = "deg/s", .min = 0, .max = kMaxSpeed});
    f("rotateDegree", rotateDegree, {.unit = "deg"});
    f("OriginalRotate", OriginalRotate, {.unit = "deg"});
}

void HeliRotorController::SetRotarSpeed(float degreesPerSecond) {
    // A negative speed becomes 0, so direction is chosen by InverceRotate and not by the sign
    // passed here.
    rotarSpeed_ = std::clamp(degreesPerSecond, 0.f, kMaxSpeed);
}

void HeliRotorController::OnStart() {
    OriginalRotate = transform().localEulerAngles();
}

void HeliRotorController::OnUpdate() {
    // At 3000 degrees a second, a frame of 0.02 s turns it 60 degrees.
    const float step = rotarSpeed_ * world().time().deltaTime;
    // fmod keeps the sign of the sum, so a rotor turning backwards stays within -360..0.
    rotateDegree = std::fmod(InverceRotate ? rotateDegree - step : rotateDegree + step, 360.f);
    eng::Vec3 angles = OriginalRotate;
    // The spin replaces the starting angle on this axis; the other two are rewritten from
    // OriginalRotate each frame, overriding changes made elsewhere.
    angles[static_cast<int>(RotateAxis)] = rotateDegree;
    transform().SetLocalEulerAngles(angles);
}

}  // namespace Skarn
