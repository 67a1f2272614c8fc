/*
 * Places a camera rig behind a followed transform, turns it to its look-at target and passes its
 * lens angle on to the camera on the same object. Both OnEnable and OnLateUpdate go through Place,
 * the first with a share of 1 to jump and the second with a damped share.
 */
#include "vehicles/bike/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<VirtualCamera> registration("VirtualCamera");
}

void VirtualCamera::Describe(eng::Fields& f) {
    f("Follow", Follow);
    f("LookAt", LookAt);
    f("followOffset", followOffset, {.unit = "m"});
    f("followDamping", followDamping, {.unit = "1/s"});
    f("fieldOfView", fieldOfView, {.unit = "deg", .min = 1, .max = 179});
    f("amplitudeGain", amplitudeGain, {.unit = "deg", .min = 0});
    f("frequencyGain", frequencyGain, {.unit = "1/s", .min = 0});
}

void VirtualCamera::OnCreate() {
    lens_.Reset(object().Get<eng::Camera>());
}

void VirtualCamera::OnEnable() {
    // Switched to: start where it belongs rather than gliding in from where it was left.
    Place(1);
}

void VirtualCamera::OnLateUpdate() {
    const float dt = world().time().deltaTime;
    Place(followDamping <= 0 ? 1.f : std::clamp(1 - std::exp(-followDamping * dt), 0.f, 1.f));
    // Adding up the phase step by step keeps the wobble continuous when frequencyGain changes;
    // multiplying total time by the gain would make it jump.
    noiseTime_ += dt * frequencyGain;
}

// The share damps the position only; aim, wobble and lens angle take effect in full.
void VirtualCamera::Place(float share) {
    eng::Transform& t = transform();
    if (eng::Transform* follow = Follow.Get()) {
        // Flattening the heading keeps the bike's pitch and roll from swinging the rig. A
        // transform pointing straight up has no heading, so world forward stands in.
        eng::Vec3 heading = eng::Normalized(eng::Flat(follow->forward()));
        if (heading == eng::Vec3(0)) heading = eng::kForward;
        const eng::Vec3 wanted = follow->position() + eng::LookRotation(heading) * followOffset;
        t.SetPosition(eng::Lerp(t.position(), wanted, share));
    }
    // Must follow the move, as the direction is measured from the new position.
    if (eng::Transform* target = LookAt.Get()) {
        const eng::Vec3 look = target->position() - t.position();
        if (eng::SqrLength(look) > eng::kEpsilon) t.SetRotation(eng::LookRotation(look));
    }
    if (amplitudeGain > 0) {
        // Two unrelated sines make a wobble that never quite repeats.
        const float yaw = amplitudeGain * std::sin(noiseTime_ * 6.283f);
        const float pitch = amplitudeGain * 0.7f * std::sin(noiseTime_ * 4.11f + 1.3f);
        t.SetRotation(t.rotation() * eng::Euler({pitch, yaw, 0}));
    }
    if (eng::Camera* lens = lens_.Get()) lens->fieldOfView = fieldOfView;
}

}  // namespace Tulmen_Pro
