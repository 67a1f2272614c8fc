/*
 * Works out an orbiting camera pose in stages once per late update: look input gives the angles,
 * the target gives a smoothed follow position, ray casts give the distance, and Apply turns these
 * into a transform. The stages share their results through member fields, so their order matters:
 * the rays need this frame's angles and focus, and Apply needs the distance they leave. OnStart
 * seeds that state from the target and the camera's own heading, while SnapCameraToTarget reseeds
 * it from the target alone and drops all smoothing speeds.
 */
#include "vehicles/bike/universal_camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<UniversalCameraController> registration("UniversalCameraController");

constexpr float kIdleInput = 0.01f;
constexpr float kAlignedWithin = 0.5f;  // Degrees at which the idle drift stops adjusting.
// Serves both as a squared length in FocusPoint and as a plain ray length in Collision.
constexpr float kFlatForward = 0.001f;

// Share of the remaining gap to close in dt. The exponential makes the result independent of frame
// rate: at rate 10, one step of 0.02 s closes about 18%, and so do two steps of 0.01 s.
float Follow(float rate, float dt) {
    return std::clamp(1 - std::exp(-rate * dt), 0.f, 1.f);
}

// The tolerance scales with the larger value, about 0.00006 at 60 degrees. A cached 0 differs from
// any real lens angle, so the near plane points still get built when OnStart found no target.
bool Differs(float a, float b) {
    return std::abs(a - b) > 1e-6f * std::max(std::abs(a), std::abs(b));
}

}  // namespace

void UniversalCameraSettings::Describe(eng::Fields& f) {
    f("distance", distance, {.unit = "m", .min = 0});
    f("framingOffset", framingOffset, {.unit = "m"});
    f("followSmoothSpeed", followSmoothSpeed, {.unit = "1/s"});
    f("framingSmoothSpeed", framingSmoothSpeed, {.unit = "1/s"});
    f("rotationSmoothTime", rotationSmoothTime, {.unit = "s", .min = 0});
    f("sensitivity", sensitivity, {.min = 0});
    f("minVerticalAngle", minVerticalAngle, {.unit = "deg", .min = -89, .max = 89});
    f("maxVerticalAngle", maxVerticalAngle, {.unit = "deg", .min = -89, .max = 89});
    f("enableCameraCollisions", enableCameraCollisions);
}

void UniversalCameraController::Describe(eng::Fields& f) {
    f("followTarget", followTarget);
    f("settings", settings);
    f("collisionLayers", collisionLayers);
    f("collisionPadding", collisionPadding, {.unit = "m", .min = 0});
    f("nearClipPlane", nearClipPlane, {.unit = "m", .min = 0.001});
    f("distanceSmoothTimeWhenOccluded", distanceSmoothTimeWhenOccluded, {.unit = "s", .min = 0});
    f("idleDelay", idleDelay, {.unit = "s", .min = 0});
    f("idleAlignSpeed", idleAlignSpeed, {.unit = "1/s", .min = 0});
    f("rotationX", rotationX, {.unit = "deg"});
    f("rotationY", rotationY, {.unit = "deg"});
    f("targetRotationX", targetRotationX, {.unit = "deg"});
    f("targetRotationY", targetRotationY, {.unit = "deg"});
    f("currDistance", currDistance, {.unit = "m"});
    f("targetDistance", targetDistance, {.unit = "m"});
    f("idleTimer", idleTimer, {.unit = "s"});
    f("CameraShakeDuration", CameraShakeDuration, {.unit = "s"});
    f("CurrentCameraShakeAmount", CurrentCameraShakeAmount, {.unit = "m"});
    f.Method("SnapCameraToTarget", &UniversalCameraController::SnapCameraToTarget);
}

void UniversalCameraController::OnCreate() {
    cam_.Reset(object().Get<eng::Camera>());
    if (!cam_) cam_.Reset(object().GetInChildren<eng::Camera>(true));
    if (cam_) cam_->nearClip = nearClipPlane;
}

void UniversalCameraController::OnStart() {
    eng::Transform* target = followTarget.Get();
    if (!target) return;
    currentFollowPos = target->position();
    currDistance = targetDistance = settings.distance;
    currFramingOffset = settings.framingOffset;
    // Yaw begins at the camera's own heading, so play opens facing the way the scene placed it;
    // only the pitch is forced to rest.
    rotationY = targetRotationY = transform().eulerAngles().y;
    rotationX = targetRotationX = kRestPitch;
    if (cam_) {
        cachedFov = cam_->fieldOfView;
        cachedAspect = cam_->aspect();
    }
    BuildNearPlanePoints();
}

// Camera-space corners of the near plane, pushed out by the padding, plus the camera's own centre
// as fifth point. With near clip 0.01, padding 0.05, a 60 degree lens and a 16:9 view, z is 0.06,
// h about 0.035 and w about 0.112.
void UniversalCameraController::BuildNearPlanePoints() {
    const float nearClip = cam_ ? cam_->nearClip : nearClipPlane;
    const float z = nearClip + collisionPadding;
    const float h = z * std::tan(glm::radians(cachedFov) / 2);
    const float w = h * cachedAspect + collisionPadding;
    nearPlanePoints = {{w, h, z}, {-w, h, z}, {w, -h, z}, {-w, -h, z}, {0, 0, 0}};
}

void UniversalCameraController::SetFollowTarget(eng::Transform* target) {
    followTarget.Reset(target);
    SnapCameraToTarget();
}

// A new shake replaces the running one; neither the amounts nor the times add up.
void UniversalCameraController::StartCameraShake(float amount, float duration) {
    CurrentCameraShakeAmount = amount;
    CameraShakeDuration = duration;
}

void UniversalCameraController::OnLateUpdate() {
    // A time scale of 0 must stop everything here, as look input and the shake's random offset are
    // not scaled by dt and would go on moving the camera in a pause.
    if (!followTarget || world().time().timeScale == 0) return;
    const float dt = world().time().deltaTime;
    if (cam_ && (Differs(cam_->fieldOfView, cachedFov) || Differs(cam_->aspect(), cachedAspect))) {
        cachedFov = cam_->fieldOfView;
        cachedAspect = cam_->aspect();
        BuildNearPlanePoints();
    }
    RotationInput(dt);
    FollowPosition(dt);
    Collision(dt);
    Apply();
}

void UniversalCameraController::RotationInput(float dt) {
    const eng::Input& input = world().input();
    eng::Vec2 look = eng::Vec2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")) * settings.sensitivity;
    const float length = glm::length(look);
    // Scales both axes together, so the cap keeps the direction: (40, 30) has length 50 and
    // becomes (24, 18).
    if (length > kMaxLookInput) look *= kMaxLookInput / length;
    targetRotationX -= look.y;
    targetRotationY += look.x;
    if (length < kIdleInput) {
        idleTimer += dt;
        if (idleTimer >= idleDelay) {
            const float share = std::clamp(dt * idleAlignSpeed, 0.f, 1.f);
            // The signed shortest turn is needed because the yaw target is never wrapped and may
            // pass 360: from 350 to 10 the way is +20, not -340.
            const float yawOff = eng::DeltaAngle(targetRotationY, followTarget->eulerAngles().y);
            if (std::abs(yawOff) > kAlignedWithin) targetRotationY += yawOff * share;
            const float pitchOff = eng::DeltaAngle(targetRotationX, kRestPitch);
            if (std::abs(pitchOff) > kAlignedWithin) targetRotationX += pitchOff * share;
        }
    } else {
        idleTimer = 0;
    }
    // Limits the wanted pitch after both input and idle drift, so input pushed past a limit is not
    // stored up and has no need to be undone later.
    targetRotationX = std::clamp(targetRotationX, settings.minVerticalAngle, settings.maxVerticalAngle);
    rotationX = eng::SmoothDampAngle(rotationX, targetRotationX, rotSmoothVelX, settings.rotationSmoothTime, dt);
    rotationY = eng::SmoothDampAngle(rotationY, targetRotationY, rotSmoothVelY, settings.rotationSmoothTime, dt);
}

void UniversalCameraController::FollowPosition(float dt) {
    const eng::Vec3 target = followTarget->position();
    if (settings.followSmoothSpeed <= 0)
        currentFollowPos = target;
    else
        currentFollowPos = eng::LerpUnclamped(currentFollowPos, target, Follow(settings.followSmoothSpeed, dt));
    if (CameraShakeDuration > 0) {
        // The offset goes into the follow position itself, so the rays see it too and the follow
        // smoothing pulls it back on later frames. Its strength is full until the last second:
        // with 0.4 s left, an amount of 0.6 m reaches at most 0.24 m.
        currentFollowPos +=
            world().random().InsideUnitSphere() * CurrentCameraShakeAmount * std::clamp(CameraShakeDuration, 0.f, 1.f);
        CameraShakeDuration -= dt;
    }
    if (settings.framingSmoothSpeed <= 0)
        currFramingOffset = settings.framingOffset;
    else
        currFramingOffset =
            eng::LerpUnclamped(currFramingOffset, settings.framingOffset, Follow(settings.framingSmoothSpeed, dt));
}

// The forward shift uses the heading laid flat, so looking up or down does not raise or sink the
// focus. Beyond about 88 degrees of pitch the flat vector is too short to normalize reliably and
// is used as it is. The sideways part of the offset is left to Apply.
eng::Vec3 UniversalCameraController::FocusPoint(eng::Quat rotation) const {
    eng::Vec3 flat = eng::Flat(rotation * eng::kForward);
    if (eng::SqrLength(flat) > kFlatForward) flat = eng::Normalized(flat);
    return currentFollowPos + eng::kUp * currFramingOffset.y + flat * currFramingOffset.z;
}

void UniversalCameraController::Collision(float dt) {
    // Measures from the full setting, not from currDistance, so an already pulled-in camera does
    // not shorten its own rays.
    const float distance = settings.distance;
    const eng::Quat rotation = eng::Euler({rotationX, rotationY, 0});
    float wanted = distance;
    eng::Physics* physics = world().module<eng::Physics>();
    // The size test skips the rays while the points have not been built, as when there was no
    // target at start and there is no camera.
    if (settings.enableCameraCollisions && physics && nearPlanePoints.size() == 5) {
        nearPlanePoints[4] = eng::Vec3(0);
        const eng::Vec3 origin = FocusPoint(rotation);
        // Each ray runs from the focus to where that corner of the near plane would be at full distance, so that
        // whatever stands between the bike and the lens pulls the camera in by the share of the way it is hit.
        for (const eng::Vec3& p : nearPlanePoints) {
            const eng::Vec3 ray = rotation * (p - eng::Vec3(0, 0, distance));
            const float length = eng::Length(ray);
            if (length <= kFlatForward) continue;
            eng::RaycastHit hit;
            if (!physics->Raycast(origin, ray, hit, length, collisionLayers, eng::QueryTriggers::Ignore)) continue;
            // The nearest obstruction wins. A hit 1.5 m along a 3 m ray is half the way, so a
            // distance of 4 becomes 2.
            wanted = std::min(wanted, hit.distance / length * distance);
        }
        // The upper bound is raised to the minimum as well, since clamp needs its bounds in order;
        // a set distance of 0.2 comes out as 0.3.
        wanted = std::clamp(wanted, kMinDistance, std::max(distance, kMinDistance));
    }
    targetDistance = wanted;
    // The same smoothing time applies when pulling in and when easing back out, occluded or not.
    currDistance = eng::SmoothDamp(currDistance, targetDistance, distSmoothVel, distanceSmoothTimeWhenOccluded, dt);
}

void UniversalCameraController::Apply() {
    const eng::Quat rotation = eng::Euler({rotationX, rotationY, 0});
    eng::Vec3 position = FocusPoint(rotation) - rotation * eng::Vec3(0, 0, currDistance);
    // Shrinks the sideways shift along with the distance: pulled in from 4 m to 1 m, a quarter of
    // it remains. A distance near zero would break the division, so the full shift is used.
    const float ratio = settings.distance <= 0.001f ? 1.f : currDistance / settings.distance;
    position += (rotation * eng::kRight) * currFramingOffset.x * ratio;
    transform().SetPose(position, rotation);
}

void UniversalCameraController::SnapCameraToTarget() {
    eng::Transform* target = followTarget.Get();
    if (!target) return;
    currentFollowPos = target->position();
    currFramingOffset = settings.framingOffset;
    currDistance = targetDistance = settings.distance;
    rotationX = targetRotationX = kRestPitch;
    rotationY = targetRotationY = target->eulerAngles().y;
    // Speeds left over from the old pose would make the smoothing swing the camera away from the
    // new one on the next frame.
    rotSmoothVelX = rotSmoothVelY = distSmoothVel = 0;
    framingSmoothVel = eng::Vec3(0);
    idleTimer = 0;
    CameraShakeDuration = 0;
    const eng::Quat rotation = eng::Euler({rotationX, rotationY, 0});
    transform().SetPose(FocusPoint(rotation) - rotation * eng::Vec3(0, 0, currDistance), rotation);
}

}  // namespace Tulmen_Pro
