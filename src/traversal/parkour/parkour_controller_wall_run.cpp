// The wall run: a wall close beside the hero takes him onto it, where the stick moves him along its face relative
// to the camera at a fixed distance, facing it; jump, or the wall ending, pushes him off into a short flight.

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/game_debug_zorv.h"
#include "core/player/i_character.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "core/sensing/scan_records.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/parkour/parkour_controller.h"
#include "traversal/parkour/parkour_input_manager.h"

namespace QM_ParkourSystem {
namespace {
constexpr float kTiny = 1e-5f;
constexpr float kProbeRadius = 0.1f;   // m, the sphere beside each probe ray
constexpr float kProbeSetback = 0.2f;  // m behind the origin the sphere starts
constexpr float kRunFade = 0.05f;      // of the state
constexpr float kInputDeadZone = 0.1f;
constexpr float kCorrectionSlack = 0.01f;  // m off the distance before it is corrected
constexpr float kMaxCorrection = 0.5f;     // m a frame
constexpr float kYawRate = 150;            // deg/s toward facing the wall
constexpr float kRollRateMoving = 100;     // deg/s back to upright
constexpr float kRollRateIdle = 80;        // deg/s
constexpr float kPushForce = 15;           // m/s
constexpr float kPushUp = 10;              // m/s
constexpr float kPushAirTime = 0.5f;       // s
constexpr float kSettle = 0.2f;            // s after a push before the next run
constexpr float kMaintainSlack = 0.05f;    // m
constexpr float kFacingWall = 0.5f;        // cosine

// Gives zero for a vector too short to have a direction, which avoids dividing by nearly nothing;
// callers can then test the length, which is either 1 or 0.
eng::Vec3 NormalizedOrZero(eng::Vec3 v) {
    float length = eng::Length(v);
    return length > kTiny ? v / length : eng::Vec3(0);
}

/// The vector's part in the plane of normal n; v itself when n is zero.
eng::Vec3 OnPlane(eng::Vec3 v, eng::Vec3 n) {
    float sqr = eng::Dot(n, n);
    if (sqr < std::numeric_limits<float>::min()) return v;
    // Dividing by the squared length lets n be of any length: v (1, 1, 0) with n (0, 2, 0) loses
    // half of n and becomes (1, 0, 0).
    return v - n * (eng::Dot(v, n) / sqr);
}
}  // namespace

// Refreshes the member hit, on which the movement, the facing and the foot match of the run are
// based. A cheap overlap test comes first; then the directions in dirs are tried in order and the
// first to touch wins, even if a later one would be nearer. On failure hit keeps its old value.
bool ParkourController::DetectWall() {
    eng::Physics* physics = world().module<eng::Physics>();
    if (!physics) return false;
    res.clear();
    res.reserve(1);
    const eng::Vec3 origin = transform().TransformPoint(WallCheckOrigin);
    if (physics->OverlapSphere(origin, SphereRadius + desiredWallDistance, res, BuildingLayerMask,
                               eng::QueryTriggers::Collide) == 0)
        return false;
    for (eng::Vec3 local : dirs) {
        const eng::Vec3 direction = transform().TransformDirection(NormalizedOrZero(local));
        eng::RaycastHit ray, sphere;
        const bool rayHit =
            physics->Raycast(origin, direction, ray, WallRayCastLenght, BuildingLayerMask, eng::QueryTriggers::Collide);
        const bool sphereHit = physics->SphereCast(origin - direction * kProbeSetback, kProbeRadius, direction, sphere,
                                                   WallRayCastLenght, BuildingLayerMask, eng::QueryTriggers::Collide);
        if (!rayHit && !sphereHit) continue;
        // The two distances have different starts. Facing a flat wall 0.5 m away the ray reports
        // 0.5 and the sphere 0.6, as it starts 0.2 m back and touches 0.1 m early. So the ray wins
        // head-on, and the sphere serves for edges and gaps the ray misses.
        hit = rayHit && (!sphereHit || ray.distance < sphere.distance) ? ray : sphere;
        return true;
    }
    return false;
}

// Looks along the hero's forward only, and writes to the caller's record so that the wall kept in
// hit is not disturbed.
bool ParkourController::HasForwardWall(eng::RaycastHit& forwardHit) {
    eng::Physics* physics = world().module<eng::Physics>();
    if (!physics) return false;
    const eng::Vec3 origin = transform().TransformPoint(WallCheckOrigin);
    return physics->Raycast(origin, transform().forward(), forwardHit, WallRayCastLenght, BuildingLayerMask);
}

// Puts the hero on the wall and runs WallRunStep once a frame until it returns false. The obstacle
// record passed in is not used, as each step finds the wall afresh.
eng::Routine ParkourController::HandleWallRun(QM_ThirdPerson::ObstacleHitData) {
    QM_Core::ICharacter* character = player.Get();
    if (!character) co_return;
    // Drops the running speed he came with, so that it does not carry on beside the movement of
    // the wall run.
    if (auto* locomotion = dynamic_cast<QM_ThirdPerson::LocomotionController*>(character))
        locomotion->SetCurrentVelocity(0, eng::Vec3(0));
    GameDebugZorv::LogError("Enter Wall Run sTART");
    OnStartSystem(*this, false);
    InAction = true;
    inPredictiveJump = true;
    GameDebugZorv::LogError("Enter Wall Run");
    if (eng::Animator* a = character->Animator()) {
        a->CrossFade("WallRun", kRunFade);
        a->SetBool("WallRun", true);
    }
    co_await eng::While([character] { return character->WaitToStartSystem(); });
    if (!_camera) _camera.Reset(eng::Camera::Main(world()));
    lastX_ = 0;
    while (WallRunStep()) {
        // That flag belongs to the predictive jumps: once one has taken over, the run stops
        // without touching the animator or the action flags, which are then the jump's to manage.
        if (inAirOfPredictiveJump) co_return;
        co_await eng::NextFrame();
    }
}

// One frame of the run. Returns true while it goes on; on false the push off has been started and
// the system ended, so it must not be called again for this run.
bool ParkourController::WallRunStep() {
    QM_Core::ICharacter* character = player.Get();
    eng::Animator* a = character ? character->Animator() : nullptr;
    const ParkourInputManager* input = inputManager.Get();
    // DetectWall stands first so that hit is up to date before anything below reads it.
    if (!DetectWall() || (input && input->JumpKeyDown())) {
        if (ClimbController* climb = climbController.Get()) climb->SetIsFalling(true);
        InAction = false;
        inPredictiveJump = false;
        GameDebugZorv::LogError("Exit Wall Run");
        DisableRootMotion();
        eng::RaycastHit forwardHit;
        // A wall still straight ahead throws him back along its normal; otherwise he leaps on in
        // the direction he faces. WallJumpDir tells the animator which, 0 for back and 1 for
        // forward.
        if (HasForwardWall(forwardHit)) {
            if (a) {
                a->SetBool("WallRun", false);
                a->SetInt("WallJumpDir", 0);
            }
            StartRoutine(DoWallBackPush(forwardHit.normal, kPushForce, kPushUp, kPushAirTime));
        } else {
            if (a) {
                a->SetInt("WallJumpDir", 1);
                a->SetBool("WallRun", false);
            }
            // The up speed comes before the forward speed here, the reverse of DoWallBackPush.
            // Both ways the push is 15 m/s along the ground and 10 m/s up.
            StartRoutine(DoWallForwardPush(transform().forward(), kPushUp, kPushForce, kPushAirTime));
        }
        OnEndSystem(*this);
        return false;
    }

    const eng::Input& keys = world().input();
    const float h = keys.GetAxisRaw("Horizontal");
    // Pulling the stick back counts as nothing, so it cannot drive him down the wall.
    const float v = std::max(0.0f, keys.GetAxisRaw("Vertical"));
    const eng::Vec3 n = hit.normal;
    const float dt = world().time().deltaTime;

    eng::Camera* camera = _camera.Get();
    eng::Vec3 f = camera ? NormalizedOrZero(OnPlane(camera->transform().forward(), n)) : eng::Vec3(0);
    const eng::Vec3 r = camera ? NormalizedOrZero(OnPlane(camera->transform().right(), n)) : eng::Vec3(0);
    // With the camera looking down, its forward laid on the wall points downward and pushing the
    // stick would lower him. Keeping only the level part sends him along the wall: (0.8, -0.6, 0)
    // becomes (1, 0, 0). If he is viewed square on nothing level is left, and up is used.
    if (f.y < 0) {
        f = NormalizedOrZero(eng::Vec3(f.x, 0, f.z));
        if (eng::Length(f) < 0.1f) f = eng::kUp;
    }
    const bool moving = std::fabs(h) > kInputDeadZone || std::fabs(v) > kInputDeadZone;
    // Normalized, so a diagonal is no faster than a straight run.
    const eng::Vec3 moveDir = moving ? NormalizedOrZero(r * h + f * v) : eng::Vec3(0);

    eng::Vec3 corr(0);
    if (std::fabs(hit.distance - desiredWallDistance) > kCorrectionSlack) {
        // Positive along the normal when he is too close, negative when too far: wanting 0.5 m and
        // measuring 0.7 m gives -0.2, a move toward the wall, scaled by the smoothing and the
        // frame time.
        corr = n * (desiredWallDistance - hit.distance) * wallDistanceSmoothing * dt;
        if (eng::Length(corr) > kMaxCorrection) corr = eng::Normalized(corr) * kMaxCorrection;
    }
    eng::Vec3 step = moveDir * WallRunSpeed * dt;
    // A correction of 1 cm or less in this frame is left out.
    if (eng::Length(corr) > kCorrectionSlack) step += corr;
    // Run and correction together are held to twice the running speed, so a large error in
    // distance is made up over several frames and not in one jump.
    const float longest = 2 * WallRunSpeed * dt;
    if (eng::Length(step) > longest) step = eng::Normalized(step) * longest;
    if (eng::CharacterCapsule* capsule = controller.Get()) capsule->Move(step);

    const eng::Vec3 along = NormalizedOrZero(eng::Cross(eng::kUp, n));
    if (a) {
        if (eng::Length(moveDir) > 0.01f) {
            const float d = -eng::Dot(moveDir, along);
            // Remembers only the side, for use when he stops: a 45 degree climb gives 1 or -1,
            // while a nearly vertical one gives 0. Standing still, the animator thus keeps the
            // pose of the last direction.
            lastX_ = std::fabs(d) > 0.1f ? (d < 0 ? -1.0f : 1.0f) : 0.0f;
            a->SetFloat("WallRunDirection", d);
            a->SetFloat("WallRunSpeed", std::sqrt(h * h + v * v));
        } else {
            a->SetFloat("WallRunDirection", lastX_);
            a->SetFloat("WallRunSpeed", 0);
        }
    }

    // Turns yaw toward the wall and roll toward upright at limited rates and leaves pitch alone. A
    // quarter turn of yaw takes 0.6 s, which smooths the passage round a corner where the normal
    // changes at once.
    const eng::Vec3 euler = transform().eulerAngles();
    const float targetYaw = eng::EulerAngles(eng::LookRotation(-n)).y;
    const float yaw = eng::MoveTowardsAngle(euler.y, targetYaw, kYawRate * dt);
    const float rollRate = eng::Length(moveDir) > 0.1f ? kRollRateMoving : kRollRateIdle;
    const float roll = eng::MoveTowardsAngle(euler.z, 0, rollRate * dt);
    transform().SetEulerAngles({euler.x, yaw, roll});

    MatchTarget(hit.point, eng::LookRotation(-n), eng::AvatarTarget::LeftFoot, {0, 0, -2}, 0.1f, 0.3f);
    return true;
}

// Takes upForce before forwardForce, while the other two pushes take the horizontal one first; all
// go to WallPush as horizontal, then up.
eng::Routine ParkourController::DoWallForwardPush(eng::Vec3 forwardDir, float upForce, float forwardForce,
                                                  float airTime) {
    co_await WallPush(PushKind::Forward, forwardDir, forwardForce, upForce, airTime);
}

eng::Routine ParkourController::DoWallBackPush(eng::Vec3 wallNormal, float backForce, float upForce, float airTime) {
    co_await WallPush(PushKind::Back, wallNormal, backForce, upForce, airTime);
}

eng::Routine ParkourController::DoWallEndPush(eng::Vec3 pushDir, float backForce, float upForce, float airTime) {
    co_await WallPush(PushKind::End, pushDir, backForce, upForce, airTime);
}

// The flight shared by the three pushes, moved through the capsule for airTime seconds and not
// until a landing. With an up speed of 10 and gravity of -9.81, half a second ends about 3.8 m
// higher, still rising at some 5 m/s.
eng::Routine ParkourController::WallPush(PushKind kind, eng::Vec3 direction, float horizontalForce, float upForce,
                                         float airTime) {
    const eng::Vec3 dir = NormalizedOrZero(eng::Vec3(direction.x, 0, direction.z));
    InAction = true;
    isInAnimState = true;
    if (QM_Core::PlayerController* h = playerController.Get()) h->IsInAir = true;
    DisableRootMotion();
    // An End push starts at full speed and only fades. The others start at a fifth, 3 of 15 m/s,
    // and gather speed in the loop.
    eng::Vec3 velocity = dir * horizontalForce * (kind == PushKind::End ? 1.0f : 0.2f);
    float verticalSpeed = upForce;
    QM_Core::ICharacter* character = player.Get();
    const float gravity = character ? character->Gravity() : -9.81f;
    float timer = 0;
    while (timer < airTime) {
        const float dt = world().time().deltaTime;
        timer += dt;
        // The factor is clamped because a frame longer than a third of a second would otherwise
        // overshoot the wanted speed.
        if (kind != PushKind::End)
            velocity = eng::Lerp(velocity, dir * horizontalForce, std::clamp(3 * dt, 0.0f, 1.0f));
        verticalSpeed += gravity * dt;
        // Works against the gain above: pulled to full speed at rate 3 and to rest at 1.5, a back
        // push tends to about two thirds of its force, 10 of 15 m/s.
        if (kind == PushKind::Back) velocity = eng::Lerp(velocity, eng::Vec3(0), std::clamp(1.5f * dt, 0.0f, 1.0f));
        if (kind == PushKind::End) velocity = eng::Lerp(velocity, eng::Vec3(0), std::clamp(3 * dt, 0.0f, 1.0f));
        // Built before the collision flags are looked at; those still describe the previous Move,
        // as this frame's comes after them.
        const eng::Vec3 move{velocity.x, verticalSpeed, velocity.z};
        eng::CharacterCapsule* capsule = controller.Get();
        // Against a wall at the side, the flight goes on straight up and down from the next step.
        if (capsule && capsule->collisionFlags() == eng::kCollidedSides) velocity = eng::Vec3(0);
        if (capsule) capsule->Move(move * dt);
        co_await eng::NextFrame();
    }
    if (QM_Core::PlayerController* h = playerController.Get()) h->IsInAir = false;
    EnableRootMotion();
    InAction = false;
    // Control returns to the hero at once through InAction, but isInAnimState stays set for
    // another 0.2 s after a forward or back push.
    if (kind != PushKind::End) co_await eng::Seconds(kSettle);
    isInAnimState = false;
}

// Works on the hit of the last successful DetectWall, so that must have run first. Within 5 cm of
// the wanted distance nothing moves, which keeps him from trembling about it.
void ParkourController::MaintainWallDistance() {
    if (std::fabs(hit.distance - desiredWallDistance) <= kMaintainSlack) return;
    if (eng::CharacterCapsule* capsule = controller.Get())
        capsule->Move(hit.normal * (desiredWallDistance - hit.distance) * wallDistanceSmoothing *
                      world().time().deltaTime);
}

// Accepts a wall within 10 degrees of vertical that the hero faces within 60 degrees. Meeting it
// at 45 degrees gives 0.71 and passes; at 70 degrees 0.34 fails. A hero already in an action is
// turned down whatever the wall.
bool ParkourController::IsValidWall(const QM_ThirdPerson::ObstacleHitData& hitData) const {
    if (!hitData.forwardHitFound || InAction || !EnableWallRun) return false;
    const eng::Vec3 normal = hitData.forwardHit.normal;
    const float upright = eng::Angle(normal, eng::kUp);
    return upright >= 80 && upright <= 100 && -eng::Dot(normal, transform().forward()) >= kFacingWall;
}

}  // namespace QM_ParkourSystem
