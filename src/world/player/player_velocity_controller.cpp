/*
 * Measures the hero's velocity from the distance he covered since the last update, then corrects
 * excess by moving the capsule back. It sets no velocity anywhere: each correction is a
 * displacement, a speed difference times the frame time. Measuring comes first, then the test
 * whether corrections apply, then the speed limit, then the collision damping. The two public
 * calls at the end use the last measured velocity in the same way.
 */
#include "world/player/player_velocity_controller.h"

#include <cmath>

#include "common/game_debug_zorv.h"
#include "core/player/i_character.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/grappling/grappling_hook_controller.h"
#include "traversal/parkour/parkour_controller.h"
#include "traversal/swing/swing_controller.h"

namespace {
eng::ComponentRegistration<PlayerVelocityController> registration("PlayerVelocityController");

// Guards the division by the length. It matters when maxHorizontalSpeed is set to about zero,
// where even a tiny speed exceeds the limit.
constexpr float kMinDirection = 0.00001f;  // m/s below which a horizontal velocity has no direction
}  // namespace

void PlayerVelocityController::Describe(eng::Fields& f) {
    f("parkourController", parkourController);
    f("swingController", swingController);
    f("grapplingHookController", grapplingHookController);
    f("maxHorizontalSpeed", maxHorizontalSpeed, {.unit = "m/s", .min = 0});
    f("maxVerticalSpeed", maxVerticalSpeed, {.unit = "m/s", .min = 0});
    f("velocityDampingOnCollision", velocityDampingOnCollision, {.min = 0, .max = 1});
    f("enableVelocityLimiting", enableVelocityLimiting);
    f("enableCollisionDamping", enableCollisionDamping);
    f("ignoreWhenGrounded", ignoreWhenGrounded);
    f("ignoreInRootMotion", ignoreInRootMotion);
    f("controller", controller);
    f("animator", animator);
    f("currentVelocity", currentVelocity, {.unit = "m/s"});
    f("currentSpeed", currentSpeed, {.unit = "m/s"});
    f("isLimitingActive", isLimitingActive);
    f("lastPosition", lastPosition, {.unit = "m"});
}

void PlayerVelocityController::OnStart() {
    // References set in the scene are kept; unset ones are filled from this object's own
    // components.
    if (!controller) controller.Reset(Get<eng::CharacterCapsule>());
    if (!animator) animator.Reset(Get<eng::Animator>());
}

void PlayerVelocityController::OnEnable() {
    Reset();
}

void PlayerVelocityController::OnDisable() {
    Reset();
}

// Taking the present position as the last one keeps distance covered while disabled from counting
// as speed in the first update.
void PlayerVelocityController::Reset() {
    lastPosition = transform().position();
    currentVelocity = eng::Vec3(0);
    currentSpeed = 0;
    _againstWall = false;
}

void PlayerVelocityController::OnUpdate() {
    // A frozen game (a shop or a panel at time scale 0) has no velocity to measure; dividing would give infinity.
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    const eng::Vec3 position = transform().position();
    currentVelocity = (position - lastPosition) / dt;
    currentSpeed = eng::Length(currentVelocity);
    lastPosition = position;

    if (!Applies()) {
        isLimitingActive = false;
        // Forgetting the wall here lets the next contact count as a new hit.
        _againstWall = false;
        return;
    }
    // Says that the corrections apply in this frame, even if none turns out to be needed.
    isLimitingActive = true;
    // What the character's own move of this frame touched, before the corrections below move it again.
    const uint32_t flags = controller ? controller->collisionFlags() : 0;
    // Swings and hook pulls may exceed the limits, so they skip this step; the collision damping
    // below still runs for them.
    if (enableVelocityLimiting && !InAction(swingController) && !InAction(grapplingHookController)) LimitSpeed(dt);
    // A vault or a wall run holds the hero against what he moves along; the damping would brake the move itself.
    const bool parkour = parkourController && parkourController->InAction;
    const bool damping = enableCollisionDamping && !parkour;
    if (damping) DampCollisions(dt, flags);
    // Updated after the damping, which needs the previous frame's value to tell a new contact from
    // a lasting one.
    _againstWall = damping && flags == eng::kCollidedSides;
}

// The grounded test needs a capsule and the root motion test an animator and a character; where
// one is missing, that test does not hold the corrections back.
bool PlayerVelocityController::Applies() const {
    eng::CharacterCapsule* capsule = controller.Get();
    if (ignoreWhenGrounded && capsule && capsule->isGrounded()) return false;
    if (ignoreInRootMotion && animator) {
        auto* character = Get<QM_Core::ICharacter>();
        if (character && character->UseRootMotion()) return false;
    }
    return true;
}

void PlayerVelocityController::LimitSpeed(float dt) {
    const eng::Vec3 measured = currentVelocity;
    eng::Vec3 target = measured;
    bool exceeded = false;
    const eng::Vec3 horizontal(measured.x, 0, measured.z);
    const float h = eng::Length(horizontal);
    // Both components shrink by the same factor, so the heading is kept: (30, 40) has length 50,
    // and a limit of 25 gives (15, 20).
    if (h > maxHorizontalSpeed) {
        eng::Vec3 direction = h > kMinDirection ? horizontal / h : eng::Vec3(0);
        target.x = direction.x * maxHorizontalSpeed;
        target.z = direction.z * maxHorizontalSpeed;
        exceeded = true;
    }
    if (std::fabs(measured.y) > maxVerticalSpeed) {
        // The sign is kept, so a fall is limited downwards and a rise upwards.
        target.y = measured.y >= 0 ? maxVerticalSpeed : -maxVerticalSpeed;
        exceeded = true;
    }
    eng::CharacterCapsule* capsule = controller.Get();
    // Takes back only the excess. With a limit of 20 m/s, 30 m/s and a 0.02 s frame, the hero
    // moved 0.6 m and is moved back 0.2 m.
    if (exceeded && capsule && capsule->enabled()) capsule->Move((target - measured) * dt);
}

void PlayerVelocityController::DampCollisions(float dt, uint32_t flags) {
    eng::CharacterCapsule* capsule = controller.Get();
    if (!capsule) return;
    const eng::Vec3 v = currentVelocity;
    // The comparison is exact, so touching a side together with the ground or a ceiling does not
    // count as a wall hit.
    if (flags == eng::kCollidedSides && currentSpeed > kWallHitSpeed) {
        // Negative, so the move goes backwards. A damping of 0.3 gives -0.7: at 10 m/s and 0.02 s,
        // 0.14 m of the 0.2 m is taken back, leaving 3 m/s.
        const float lost = velocityDampingOnCollision - 1;
        capsule->Move(eng::Vec3(lost * v.x * dt, 0, lost * v.z * dt));
        const eng::Vec3 damped(v.x * velocityDampingOnCollision, v.y, v.z * velocityDampingOnCollision);
        // Logs at most once for an unbroken contact, while the damping itself repeats each frame.
        if (!_againstWall)
            GameDebugZorv::Log("<color=yellow>Wall Hit! Speed: {:.2f} → {:.2f}</color>", currentSpeed,
                               eng::Length(damped));
    } else if (flags == eng::kCollidedAbove && v.y > 0) {
        // Cancels the whole rise of this frame under a ceiling; sideways movement is left alone.
        capsule->Move(eng::Vec3(0, -v.y * dt, 0));
    }
}

// Takes back a share of the last movement, and only above a speed threshold. currentVelocity
// itself stays unchanged until the next update measures again.
void PlayerVelocityController::ResetVelocityBeforeForce() {
    if (currentSpeed <= kForceResetSpeed) return;
    if (eng::CharacterCapsule* capsule = controller.Get())
        capsule->Move(-kForceResetShare * currentVelocity * world().time().deltaTime);
    GameDebugZorv::Log("<color=cyan>Velocity Reset: {:.2f} → reduced</color>", currentSpeed);
}

// Takes back a full frame's worth of the measured velocity, in all three axes and without a
// threshold. At time scale 0 the displacement is zero.
void PlayerVelocityController::StopVelocity() {
    if (eng::CharacterCapsule* capsule = controller.Get()) capsule->Move(-currentVelocity * world().time().deltaTime);
}
