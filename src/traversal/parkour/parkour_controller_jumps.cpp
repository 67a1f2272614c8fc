// Leaps away from a hang: the choice between a ledge to catch and a place to land, the push off the wall with the
// push-off clip driving the body, the ballistic flight to the landing with the leading foot matched to it, and the
// landing itself, a roll, a hard landing or a step forward by the drop and the room ahead.

#include <algorithm>
#include <cmath>

#include "core/animation/animator_parameters.h"
#include "core/damage/damagable.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/climbing/climb_point.h"
#include "traversal/parkour/parkour_controller.h"

namespace QM_ParkourSystem {
namespace {

using P = QM_Core::AnimatorParameters;

constexpr float kLeapSpeed = 4.5f;         // m/s along the ground of the jump search from a hang
constexpr float kLeapHeight = 1.0f;        // m the search's arc rises
constexpr float kLedgeReach = 2;           // m above the feet a ledge may be caught from a hang
constexpr float kPushOffCrossFade = 0.2f;  // s, or of the state where so said
constexpr float kHandHold = 10;            // m/s the gripping hand is held where it was during a push
constexpr float kLandCrossFade = 0.13f;    // s into the step forward
constexpr float kFlightCrossFade = 0.3f;   // s into the flight clip after a push
constexpr float kGroundCheckFrom = 0.3f;   // s into a flight before the ground is looked for
constexpr float kFootReach = 0.1f;         // m from its target at which the leading foot has landed
constexpr float kFallTime = 0.6f;          // s into a flight from which a deep one counts as a fall
constexpr float kFallDrop = 2.5f;          // m of drop that makes a fall
constexpr float kSnapDuration = 0.2f;      // s the landing eases onto the ground below
constexpr float kTurnSettle = 0.15f;       // s of turning before a flight
// A free hang whose ledge has a parent with this tag may push off at any angle; other free hangs
// are refused once the jump value passes 1.
constexpr const char* kSwingableLedge = "SwingableLedge";

}  // namespace

// Splits the flight at its peak, h above the start: the climb takes sqrt(-2h/g), the fall from
// there to the target sqrt(2(d.y-h)/g). With g -9.81, h 1 and a target 3 m lower, that is 0.45 s
// up and 0.90 s down, 1.35 s in all, with a launch speed of 4.43 m/s upward. The ground speed is
// constant, so it is simply the distance over the whole time.
ParkourController::JumpVelocity ParkourController::CalculateJumpVelocity(eng::Vec3 startPos,
                                                                         eng::Vec3 targetPos) const {
    float g = player ? player->Gravity() : -9.81f;
    if (g > -1e-3f) g = -1e-3f;  // a flight needs something to bring it down
    eng::Vec3 d = targetPos - startPos;
    float h = QM_ThirdPerson::EnvironmentScanner::getJumpHeight(d.y, eng::Flat(d));
    JumpVelocity out;
    // The max keeps the root real when the target comes out slightly above the peak; a negative
    // number there would make the time, and with it the whole velocity, NaN.
    out.time = std::sqrt(-2 * h / g) + std::sqrt(std::max(0.0f, 2 * (d.y - h) / g));
    out.velocity = {d.x / out.time, std::sqrt(-2 * g * h), d.z / out.time};
    return out;
}

// Sets isGrounded from two tests. The sphere at the leading foot overwrites the flag either way;
// the line along the step just made can then only raise it. deltaPosition must be the move already
// applied this frame, since the line starts at the position less that move.
void ParkourController::JumpGroundCheck(eng::Vec3 deltaPosition) {
    eng::Physics* p = physics();
    eng::Animator* a = animator.Get();
    if (!p) return;
    if (a) {
        // The same choice of foot as in LeadingFootPosition; the two must stay in step, or the
        // sphere and the distance test in the flight would watch different feet.
        if (eng::Transform* foot = a->GetBone(mirrorJump ? eng::Bone::LeftFoot : eng::Bone::RightFoot)) {
            eng::Vec3 centre = a->GetBool(P::isFalling) ? foot->position() : foot->TransformPoint(footColliderOffset);
            isGrounded = p->CheckSphere(centre, footColliderRadius, ObstacleMask());
        }
    }
    eng::Transform& self = transform();
    eng::RaycastHit hit;
    // A fast fall can carry the hero through a thin floor between two frames, where the sphere
    // never touches it. The line finds the crossing and puts him back on the surface.
    if (p->Linecast(self.position() - deltaPosition, self.position(), hit, ObstacleMask())) {
        self.SetPosition(hit.point);
        isGrounded = true;
    }
}

// Serves as the callback of TweenVal. It reads the position anew at each call and changes y alone,
// so whatever moves the hero along the ground during the easing is kept.
void ParkourController::SetHeight(float y) {
    eng::Vec3 at = transform().position();
    transform().SetPosition({at.x, y, at.z});
}

// Eases the hero onto the ground while the caller goes on. The sphere starts 0.6 m above the root
// and its centre travels 1 m, so with its 0.2 m radius it finds ground down to 0.6 m below the
// root. With nothing there the height stays as it is.
void ParkourController::ResetPositionY() {
    eng::Physics* p = physics();
    if (!p) return;
    eng::RaycastHit hit;
    if (p->SphereCast(transform().position() + eng::kUp * 0.6f, 0.2f, {0, -1, 0}, hit, 1.0f, ObstacleMask()))
        StartRoutine(TweenVal(transform().position().y, hit.point.y, kSnapDuration, &ParkourController::SetHeight));
}

eng::Routine ParkourController::TweenVal(float start, float end, float duration,
                                         void (ParkourController::*onLerp)(float)) {
    float timer = 0;
    for (;;) {
        timer += DeltaTime();
        float k = duration > 0 ? eng::Clamp01(timer / duration) : 1.0f;
        (this->*onLerp)(start + k * (end - start));
        // Tested after the callback: k is already clamped to 1 by the time the timer passes the
        // duration, so the last call hands over the end value.
        if (timer > duration) co_return;
        co_await eng::NextFrame();
    }
}

// True also vouches for the collider, which HandlePredictiveBackJump dereferences without a test
// of its own. There is no lower limit: with the feet at 0 and a landing at -3, a ledge at -1 is
// preferred, while one at 2.5 is out of reach.
bool ParkourController::PrefersLedge(const QM_ThirdPerson::JumpData& jp) const {
    if (!jp.isClimbable || !jp.climbHitData.collider) return false;
    float ledgeY = jp.climbHitData.point.y;
    bool aboveLanding = !jp.jumpPointFound || ledgeY > jp.rootPosition.y;
    return aboveLanding && ledgeY - transform().position().y < kLedgeReach;
}

// Tries the ledge first. If ClimbToLedge refuses, control falls through to the landing found by
// the same search, and with no landing either the hero is left hanging untouched.
void ParkourController::HandlePredictiveBackJump(eng::Vec3 checkDir) {
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner.Get();
    if (!scanner) return;
    QM_ThirdPerson::JumpData jp = scanner->FindPointToJump(checkDir, kLeapSpeed, kLeapHeight, false);
    eng::Animator* a = animator.Get();
    if (PrefersLedge(jp)) {
        if (a) {
            a->SetFloat(P::BackJumpDir, 0);
            a->SetBool(P::BackJumpMode, false);
        }
        ClimbController* climb = climbController.Get();
        if (climb &&
            climb->ClimbToLedge(&jp.climbHitData.collider->transform(), jp.climbHitData.point, "", false, checkDir))
            return;
    }
    if (!jp.jumpPointFound) return;
    if (a) {
        a->SetFloat(P::BackJumpDir, 0);
        a->SetBool(P::BackJumpMode, false);
    }
    // The routine takes its arguments by value, since it is resumed over later frames, after the
    // local jp has gone.
    StartMove(DoPredictiveBackJump(jp, eng::Ref<ClimbPoint>(), 0, false));
}

// Keeps the current stage of a jump in move_. The push off calls this as its last act, so the
// flight or the climb replaces it there.
void ParkourController::StartMove(eng::Routine routine) {
    move_ = StartRoutine(std::move(routine));
}

// Exactly one of jumpPoint and climbPoint is needed as the goal; if both are given, the landing
// wins. The routine plays part of a push-off clip, applies the clip's motion by hand, then passes
// the airborne hero to DoPredictiveJump or DoPredictiveClimb.
eng::Routine ParkourController::DoPredictiveBackJump(std::optional<QM_ThirdPerson::JumpData> jumpPoint,
                                                     eng::Ref<ClimbPoint> climbPoint, int climbTransition, bool combo) {
    ClimbController* climb = climbController.Get();
    eng::Animator* a = animator.Get();
    if (!climb || !a || (!jumpPoint && !climbPoint)) co_return;
    eng::Transform& self = transform();
    eng::Vec3 target = jumpPoint ? jumpPoint->rootPosition : climbPoint->transform().position();
    // Points from the target to the hero, so a goal straight behind him lines up with his forward
    // and gives value 0. A goal square to one side gives 1 or -1, and one straight ahead reaches 2
    // in size.
    eng::Vec3 dir = self.position() - target;
    eng::Vec3 flat = eng::Flat(dir);
    float side = eng::Cross(self.forward(), flat).y > 0 ? -1.0f : 1.0f;
    float value = side * eng::Angle(self.forward(), flat) / 90;

    // On the way to another climb point the climb's current point is already the goal, so the hold
    // being left is previousPoint; the refusal below puts it back as current. For a landing the
    // current point is still the hold.
    ClimbPoint* hangPoint = climbPoint ? climb->previousPoint.Get() : climb->currentPoint();
    bool freeHang = climb->hangType() == HangType::freeHang;
    eng::Object* hangLedge = hangPoint ? hangPoint->object().parent() : nullptr;
    bool swingable = hangLedge && hangLedge->tag() == kSwingableLedge;
    if (freeHang && !swingable && std::fabs(value) > 1) {
        // A free hang cannot push off sideways: the hero keeps hanging where he was.
        if (climb->currentPoint() && climbPoint) climb->SetCurrentPoint(climb->previousPoint.Get());
        InAction = false;
        IsHanging = true;
        inPredictiveJump = false;
        inAirOfPredictiveJump = false;
        ResetRootMotion();
        co_return;
    }

    // The flags go up before the wait for the system to start, so the hero counts as busy and in a
    // jump during those frames too.
    inPredictiveJump = true;
    inAirOfPredictiveJump = true;
    InAction = true;
    // The push loop below adds the animator's deltas itself; with root motion left on, the clip's
    // movement would be applied twice.
    DisableRootMotion();
    OnStartSystem(*climb, true);
    while (WaitingToStart())
        co_await eng::NextFrame();

    isGrounded = false;
    matchFootToTarget = false;
    a->SetBool(P::IsGrounded, false);
    // Picked before the flip on purpose: "Jump Idle" goes with mirrorJump false afterwards, which
    // makes the right foot lead, and "Jump Idle M" with true, the left. Swapping these two lines
    // would match the wrong foot at the landing.
    std::string flightClip = mirrorJump ? "Jump Idle" : "Jump Idle M";
    mirrorJump = !mirrorJump;
    float stopPerc = 0.5f;
    float size = std::fabs(value);
    if (freeHang) {
        a->SetFloat(P::jumpBackDirection, eng::Sign(value) * eng::Clamp(size, 0.1f, 2));
        a->CrossFadeInFixedTime("predictiveJumpBackFreeHang", kPushOffCrossFade);
        if (combo) a->CrossFadeInFixedTime("Freehang Forward Jump", kPushOffCrossFade);
        // Only here can combo survive, as the other branches clear it. Since a free hang past 1
        // was refused above unless swingable, this is reached from swingable ledges alone.
        if (size > 1.2f) {
            stopPerc = 0.7f;
        } else {
            stopPerc = 0.6f;
            if (combo) {
                if (size < 0.8f) {
                    a->CrossFade("predictiveJumpBackFreeHang", kPushOffCrossFade, -1, 0.4f);
                    stopPerc = 0.1f;
                } else {
                    stopPerc = 0.2f;
                }
            }
            combo = false;
        }
    } else {
        combo = false;
        a->SetFloat(P::jumpBackDirection, eng::Sign(value) * eng::Clamp(size, 0.1f, 1));
        a->CrossFade("predictiveJumpBack", kPushOffCrossFade);
    }

    // The cross fade needs a frame to begin before the animator can report the state being
    // entered. If no transition is under way NextState has no name, and the current state supplies
    // the length.
    co_await eng::NextFrame();
    eng::AnimatorStateInfo state = a->NextState(0);
    if (state.name.empty()) state = a->CurrentState(0);
    // The hand on one side keeps its grip: the left for a positive value, otherwise the right.
    // handAnchor is a copy of where it was at the start, while anchorHand is a reference and
    // follows later changes.
    ClimbController::IKweights& anchorHand = value > 0 ? climb->leftHand : climb->rightHand;
    eng::Vec3 handAnchor = anchorHand.boneTransform;
    float timer = 0;
    float limit = 0;
    if (combo) {
        limit = 0.6f * state.length;
    } else {
        // Longer jumps play the push faster: up to about 8.3 m the speed stays 1, 10 m gives 1.2,
        // and from 12.5 m it stops at 1.5. It must be put back to 1 after the loop, or the
        // following clips would run fast as well.
        a->speed = eng::Clamp(0.12f * eng::Length(dir), 1, 1.5f);
        limit = stopPerc * state.length;
    }
    while (timer <= limit) {
        self.SetPosition(self.position() + a->deltaPosition());
        self.SetRotation(self.rotation() * a->deltaRotation());
        if (freeHang) {
            eng::Vec3 at = self.position();
            // Shifts the whole body by the hand's drift from its anchor, so the hero swings about
            // the grip and not the other way round. The limit is 10 m/s, about 0.17 m in a frame
            // at 60 fps.
            self.SetPosition(eng::MoveTowards(at, at + handAnchor - anchorHand.boneTransform, kHandHold * DeltaTime()));
        }
        timer += DeltaTime();
        co_await eng::NextFrame();
    }
    if (!combo) a->speed = 1;

    // Closes the climb's system before the next stage opens its own; InAction and the jump flags
    // stay set across the handover.
    OnEndSystem(*climb);
    if (jumpPoint) {
        StartMove(DoPredictiveJump(*jumpPoint, flightClip, kFlightCrossFade));
    } else if (climbPoint) {
        StartMove(DoPredictiveClimb(climbPoint, climbTransition, flightClip, 0.8f));
    } else {
        InAction = false;
        inPredictiveJump = false;
        inAirOfPredictiveJump = false;
        ResetRootMotion();
    }
}

// Gives the root position when there is no animator or no such bone, so the landing test in the
// flight still has a point to measure from.
eng::Vec3 ParkourController::LeadingFootPosition() const {
    eng::Animator* a = animator.Get();
    eng::Transform* foot = a ? a->GetBone(mirrorJump ? eng::Bone::LeftFoot : eng::Bone::RightFoot) : nullptr;
    return foot ? foot->position() : transform().position();
}

// Flies the hero to jumpPoint. An empty animName means a jump from the ground, with its own clip
// and a turn first; a name means he is already off the wall, and both the mirror flip and the turn
// are skipped because the push off has done its flip.
eng::Routine ParkourController::DoPredictiveJump(QM_ThirdPerson::JumpData jumpPoint, std::string animName,
                                                 float crossFadeTime) {
    eng::Animator* a = animator.Get();
    QM_Core::PlayerController* hub = playerController.Get();
    if (!a) co_return;
    eng::Transform& self = transform();
    DisableRootMotion();
    InAction = true;
    OnStartSystem(*this, false);
    while (WaitingToStart())
        co_await eng::NextFrame();

    _jumpPoint = jumpPoint;
    inAirOfPredictiveJump = true;
    isGrounded = false;
    inPredictiveJump = true;
    matchFootToTarget = false;
    bool falling = false;
    footMatchWeight = 0;
    a->SetBool(P::IsGrounded, false);
    eng::Quat targetRot = eng::LookRotation(eng::Flat(jumpPoint.rootPosition - self.position()));
    bool ownClip = animName.empty();
    if (ownClip) {
        // Flipping at each such jump makes the feet take turns in leading.
        mirrorJump = !mirrorJump;
        animName = mirrorJump ? "Predictive JumpM" : "Predictive Jump";
        a->SetBool(P::mirrorJump, mirrorJump);
    }
    a->CrossFadeInFixedTime(animName, crossFadeTime);
    co_await eng::NextFrame();
    if (ownClip) {
        EnableRootMotion();
        for (float t = 0;;) {
            t += DeltaTime();
            // Both conditions must hold: even a hero already facing the target waits out 0.15 s of
            // the clip before the launch.
            if (t > kTurnSettle && eng::Angle(self.rotation(), targetRot) < 0.5f) {
                DisableRootMotion();
                break;
            }
            TurnTowards(targetRot, 2 * RotationSpeed);
            co_await eng::NextFrame();
        }
    }

    // Worked out only now, as root motion during the turn may have moved the hero off the place
    // where the jump began.
    JumpVelocity launch = CalculateJumpVelocity(self.position(), jumpPoint.rootPosition);
    float g = player ? player->Gravity() : -9.81f;
    matchPosGlobal = jumpPoint.rootPosition;
    eng::Vec3 startPos = self.position();
    ySpeed = launch.velocity.y;
    float timer = 0;
    // Foot matching covers the last tenth of the flight, but at most 0.1 s. A flight of 0.9 s
    // starts it at 0.81 s, one of 2 s at 1.9 s; the weight then climbs from 0 to 1 by the planned
    // landing.
    float footMatchStart = std::max(0.9f * launch.time, launch.time - 0.1f);
    if (hub) hub->IsInAir = true;
    bool landed = false;
    // Ends by landing, or by losing focus to another system. In the second case landed stays
    // false, so no landing clip plays and this system is not ended below, but the flags are still
    // cleared.
    while (IsInFocus) {
        float dt = DeltaTime();
        timer += dt;
        ySpeed += g * dt;
        eng::Vec3 step = eng::Vec3(launch.velocity.x, ySpeed, launch.velocity.z) * dt;
        self.SetPosition(self.position() + step);
        if (!hub || !hub->PreventRotation) TurnTowards(targetRot, RotationSpeed);
        if (timer > footMatchStart) {
            matchFootToTarget = true;
            footMatchWeight = eng::Clamp01((timer - footMatchStart) / std::max(launch.time - footMatchStart, 1e-3f));
        }
        // Looking earlier could take the surface just left for the landing. A flight planned
        // shorter than this therefore ends on the first frame past 0.3 s.
        if (timer > kGroundCheckFrom) {
            JumpGroundCheck(step);
            // The planned time is the backstop: if neither the foot nor the ground tests report a
            // landing, the flight still ends once launch.time has passed.
            if (eng::Distance(LeadingFootPosition(), jumpPoint.footPosition) < kFootReach || timer > launch.time)
                isGrounded = true;
            if (isGrounded) {
                landed = true;
                break;
            }
        }
        // Measures the planned drop, not the height lost so far. A flight to a point 3 m lower
        // becomes a fall at 0.6 s, which also changes where JumpGroundCheck centres its foot
        // sphere.
        if (!falling && timer > kFallTime && startPos.y - jumpPoint.rootPosition.y > kFallDrop) {
            falling = true;
            a->SetBool(P::isFalling, true);
        }
        co_await eng::NextFrame();
    }

    if (landed) {
        a->SetBool(P::IsGrounded, isGrounded);
        if (hub) hub->IsInAir = false;
        if (!falling) {
            a->SetFloat(P::fallAmount, 0);
            a->CrossFadeInFixedTime("LandAndStepForward", kLandCrossFade);
        } else if (jumpPoint.hasSpaceToLand) {
            co_await Land(startPos.y - jumpPoint.rootPosition.y);
        } else {
            // Without room for a roll or a hard landing even a deep fall ends in the step forward.
            // isFalling must be cleared here, since only Land clears it otherwise.
            a->SetFloat(P::fallAmount, 0);
            a->CrossFadeInFixedTime("LandAndStepForward", kLandCrossFade);
            a->SetBool(P::isFalling, false);
        }
    }

    if (hub) hub->IsInAir = false;
    inAirOfPredictiveJump = false;
    IsHanging = false;
    matchFootToTarget = false;
    if (IsInFocus) OnEndSystem(*this);
    // A swing or a grapple may have taken the hero in flight: the flight's immunity ends with it all the same.
    if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(true);
    ResetRootMotion();
    InAction = false;
    inPredictiveJump = false;
}

// Ends a deep fall and returns when the landing action is over. A roll needs ground along its way
// and no wall within 2.5 m; failing either, the hero lands hard on the spot.
eng::Routine ParkourController::Land(float drop) {
    eng::Animator* a = animator.Get();
    eng::Physics* p = physics();
    if (!a || !p) co_return;
    ResetPositionY();
    eng::Transform& self = transform();
    eng::Vec3 forward = self.forward();
    eng::RaycastHit hit;
    bool wall = p->BoxCast(self.position() + eng::kUp, {0.3f, 0.9f, 0.01f}, forward, hit, eng::LookRotation(forward),
                           2.5f, ObstacleMask());
    // The roll needs ground all along its way: probes every half metre ahead, stopping at the first miss.
    bool ground = false;
    // Runs up to six probes, 0.5 m to 3 m ahead, and ground ends true only if all of them hit.
    // Each reaches 0.2 m lower than the one before, from 0.4 m below the feet to 1.4 m, so a
    // downward slope still counts as ground.
    for (int i = 0;; ++i) {
        eng::Vec3 from = self.position() + eng::kUp * 1.8f + forward * (0.5f * float(i) + 0.5f);
        ground = p->BoxCast(from, {0.1f, 0.1f, 0.01f}, {0, -1, 0}, hit, eng::LookRotation({0, -1, 0}),
                            2.2f + 0.2f * float(i), ObstacleMask());
        if (!ground || i > 4) break;
    }
    matchFootToTarget = false;
    EnableRootMotion();
    // A drop of 5 m gives 0.015; the cap of 0.05 is met from about 16.7 m.
    float amount = eng::Clamp(drop * 0.003f, 0, 0.05f);
    QM_Core::PlayerController* hub = playerController.Get();
    if (ground && !wall) {
        if (hub) hub->OnLand.Raise(amount, 1.2f);
        co_await DoAction("FallingToRoll", false, eng::Identity(), std::nullopt, 0, false, nullptr, 0.2f);
        ResetRootMotion();
    } else {
        if (hub) hub->OnLand.Raise(amount, 0.7f);
        a->SetFloat(P::fallAmount, 1);
        co_await DoAction("Landing", false, eng::Identity(), std::nullopt, 0, false, nullptr, 0.2f);
        a->SetFloat(P::fallAmount, 0);
        ResetRootMotion();
    }
    // Cleared only after the awaited action, so the animator sees the fall as lasting through the
    // whole roll or landing.
    a->SetBool(P::isFalling, false);
}

}  // namespace QM_ParkourSystem
