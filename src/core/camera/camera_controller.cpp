/*
 * Places a camera behind a followed target in the late update. Each frame it picks the settings
 * for the player's state, turns look input and recoil into angles, moves the follow point, derives
 * the focus, shortens the distance where something blocks the view and then sets the pose. The
 * hero's hub reaches it through events; shake and recoil only store values that later frames use
 * up. Smoothed values and their velocities last between frames, so a jump has to reset both, as
 * SnapCameraToPlayer does.
 */
#include "core/camera/camera_controller.h"

#include <cmath>

#include "core/player/locomotion_controller.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<CameraController> registration("CameraController");

constexpr float kIdlePitch = 20;          // deg the idle re-align and a snap look down at the hero
constexpr float kStartBack = 4;           // m behind the target the first placement glides in from
constexpr float kInputCapRate = 2000;     // input units a second above which input is cut
constexpr float kInputCutRate = 500;      // what such input is cut to, units a second
constexpr float kOrbitDamping = 12;       // 1/s at which the orbit velocities die out
constexpr float kOrbitGain = 17;          // degrees of turn per unit of orbit velocity at a 2 s frame
constexpr float kRotationSmoothing = 15;  // 1/s at which pitch and yaw catch up with their targets
constexpr float kMinDistance = 0.5f;      // m the camera keeps from the focus when pulled in
constexpr float kProbeReach = 0.1f;       // m the collision rays reach past the lens

/// Critically damped toward the target; a smoothing time of 0 jumps there.
float Smooth(float current, float target, float& velocity, float smoothTime, float dt) {
    if (smoothTime <= 0) {
        velocity = 0;
        return target;
    }
    return eng::SmoothDamp(current, target, velocity, smoothTime, dt);
}

eng::Vec3 Smooth(eng::Vec3 current, eng::Vec3 target, eng::Vec3& velocity, float smoothTime, float dt) {
    if (smoothTime <= 0) {
        velocity = eng::Vec3(0);
        return target;
    }
    return eng::SmoothDamp(current, target, velocity, smoothTime, dt);
}

}  // namespace

void CameraController::Describe(eng::Fields& f) {
    f("followTarget", followTarget);
    f("CameraType", CameraType);
    f("firstPersonCamera", firstPersonCamera);
    f("thirdPersonCamera", thirdPersonCamera);
    f("collisionLayers", collisionLayers);
    f("collisionPadding", collisionPadding, {.unit = "m", .min = 0});
    f("nearClipPlane", nearClipPlane, {.unit = "m", .min = 0.001});
    f("distanceSmoothTimeWhenOcluded", distanceSmoothTimeWhenOcluded, {.unit = "s", .min = 0});
    f("cameraShakeAmount", cameraShakeAmount, {.min = 0});
    f("idleDelay", idleDelay, {.unit = "s", .min = 0});
    f("idleAlignSpeed", idleAlignSpeed, {.unit = "1/s", .min = 0});
    f("lookSensitivity", lookSensitivity, {.min = 0});
    f.Method("SetLookSensitivity", &CameraController::SetLookSensitivity);
    // Read-outs.
    f("currentState", currentState);
    f("customSettings", customSettings);
    f("currDistance", currDistance, {.unit = "m"});
    f("targetDistance", targetDistance, {.unit = "m"});
    f("rotationX", rotationX, {.unit = "deg"});
    f("rotationY", rotationY, {.unit = "deg"});
    f("targetRotationX", targetRotationX, {.unit = "deg"});
    f("targetRotationY", targetRotationY, {.unit = "deg"});
    f("idleTimer", idleTimer, {.unit = "s"});
    f("blocked", blocked);
    f("CameraShakeDuration", CameraShakeDuration, {.unit = "s"});
    f("CurrentCameraShakeAmount", CurrentCameraShakeAmount);
}

void CameraController::OnCreate() {
    camera_.Reset(Get<eng::Camera>());
    if (camera_) camera_->nearClip = nearClipPlane;
    previousCameraType_ = CameraType;
    WireToHero();
}

void CameraController::WireToHero() {
    // A hub that was found ends later calls, so the handlers are not added twice. A hero without a
    // hub leaves the camera unwired, and the next call tries again.
    if (playerController_ || !followTarget) return;
    {
        eng::Object& hero = followTarget->object();
        playerController_.Reset(hero.Get<QM_Core::PlayerController>());
        input_.Reset(hero.Get<LocomotionInputManager>());
        locomotion_.Reset(hero.Get<LocomotionController>());
    }
    if (QM_Core::PlayerController* hub = playerController_.Get()) {
        hub->OnStartCameraShake.Add(this, &CameraController::StartCameraShake);
        hub->CameraLookAtPoint.Add(this, &CameraController::CameraLookAtPoint);
        // Every landing shakes the camera by its own amount.
        hub->OnLand.Remove(this, &CameraController::StartCameraShake);
        hub->OnLand.Add(this, &CameraController::StartCameraShake);
        hub->SetCustomCameraState.Add(this, &CameraController::SetCustomCameraState);
        hub->CameraRecoil.Add(this, &CameraController::CameraRecoil);
    }
}

CameraTypeSettings& CameraController::CurrentTypeSettings() {
    return CameraType == QM_Core::QMCameraType::ThirdPerson ? thirdPersonCamera : firstPersonCamera;
}

// Never null: without a default the camera's own fallback is used, so callers need not test the
// result.
CameraSettings* CameraController::DefaultSettings() {
    CameraSettings* s = CurrentTypeSettings().defaultSettings;
    return s ? s : &fallbackSettings_;
}

CameraSettings* CameraController::SettingsForState(CameraState state) {
    CameraSettings* s = CurrentTypeSettings().OverrideFor(state);
    return s ? s : DefaultSettings();
}

// Takes the first target that is set: the override of the current settings, then that of the
// default settings, then followTarget. The result can be null, and callers test for it.
eng::Transform* CameraController::FollowTransform() {
    if (settings && settings->overridedFollowTarget) return settings->overridedFollowTarget.Get();
    if (CameraSettings* d = DefaultSettings(); d->overridedFollowTarget) return d->overridedFollowTarget.Get();
    return followTarget.Get();
}

void CameraController::OnStart() {
    // The hero may be built after the camera: wire to him now if he was not there at creation.
    WireToHero();
    if (playerController_) playerController_->CameraType = CameraType;
    settings = DefaultSettings();
    eng::Transform* start =
        settings->overridedFollowTarget ? settings->overridedFollowTarget.Get() : followTarget.Get();
    // The offset lies along the world's forward axis, not the hero's; the follow step closes the 4
    // m over the first frames.
    if (start) currentFollowPos = previousPos_ = start->position() - eng::kForward * kStartBack;
    currDistance = targetDistance = settings->distance;
    currFramingOffset = settings->framingOffset;
    CalculateNearPlanePoints();
    // The yaw starts where the camera stands, so that the first frames glide rather than spin round.
    targetRotationY = rotationY = transform().eulerAngles().y;
}

void CameraController::CalculateNearPlanePoints() {
    float fov = camera_ ? camera_->fieldOfView : 60;
    float aspect = camera_ ? camera_->aspect() : 16.0f / 9.0f;
    float near = camera_ ? camera_->nearClip : nearClipPlane;
    // Half the height of the near plane: at 60 degrees and 0.1 m it is 0.1 * tan(30) = 0.058 m. At
    // 16:9 the half width is then 0.103 m plus the padding, which widens the sides only.
    float h = near * std::tan(glm::radians(fov) * 0.5f);
    float w = h * aspect + collisionPadding;
    nearPlanePoints.push_back({w, h, near});
    nearPlanePoints.push_back({-w, h, near});
    nearPlanePoints.push_back({w, -h, near});
    nearPlanePoints.push_back({-w, -h, near});
    // The lens itself. It has to stay last, because UpdateDistance resets the last point to zero.
    nearPlanePoints.push_back({0, 0, 0});
}

QM_Core::SystemState CameraController::PlayerState() const {
    QM_Core::PlayerController* hub = playerController_.Get();
    if (!hub) return QM_Core::SystemState::Locomotion;
    if (QM_Core::EquippableSystemBase* equipped = hub->CurrentEquippedSystem.Get()) return equipped->State();
    return hub->CurrentSystemState;
}

CameraState CameraController::SystemToCameraState(QM_Core::SystemState state) const {
    using S = QM_Core::SystemState;
    switch (state) {
        case S::Locomotion:
            // Locomotion is the one state split in two: the component tells whether the hero
            // crouches, and without it the plain look is used.
            return locomotion_ && locomotion_->IsCrouching() ? CameraState::Crouching : CameraState::Locomotion;
        case S::Parkour:
            return CameraState::Parkour;
        case S::Climbing:
            return CameraState::Climbing;
        case S::Combat:
            return CameraState::Combat;
        case S::GrapplingHook:
            return CameraState::GrapplingHook;
        case S::Swing:
            return CameraState::Swing;
        case S::Swim:
            return CameraState::Swim;
        case S::Other:
            return CameraState::Other;
        case S::Shooter:
            return CameraState::Shooter;
        case S::Cover:
            return CameraState::Cover;
        default:
            return CameraState::Locomotion;
    }
}

void CameraController::OnLateUpdate() {
    QM_Core::PlayerController* hub = playerController_.Get();
    if (hub) hub->CameraType = CameraType;
    if (hub && previousCameraType_ != CameraType) hub->OnCameraTypeChanged.Raise(CameraType);

    const eng::Time& time = world().time();
    // While time stands still the pose and the smoothing are left alone. The first frame after
    // that is skipped too, so the camera moves again on the second.
    if (time.timeScale == 0) {
        wasTimeStopped_ = true;
        return;
    }
    if (wasTimeStopped_) {
        wasTimeStopped_ = false;
        return;
    }
    const float dt = time.deltaTime;

    CameraState state = SystemToCameraState(PlayerState());
    if (customSettings)
        settings = customSettings;
    else if (state != currentState)
        settings = SettingsForState(state);
    currentState = state;
    if (!settings) settings = DefaultSettings();

    eng::Transform* target = FollowTransform();
    if (!target) return;

    float pitch = rotationX, yaw = rotationY;
    // A zero offset means a free orbit; any other ties the view to the target's angles. An offset
    // of (90, 10) on a level target with yaw 30 gives yaw 120 and pitch 10. Orbit is not called
    // then, so its angles wait until it takes over again.
    if (eng::SqrLength(eng::Vec3(settings->localRotationOffset, 0)) < 1e-10f) {
        Orbit(dt, pitch, yaw);
    } else {
        eng::Vec3 e = target->eulerAngles();
        pitch = e.x + settings->localRotationOffset.y;
        yaw = e.y + settings->localRotationOffset.x;
    }
    eng::Quat q = eng::Euler(eng::Vec3(pitch, yaw, 0));

    if (hub && hub->AlignTargetWithCameraForward && followTarget)
        followTarget->SetRotation(eng::Euler(eng::Vec3(0, rotationY, 0)));

    // followSmoothTime acts as a speed: 0.1 at a 0.02 s frame allows a step of 0.2 m, which is 10
    // m/s. A faster target draws away from the follow point.
    currentFollowPos = eng::MoveTowards(previousPos_, target->position(), settings->followSmoothTime * dt * 100);
    if (CameraShakeDuration > 0) {
        // The strength fades only over the last second: full with 2 s left, 30 % with 0.3 s left.
        // The offset also ends up in previousPos_, so the next follow step starts from the shaken
        // point.
        currentFollowPos += world().random().InsideUnitSphere() * CurrentCameraShakeAmount * cameraShakeAmount *
                            eng::Clamp(CameraShakeDuration, 0, 1);
        CameraShakeDuration -= dt;
    }

    const CameraTypeSettings& type = CurrentTypeSettings();
    const bool shooter = currentState == CameraState::Shooter;
    currFramingOffset = Smooth(currFramingOffset, settings->framingOffset, framingSmoothVel_,
                               shooter ? type.ShootingStateframingSmoothTime : type.framingSmoothTime, dt);
    eng::Vec3 focus = FocusPoint(currentFollowPos, currFramingOffset, q);

    // Comes before Place, which uses the distance found here. The rays therefore aim at the lens
    // points of the last pose, from this frame's focus.
    UpdateDistance(focus, dt);

    bool orbiting = eng::SqrLength(eng::Vec3(settings->localRotationOffset, 0)) < 1e-10f;
    // Shrinks the sideways offset with the distance, so the hero keeps his place in the picture:
    // pulled in from 4 m to 2 m, the offset halves. A fixed view keeps the full offset, and a
    // distance of 0 is kept out of the division.
    float sideScale = settings->distance != 0 && orbiting ? currDistance / settings->distance : 1;
    Place(focus, q, sideScale);

    previousPos_ = currentFollowPos;
    previousCameraType_ = CameraType;
    if (hub) {
        // Raised once the pose is set, so listeners can read where the camera now stands.
        // CurrentCameraSettings is updated only afterwards.
        hub->OnCameraLateUpdate.Raise();
        hub->CurrentCameraSettings = settings;
    }
}

void CameraController::SetLookSensitivity(float value) {
    if (value > 0) lookSensitivity = value;
}

void CameraController::Orbit(float dt, float& pitch, float& yaw) {
    eng::Vec2 look = input_ ? input_->CameraInput() : eng::Vec2(0);
    float invertXVal = settings->invertX ? -1.0f : 1.0f;
    float invertYVal = settings->invertY ? -1.0f : 1.0f;
    // lookSensitivity counts relative to its default: at the default the settings' own sensitivity
    // applies unchanged, at twice that it doubles.
    const float speed = settings->sensitivity * (lookSensitivity / kDefaultLookSensitivity);
    eng::Vec2 i{look.x * speed * invertXVal, look.y * speed * invertYVal};

    // The first share p of the recoil adds the kick and the rest takes it back, both spread by
    // frame time. With a total of 0.2 s and p = 0.25 the kick goes in over about 0.05 s and comes
    // out over 0.15 s. Its y is subtracted because a larger pitch looks further down.
    if (globalRecoilInfo_.CameraRecoilDuration > 0) {
        float r = globalRecoilInfo_.CameraRecoilDuration, total = cameraTotalRecoilDuration_;
        float p = globalRecoilInfo_.recoilPhasePercentage;
        eng::Vec2 kick = globalRecoilInfo_.CameraRecoilAmount;
        if (1 - r / total <= p) {
            i.x += kick.x * dt / (total * p);
            i.y -= kick.y * dt / (total * p);
        } else {
            i.x -= kick.x * dt / (total * (1 - p));
            i.y += kick.y * dt / (total * (1 - p));
        }
        globalRecoilInfo_.CameraRecoilDuration -= dt;
    }

    float length = std::sqrt(i.x * i.x + i.y * i.y);
    // Keeps a spike of input from whirling the view round. At a 0.02 s frame the limit is 40
    // units, and anything longer is cut to 10 with its direction kept. Recoil is already included,
    // so the limit covers it too.
    if (dt > 0 && length / dt > kInputCapRate) i *= kInputCutRate * dt / length;

    rotVelocityX += i.y;
    rotVelocityY += i.x;
    // At a 0.02 s frame damping takes 24 % of the velocity and the gain is 0.17, so one unit of
    // input moves the target angle by 0.129, then 0.098 degrees and so on, about 0.54 in all. The
    // clamp keeps a long frame from reversing the velocity.
    float damping = eng::Clamp01(kOrbitDamping * dt);
    rotVelocityX -= rotVelocityX * damping;
    rotVelocityY -= rotVelocityY * damping;
    float gain = kOrbitGain * eng::Clamp01(0.5f * dt);
    targetRotationX += rotVelocityX * gain;
    targetRotationY += rotVelocityY * gain;

    IdleRealign(dt, length);

    targetRotationX = eng::Clamp(targetRotationX, settings->minVerticalAngle, settings->maxVerticalAngle);
    // Closes 30 % of the gap in a 0.02 s frame. The cap at 1 makes a long frame land on the target
    // instead of overshooting it.
    float catchUp = eng::Clamp01(kRotationSmoothing * dt);
    rotationX += (targetRotationX - rotationX) * catchUp;
    rotationY += (targetRotationY - rotationY) * catchUp;
    pitch = rotationX;
    yaw = rotationY;
}

void CameraController::IdleRealign(float dt, float inputLength) {
    eng::Vec2 move = input_ ? input_->DirectionInput() : eng::Vec2(0);
    // Looking, moving or the shooter state restarts the wait. Recoil does so as well, since it is
    // part of the input length.
    bool idle =
        inputLength < 0.01f && move.x * move.x + move.y * move.y < 0.01f && currentState != CameraState::Shooter;
    if (!idle) {
        idleTimer = 0;
        return;
    }
    idleTimer += dt;
    if (idleTimer < idleDelay) return;
    eng::Transform* target = FollowTransform();
    if (!target) return;
    float rate = eng::Clamp01(dt * idleAlignSpeed);
    float d = eng::DeltaAngle(targetRotationY, target->eulerAngles().y);
    // Each axis is left alone once it is within one degree, so the camera comes to rest instead of
    // creeping on.
    if (std::fabs(d) > 1) targetRotationY += d * rate;
    if (std::fabs(targetRotationX - kIdlePitch) > 1) targetRotationX += (kIdlePitch - targetRotationX) * rate;
}

eng::Vec3 CameraController::FocusPoint(eng::Vec3 followPos, eng::Vec3 framing, eng::Quat q) const {
    // The horizontal part of the camera's up vector grows with the tilt: zero for a level view,
    // sin(30) = 0.5 at 30 degrees down, where a framing.z of 1 moves the focus 0.5 m ahead.
    // framing.x is left to Place.
    eng::Vec3 u = q * eng::kUp;
    return followPos + eng::kUp * framing.y + eng::Vec3(u.x, 0, u.z) * framing.z;
}

void CameraController::UpdateDistance(eng::Vec3 focus, float dt) {
    const CameraTypeSettings& type = CurrentTypeSettings();
    const bool shooter = currentState == CameraState::Shooter;
    float smoothTime = shooter ? type.ShootingStateDistanceSmoothTime : type.distanceSmoothTime;
    blocked = false;
    if (settings->enableCameraCollisions && !nearPlanePoints.empty()) {
        eng::Physics* physics = world().module<eng::Physics>();
        nearPlanePoints.back() = eng::Vec3(0);
        // The shortest distance found so far, starting from the preferred one. A hit beyond it
        // still marks the view as blocked, and so selects the occluded smoothing time, but does
        // not lower this value.
        float best = settings->distance;
        size_t bestIndex = 0;
        for (size_t k = 0; physics && k < nearPlanePoints.size(); ++k) {
            eng::Vec3 d = transform().TransformPoint(nearPlanePoints[k]) - focus;
            float m = eng::Length(d);
            eng::Vec3 direction = m > eng::kEpsilon ? d / m : eng::Vec3(0);
            eng::RaycastHit hit;
            if (!physics->Raycast(focus, direction, hit, m + kProbeReach, collisionLayers, eng::QueryTriggers::Ignore))
                continue;
            blocked = true;
            if (hit.distance < best) {
                bestIndex = k;
                best = std::max(hit.distance, kMinDistance);
            }
        }
        float reach = eng::Distance(transform().TransformPoint(nearPlanePoints[bestIndex]), focus);
        // Scales the preferred distance by how much of the way to the chosen lens point is free:
        // best 2, reach 4 and distance 3 give 1.5 m. With the camera already pulled in the result
        // can pass the obstacle: best 1.8, reach 2 and distance 4 give 3.6, which the min brings
        // back to 1.8.
        float wanted = reach > eng::kEpsilon ? best / reach * settings->distance : best;
        targetDistance = wanted < kMinDistance ? kMinDistance : std::min(wanted, best);
        if (blocked) smoothTime = distanceSmoothTimeWhenOcluded;
    } else {
        targetDistance = settings->distance;
    }
    currDistance = Smooth(currDistance, targetDistance, distSmoothVel_, smoothTime, dt);
}

void CameraController::Place(eng::Vec3 focus, eng::Quat q, float sideScale) {
    eng::Vec3 position = focus - q * eng::Vec3(0, 0, currDistance);
    position += (q * eng::kRight) * currFramingOffset.x * sideScale;
    transform().SetPose(position, q);
}

void CameraController::StartCameraShake(float currentCameraShakeAmount, float shakeDuration) {
    if (playerController_ && playerController_->PreventCameraShake) return;
    CurrentCameraShakeAmount = currentCameraShakeAmount;
    CameraShakeDuration = shakeDuration;
}

void CameraController::CameraLookAtPoint(eng::Vec3 worldPoint) {
    eng::Vec2 look = input_ ? input_->CameraInput() : eng::Vec2(0);
    if (look.x * look.x + look.y * look.y >= 1e-10f) return;
    eng::Vec3 d = worldPoint - transform().position();
    // Closer than 1 cm the point gives no usable direction.
    if (eng::SqrLength(d) < 0.0001f) return;
    eng::Vec3 e = eng::EulerAngles(eng::LookRotation(d, eng::kUp));
    CameraSettings* s = settings ? settings : DefaultSettings();
    // Sets the target and the current angles alike, so the next frame has no gap to smooth away.
    targetRotationY = rotationY = e.y;
    targetRotationX = rotationX = eng::Clamp(NormalizeAngle(e.x), s->minVerticalAngle, s->maxVerticalAngle);
    transform().SetRotation(eng::Euler(eng::Vec3(rotationX, rotationY, 0)));
}

void CameraController::SetCustomCameraState(CameraSettings* cameraSettings) {
    customSettings = cameraSettings;
    // Fetches the look of the state at once. The late update does so only when the state changes
    // and would keep the custom look until then.
    if (!cameraSettings) settings = SettingsForState(SystemToCameraState(PlayerState()));
}

void CameraController::CameraRecoil(const RecoilInfo& recoilInfo) {
    eng::Vec2 a = world().random().InsideUnitCircle() * recoilInfo.CameraRecoilAmount;
    eng::Vec2 least = recoilInfo.minRecoilAmount;
    // The minimums apply once either is set. x keeps its side while y is turned upward: (-0.1,
    // -0.3) with minimums (0.2, 0.1) becomes (-0.2, 0.3).
    if (least.x != 0 || least.y != 0) {
        a.x = eng::Sign(a.x) * std::max(std::fabs(a.x), least.x);
        a.y = std::max(std::fabs(a.y), least.y);
    }
    globalRecoilInfo_.CameraRecoilAmount = a;
    globalRecoilInfo_.CameraRecoilDuration = recoilInfo.CameraRecoilDuration;
    globalRecoilInfo_.recoilPhasePercentage = recoilInfo.recoilPhasePercentage;
    // The other copy of the duration counts down; this one stays whole, so that Orbit can tell how
    // far the recoil has come. A new recoil replaces a running one.
    cameraTotalRecoilDuration_ = recoilInfo.CameraRecoilDuration;
}

void CameraController::SnapCameraToPlayer() {
    if (customSettings)
        settings = customSettings;
    else
        settings = SettingsForState(SystemToCameraState(PlayerState()));
    eng::Transform* target = FollowTransform();
    if (!target) return;
    currentFollowPos = previousPos_ = target->position();
    float y0 = target->eulerAngles().y;
    targetRotationY = rotationY = y0;
    targetRotationX = rotationX = kIdlePitch;
    // Leftover velocities would carry the camera on from its new place.
    rotVelocityX = rotVelocityY = 0;
    distSmoothVel_ = 0;
    framingSmoothVel_ = eng::Vec3(0);
    targetDistance = currDistance = settings->distance;
    currFramingOffset = settings->framingOffset;
    idleTimer = 0;
    eng::Quat q = eng::Euler(eng::Vec3(kIdlePitch, y0, 0));
    // Uses the full distance without casting rays; a later OnLateUpdate pulls the camera in if the
    // settings enable collisions.
    Place(FocusPoint(currentFollowPos, currFramingOffset, q), q, 1);
}

}  // namespace QM_ThirdPerson
