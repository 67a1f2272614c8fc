/*
 * Orbits a camera around a target. Each late update turns the look axes into yaw and pitch,
 * derives a distance from the target's speed, shortens the line of sight at walls, then eases the
 * transform to the result. The angles, the distance and the damping velocity carry over from frame
 * to frame, and OnStart must seed them from the authored pose first.
 */
#include "missions/dialogue/third_person_krovel_camera.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<ThirdPersonKrovelCamera> registration("ThirdPersonKrovelCamera");

/// Euler angles of [0, 360) as signed degrees, so that a pitch of 350 reads as -10.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}
}  // namespace

void ThirdPersonKrovelCamera::Describe(eng::Fields& f) {
    f("target", target);
    f("targetOffset", targetOffset, {.unit = "m"});
    f("sensitivityX", sensitivityX, {.unit = "deg/s"});
    f("sensitivityY", sensitivityY, {.unit = "deg/s"});
    f("minY", minY, {.unit = "deg"});
    f("maxY", maxY, {.unit = "deg"});
    f("baseDistance", baseDistance, {.unit = "m", .min = 0});
    f("maxDistance", maxDistance, {.unit = "m", .min = 0});
    f("distanceSmooth", distanceSmooth, {.unit = "1/s", .min = 0});
    f("followSmooth", followSmooth, {.unit = "1/s", .min = 0.001});
    f("rotationSmooth", rotationSmooth, {.unit = "1/s", .min = 0});
    f("speedDistanceMultiplier", speedDistanceMultiplier, {.unit = "s"});
    f("collisionMask", collisionMask);
}

void ThirdPersonKrovelCamera::OnStart() {
    currentDistance_ = baseDistance;
    // The capsule is looked up just once, here; without one the speed counts as 0 and the distance
    // settles at baseDistance.
    if (target) controller_ = target->object().Get<eng::CharacterCapsule>();
    const eng::Vec3 euler = eng::EulerAngles(transform().rotation());
    // Pitch must be signed before the first clamp: a raw 350 would be cut to maxY, while -10 lies
    // within the default limits.
    pitch_ = Signed(euler.x);
    yaw_ = euler.y;
}

void ThirdPersonKrovelCamera::OnLateUpdate() {
    if (!target) return;
    const float dt = world().time().deltaTime;
    const eng::Input& input = world().input();
    yaw_ += input.GetAxis("Mouse X") * sensitivityX * dt;
    pitch_ = std::clamp(pitch_ - input.GetAxis("Mouse Y") * sensitivityY * dt, minY, maxY);
    const eng::Quat rotation = eng::Euler({pitch_, yaw_, 0});

    const float speed = controller_ ? glm::length(controller_->velocity()) : 0;
    // With the defaults, 50 m/s gives 4 + 50 * 0.04 = 6 m, and from 75 m/s on the distance stays
    // at 7.
    const float wanted = std::clamp(baseDistance + speed * speedDistanceMultiplier, baseDistance, maxDistance);
    // The factor stops at 1, so a long frame lands on the wanted distance instead of overshooting
    // it.
    currentDistance_ += (wanted - currentDistance_) * std::clamp(dt * distanceSmooth, 0.0f, 1.0f);

    const eng::Vec3 focus = target->position() + targetOffset;
    eng::Vec3 position = focus - rotation * eng::kForward * currentDistance_;
    eng::RaycastHit hit;
    if (auto* physics = world().module<eng::Physics>();
        physics && physics->Linecast(focus, position, hit, collisionMask))
        position = hit.point + hit.normal * kWallGap;

    transform().SetPosition(eng::SmoothDamp(transform().position(), position, followVelocity_, 1 / followSmooth, dt));
    transform().SetRotation(eng::Slerp(transform().rotation(), rotation, dt * rotationSmooth));
}

}  // namespace OpenWorldZorv
