// Locomotion in the air, the landings, the jump, the locomotion actions, the hand-over of control between
// systems and the teleport.

#include <cmath>

#include "common/economy/player_economy_manager.h"
#include "common/ports/velocity_guard.h"
#include "core/animation/anim_graph.h"
#include "core/animation/animator_parameters.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
using P = QM_Core::AnimatorParameters;
// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float kTiny = 1e-10f;
constexpr float kJumpHeight = 3;  // m the standing jump is made for
constexpr float kWindUp = 0.1f;   // s crouched before the take-off
constexpr int kHardFallClips = 5;
constexpr float kHeadProbeRadius = 0.15f;  // m
constexpr float kActionTurnRate = 500;     // deg/s toward an action's target rotation
constexpr float kParameterTween = 0.15f;   // s for the move parameters to fall to zero when a system takes over
}  // namespace

// Measures the fall from the highest point that AirborneStep recorded, not from the take-off. Past
// hardFallHeight it picks one of the numbered clips and latches randomFallTriggered_, so later
// calls return at once and the clip isn't restarted.
void LocomotionController::HardFallCheck() {
    auto* a = Animator();
    if (randomFallTriggered_ || !a) return;
    float drop = jumpMaxPosY_ - transform().position().y;
    if (drop > hardFallHeight) {
        randomFallTriggered_ = true;
        int n = world().random().Range(1, kHardFallClips + 1);
        // The tutorial gets the same clip each time, number 5, in place of the random one.
        if (PlayerEconomyManager::isTutorial()) n = kHardFallClips;
        a->CrossFade("JumpDownAnim_" + std::to_string(n), 0.25f);
    } else {
        // The blend grows with vertical speed in either direction: 10 m/s gives 0.5, and from 20
        // m/s on it stays at 1.
        a->SetFloat(P::fallAmount, eng::Clamp01(std::fabs(ySpeed_) * 0.05f));
    }
}

// Gravity goes into ySpeed_ before the move, so the capsule already falls at the new speed this
// frame. Steering pulls the horizontal velocity toward the input at a limited rate, and the
// vertical part is then overwritten with ySpeed_, which alone decides the rise and fall.
void LocomotionController::AirborneStep(float dt) {
    eng::Transform& t = transform();
    if (hub()) hub()->IsInAir = true;
    UpdateSprintParticles(false);  // no dust kicked up in mid-air
    ySpeed_ += gravity * dt;
    float measuredY = characterController_ ? characterController_->velocity().y : 0;
    eng::Vec3 steer(moveDir_.x * jumpMoveSpeed, measuredY, moveDir_.z * jumpMoveSpeed);
    currentVelocity_ = eng::MoveTowards(currentVelocity_, steer, jumpMoveAcceleration * dt);
    currentVelocity_.y = ySpeed_;
    MoveCapsule(currentVelocity_ * dt);
    // Taken after the move, so the peak includes this frame. HardFallCheck and Landing both
    // measure their drop from it.
    jumpMaxPosY_ = std::max(jumpMaxPosY_, t.position().y);
    // Without input there is no direction to look along, so the hero keeps his facing.
    if (eng::SqrLength(moveDir_) < kTiny) return;
    if (hub() && (hub()->PreventRotation || hub()->AlignTargetWithCameraForward)) return;
    eng::Quat goal = useMultiDirectionalAnimation ? targetRotation_ : eng::LookRotation(moveDir_);
    // The turn is limited to rotationSpeed times 100 degrees a second: a rotationSpeed of 5 allows
    // 10 degrees in a frame of 0.02 s.
    t.SetRotation(eng::RotateTowards(t.rotation(), goal, rotationSpeed * 100 * dt));
}

// Refuses the jump when there is something within headHeightThreshold above the head. The probe
// starts at the head bone, or 1.7 m above the hero's position if there is no animator or no such
// bone; without physics the jump goes ahead unprobed.
void LocomotionController::VerticalJump() {
    if (!verticalJump || !CheckIsGrounded() || (hub() && hub()->PreventVerticalJump)) return;
    auto* physics = world().module<eng::Physics>();
    auto* a = Animator();
    eng::Transform* head = a ? a->GetBone(eng::Bone::Head) : nullptr;
    if (physics) {
        eng::Vec3 from = head ? head->position() : transform().position() + eng::kUp * 1.7f;
        eng::RaycastHit hit;
        if (physics->SphereCast(from, kHeadProbeRadius, eng::kUp, hit, headHeightThreshold, ObstacleMask())) return;
    }
    StartRoutine(HandleVerticalJump());
}

eng::Routine LocomotionController::HandleVerticalJump() {
    if (hub()) hub()->OnJump.Raise();
    co_await eng::NextFixedStep();
    // OnJump was raised a fixed step ago, and another system may have taken control since. Leaving
    // here is clean because no flag has been set yet.
    if (hub() && hub()->CurrentSystemState != QM_Core::SystemState::Locomotion) co_return;
    // The speed that just reaches kJumpHeight under constant gravity, v = sqrt(2gh). With a
    // gravity of -9.81 it is sqrt(58.86), about 7.7 m/s.
    float takeOff = std::sqrt(std::fabs(gravity) * 2 * kJumpHeight);
    // Tells CloseInterruptedSteps that the lock on locomotion belongs to this wind-up, so it can
    // lift the lock if the routine is stopped before the take-off.
    windingUp_ = true;
    preventLocomotion_ = true;
    // The halved velocity is what the hero takes into the air. The wind-up halves it once more for
    // its own moves, so 4 m/s on the ground becomes 1 m/s while crouched and 2 m/s after the
    // take-off.
    currentVelocity_ *= 0.5f;
    if (auto* a = Animator()) {
        a->SetBool(P::IsGrounded, false);
        a->CrossFadeInFixedTime("FallTree", 0.12f);
    }
    isGrounded_ = false;
    float t = 0;
    while (true) {
        t += DeltaTime();
        // Time is added before the test, so at 0.03 s a frame the take-off comes on the fourth
        // pass, at 0.12 s, after three crouched moves.
        if (t > kWindUp) {
            preventLocomotion_ = false;
            windingUp_ = false;
            ySpeed_ = takeOff;
            co_return;
        }
        MoveCapsule(currentVelocity_ * 0.5f * DeltaTime());
        co_await eng::NextFrame();
        // Another system took over during the wind-up: both flags are given back, and ySpeed_ is
        // left without the take-off speed.
        if (hub() && hub()->CurrentSystemState != QM_Core::SystemState::Locomotion) {
            preventLocomotion_ = false;
            windingUp_ = false;
            co_return;
        }
    }
}

// Chooses between three landings by the drop from the peak. A small drop blends straight back into
// movement; a larger one gives locomotion the focus and plays a roll if the way ahead is open and
// has ground, or else a landing on the spot.
eng::Routine LocomotionController::Landing() {
    preventLocomotion_ = true;
    eng::Transform& t = transform();
    float h = std::fabs(jumpMaxPosY_ - t.position().y);
    if (h <= minJumpHeightForHardland) {
        preventLocomotion_ = false;
        if (auto* a = Animator()) a->CrossFadeInFixedTime("LandAndStepForward", 0.2f);
        // The dot product isn't normalised, so any forward speed of 1 m/s or more gives 1. Falling
        // at 6 m/s with 0.5 m/s forward gives 0.5 times about 6.02, so some 3 m/s; moving backward
        // gives zero.
        float k = eng::Clamp01(eng::Dot(t.forward(), currentVelocity_));
        // The fall's speed carries on as forward speed; the next grounded frame caps it.
        currentVelocity_ = t.forward() * (eng::Length(currentVelocity_) * k);
        co_return;
    }
    // Presses the capsule down before the position is read, so that the probes below start from
    // where the hero came to rest.
    MoveCapsule(eng::Vec3(0, -1, 0));
    auto* physics = world().module<eng::Physics>();
    uint32_t obstacles = ObstacleMask();
    eng::Vec3 pos = t.position(), fwd = t.forward();
    eng::RaycastHit hit;
    bool obstacle = physics && physics->BoxCast(pos + eng::kUp * 1.0f, eng::Vec3(0.3f, 0.9f, 0.01f), fwd, hit,
                                                eng::LookRotation(fwd), 2.5f, obstacles);
    bool groundAhead = false;
    // Six downward probes from 0.5 m to 3 m ahead, each reaching 0.1 m deeper than the one before.
    // A single miss ends the loop with groundAhead false, so the roll needs ground along its whole
    // path; without physics it stays false too.
    for (int i = 0; physics && i <= 5; ++i) {
        eng::Vec3 from = pos + eng::kUp * 1.8f + fwd * (0.5f + 0.5f * float(i));
        groundAhead = physics->BoxCast(from, eng::Vec3(0.1f, 0.9f, 0.01f), -eng::kUp, hit, eng::LookRotation(-eng::kUp),
                                       2.2f + 0.1f * float(i), obstacles);
        if (!groundAhead) break;
    }
    // Set before the focus is taken, so an interruption from here on lets CloseInterruptedSteps
    // hand it back.
    hardLanding_ = true;
    OnStartSystem(*this, false);
    useRootMotion_ = true;
    if (groundAhead && !obstacle) {
        rolling_ = true;
        // Nothing comes into the hands in the middle of the roll.
        if (ItemEquipper* equipper = itemEquipper_.Get()) equipper->PreventItemSwitching = true;
        co_await DoLocomotionAction("FallingToRoll", false, true, false, &LocomotionController::RollComplete, 0.1f,
                                    false, eng::Identity(), true);
    } else {
        co_await DoLocomotionAction("Landing", false, false, false, nullptr, 0.1f, false, eng::Identity(), false);
    }
    useRootMotion_ = false;
    hardLanding_ = false;
    OnEndSystem(*this);
}

// CloseAction calls this ahead of OnEndSystem, which zeroes the velocity while locomotion holds
// the focus, so the step out of the roll is moved here at once. The target rotation is set to the
// present one, or the hero would turn back to his heading from before the roll.
void LocomotionController::RollComplete() {
    eng::Transform& t = transform();
    currentVelocity_ = t.forward() * runSpeed * MoveAmount();
    MoveCapsule(currentVelocity_ * DeltaTime());
    targetRotation_ = t.rotation();
    rolling_ = false;
    if (ItemEquipper* equipper = itemEquipper_.Get()) equipper->PreventItemSwitching = false;
}

// Plays one clip while PreventAllSystems_ is held, until its length has run out, its state is gone
// or another system takes control, and then closes through CloseAction. The flags choose how the
// clip's root motion moves the hero: directly in OnRootMotion, or through the capsule in the loop
// below.
eng::Routine LocomotionController::DoLocomotionAction(std::string anim, bool useRootmotionMovement,
                                                      bool useCustomRootMovement, bool isTurning,
                                                      ActionCompletion onComplete, float crossFadeTime,
                                                      bool hasTargetRotation, eng::Quat targetRotation,
                                                      bool setMoveAmount) {
    // Each action takes a new number. If action 1 wakes and finds 2 here, it leaves without
    // closing, because the flags and the completion now belong to action 2.
    int serial = ++actionSerial_;
    actionRunning_ = true;
    actionCompletion_ = onComplete;
    PreventAllSystems_ = true;
    useRootMotion_ = true;
    useRootmotionMovement_ = useRootmotionMovement;
    auto* a = Animator();
    if (a) a->CrossFade(anim, crossFadeTime);
    // The cross-fade needs a frame to begin before the clip can be read as the next state.
    co_await eng::NextFrame();

    eng::AnimatorStateInfo info = a ? a->NextState(0) : eng::AnimatorStateInfo{};
    ySpeed_ = 0;
    float timer = 0;
    auto stillPlaying = [&] {
        // The clip is recognised either in the state read at the start of the fade or in the one
        // now current, which covers a fade that has already finished.
        bool named = info.IsName(anim) || (a && a->CurrentState(0).IsName(anim));
        bool locomotion = !hub() || hub()->CurrentSystemState == QM_Core::SystemState::Locomotion;
        return timer <= info.length && locomotion && named;
    };
    while (stillPlaying()) {
        float dt = DeltaTime();
        // The quick turn takes over from an action that allows turning; its own action closes.
        if (isTurning && !turnBack_ && Turnback()) co_return;
        if (setMoveAmount && a)
            a->SetFloat(P::moveAmount, moveAmount_ * (setDefaultStateToRunning ? 1.0f : 0.5f), info.length * 1.3f, dt);
        // At 500 degrees a second a half turn takes 0.36 s.
        if (hasTargetRotation && !(hub() && hub()->PreventRotation))
            transform().SetRotation(eng::RotateTowards(transform().rotation(), targetRotation, kActionTurnRate * dt));
        if (useCustomRootMovement && a) {
            eng::Vec3 d = a->deltaPosition();
            if (preventFallingFromLedge) {
                // Just the horizontal part of the guarded move is used; the height comes from
                // ySpeed_ below.
                auto [dir, vel] = LedgeMovement(eng::Normalized(d), d);
                d.x = vel.x;
                d.z = vel.z;
            }
            GroundCheck();
            if (isGrounded_) {
                // A slight downward speed keeps the capsule pressed to the ground while the clip
                // moves it.
                ySpeed_ = -0.5f;
            } else {
                ySpeed_ += gravity * dt;
                SetCurrentVelocity(ySpeed_, characterController_ ? characterController_->velocity() : eng::Vec3(0));
            }
            // The clip's delta is already the distance for this frame, while ySpeed_ is a speed
            // and still has to be multiplied by dt.
            MoveCapsule(eng::Vec3(d.x, ySpeed_ * dt, d.z));
        }
        timer += dt;
        co_await eng::NextFrame();
        if (serial != actionSerial_) co_return;  // a newer action took over
    }
    CloseAction();
}

// Ends an action in a fixed order. The completion is copied and its field cleared before the call,
// so it can't run twice for one action, and it runs before OnEndSystem resets the velocity.
void LocomotionController::CloseAction() {
    ActionCompletion complete = actionCompletion_;
    actionRunning_ = false;
    actionCompletion_ = nullptr;
    useRootMotion_ = false;
    useRootmotionMovement_ = false;
    if (complete) (this->*complete)();
    preventLocomotion_ = false;
    OnEndSystem(*this);
    PreventAllSystems_ = false;
}

// Stopping the routines means that their own last lines won't run, so each flag that marks a step
// under way is settled here instead. CloseAction normally finishes a roll and clears rolling_, in
// which case RollComplete isn't called again below.
void LocomotionController::CloseInterruptedSteps() {
    StopAllRoutines();
    if (actionRunning_) CloseAction();
    if (hardLanding_) {
        if (rolling_) RollComplete();
        useRootMotion_ = false;
        hardLanding_ = false;
        OnEndSystem(*this);
    }
    if (windingUp_) {
        windingUp_ = false;
        preventLocomotion_ = false;
    }
    rolling_ = false;
    turnBack_ = false;
    if (freeingHands_) HandsFreed();
}

// Moves a parameter in a straight line from its present value to zero: 0.8 over 0.15 s stands at
// 0.4 after 0.075 s. The name is a view held across frames, so its text must outlive the tween.
eng::Routine LocomotionController::TweenParameter(std::string_view parameter, float duration) {
    auto* a = Animator();
    if (!a) co_return;
    float start = a->GetFloat(parameter);
    float timer = 0, p = 0;
    while (p <= 1) {
        timer += DeltaTime();
        // The last pass has p above 1, which is clamped, so exactly zero is written before the
        // loop ends. A duration of zero gets there in the first pass.
        p = duration > 0 ? timer / duration : 2;
        a->SetFloat(parameter, start + eng::Clamp01(p) * (0 - start));
        co_await eng::NextFrame();
    }
}

// Gives a system the focus and clears what locomotion was doing: the pending turn, the velocity
// and, over a short tween, the move parameters. OnEndSystem is its counterpart.
void LocomotionController::OnStartSystem(QM_Core::SystemBase& system, bool needHandsForAction) {
    OnFocusSystem(system);
    targetRotation_ = transform().rotation();
    currentVelocity_ = eng::Vec3(0);
    if (needHandsForAction) UnEquipCurrentItem();
    StartRoutine(TweenParameter(P::moveAmount, kParameterTween));
    StartRoutine(TweenParameter(P::rotation, kParameterTween));
    StartRoutine(TweenParameter(P::idleType, kParameterTween));
}

void LocomotionController::UnEquipCurrentItem() {
    StartRoutine(FreeHands());
}

// Holds WaitToStartSystem_ until the hands are ready for an action. Each way out goes through
// HandsFreed, and a routine stopped half-way needs that call from whoever stopped it.
eng::Routine LocomotionController::FreeHands() {
    WaitToStartSystem_ = true;
    freeingHands_ = true;
    ItemEquipper* equipper = itemEquipper_.Get();
    if (!equipper) {
        HandsFreed();
        co_return;
    }
    EquippableItem* held = equipper->EquippedItem;
    // No item comes into the hands until the action gives them back.
    equipper->PreventItemSwitching = true;
    if (held || equipper->IsChangingItem()) {
        if (equipper->IsChangingItem()) {
            // A switch under way stops at its hand-over; the action waits for the hands to settle.
            equipper->InterruptItemSwitching = true;
            // Between putting one item away and taking the next a switch rests for a frame, neither equipping nor
            // unequipping; the hands have settled only once a whole frame has passed with no switch.
            do {
                while (itemEquipper_ && itemEquipper_->IsChangingItem())
                    co_await eng::NextFrame();
                co_await eng::NextFrame();
            } while (itemEquipper_ && itemEquipper_->IsChangingItem());
            // Fetched again because frames have passed: the equipper may be gone, and the finished
            // switch may have changed the item in hand.
            equipper = itemEquipper_.Get();
            if (!equipper) {
                HandsFreed();
                co_return;
            }
            held = equipper->EquippedItem;
        }
        if (QM_Core::AnimGraph* graph = animGraph_.Get()) graph->StopCurrentNonLoopingAnimation();
        if (held && held->unEquipDuringActions) {
            // The block on switching is lifted for this one call and then set again, to last until
            // OnEndSystem.
            equipper->PreventItemSwitching = false;
            equipper->UnEquipItem(false, false);
            equipper->PreventItemSwitching = true;
        } else if (held) {
            // Kept in the hand, but its hand pose gives way to the action's clip.
            equipper->StopIdleAnimation();
        }
    }
    HandsFreed();
}

// Ends the wait but leaves PreventItemSwitching as it is, since the action that asked for the
// hands is still to come.
void LocomotionController::HandsFreed() {
    if (ItemEquipper* equipper = itemEquipper_.Get()) equipper->InterruptItemSwitching = false;
    WaitToStartSystem_ = false;
    freeingHands_ = false;
}

void LocomotionController::OnFocusSystem(QM_Core::SystemBase& systemBase) {
    QM_Core::PlayerController* h = hub();
    if (!h) return;
    QM_Core::SystemBase* equipped = h->CurrentEquippedSystem.Get();
    if (QM_Core::SystemBase* focused = h->FocusedScript()) {
        // The equipped system is left to the check below, so a system that is both focused and
        // equipped isn't exited twice. If it is the one taking the focus, it isn't exited at all.
        if (focused != equipped) focused->ExitSystem();
        focused->UnFocusScript();
    }
    if (equipped && equipped != &systemBase) equipped->ExitSystem();
    systemBase.FocusScript();
    h->SetSystemState(systemBase.State());
}

void LocomotionController::OnEndSystem(QM_Core::SystemBase& system) {
    QM_Core::PlayerController* h = hub();
    // Ending a system that doesn't hold the focus does nothing. CloseAction and Landing can
    // therefore both end the same landing.
    if (!h || h->FocusedScript() != &system) return;
    OnUnFocusSystem(system);
    targetRotation_ = transform().rotation();
    SetCurrentVelocity(0, eng::Vec3(0));
    if (auto* a = Animator()) a->SetFloat(P::fallAmount, 0);
    GroundCheck();
    if (ItemEquipper* equipper = itemEquipper_.Get()) {
        equipper->ResumeIdleAnimation();
        equipper->PreventItemSwitching = false;
    }
}

void LocomotionController::OnUnFocusSystem(QM_Core::SystemBase& systemBase) {
    systemBase.UnFocusScript();
    systemBase.ExitSystem();
    if (hub()) hub()->ResetState();
}

void LocomotionController::SetCurrentVelocity(float ySpeed, eng::Vec3 currentVelocity) {
    ySpeed_ = ySpeed;
    currentVelocity_ = currentVelocity;
    // The walk blend tops out at 0.5: a horizontal speed of 0.6 gives 0.3, and 1 or more gives
    // 0.5.
    if (auto* a = Animator())
        a->SetFloat(P::moveAmount, std::min(eng::Length(eng::Flat(currentVelocity)), 1.0f) * 0.5f);
    // Restarts the peak a metre below the hero, so an old jump doesn't count toward the next fall.
    // At height 10 it becomes 9, and an airborne step ending at 9.9 raises it to 9.9.
    jumpMaxPosY_ = transform().position().y - 1;
}

void LocomotionController::SetPosition(eng::Vec3 targetPos) {
    SetPosition(targetPos, transform().rotation());
}

// Teleports the hero and drops whatever was under way. The step flags are cleared directly, not
// through CloseAction, so the completion of an interrupted action isn't called.
void LocomotionController::SetPosition(eng::Vec3 targetPos, eng::Quat targetRot) {
    StopAllRoutines();
    // Freeing the hands stopped mid-way would leave every system waiting to start.
    if (freeingHands_) HandsFreed();
    if (hub()) hub()->ResetPlayer(false);
    // A hard landing cut short would leave locomotion holding the focus.
    if (hub() && hub()->FocusedScript() == this) OnEndSystem(*this);
    preventLocomotion_ = PreventAllSystems_ = useRootMotion_ = useRootmotionMovement_ = false;
    actionRunning_ = hardLanding_ = rolling_ = windingUp_ = turnBack_ = false;
    actionCompletion_ = nullptr;
    currentVelocity_ = desiredVelocity_ = eng::Vec3(0);
    ySpeed_ = 0;
    eng::CharacterCapsule* capsule = characterController_.Get();
    // The capsule is off while the pose is written, so the teleport isn't carried out as a capsule
    // move.
    if (capsule) capsule->SetEnabled(false);
    transform().SetPose(targetPos, targetRot);
    // Without this the old target would turn the hero away from his new facing.
    targetRotation_ = transform().rotation();
    if (capsule) capsule->SetEnabled(true);
    if (auto* guard = Get<IVelocityGuard>()) guard->Reset();
}

void LocomotionController::OnRootMotion() {
    auto* a = Animator();
    if (!useRootMotion_ || !a) return;
    eng::Transform& t = transform();
    t.SetRotation(t.rotation() * a->deltaRotation());
    // Position is added just for actions that asked for it. Those with custom root movement send
    // the same delta through MoveCapsule, so setting both flags would move the hero twice.
    if (useRootmotionMovement_) t.SetPosition(t.position() + a->deltaPosition());
}

}  // namespace QM_ThirdPerson
