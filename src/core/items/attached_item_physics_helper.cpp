/*
 * Adjusts the angular drag of a hanging item according to whether the body it is jointed to moves.
 * Each update compares that body's pose with the one stored a frame earlier, chooses the resting
 * or the swinging drag, and eases the rigid body toward it. OnStart stores the first pose, so the
 * first comparison has a real one to work from.
 */
#include "core/items/attached_item_physics_helper.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<AttachedItemPhysicsHelper> registration("AttachedItemPhysicsHelper");

// For unit rotations the dot is the cosine of half the angle between them, so this value
// corresponds to a turn of about 0.16 degrees.
constexpr float kStillRotationDot = 0.999999f;
constexpr float kStillRotationDegrees = 0.01f;
}  // namespace

void AttachedItemPhysicsHelper::Describe(eng::Fields& f) {
    f("joint", joint);
    f("freeSwingAngularDrag", freeSwingAngularDrag, {.unit = "1/s", .min = 0});
    f("staticAngularDrag", staticAngularDrag, {.unit = "1/s", .min = 0});
    f("movementThreshold", movementThreshold, {.unit = "m2", .min = 0});
    f("currentAngularDrag", currentAngularDrag, {.unit = "1/s", .min = 0});
}

void AttachedItemPhysicsHelper::OnCreate() {
    rb.Reset(Get<eng::RigidBody>());
    // A joint already assigned is kept; the object's own joint is only the fallback.
    if (!joint) joint.Reset(Get<eng::Joint>());
}

eng::Transform* AttachedItemPhysicsHelper::Connected() const {
    if (!joint || !joint->connectedBody) return nullptr;
    return &joint->connectedBody->transform();
}

void AttachedItemPhysicsHelper::OnStart() {
    if (eng::Transform* connected = Connected()) {
        lastPosition = connected->position();
        lastRotation = connected->rotation();
    }
}

void AttachedItemPhysicsHelper::OnUpdate() {
    eng::Transform* connected = Connected();
    if (!connected) return;
    const eng::Vec3 position = connected->position();
    const eng::Quat rotation = connected->rotation();
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // Both tests must pass to count as a turn.
    const bool turned = std::abs(glm::dot(rotation, lastRotation)) <= kStillRotationDot &&
                        eng::Angle(rotation, lastRotation) > kStillRotationDegrees;
    // The threshold is a squared distance per frame: 0.0001 would allow 1 cm.
    const bool resting = eng::SqrLength(position - lastPosition) <= movementThreshold && !turned;
    const float target = resting ? staticAngularDrag : freeSwingAngularDrag;
    // Delta time as the step changes the drag by 1 per second, so going from 1 to 3 takes 2 s.
    currentAngularDrag = eng::MoveTowards(currentAngularDrag, target, world().time().deltaTime);
    if (rb) rb->angularDrag = currentAngularDrag;
    lastPosition = position;
    lastRotation = rotation;
}

}  // namespace QM_Core
