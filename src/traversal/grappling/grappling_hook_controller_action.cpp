// The grapple once it starts: taking the gun out, the ration, the turn, the ropes' flight, and the pull.

#include <algorithm>

#include "common/economy/power_up_type.h"
#include "common/ports/port.h"
#include "common/ports/power_up_rations.h"
#include "core/animation/anim_graph.h"
#include "core/animation/animator_parameters.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/grappling/grappling_gun_item.h"
#include "traversal/grappling/grappling_gun_object.h"
#include "traversal/grappling/grappling_hook_controller.h"
#include "traversal/grappling/rope.h"

namespace QM_GrapplingSystem {
namespace {
// Shortest flattened distance that still gives a heading to turn to.
constexpr float kTiny = 1e-5f;
constexpr float kSettle = 0.05f;        // s after the gun is in the hand
constexpr float kShootFade = 0.2f;      // of the shoot state
constexpr float kShootLead = 0.25f;     // s between the shoot clip and the ropes
constexpr float kPullFade = 0.05f;      // s
constexpr float kUnequipDelay = 0.1f;   // s
constexpr float kMaxClipSpeed = 2;      // of the pull clip while the hand reaches
constexpr float kTurnTolerance = 0.1f;  // deg
constexpr float kTurnScale = 50;        // degrees a frame per rotateSpeed × frame time

// Exact test: only the zero vector counts as no hook point.
bool IsZero(eng::Vec3 v) {
    return eng::Dot(v, v) == 0;
}
}  // namespace

// Splits the pull clip in two: the right hand is matched from 0 to 0.64 of its length, the root
// from 0.64 to 0.98. PlayAnimation moves from the first stretch to the second.
TargetMatchParameters GrapplingHookController::GetGrapplingHookMatchParams() const {
    TargetMatchParameters p;
    p.animationName = "Grappling Hook";
    p.position = grapplingData.hookPosition;
    p.initialTarget = eng::AvatarTarget::RightHand;
    p.finalTarget = eng::AvatarTarget::Root;
    p.matchStartTime = 0;
    p.matchEndTime = 0.64f;
    p.finalMatchEndTime = 0.98f;
    p.positionWeight = eng::Vec3(1);
    return p;
}

eng::Routine GrapplingHookController::DoAction() {
    if (inAction_) co_return;
    // Kept local until the action commits, so a start that gives up during the waits leaves the
    // member flag unchanged.
    bool equippedForAction = false;
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    QM_Core::PlayerController* h = playerController_.Get();
    QM_ThirdPerson::LocomotionController* p = player_.Get();
    if (!equipper || !h || !p) co_return;
    if (currentGunItem()) {
        co_await eng::Seconds(kSettle);
    } else {
        if (!availableGrapplingGun || IsZero(grapplingData.hookPosition)) co_return;
        equipper->EquipItem(availableGrapplingGun, true);
        co_await eng::While([equipper] { return equipper->IsChangingItem(); });
        equippedForAction = true;
        co_await eng::Seconds(kSettle);
    }
    // The search goes on through the waits above: a point lost meanwhile must not cost a use of the hook.
    if (!currentGunItem() || inAction_ || !grapplingData.hasLedge) co_return;
    // Asked only after the gun and the point have been checked again. With no rations port the
    // grapple goes ahead unrationed.
    if (IPowerUpRations* rations = Port<IPowerUpRations>::Get(); rations && !rations->CanUse(PowerUpType::Hook))
        co_return;

    // Taken before this system starts, so that the flight loop can tell a system that takes over
    // later from the one that had the focus already.
    currentFocusedScript_.Reset(h->FocusedScript());
    // From here on the grapple is committed: each way out below has to go through
    // ExitFromGrapplingHook.
    inAction_ = true;
    equippedForAction_ = equippedForAction;
    h->PreventRotation = true;
    LockItems(true);
    // A hero in the air starts the system only just before the pull.
    if (p->CheckIsGrounded()) p->OnStartSystem(*this, false);

    co_await SetRotation();
    ShowCrosshair(false);
    RopeReleased.Raise();
    handIk = true;

    // The ropes and the distance tests work from this copy, taken once the turn is over. A point
    // exactly maxDistance away is still accepted.
    hookPos = grapplingData.hookPosition;
    if (IsZero(hookPos) || eng::Distance(hookPos, Position()) > maxDistance) {
        ExitFromGrapplingHook();
        co_return;
    }
    eng::Animator* a = animator_.Get();
    if (a) a->CrossFade("GrapplingHookShoot", kShootFade);
    co_await eng::Seconds(kShootLead);
    if (QM_Core::AnimGraph* graph = animGraph_.Get()) graph->StopLoopingAnimations(true);

    GrapplingGunObject* held = CurrentGunObject();
    eng::Transform* leftHand = a ? a->GetBone(eng::Bone::LeftHand) : nullptr;
    // The first rope leaves from the gun, the second from the left hand. A missing animator ends
    // the grapple here too, since it leaves leftHand null.
    if (!rope_ || !secondRope_ || !held || !held->ropeStartPoint || !leftHand) {
        ExitFromGrapplingHook();
        co_return;
    }
    rope_->ShootHook(*held->ropeStartPoint, hookPos);
    secondRope_->ShootHook(*leftHand, hookPos);

    // Polls the first rope only; its own routine sets the flag. The pointer is tested again after
    // each frame's wait because the rope may be gone by then.
    while (rope_ && !rope_->ropeReachedEndpoint) {
        eng::Vec3 toHook = eng::Flat(hookPos - Position());
        // Standing right under the point leaves no heading, so the rotation is then kept.
        if (eng::Length(toHook) > kTiny) transform().SetRotation(eng::LookRotation(eng::Normalized(toHook)));
        QM_Core::SystemBase* focused = h->FocusedScript();
        // Another system has taken the focus during the flight: the grapple is dropped, and the
        // gun goes away only if this grapple took it out and the option asks for it.
        if (focused && focused != currentFocusedScript_.Get() && focused != this) {
            ExitFromGrapplingHook();
            if (unEquipAfterGrappling && equippedForAction_) PutGunAway();
            co_return;
        }
        co_await eng::NextFrame();
    }
    if (!rope_) {
        ExitFromGrapplingHook();
        co_return;
    }

    RopeHooked.Raise();
    movementStarted.Raise();
    // The reach by IK ends here, as the pull clip's target matching now leads the hand.
    handIk = false;
    TargetMatchParameters match = GetGrapplingHookMatchParams();
    // From nearer than minDistance, say 3 m with the default 4, the pull is skipped but the
    // closing steps below still run.
    if (eng::Distance(Position(), hookPos) >= minDistance) {
        p->OnStartSystem(*this, false);
        h->IsInAir = false;
        SprintParticles(true);
        // Measured from straight down: for an upright hero a level point gives 90 degrees, one
        // overhead 180.
        if (a)
            a->SetFloat(QM_Core::AnimatorParameters::grapplingAngle,
                        eng::Angle(-transform().up(), eng::Normalized(hookPos - Position())));
        co_await PlayAnimation(match, grapplingData.distance, grapplingHookMoveSpeed, kPullFade);
    }

    SprintParticles(false);
    TargetPointReached.Raise();
    ExitFromGrapplingHook();
    if (unEquipAfterGrappling && equippedForAction_) PutGunAway();
    co_await eng::Seconds(kUnequipDelay);
    // Depends on neither flag, so a gun that was in the hand before the grapple is put away as
    // well.
    PutGunAway();
}

// Turns by a capped step each frame toward a target fixed at the start. With rotateSpeed 50 that
// is 2500 degrees a second, about 41.7 a frame at 60 frames a second, so a half turn takes five
// steps.
eng::Routine GrapplingHookController::SetRotation() {
    const eng::Quat target = eng::LookRotation(grapplingData.forwardDirection);
    while (eng::Angle(transform().rotation(), target) > kTurnTolerance) {
        float step = rotateSpeed * world().time().deltaTime * kTurnScale;
        transform().SetRotation(eng::RotateTowards(transform().rotation(), target, step));
        co_await eng::NextFrame();
    }
    // Removes the remainder that the tolerance let through.
    transform().SetRotation(target);
    if (eng::Animator* a = animator_.Get())
        a->SetFloat(QM_Core::AnimatorParameters::grapplingAngle,
                    eng::Angle(-transform().up(), grapplingData.directionToHook));
}

// Plays the clip on a timer of its own and requests the hand match, then the root match, as the
// normalised time passes the stretch limits. Without an animator or a locomotion controller it
// returns at once and changes nothing.
eng::Routine GrapplingHookController::PlayAnimation(TargetMatchParameters matchParams, float distance, float moveSpeed,
                                                    float crossFadeTime) {
    eng::Animator* a = animator_.Get();
    QM_ThirdPerson::LocomotionController* p = player_.Get();
    if (!a || !p) co_return;
    EnableRootMotion();
    // Saved before the loop alters it. While pulling_ is set, the speed and root motion still have
    // to be given back.
    prevAnimSpeed_ = a->speed;
    pulling_ = true;
    a->CrossFadeInFixedTime(matchParams.animationName, crossFadeTime);
    // The cross-fade needs a frame to get under way; the pull clip is then read as the next state,
    // while the fade is still running.
    co_await eng::NextFrame();

    const float length = a->NextState(0).length;
    float timer = 0;
    eng::AvatarTarget target = matchParams.initialTarget;
    float start = matchParams.matchStartTime;
    float end = matchParams.matchEndTime;
    bool finalStretch = false;
    bool shaken = false;
    while (timer <= length) {
        // Root motion may be switched off during the pull, so it is checked every frame.
        if (!p->UseRootMotion()) EnableRootMotion();
        // A clip of no length counts as finished and goes straight to the final stretch.
        const float n = length > 0 ? timer / length : 1;
        // Shakes the camera once, on the first frame inside the hand's stretch; time 0 itself is
        // outside.
        if (matchParams.matchStartTime < n && n < matchParams.matchEndTime && !shaken) {
            shaken = true;
            if (QM_Core::PlayerController* h = playerController_.Get(); h && h->OnStartCameraShake.Count() > 0)
                h->OnStartCameraShake.Raise(cameraShakeAmount, cameraShakeDuration);
        }
        // Entered on every frame past 0.64. The repeats are harmless: they set the same values and
        // retract ropes already retracted.
        if (n > matchParams.matchEndTime) {
            target = matchParams.finalTarget;
            start = matchParams.matchEndTime;
            end = matchParams.finalMatchEndTime;
            if (rope_) rope_->RetractRope();
            if (secondRope_) secondRope_->RetractRope();
            finalStretch = true;
        }
        // A new match waits until the running one and the fade are over. The reach is paced by
        // distance: at 12 m/s, 30 m gives speed 0.4, while 4 m would give 3 and is held to 2.
        if (!a->isMatchingTarget() && !a->IsInTransition(0)) {
            // A zero distance plays the reach at full speed.
            a->speed = finalStretch
                           ? prevAnimSpeed_
                           : std::clamp(distance > 0 ? moveSpeed / distance : kMaxClipSpeed, 0.0f, kMaxClipSpeed);
            // Leaves only the loop, so the speed and root motion are still restored below.
            if (IsZero(matchParams.position) || eng::Distance(matchParams.position, Position()) > maxDistance) break;
            a->MatchTarget(matchParams.position, matchParams.rotation, target, matchParams.positionWeight, 0, start,
                           end);
        }
        // Scaled by the clip's speed to keep step with it: at 0.4 a one-second clip takes 2.5 s.
        timer += world().time().deltaTime * a->speed;
        co_await eng::NextFrame();
    }
    a->speed = prevAnimSpeed_;
    pulling_ = false;
    ResetRootMotion();
}

}  // namespace QM_GrapplingSystem
