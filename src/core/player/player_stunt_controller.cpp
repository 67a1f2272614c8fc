/*
 * Runs the player's dodge as a coroutine: a short dash in one of four directions relative to the
 * body, with an optional hop and a spell of invincibility. The frame update counts the cooldown
 * down and starts a dodge on the key or touch button, while DodgeInDirection lets other code start
 * one. During the dash locomotion is held and this component moves the capsule itself. The hold
 * and the dodging flag are set together and must be released together, which EndDodge does for
 * both a finished and an interrupted dodge.
 */
#include "core/player/player_stunt_controller.h"

#include <cmath>

#include "common/ports/port.h"
#include "common/ports/power_up_rations.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<PlayerStuntController> registration("PlayerStuntController");

constexpr float kFullSpeedShare = 0.4f;  // of the duration at the peak speed before it falls away
constexpr float kStopSeconds = 0.08f;    // of the smooth stop after the dash
// Squared, so the stick must leave a radius of 0.1.
constexpr float kDeadZone = 0.01f;       // squared stick length that counts as no direction
}  // namespace

void PlayerStuntController::Describe(eng::Fields& f) {
    f("forwardDistance", forwardDistance, {.unit = "m", .min = 0});
    f("backwardDistance", backwardDistance, {.unit = "m", .min = 0});
    f("sideDistance", sideDistance, {.unit = "m", .min = 0});
    f("upwardArc", upwardArc, {.unit = "m"});
    f("dodgeSpeed", dodgeSpeed, {.unit = "m/s", .min = 0});
    f("acceleration", acceleration, {.unit = "m/s²", .min = 0});
    f("deceleration", deceleration, {.unit = "m/s²", .min = 0});
    f("dodgeDuration", dodgeDuration, {.unit = "s", .min = 0});
    f("dodgeCooldown", dodgeCooldown, {.unit = "s", .min = 0});
    f("iFramesDuration", iFramesDuration, {.unit = "s"});
    f("dodgeForwardAnim", dodgeForwardAnim);
    f("dodgeBackwardAnim", dodgeBackwardAnim);
    f("dodgeRightAnim", dodgeRightAnim);
    f("dodgeLeftAnim", dodgeLeftAnim);
    f("animCrossFade", animCrossFade, {.min = 0});
    f("dodgeModifierKey", dodgeModifierKey);
    f("dodgeButton", dodgeButton);
    f("gravity", gravity, {.unit = "m/s²"});
    f("isDodging", isDodging_);
    f("cooldownTimer", cooldownTimer_, {.unit = "s"});
    f("isInvincible", isInvincible_);
}

void PlayerStuntController::OnCreate() {
    locomotion_.Reset(Get<LocomotionController>());
    animator_.Reset(Get<eng::Animator>());
    cc_.Reset(Get<eng::CharacterCapsule>());
}

bool PlayerStuntController::Grounded() const {
    return locomotion_ && locomotion_->CheckIsGrounded();
}

void PlayerStuntController::OnUpdate() {
    float dt = world().time().deltaTime;
    // Ticks before the early returns, so the cooldown also runs in the air.
    if (cooldownTimer_ > 0) cooldownTimer_ -= dt;
    if (isDodging_ || !Grounded()) return;
    const eng::Input& input = world().input();
    bool pressed = input.GetKeyDown(dodgeModifierKey) || (!dodgeButton.empty() && input.GetButtonDown(dodgeButton));
    if (!pressed) return;
    // A dead hero does not dash, and a hold set by death, the wheel or an action is not the dodge's to clear.
    if (locomotion_->PreventAllSystems()) return;
    if (auto* hub = Get<QM_Core::PlayerController>(); hub && hub->IsDead()) return;
    TryDodge();
}

// Picks the direction from the raw axes; the stronger axis decides and a tie goes sideways. With h
// = 0.5 and v = 0.5 the hero dodges right; with no stick input, forward.
void PlayerStuntController::TryDodge() {
    if (cooldownTimer_ > 0) return;
    const eng::Input& input = world().input();
    float h = input.GetAxisRaw("Horizontal"), v = input.GetAxisRaw("Vertical");
    DodgeDir direction;
    if (h * h + v * v < kDeadZone)
        direction = DodgeDir::Forward;
    else if (std::fabs(v) > std::fabs(h))
        direction = v > 0 ? DodgeDir::Forward : DodgeDir::Backward;
    else
        direction = h > 0 ? DodgeDir::Right : DodgeDir::Left;
    StartRoutine(Dodge(direction));
}

// Checks only for a running dodge and the cooldown; the tests for ground, death and held systems
// belong to OnUpdate, so a caller makes its own.
void PlayerStuntController::DodgeInDirection(DodgeDir direction) {
    if (isDodging_ || cooldownTimer_ > 0) return;
    StartRoutine(Dodge(direction));
}

eng::Vec3 PlayerStuntController::CalculateDodgeDirection(DodgeDir direction) const {
    const eng::Transform& t = transform();
    switch (direction) {
        case DodgeDir::Backward:
            return -t.forward();
        case DodgeDir::Right:
            return t.right();
        case DodgeDir::Left:
            return -t.right();
        case DodgeDir::Forward:
            break;
    }
    return t.forward();
}

// The take-off speed that reaches the height upwardArc, from v² = 2gh: 0.5 m under a gravity of
// -10 gives √10, about 3.16 m/s. Needs upwardArc not below zero, which Dodge tests before calling.
float PlayerStuntController::CalculateJumpVelocity() const {
    return std::sqrt(upwardArc * std::fabs(gravity) * 2);
}

void PlayerStuntController::Move(eng::Vec3 motion) {
    if (cc_ && cc_->enabled()) cc_->Move(motion);
}

eng::Routine PlayerStuntController::Dodge(DodgeDir direction) {
    // Asked before anything is changed, so a refusal leaves no hold or flag behind. Without a
    // rations port the dodge is free to use.
    if (auto* rations = Port<IPowerUpRations>::Get(); rations && !rations->CanUse(PowerUpType::Dodge)) co_return;
    isDodging_ = true;
    if (locomotion_) locomotion_->SetPreventAllSystems(true);
    const std::string* anim = &dodgeForwardAnim;
    float limit = forwardDistance;
    if (direction == DodgeDir::Backward) anim = &dodgeBackwardAnim, limit = backwardDistance;
    if (direction == DodgeDir::Right) anim = &dodgeRightAnim, limit = sideDistance;
    if (direction == DodgeDir::Left) anim = &dodgeLeftAnim, limit = sideDistance;
    if (animator_) animator_->CrossFade(*anim, animCrossFade);
    // Taken once, so the dash keeps its line even if the body turns on the way.
    eng::Vec3 w = CalculateDodgeDirection(direction);
    // Runs beside the dash on its own timer, so the invincibility may end before or after the
    // movement.
    if (iFramesDuration > 0) StartRoutine(Invulnerability());

    float timer = 0, moved = 0, speed = 0;
    float vy = upwardArc > 0 ? CalculateJumpVelocity() : 0;
    // Ends at whichever comes first, the time or the distance.
    while (timer < dodgeDuration && moved < limit) {
        float dt = world().time().deltaTime;
        float progress = dodgeDuration > 0 ? timer / dodgeDuration : 1;
        // Full speed for the first 40% of the time, then a straight fall to zero: at progress 0.7
        // the target is half of dodgeSpeed.
        float target = progress < kFullSpeedShare
                           ? dodgeSpeed
                           : dodgeSpeed * (1 - eng::Clamp01((progress - kFullSpeedShare) / (1 - kFullSpeedShare)));
        // The speed chases the target at a limited rate: from rest, an acceleration of 50 and a
        // 0.02 s frame add 1 m/s.
        speed = eng::MoveTowards(speed, target, (target > speed ? acceleration : deceleration) * dt);
        vy += gravity * dt;
        float dy = vy * dt;
        // Stops gravity from piling up on the ground. Testing for a falling speed lets the hop
        // through, since its first frame is still grounded but rising.
        if (Grounded() && vy < 0) vy = dy = 0;
        Move(w * speed * dt + eng::kUp * dy);
        // Counts the horizontal travel asked for, not what the capsule really covered, so a
        // blocked dash still uses up its distance.
        moved += eng::Length(w * speed * dt);
        timer += dt;
        co_await eng::NextFrame();
    }
    co_await SmoothStop(w, speed);
    EndDodge();
    // Set only now, so the cooldown runs from the end of the stop, not from the key press.
    cooldownTimer_ = dodgeCooldown;
}

// Fades the remaining speed to zero in a straight line: halfway, at 0.04 s, half of startSpeed is
// left.
eng::Routine PlayerStuntController::SmoothStop(eng::Vec3 direction, float startSpeed) {
    float timer = 0;
    while (timer < kStopSeconds) {
        float dt = world().time().deltaTime;
        Move(direction * startSpeed * (1 - eng::Clamp01(timer / kStopSeconds)) * dt);
        timer += dt;
        co_await eng::NextFrame();
    }
}

eng::Routine PlayerStuntController::Invulnerability() {
    isInvincible_ = true;
    co_await eng::Seconds(iFramesDuration);
    isInvincible_ = false;
}

// The velocity is zeroed before the hold is lifted, so locomotion does not resume with the speed
// it had before the dash.
void PlayerStuntController::EndDodge() {
    if (locomotion_) {
        locomotion_->SetCurrentVelocity(0, eng::Vec3(0));
        locomotion_->SetPreventAllSystems(false);
    }
    isDodging_ = false;
}

void PlayerStuntController::OnDisable() {
    // Put away mid-dodge, the routine ends with the object: release the hold, or the hero comes back frozen and
    // unable to dodge again.
    if (object().activeInHierarchy()) return;
    // Only a running dodge owns the hold; without this test, a hold set by something else would be
    // released here.
    if (isDodging_) EndDodge();
    // The invincibility timer may have been cut short as well, so the flag is cleared by hand.
    isInvincible_ = false;
}

}  // namespace QM_ThirdPerson
