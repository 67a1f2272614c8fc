// The swing once it starts: the throw, the pendulum with steering and collisions, the release with its launch,
// climbing the rope, and the small routines around them.

#include <cmath>

#include "common/game_debug_zorv.h"
#include "core/animation/anim_graph.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_controller.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/animation/ik.h"
#include "engine/math/random.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/swing/swing_controller.h"
#include "traversal/swing/swing_hook_item.h"
#include "traversal/swing/swing_rope.h"

namespace QM_SwingSystem {
namespace {
// Below this length a vector is treated as having no direction. Divisions by a length and calls to
// LookRotation are guarded with it.
constexpr float kTiny = 1e-5f;
constexpr float kReleaseAngle = 35;     // deg past straight below
constexpr float kSlowSwingAngle = 15;   // deg
constexpr float kRopeSpring = 30;       // 1/s²
constexpr float kRopeDamping = 0.05f;   // 1/s
constexpr float kRadialRemoval = 0.9f;  // share of outward speed taken away
// Multiple of ropeLength. Up to it only the spring and the damping hold the body; beyond it
// UpdateSwingPhysics also moves the position itself back.
constexpr float kRopeTolerance = 1.05f;
constexpr float kPullBack = 0.8f;        // share of the excess length pulled back
constexpr float kHookFade = 0.2f;        // s
constexpr float kReleaseHold = 0.1f;     // s between the release and giving up control
constexpr float kUnequipDelay = 0.2f;    // s
constexpr float kCooldown = 1;           // s
constexpr float kHandAlongRope = 0.25f;  // m

eng::Vec3 NormalizedOrZero(eng::Vec3 v) {
    return eng::Length(v) > kTiny ? v / eng::Length(v) : eng::Vec3(0);
}
}  // namespace

// Clears actionRunning_ in one place, so every early co_return of the inner routine ends the
// action as well.
eng::Routine SwingController::ControlSwingAction() {
    co_await ControlSwingAction_Internal();
    actionRunning_ = false;
}

eng::Routine SwingController::ControlSwingAction_Internal() {
    equippedForAction_ = false;
    // Stays set through the whole action. The early exits below clear it at once; otherwise
    // ExitFromSwing starts the routine that clears it kCooldown seconds later.
    cooldownBool = true;
    hookReleaseDown_ = false;  // a release that never finished must not end this swing at once
    endSwingStarted_ = false;
    QM_Core::PlayerController* h = hub();
    QM_ThirdPerson::LocomotionController* p = player_.Get();
    eng::Animator* a = animator_.Get();
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    // With no hook in hand the available one is equipped first, and the routine waits until the
    // change is over. equippedForAction_ remembers this, so the end of the swing puts away only a
    // hook that was taken out for it.
    if (equipper && !currentHookItem()) {
        if (!availableSwingHook) {
            cooldownBool = false;
            co_return;
        }
        equipper->EquipItem(availableSwingHook, false);
        co_await eng::While([equipper] { return equipper->IsChangingItem(); });
        equippedForAction_ = true;
    }
    // Tested after the wait for equipping, because several frames may have passed and the hook may
    // still not be in hand. Nothing has been locked yet, so clearing the cooldown is all the
    // undoing needed.
    if (inAction_ || !rope_ || !h || !p || (equipper && !currentHookItem())) {
        cooldownBool = false;
        co_return;
    }
    inAction_ = true;
    CountSwingForAd();

    // Remembered before the throw so that the loop below can tell a newly focused system from the
    // one that already had the focus.
    QM_Core::SystemBase* currentFocusedScript = h->FocusedScript();
    h->PreventRotation = true;
    LockItems(true, true);
    co_await SetRotation(SwingData.forwardDirection, rotateSpeed);

    ShowCrosshair(false);
    RopeReleased.Raise();
    // Even odds: -1 throws with the left hand, 1 with the right. The same value picks the clip in
    // PlayThrow and the transform the rope starts from.
    const float hand = world().random().Value() < 0.5f ? -1.0f : 1.0f;
    if (a) a->SetFloat("SwingHand", hand);
    PlayThrow(hand);
    if (a) {
        a->SetFloat("x", 0);
        a->SetFloat("y", 0);
    }
    // Fixed for the whole swing: the physics, the release angle and the facing during the throw
    // are all measured from this point.
    pivotPoint = SwingData.hookPosition;
    eng::Transform* throwing = hand > 0 ? ropeHoldTransformRight.Get() : ropeHoldTransformLeft.Get();
    if (!throwing) throwing = ropeHoldTransformRight.Get();
    rope_->StartThrow(*throwing, pivotPoint);

    // SwingRope::Throw holds the state at Throwing and sets it to Normal when the hook arrives, so
    // this loop waits for the flight while turning the body to the anchor. An anchor straight
    // overhead has no flat direction, and the facing is then left alone.
    while (rope_ && rope_->ropeState == RopeState::Throwing) {
        eng::Vec3 toAnchor = eng::Flat(pivotPoint - Position());
        if (eng::Length(toAnchor) > kTiny) transform().SetRotation(eng::LookRotation(eng::Normalized(toAnchor)));
        QM_Core::SystemBase* focused = h->FocusedScript();
        // Another system took the focus during the throw. The rope is taken back and the routine
        // ends before locomotion is handed to the swing.
        if (focused && focused != currentFocusedScript && focused != this) {
            RetractRope();
            if (unEquipAfterSwing && equippedForAction_) PutHookAway(true);
            co_return;
        }
        co_await eng::NextFrame();
    }
    if (!rope_) co_return;

    rope_->SetRopeState(RopeState::Normal);
    RopeHooked.Raise();
    if (QM_Core::AnimGraph* graph = animGraph_.Get()) graph->StopLoopingAnimations(false);
    h->PreventRotation = false;
    // Besides choosing the animation, the value matters to OnIK: type 1 gets no hand placement
    // outside climbing.
    RandomSwingType = world().random().Range(0, 3);
    if (a) a->SetFloat("SwingType", float(RandomSwingType));
    co_await eng::NextFrame();

    if (a) {
        a->CrossFadeInFixedTime("Swing Actions", kHookFade);
        a->SetBool("IsSwing", true);
    }
    if (equipper) equipper->PreventItemUnEquip = true;
    h->PreventFallingFromLedge = true;
    // Half a metre is added to the distance from hand to pivot: 8 m gives a rope of 8.5 m.
    // UpdateSwingPhysics compares this length with the distance from Position(), not from the
    // hand.
    if (eng::Transform* right = ropeHoldTransformRight.Get())
        ropeLength = eng::Distance(right->position(), pivotPoint) + 0.5f;
    rope_->SetHookRopeAsStraight();
    rope_->SetRopeState(RopeState::Swinging);
    eng::Vec3 f = eng::Vec3(0);
    if (eng::Object* camera = h->cameraObject.Get()) f = NormalizedOrZero(eng::Flat(camera->transform().forward()));
    // Keeps a fifth of the speed the body came with and takes four fifths of the starting push
    // along the camera's flat forward. From rest with SwingStartForce 10 this gives 8 m/s; without
    // a camera the push is zero and the old speed just shrinks.
    velocity = velocity + (f * SwingStartForce - velocity) * 0.8f;
    p->OnStartSystem(*this, false);
    h->IsInAir = false;
    p->SetUseRootMotion(false);
    // From here HandleUpdate moves the body. Pivot, rope length and starting velocity must be set
    // by now.
    inSwing_ = true;
    h->isSwing = true;
    // Puts ropeVector straight down, so the first angle checks read 0 degrees instead of the last
    // swing's final direction.
    InitializeSwingOriginPosition(ropeLength);
    // Restarted for each swing, since UpdateSwingPhysics only ever raises it.
    maxHeightPoint = Position();
    SwingStarted.Raise();
    SpeedLines(true);
    isSwingingAtLowVelocity_ = false;

    // The movement itself happens in HandleUpdate. This loop watches for the end of the swing,
    // which is either the flag raised by EndSwing or ground under the feet.
    while (!hookReleaseDown_ && !CheckGround()) {
        const eng::Vec3 down(0, -1, 0);
        // Slow means that both the highest point reached and the present rope direction lie within
        // kSlowSwingAngle of straight down. Passing the bottom of a wide swing therefore does not
        // count as slow. The result allows climbing and later selects the weaker landing.
        isSwingingAtLowVelocity_ = eng::Angle(down, NormalizedOrZero(maxHeightPoint - pivotPoint)) < kSlowSwingAngle &&
                                   eng::Angle(down, ropeVector) < kSlowSwingAngle;
        // The angle has no sign, so the release comes on whichever side the body swings out. For a
        // body 10 m below the pivot it comes at about 7 m sideways, as 10 * tan 35° is 7.0.
        if (std::fabs(eng::Angle(down, Position() - pivotPoint)) > kReleaseAngle) {
            StartRoutine(EndSwing());
        }
        if (isSwingingAtLowVelocity_) HandleClimbing();
        co_await eng::NextFrame();
    }

    // Cleared before anything else so that a climb animation still being timed in CrossFadeAsync
    // does not set the rope back to Swinging after it has been reset.
    isClimbing = false;
    ExitFromSwing();
    ExitedFromSwing.Raise();
    SpeedLines(false);
    p->SetRandomFallTriggered(false);
    handIk = false;
    if (a) a->SetBool("IsSwing", false);
    // On the ground the momentum is dropped and a step is played. In the air the swing's velocity
    // is passed on to locomotion.
    if (CheckGround()) {
        StartRoutine(CrossFadeAsync("LandAndStepForward", kHookFade, false, false));
        p->SetCurrentVelocity(0, eng::Vec3(0));
    } else {
        HandleLandingMomentum(!isSwingingAtLowVelocity_);
    }
    // Must come after ExitFromSwing and HandleLandingMomentum, because both set this flag to true.
    h->isSwing = false;
    co_await eng::Seconds(kUnequipDelay);
    if (unEquipAfterSwing && equippedForAction_) PutHookAway(true);
}

// Uses the first clip of the throwing hand's list if there is a hook item, the entry has a clip
// and an animation graph exists. If one of these is lacking, the animator state is used.
void SwingController::PlayThrow(float hand) {
    SwingHookItem* hook = currentHookItem();
    const auto* clips = hook ? (hand > 0 ? &hook->RightHandRopeThrowClip : &hook->LeftHandRopeThrowClip) : nullptr;
    QM_Core::AnimGraph* graph = animGraph_.Get();
    if (clips && !clips->empty() && clips->front().clip && graph) {
        graph->Crossfade(clips->front().clip, &clips->front(), true, QM_Core::Mask::Null, false, 0.2f, 0.2f, 1);
    } else if (eng::Animator* a = animator_.Get()) {
        // The animator's own throw, mirrored for the left hand.
        a->CrossFadeInFixedTime("Swing Throw", 0.1f);
    }
}

// The order matters: steering changes the velocity, the physics turns it into movement, and the
// collision test then looks ahead along the result. Nothing runs while the game is paused or after
// inSwing_ is cleared.
void SwingController::HandleUpdate() {
    if (world().time().timeScale == 0 || !inSwing_) return;
    ControlVelecity();
    UpdateSwingPhysics();
    HandleCollisions();
}

void SwingController::ControlVelecity() {
    const float dt = DeltaTime();
    QM_ThirdPerson::LocomotionInputManager* input = locomotionInput_.Get();
    // While the climb modifier is held, the direction input serves HandleClimbing and does not
    // steer.
    const float inputX = ropeClimbModifierHolding_ || !input ? 0 : input->DirectionInput().x;
    eng::Object* camera = hub() ? hub()->cameraObject.Get() : nullptr;
    eng::Vec3 fwd(0), right(0);
    if (camera) {
        fwd = NormalizedOrZero(eng::Flat(camera->transform().forward()));
        right = NormalizedOrZero(eng::Flat(camera->transform().right()));
    }
    if (eng::Length(fwd) > 0)
        transform().SetRotation(
            eng::RotateTowards(transform().rotation(), eng::LookRotation(fwd), swingRotationSpeed * dt));
    // Without sideways input the push goes where the camera looks. Full input to the right turns
    // it by 45 degrees, since forward and right then weigh the same.
    eng::Vec3 desired = NormalizedOrZero(fwd + right * inputX);
    // Moves by at most one unit per second, so a change of input or camera bends the push
    // gradually.
    swingDirection = eng::MoveTowards(swingDirection, desired, dt);
    eng::Vec3 horizontal = eng::Flat(velocity);
    float angle = eng::Angle(eng::Vec3(0, -1, 0), ropeVector);
    // The push helps a motion that already goes its way, and only below maxSwingAngle. Under 0.1
    // m/s of horizontal speed it applies regardless of both, which gets a hanging body moving.
    bool along = eng::Dot(swingDirection, NormalizedOrZero(horizontal)) >= 0 && angle < maxSwingAngle;
    if (along || eng::Length(horizontal) < 0.1f) velocity += swingDirection * swingForce * dt;
}

// One step of the pendulum: gravity along the arc, a spring toward the rope's length, damping,
// removal of outward speed, then the move and a correction of its target. dir points from the
// pivot to the body and is zero when the two coincide, which switches the rope terms off.
void SwingController::UpdateSwingPhysics() {
    const float dt = DeltaTime();
    const eng::Vec3 position = Position();
    const eng::Vec3 off = position - pivotPoint;
    const float dist = eng::Length(off);
    const eng::Vec3 dir = dist > kTiny ? off / dist : eng::Vec3(0);
    const eng::Vec3 g = eng::kUp * gravity;
    // The part of gravity along the rope is taken out, as the rope carries it; only the part that
    // swings the body remains. gravity is multiplied by up, so it has to be negative to pull
    // downward.
    velocity += (g - dir * eng::Dot(g, dir)) * dt;
    const float stretch = dist - ropeLength;
    // At 0.5 m of stretch the spring pulls inward with 30 * 0.5 = 15 m/s², which is 0.3 m/s in a
    // step of 0.02 s. A body nearer than ropeLength has negative stretch and is pushed outward.
    velocity = (velocity - dir * (stretch * kRopeSpring * dt)) * (1 - kRopeDamping * dt);
    const float outward = eng::Dot(velocity, dir);
    // Moving outward at 2 m/s leaves 0.2 m/s. Inward speed is untouched, so the body can still
    // come closer to the pivot.
    if (outward > 0) velocity -= dir * (outward * kRadialRemoval);
    eng::Vec3 target = position + velocity * dt;
    const eng::Vec3 off2 = target - pivotPoint;
    const float len2 = eng::Length(off2);
    // With a 10 m rope, a target 11 m away is past the 10.5 m limit; 0.8 of the 1 m excess is
    // taken back, which leaves it at 10.2 m. At 10.4 m nothing is corrected here.
    if (len2 > ropeLength * kRopeTolerance && len2 > kTiny) target -= (off2 - off2 / len2 * ropeLength) * kPullBack;
    if (eng::CharacterCapsule* capsule = characterController_.Get())
        capsule->Move(target - position);
    else
        transform().SetPosition(target);
    if (eng::Animator* a = animator_.Get()) a->SetFloat("y", transform().InverseTransformDirection(dir).z, 0.2f, dt);
    // Taken from the target before the correction and before any obstacle stops the capsule. The
    // steering and the slow-swing check read it as the rope's direction.
    ropeVector = off2;
    if (Position().y > maxHeightPoint.y) maxHeightPoint = Position();
}

// Looks ahead along the velocity with a sphere as wide as the capsule, starting from the hips, or
// one unit above the position if there is no hip bone. At 10 m/s, a 0.02 s frame and a radius of
// 0.3 m it reaches 0.5 m.
void SwingController::HandleCollisions() {
    const eng::Vec3 v = velocity;
    const float speed = eng::Length(v);
    if (speed < 0.01f) return;
    eng::CharacterCapsule* capsule = characterController_.Get();
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner_.Get();
    eng::Physics* physics = world().module<eng::Physics>();
    if (!capsule || !scanner || !physics) return;
    eng::Animator* a = animator_.Get();
    eng::Transform* hips = a ? a->GetBone(eng::Bone::Hips) : nullptr;
    const eng::Vec3 from = hips ? hips->position() : Position() + eng::kUp;
    eng::RaycastHit hit;
    const float radius = capsule->radius;
    if (physics->SphereCast(from, radius, v / speed, hit, speed * DeltaTime() + radius, scanner->ObstacleLayer(),
                            eng::QueryTriggers::Ignore)) {
        // Stops HandleUpdate at once, so the body is not driven further into the obstacle and the
        // same hit does not start EndSwing again on the next frame.
        inSwing_ = false;
        if (hub()) hub()->isSwing = false;
        StartRoutine(EndSwing());
    }
}

// Ends the swing through a flag instead of directly. The loop in ControlSwingAction_Internal polls
// hookReleaseDown_ once a frame, so the flag stays up for kReleaseHold before it is lowered;
// lowering it right away would hide the release from the loop.
eng::Routine SwingController::EndSwing() {
    co_await eng::Seconds(0);
    hookReleaseDown_ = true;
    co_await eng::Seconds(kReleaseHold);
    PutHookAway(false);
    hookReleaseDown_ = false;
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) p->OnEndSystem(*this);
}

// Hands the swing's velocity to locomotion, with the vertical speed passed separately. With an
// upward speed of 4 and upwardLandForceMultiplier 1.5 it passes 6, or 3 after a slow swing, where
// both values are halved and the plain fall animation plays.
void SwingController::HandleLandingMomentum(bool playLandAnimation) {
    QM_ThirdPerson::LocomotionController* p = player_.Get();
    if (!p) return;
    const float speed = eng::Length(velocity);
    inSwing_ = false;
    if (hub()) hub()->isSwing = true;
    // With no speed there is no direction to face: keep the facing.
    if (speed > kTiny) {
        // Divided by the full speed, so the steeper the motion, the shorter this vector. For a
        // purely vertical one it is zero and no turn starts.
        eng::Vec3 look = eng::Vec3(velocity.x, 0, velocity.z) / speed;
        if (eng::Length(look) > kTiny) StartRoutine(SetRotation(look, 5));
    }
    if (playLandAnimation) {
        if (eng::Animator* a = animator_.Get())
            a->CrossFadeInFixedTime("Swing Land_" + std::to_string(world().random().Range(1, 5)), kHookFade);
        p->SetCurrentVelocity(velocity.y * upwardLandForceMultiplier, velocity * forwardLandForceMultiplier);
    } else {
        StartRoutine(CrossFadeAsync("FallTree", kHookFade, false, false));
        p->SetCurrentVelocity(velocity.y * upwardLandForceMultiplier * 0.5f,
                              velocity * forwardLandForceMultiplier * 0.5f);
    }
}

void SwingController::HandleClimbing() {
    QM_ThirdPerson::LocomotionInputManager* input = locomotionInput_.Get();
    // A new climb needs the modifier, no climb in progress and room on the rope: 1.5 m above
    // minDistance to go up, 0.5 m below totalRopeLength to go down. With minDistance 2, climbing
    // up starts only above 3.5 m.
    if (ropeClimbModifierHolding_ && !isClimbing && input) {
        float y = input->DirectionInput().y;
        if (y > 0 && ropeLength > minDistance + 1.5f)
            StartClimb("Swing Climb Up");
        else if (y < 0 && ropeLength < totalRopeLength - 0.5f)
            StartClimb("Swing Climb Down");
    }
    // The animation's vertical root movement sets the pace. Rising 0.02 m in a frame at climbSpeed
    // 1.5 shortens the rope by 0.03 m, and a downward clip lengthens it. The body follows because
    // the swing physics pulls it to the new length.
    float delta = 0;
    if (isClimbing && rope_ && rope_->hookRopeLength > minDistance && rope_->hookRopeLength < totalRopeLength)
        if (eng::Animator* a = animator_.Get()) delta = climbSpeed * a->deltaPosition().y;
    ropeLength = eng::Clamp(ropeLength - delta, minDistance, totalRopeLength);
}

// The Climbing state makes RopeUpdate leave the hold point to OnIK, and clearing handIk leaves the
// hand goals to the climbing branch there. CrossFadeAsync reverses all three settings when the
// clip is over.
void SwingController::StartClimb(std::string animation) {
    if (rope_) rope_->SetRopeState(RopeState::Climbing);
    handIk = false;
    isClimbing = true;
    StartRoutine(CrossFadeAsync(std::move(animation), kHookFade, false, true));
}

eng::Routine SwingController::CrossFadeAsync(std::string anim, float crossFadeTime, bool enableRootmotion,
                                             bool completeClimb) {
    eng::Animator* a = animator_.Get();
    if (enableRootmotion) EnableRootMotion();
    if (a) a->CrossFadeInFixedTime(anim, crossFadeTime);
    // The new state is asked for its length one frame after the crossfade is requested, when the
    // animator has had a chance to begin the transition.
    co_await eng::NextFrame();
    const float length = a ? a->NextState(0).length : 0;
    float timer = 0;
    while (timer <= length) {
        // Counts in animation time: a 1.2 s clip at animator speed 2 is over after 0.6 s. Without
        // an animator the length is 0 and the wait is very short.
        timer += DeltaTime() * (a ? a->speed : 1);
        co_await eng::NextFrame();
    }
    if (enableRootmotion) ResetRootMotion();
    // isClimbing is tested again because the swing may have ended during the clip; the rope has
    // then been reset and must not return to Swinging.
    if (completeClimb && isClimbing) {
        isClimbing = false;
        handIk = true;
        if (rope_) rope_->SetRopeState(RopeState::Swinging);
    }
}

// Turns at speed * 50 degrees per second, so speed 5 means 250. The assignment after the loop
// lands exactly on the target, leaving no remainder from the last step.
eng::Routine SwingController::SetRotation(eng::Vec3 lookDir, float speed) {
    const eng::Quat target = eng::LookRotation(lookDir);
    float turned = 0;
    while (true) {
        float angle = eng::Angle(transform().rotation(), target);
        if (angle <= 0.1f || angle <= turned) break;
        float step = speed * DeltaTime() * 50;
        transform().SetRotation(eng::RotateTowards(transform().rotation(), target, step));
        co_await eng::NextFrame();
        turned += step;
    }
    transform().SetRotation(target);
}

void SwingController::InitializeSwingOriginPosition(float length) {
    ropeVector = eng::Vec3(0, -1, 0) * length;
}

// Shared by the normal end, a cancelled throw and a full reset. It leaves the hub's isSwing set,
// so each of these callers has to clear it afterwards.
void SwingController::ExitFromSwing() {
    if (rope_) {
        rope_->ResetRope();
        rope_->SetRopeState(RopeState::Normal);
    }
    inSwing_ = false;
    QM_Core::PlayerController* h = hub();
    if (h) {
        h->isSwing = true;
        h->PreventRotation = false;
    }
    ShowCrosshair(false);
    inAction_ = false;
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) p->OnEndSystem(*this);
    LockItems(false, false);
    // Allows the next swing only after kCooldown; the handle is kept in cooldown_.
    cooldown_ = StartRoutine(cooldownRoutine());
}

eng::Routine SwingController::cooldownRoutine() {
    co_await eng::Seconds(kCooldown);
    cooldownBool = false;
}

// Brings the controller back to rest from any stage. cooldownBool is cleared here at once, and the
// routine started by ExitFromSwing merely clears it again later, so a reset imposes no waiting
// time.
void SwingController::ResetSwingState() {
    inSwing_ = inAction_ = cooldownBool = false;
    if (QM_Core::PlayerController* h = hub()) {
        h->PreventRotation = false;
        h->PreventFallingFromLedge = false;
    }
    LockItems(false, false);
    if (eng::Animator* a = animator_.Get()) a->SetBool("IsSwing", false);
    ExitFromSwing();
    // Left set, the water would let the hero pass until his next swing.
    if (QM_Core::PlayerController* h = hub()) h->isSwing = false;
}

// Cancels a throw before the swing has begun. enableSwing goes off here and is switched on again
// by a routine that first yields.
void SwingController::RetractRope() {
    ExitFromSwing();
    if (QM_Core::PlayerController* h = hub()) h->isSwing = false;
    enableSwing = false;
    StartRoutine(EnableSwingNextFrame());
}

eng::Routine SwingController::EnableSwingNextFrame() {
    co_await eng::Seconds(0);
    enableSwing = true;
}

void SwingController::EnableRootMotion() {
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) {
        // Saved so that ResetRootMotion can restore it. The calls must come in pairs: a second
        // call before the reset would save true and lose the original setting.
        prevRootMotionVal = p->UseRootMotion();
        p->SetUseRootMotion(true);
    }
}

void SwingController::ResetRootMotion() {
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) p->SetUseRootMotion(prevRootMotionVal);
}

// Applies the animation's own movement. The displacement goes through the capsule, so without one
// only the rotation is applied.
void SwingController::HandleOnAnimatorMove(eng::Animator& animator) {
    transform().SetRotation(transform().rotation() * animator.deltaRotation());
    if (eng::CharacterCapsule* capsule = characterController_.Get()) capsule->Move(animator.deltaPosition());
}

// Places the hands on the rope, in one way while hanging and in another while climbing. It does
// nothing unless both hold transforms and both hand bones are there.
void SwingController::OnIK(int) {
    eng::Animator* a = animator_.Get();
    eng::Transform* left = ropeHoldTransformLeft.Get();
    eng::Transform* right = ropeHoldTransformRight.Get();
    if (!a || !left || !right) return;
    eng::Transform* rightBone = a->GetBone(eng::Bone::RightHand);
    eng::Transform* leftBone = a->GetBone(eng::Bone::LeftHand);
    if (!rightBone || !leftBone) return;
    const eng::Vec3 hook = SwingData.hookPosition;
    if (handIk && RandomSwingType != 1) {
        eng::Vec3 d = NormalizedOrZero(hook - left->position());
        // The goals position the hand bone, but it is the hold transform that should lie on the
        // rope, so the offset between them is subtracted.
        eng::Vec3 o = right->position() - rightBone->position();
        a->SetIKPosition(eng::IKGoal::RightHand, left->position() + d * kHandAlongRope - o);
        a->SetIKPosition(eng::IKGoal::LeftHand, right->position() + d * kHandAlongRope - o);
        a->SetIKPositionWeight(eng::IKGoal::RightHand, 1);
        a->SetIKPositionWeight(eng::IKGoal::LeftHand, 1);
    }
    if (isClimbing) {
        // The weights come from animator parameters, so the climb animation can decide when each
        // hand grips the rope and when it lets go to reach.
        float rightWeight = a->GetFloat("SwingRightHandIk");
        float leftWeight = a->GetFloat("SwingLeftHandIk");
        float priority = a->GetFloat("SwingIkPriority");
        // Priority 0 selects the left hand, any other value the right. RopeUpdate keeps this
        // choice while climbing and measures hookRopeLength from it, the length HandleClimbing
        // tests against its limits.
        if (rope_) rope_->currentRopeHoldPointTransform.Reset(priority == 0 ? left : right);
        a->SetIKPosition(eng::IKGoal::RightHand, left->position() +
                                                     NormalizedOrZero(hook - left->position()) * kHandAlongRope -
                                                     (right->position() - rightBone->position()));
        a->SetIKPositionWeight(eng::IKGoal::RightHand, rightWeight);
        a->SetIKPosition(eng::IKGoal::LeftHand, right->position() +
                                                    NormalizedOrZero(hook - right->position()) * kHandAlongRope -
                                                    (left->position() - leftBone->position()));
        a->SetIKPositionWeight(eng::IKGoal::LeftHand, leftWeight);
    }
}

}  // namespace QM_SwingSystem
