/*
 * Places the car camera once a frame, after the updates. A smoothed focus and yaw trail the
 * target, the player's look is added as an orbit on top, the config and the car's speed set the
 * distance, and a sphere cast shortens it when something is in the way. SetTarget makes the next
 * late update snap to the new car, while Place starts a blend from a given pose to the followed
 * one, so both together glide from that pose to the car.
 */
#include "vehicles/car/vmd_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/car/vmd_camera_config.h"

namespace {
eng::ComponentRegistration<VmdCamera> registration("VmdCamera");

constexpr float kWallGap = 0.1f;  // m kept between the camera's sphere and what it pulled in for.
const VmdCameraConfig kDefaults;

}  // namespace

void VmdCamera::Describe(eng::Fields& f) {
    f("camera", camera);
    f("target", target);
    f("focusSmoothTime", focusSmoothTime, {.unit = "s", .min = 0});
    f("yawSmoothTime", yawSmoothTime, {.unit = "s", .min = 0});
    f("lookSpeed", lookSpeed, {.unit = "deg", .min = 0});
    f("minPitch", minPitch, {.unit = "deg", .min = -89, .max = 89});
    f("maxPitch", maxPitch, {.unit = "deg", .min = -89, .max = 89});
    f("returnDelay", returnDelay, {.unit = "s", .min = 0});
    f("returnSmoothTime", returnSmoothTime, {.unit = "s", .min = 0});
    f("collisionRadius", collisionRadius, {.unit = "m", .min = 0});
    f("minDistance", minDistance, {.unit = "m", .min = 0});
    f("placeBlendSeconds", placeBlendSeconds, {.unit = "s", .min = 0});
    f("topSpeed", topSpeed, {.unit = "km/h", .min = 1});
    f("lookXAxis", lookXAxis);
    f("lookYAxis", lookYAxis);
}

void VmdCamera::OnStart() {
    if (!camera) camera.Reset(object().GetInChildren<eng::Camera>(true));
}

void VmdCamera::SetTarget(eng::Object* object) {
    if (!object) return;
    target.Reset(&object->transform());
    following_ = false;
}

void VmdCamera::Place(eng::Vec3 position, eng::Quat rotation) {
    transform().SetPose(position, rotation);
    placedPosition_ = position;
    placedRotation_ = rotation;
    // A blend time of zero counts as finished at once, so the late update does not get to divide
    // by it.
    placeBlend_ = placeBlendSeconds > 0 ? 0 : 1;
}

const VmdCameraConfig* VmdCamera::Config() const {
    eng::Transform* t = target.Get();
    if (!t) return &kDefaults;
    // Looked up anew each frame, so enabling a config or changing the target takes effect without
    // a further call.
    auto* config = t->object().GetInParent<VmdCameraConfig>(true);
    return config && config->enabled() ? config : &kDefaults;
}

void VmdCamera::ReadLook(float dt) {
    const eng::Input& input = world().input();
    float dx = input.GetAxis(lookXAxis), dy = input.GetAxis(lookYAxis);
    if (dx != 0 || dy != 0) {
        // Wrapped to -180 up to 180 so that circling the car does not pile up turns: 170 plus 20
        // becomes -170.
        orbitYaw_ = eng::Repeat(orbitYaw_ + dx * lookSpeed + 180, 360) - 180;
        orbitPitch_ -= dy * lookSpeed;  // Look axes are up positive; positive pitch looks down.
        sinceLook_ = 0;
        return;
    }
    // Look input sets this back to zero, so a pause shorter than returnDelay leaves the view where
    // it is. It starts out huge, so there is no delay before the first input.
    sinceLook_ += dt;
    if (sinceLook_ < returnDelay) return;
    orbitYaw_ = eng::SmoothDampAngle(orbitYaw_, 0, orbitYawVelocity_, returnSmoothTime, dt);
    orbitPitch_ = eng::SmoothDamp(orbitPitch_, 0, orbitPitchVelocity_, returnSmoothTime, dt);
}

float VmdCamera::PulledIn(eng::Vec3 focus, eng::Vec3 wanted) const {
    eng::Vec3 away = wanted - focus;
    float length = eng::Length(away);
    if (length <= minDistance) return length;
    auto* physics = world().module<eng::Physics>();
    if (!physics) return length;
    eng::RigidBody* own = target ? target->object().GetInParent<eng::RigidBody>(true) : nullptr;
    physics->SphereCastAll(focus, collisionRadius, away, hits_, length);
    float nearest = length;
    for (const eng::RaycastHit& h : hits_) {
        // A distance of zero means the sphere already touched at its start and tells nothing about
        // where to stop. The car's own colliders are skipped, or they would pull the camera in.
        if (h.distance <= 0 || (own && h.rigidBody() == own)) continue;
        nearest = std::min(nearest, h.distance - kWallGap);
    }
    // With the defaults a hit at 4 m gives 3.9 m, while one at 1.25 m gives 1.15 m and is raised
    // to 1.2 m.
    return std::max(minDistance, nearest);
}

void VmdCamera::OnLateUpdate() {
    eng::Transform* t = target.Get();
    if (!t) return;
    float dt = world().time().deltaTime;
    const VmdCameraConfig& config = *Config();
    eng::Vec3 anchor = t->position() + eng::kUp * config.lookHeight;
    float carYaw = t->eulerAngles().y;
    // The first frame on a new target sets the smoothed values outright; easing from the old ones
    // would sweep the camera across the scene.
    if (!following_) {
        focus_ = anchor;
        focusVelocity_ = eng::Vec3(0);
        yaw_ = carYaw;
        yawVelocity_ = 0;
        orbitYaw_ = orbitPitch_ = 0;
        distance_ = std::hypot(config.distance, config.height);
        following_ = true;
    }
    focus_ = eng::SmoothDamp(focus_, anchor, focusVelocity_, focusSmoothTime, dt);
    yaw_ = eng::SmoothDampAngle(yaw_, carYaw, yawVelocity_, yawSmoothTime, dt);
    ReadLook(dt);

    float speedShare = 0;
    if (auto* rb = t->object().GetInParent<eng::RigidBody>(true))
        speedShare = eng::Clamp01(eng::Length(rb->velocity()) * 3.6f / topSpeed);
    float restPitch = glm::degrees(std::atan2(config.height, config.distance));
    float pitch = eng::Clamp(restPitch + orbitPitch_, minPitch, maxPitch);
    // Stores the pitch as clamped. Otherwise looking past the limit would add up unseen, and the
    // player would have to undo it before the view moved. The default framing rests at about 18.7
    // degrees, so the orbit stops at 51.3.
    orbitPitch_ = pitch - restPitch;
    float reach = std::hypot(config.distance, config.height) + config.speedDistance * speedShare;
    eng::Quat look = eng::Euler({pitch, yaw_ + orbitYaw_, 0});
    eng::Vec3 wanted = focus_ - look * eng::kForward * reach;
    // Pulling in is immediate, going back out is gentle, so a passing post does not make it pump.
    float allowed = PulledIn(anchor, wanted);
    // Going out is limited to 6 m/s, so regaining 3 m takes half a second.
    distance_ = allowed < distance_ ? allowed : eng::MoveTowards(distance_, allowed, 6 * dt);
    eng::Vec3 position = focus_ - look * eng::kForward * distance_;
    eng::Quat rotation = eng::LookRotation(focus_ - position);

    if (placeBlend_ < 1) {
        placeBlend_ = std::min(1.0f, placeBlend_ + dt / placeBlendSeconds);
        float s = eng::SmoothStep(0, 1, placeBlend_);
        // The end of the blend is the pose worked out this frame, so the glide arrives without a
        // jump even when the car drives off meanwhile.
        position = eng::Lerp(placedPosition_, position, s);
        rotation = eng::Slerp(placedRotation_, rotation, s);
    }
    transform().SetPose(position, rotation);
    if (eng::Camera* cam = camera.Get()) cam->fieldOfView = config.fieldOfView + config.speedFieldOfView * speedShare;
}
