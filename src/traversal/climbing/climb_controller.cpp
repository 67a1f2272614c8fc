/*
 * Decides once per physics step what a climbing hero does next and starts the routine that plays
 * it. HandleFixedUpdate leads to HangingStep or NotHangingStep, chosen by the parkour controller's
 * IsHanging flag, and both do nothing while its InAction flag is set. A move to another hold picks
 * a ClimbPoint, shifts the ownership mark to it with SetCurrentPoint, writes the animator
 * parameters and then passes a routine to StartAction. The closing steps named Complete... give
 * the hero back through OnEndSystem. StopClimbing clears points, flags and routines together when
 * a hang must end without its closing step.
 */
#include "traversal/climbing/climb_controller.h"

#include <cmath>

#include "common/game_debug_zorv.h"
#include "core/animation/animator_parameters.h"
#include "core/player/i_character.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/climb_point.h"
#include "traversal/parkour/parkour_controller.h"
#include "traversal/parkour/parkour_input_manager.h"

namespace QM_ParkourSystem {
namespace {
eng::ComponentRegistration<ClimbController> registration("ClimbController");

using P = QM_Core::AnimatorParameters;

// The freeHang float is written as 0 for braced and 1 for free, so a blend that is halfway or
// further already counts as free.
constexpr float kHalfHangType = 0.5f;
constexpr float kClimbUpInput = 0.6f;      // stick up beyond this climbs up or reaches up
constexpr float kMoveInput = 0.5f;         // stick beyond this moves along the ledge
constexpr float kMountLedgeRise = 0.2f;    // m: a top higher than this above the point is no roof to climb onto
constexpr float kTopScanAbove = 0.2f;      // m above the hold where the scan for a top looks ahead
constexpr float kShimmyReach = 0.9f;       // m: nearer points are shimmied to, farther ones jumped to
constexpr float kShimmyTurn = 30;          // deg: points turned further need a jump
constexpr float kFreeHangNearRise = 0.6f;  // m a free hang may rise to a point under 1 m away
// A fifth of 180 degrees: looking up to 36 degrees to either side of the body's forward counts as
// looking straight ahead.
constexpr float kBackJumpDeadZone = 0.2f;  // of a half turn
constexpr float kGrabProbeRadius = 0.4f;   // m
constexpr float kGrabProbeHeight = 1.5f;   // m above the feet
constexpr float kGrabProbeForward = 0.2f;  // m ahead
constexpr float kDegToRad = 3.14159265f / 180;

// Compares the squared length, so a stick deflected by less than about 0.00001 counts as centred.
bool IsZero(eng::Vec2 v) {
    return v.x * v.x + v.y * v.y < 1e-10f;
}

}  // namespace

void ClimbController::IKweights::Describe(eng::Fields& f) {
    f("weight", weight);
    f("currentIkVecPoint", currentIkVecPoint, {.unit = "m"});
    f("previousIkVecPoint", previousIkVecPoint, {.unit = "m"});
    f("currentVecPoint", currentVecPoint, {.unit = "m"});
    f("previousVecPoint", previousVecPoint, {.unit = "m"});
    f("boneTransform", boneTransform, {.unit = "m"});
    f("startBodyPartOffset", startBodyPartOffset, {.unit = "m"});
    f("endBodyPartOffset", endBodyPartOffset, {.unit = "m"});
    f("IKPoint", IKPoint, {.unit = "m"});
    f("lerpValue", lerpValue);
}

void ClimbController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("enableClimbing", enableClimbing);
    f("pressInputToClimb", pressInputToClimb);
    f("handOffsets", handOffsets, {.unit = "m"});
    f("footPlacementOffset", footPlacementOffset, {.unit = "m"});
    f("footIkRayLength", footIkRayLength, {.unit = "m", .min = 0});
    f("hipRayLength", hipRayLength, {.unit = "m", .min = 0});
    f("wallRayOffset", wallRayOffset, {.unit = "m"});
    f("obstacleRayOffset", obstacleRayOffset, {.unit = "m"});
    f("isFallingThreshold", isFallingThreshold_, {.unit = "s", .min = 0});
    f("handSpacing", handSpacing, {.unit = "m"});
    // What the system is doing, for read-outs.
    f("currentPoint", currentPoint_);
    f("previousPoint", previousPoint);
    f("currentLedge", currentLedge);
    f("isFalling", isFalling_);
    f("isFallingTimer", isFallingTimer_, {.unit = "s"});
    f("ikEnabled", ikEnabled);
    f("lookAtPosition", lookAtPosition, {.unit = "m"});
    f("lookAtWeight", lookAtWeight);
    f("direction", direction);
    // Shows the value stored at the last IK pass, so it can lag behind what hangType() returns
    // now.
    f("hangType", hangTypeSeen_);
    f("rightHand", rightHand);
    f("leftHand", leftHand);
    f("rightFoot", rightFoot);
    f("leftFoot", leftFoot);
}

// The animator is reached through the character, so player must be looked up before it. Without a
// character the animator stays null, which is why the moves test it before each use.
void ClimbController::FindCollaborators() {
    player.Reset(Get<QM_Core::ICharacter>());
    playerController.Reset(Get<QM_Core::PlayerController>());
    inputManager.Reset(Get<ParkourInputManager>());
    locomotionInputManager.Reset(Get<QM_ThirdPerson::LocomotionInputManager>());
    parkourController.Reset(Get<ParkourController>());
    envScanner.Reset(Get<QM_ThirdPerson::EnvironmentScanner>());
    animator.Reset(player ? player->Animator() : nullptr);
}

void ClimbController::OnEnable() {
    FindCollaborators();
    if (!parkourController || !envScanner || !player || !inputManager)
        GameDebugZorv::LogError("[ClimbController] {}: the hero lacks parkour, scanner, character or parkour input",
                                name());
}

// Switching off this component alone, with its object still active, leaves the hang and all its
// state as they are.
void ClimbController::OnDisable() {
    // Deactivation ends the move's routine without its closing steps; nothing may stay hanging.
    if (!object().activeInHierarchy()) StopClimbing();
}

float ClimbController::DeltaTime() const {
    return world().time().deltaTime;
}

// The old mark is cleared before the new one is set. When both are the same point this order
// leaves it owned; the reverse would leave the hero on a point marked as vacant. Null just
// releases the hold.
void ClimbController::SetCurrentPoint(ClimbPoint* point) {
    if (ClimbPoint* old = currentPoint_.Get()) old->SetHasOwner(false);
    currentPoint_.Reset(point);
    if (point) point->SetHasOwner(true);
}

// Without an animator the answer is braced.
HangType ClimbController::hangType() const {
    eng::Animator* a = animator.Get();
    return a && a->GetFloat(P::freeHang) >= kHalfHangType ? HangType::freeHang : HangType::bracedHang;
}

void ClimbController::SetFreeHang(float value) {
    if (eng::Animator* a = animator.Get()) a->SetFloat(P::freeHang, value);
}

// A null point gives no wall result and therefore counts as not braced, which callers treat as a
// free hang.
bool ClimbController::Braced(const ClimbPoint* point) const {
    std::optional<WallInfo> wall = CheckWall(point);
    return wall && wall->isWall;
}

void ClimbController::HandleFixedUpdate() {
    if (enableClimbing) HandleClimbUpdate();
}

void ClimbController::HandleClimbUpdate() {
    ParkourController* parkour = parkourController.Get();
    // HangingStep and NotHangingStep dereference these four without testing them again, so this
    // guard must stay ahead of both. The scanner, animator and player controller are optional and
    // are tested where they are used.
    if (!parkour || !player || !inputManager || !locomotionInputManager) return;
    if (parkour->IsHanging)
        HangingStep();
    else
        NotHangingStep();
}

void ClimbController::HangingStep() {
    ParkourController& parkour = *parkourController;
    // A move in progress owns the hero, so input is ignored until it ends and two moves never
    // start from the same hang.
    if (parkour.InAction) return;
    eng::Animator* a = animator.Get();
    ParkourInputManager& buttons = *inputManager;
    eng::Vec2 in = locomotionInputManager->DirectionInput();
    direction = {in.x, in.y, 0};
    if (a) a->SetBool(P::BackJumpMode, false);

    eng::Transform* cam =
        playerController && playerController->cameraObject ? &playerController->cameraObject->transform() : nullptr;
    eng::Vec3 look = cam ? cam->forward() : transform().forward();
    // Overrides the look only; the stick is still read relative to the camera. With look equal to
    // the body's forward, the turn below is 0 and BackJumpMode stays off.
    if (envScanner && envScanner->alwaysUsePlayerForward) look = transform().forward();
    eng::Vec3 camRight = cam ? cam->right() : transform().right();
    eng::Vec3 camForward = cam ? cam->forward() : transform().forward();
    eng::Vec3 moveDir = eng::Normalized(camRight * in.x + camForward * in.y);

    // The negated axis and the negative divisor cancel, which leaves the turn about world up as a
    // fraction of a half turn, from -1 to 1. A look 90 degrees to the side gives a magnitude of
    // 0.5 and switches BackJumpMode on; 30 degrees gives 0.17 and is cut to 0.
    float turn = eng::SignedAngle(transform().forward(), eng::Vec3(look.x, 0, look.z), -eng::kUp) / -180.0f;
    if (std::fabs(turn) < kBackJumpDeadZone)
        turn = 0;
    else if (a)
        a->SetBool(P::BackJumpMode, true);
    if (a) a->SetFloat(P::BackJumpDir, eng::Clamp(turn, -1, 1), 0.2f, 2 * DeltaTime());

    // The leap away from the hang, along the stick or else along the look.
    bool moving = eng::SqrLength(moveDir) >= 1e-10f;
    // This button ends the step even when no leap starts, so it never falls through to a drop or a
    // move along the ledge.
    if (buttons.JumpFromHang()) {
        if (moving)
            parkour.HandlePredictiveBackJump(eng::Flat(moveDir));
        else if (buttons.Jump())
            parkour.HandlePredictiveBackJump(eng::Flat(look));
        return;
    }
    // Jump with a centred stick means leaping away. With the stick deflected, the same button
    // instead permits the longer jumps between points further down.
    if (buttons.Jump() && !moving) {
        parkour.HandlePredictiveBackJump(eng::Flat(look));
        return;
    }

    // Letting go needs a centred stick. With drop held and the stick deflected, the step ends with
    // no move at all.
    if (buttons.Drop() && !parkour.InAction) {
        if (IsZero(in)) DropFromPoint();
        return;
    }
    if (IsZero(in) || parkour.InAction) return;
    // A failed climb-up falls through, so the same upward stick can still reach for a higher
    // point.
    if (in.y > kClimbUpInput && TryClimbUp(in)) return;
    // The length is tested rather than each axis: a stick at (0.4, 0.4) has length 0.57 and moves,
    // although neither axis alone passes 0.5.
    if (eng::Length(eng::Vec3(in.x, in.y, 0)) <= kMoveInput) return;

    if (pressInputToClimb && buttons.Jump() && in.y > kClimbUpInput && in.x == 0 &&
        hangType() == HangType::bracedHang) {
        StartAction(DoClimbingAction("Bracedhang Try Jump Up", false, eng::Identity(), std::nullopt, false,
                                     &ClimbController::CompleteJumpUp, 0, false, false));
        // CompleteJumpUp reads this flag when the clip ends. If it is still false then, no ledge
        // was caught and the hero goes back to locomotion.
        parkour.IsHanging = false;
        isFalling_ = true;
        if (a) a->SetBool(P::IsGrounded, false);
        return;
    }

    ClimbPoint* current = currentPoint_.Get();
    ClimbPoint* next = closestPoint(in);
    if (!next || !current) return;
    currentLedge.Reset(current->object().parent() ? &current->object().parent()->transform() : nullptr);
    float dist = eng::Distance(current->transform().position(), next->transform().position());
    float rise = next->transform().position().y - current->transform().position().y;
    // A free hang has no wall to push from, so upward reach is limited. A point 0.8 m away may be
    // up to 0.6 m higher, while one 1.2 m away is refused if it is higher at all. Level and lower
    // points pass at any distance.
    if (hangType() == HangType::freeHang && (dist < 1 ? rise > kFreeHangNearRise : rise > 0)) return;
    float angleDiff = eng::Angle(current->transform().forward(), next->transform().forward());
    // Both limits must hold for a shimmy. A point 0.5 m away round a 90 degree corner is near
    // enough but turned too far, so it is taken only with jump held.
    if (dist < kShimmyReach && angleDiff < kShimmyTurn)
        DoShimmyAction(next);
    else if (buttons.Jump())
        DoClimbJumpAction(next, angleDiff);
}

bool ClimbController::TryClimbUp(eng::Vec2) {
    eng::Animator* a = animator.Get();
    ClimbPoint* point = currentPoint_.Get();
    // Climbing up may start only from the settled idle state, not while another hang clip is the
    // current state.
    if (!a || !point || !a->CurrentState(0).IsName("HangIdles")) return false;
    // Hand-set points skip the scan: mountPoint alone decides whether the hero may climb up here.
    if (point->useManualOptions) {
        if (!point->mountPoint) return false;
        MountPoint();
        return true;
    }
    if (!envScanner) return false;
    // The scan looks ahead from just above the hold, where the top he would climb onto starts: under a braced
    // hang it meets the wall, under a free one the ledge's own edge.
    float pointHeight = point->transform().position().y - transform().position().y;
    // The scan height is relative to the hero's own position. With the hold 1.7 m above it, the
    // scan looks ahead at 1.9 m.
    QM_ThirdPerson::ObstacleHitData hit = envScanner->ObstacleCheck(true, pointHeight + kTopScanAbove);
    if (!hit.forwardHitFound || !hit.heightHitFound || !hit.hasSpace) return false;
    // The top found must belong to this hold. One 0.1 m above the point is accepted; one 0.5 m
    // above is a further wall and is refused.
    if (hit.heightHit.point.y - point->transform().position().y >= kMountLedgeRise) return false;
    MountPoint();
    return true;
}

void ClimbController::NotHangingStep() {
    ParkourController& parkour = *parkourController;
    if (parkour.InAction) return;
    // Runs on each idle step, so a finished mount or drop need not release its own point. The
    // InAction test above keeps the point held until the move's clip is over.
    previousPoint.Reset();
    SetCurrentPoint(nullptr);
    if (!player->IsGrounded()) {
        isFallingTimer_ += DeltaTime();
        // The delay keeps small steps and bumps from counting as a fall. DropFromPoint and the
        // jump-up attempt set isFalling_ themselves and so skip the wait.
        if (isFallingTimer_ > isFallingThreshold_) isFalling_ = true;
    }
    if (isFalling_) {
        isFallingTimer_ = 0;
        if (player->IsGrounded()) isFalling_ = false;
        if (inputManager->Jump()) TryFallingGrab();
        return;
    }
    if (inputManager->Drop() && !parkour.InAction && envScanner) {
        QM_ThirdPerson::ClimbLedgeData ledge;
        // The ledge's transform is taken from the collider that was hit, so a positive check
        // without a collider cannot be used.
        if (envScanner->DropLedgeCheck(transform().forward(), ledge) && ledge.ledgeHit.collider) {
            currentLedge.Reset(&ledge.ledgeHit.collider->transform());
            DropToLedge(currentLedge.Get(), ledge.ledgeHit.point, false, false, std::nullopt);
        }
    }
}

bool ClimbController::TryFallingGrab() {
    eng::Physics* p = physics();
    if (!p) return false;
    // The sphere spans 1.1 m to 1.9 m above the hero's position, about chest to raised-hand
    // height, and lies slightly ahead of him.
    eng::Vec3 centre = transform().position() + transform().forward() * kGrabProbeForward + eng::kUp * kGrabProbeHeight;
    std::vector<eng::Collider*> ledges;
    if (p->OverlapSphere(centre, kGrabProbeRadius, ledges, LedgeMask()) == 0) return false;
    eng::Vec3 reach = transform().position() + eng::kUp;
    ClimbPoint* found = nullptr;
    for (eng::Collider* ledge : ledges) {
        // Ledges are tried in the order the overlap query returned them, and the first with an
        // acceptable point wins, even if a later ledge has a nearer one. Distance is measured from
        // 1 m above the hero's position.
        found = GetNearestPoint(&ledge->transform(), reach, true, transform().forward(), true);
        if (found) break;
    }
    if (!found) return false;
    previousPoint = currentPoint_;
    SetCurrentPoint(found);
    StartAction(ClimbWhenFalling());
    return true;
}

// The stored handle is how ActionRunning and StopClimbing know that a move is under way, so moves
// should start through here rather than by calling StartRoutine directly.
void ClimbController::StartAction(eng::Routine routine) {
    action_ = StartRoutine(std::move(routine));
}

void ClimbController::MountPoint() {
    const char* anim = hangType() == HangType::freeHang ? "FreeHangClimb" : "BracedHangClimb";
    StartAction(DoClimbingAction(anim, false, eng::Identity(), std::nullopt, false, &ClimbController::CompleteMount, 0,
                                 false, false));
}

// Runs when the climb-up clip has played. The point itself is released by the next NotHangingStep,
// once IsHanging is false.
void ClimbController::CompleteMount() {
    if (player) player->OnEndSystem(*this);
    if (ParkourController* parkour = parkourController.Get()) {
        parkour->IsHanging = false;
        parkour->ResetRootMotion();
    }
}

void ClimbController::DropFromPoint() {
    const char* anim = hangType() == HangType::freeHang ? "JumpFromFreeHang" : "JumpFromHang";
    StartAction(DoClimbingAction(anim, false, eng::Identity(), std::nullopt, false, &ClimbController::CompleteDrop, 0,
                                 false, false));
    // The hang ends as the clip starts, not when it finishes. Setting isFalling_ directly as well
    // means that, once the action is over, a held jump can grab another ledge without waiting for
    // the falling threshold.
    if (ParkourController* parkour = parkourController.Get()) parkour->IsHanging = false;
    isFalling_ = true;
    if (eng::Animator* a = animator.Get()) a->SetBool(P::IsGrounded, false);
}

void ClimbController::CompleteDrop() {
    if (player) player->OnEndSystem(*this);
}

void ClimbController::CompleteJumpUp() {
    // The attempt ends the hang; unless the hero caught a ledge again, locomotion must have him back, or he
    // would hang in the air for good.
    ParkourController* parkour = parkourController.Get();
    if (parkour && parkour->IsHanging) return;
    if (player) player->OnEndSystem(*this);
}

// Completion takes no arguments, so each end value of the hang type needs its own closing step;
// this one writes braced.
void ClimbController::SetBracedHang() {
    SetFreeHang(0);
}

void ClimbController::SetFreeHangDone() {
    SetFreeHang(1);
}

bool ClimbController::DropToLedge(eng::Transform* ledge, eng::Vec3 point, bool checkAngle, bool obstacleCheck,
                                  std::optional<eng::Vec3> checkDirection) {
    ClimbPoint* p = GetNearestPoint(ledge, point, checkAngle, checkDirection, obstacleCheck);
    // Space is checked before DropToPoint marks the point as owned. In the other order the hero's
    // own mark would make the point look occupied.
    if (!p || !CheckSpaceForClimb(p)) return false;
    DropToPoint(p);
    return true;
}

bool ClimbController::DropToPoint(ClimbPoint* newPoint) {
    if (!newPoint) return false;
    SetCurrentPoint(newPoint);
    // Takes control of the hero for this system; OnEndSystem in the closing steps or in
    // StopClimbing is the counterpart.
    if (player) player->OnStartSystem(*this, true);
    bool braced = Braced(newPoint);
    SetFreeHang(braced ? 0 : 1);
    // The routine outlives this call, so it gets a scene reference rather than a raw pointer to
    // the point.
    eng::Ref<eng::Transform> target(&newPoint->transform());
    // The two fractions are the normalised times between which the hand is matched to the hold,
    // here from half way to nine tenths of the clip.
    if (braced)
        StartAction(JumpToLedge(target, "DropToHang", 0.5f, 0.9f, eng::AvatarTarget::RightHand,
                                eng::AvatarTarget::LeftFoot, true, &ClimbController::SetBracedHang, 0, false, false));
    else
        StartAction(JumpToLedge(target, "DropToFreeHang", 0.5f, 0.89f, eng::AvatarTarget::RightHand,
                                eng::AvatarTarget::LeftFoot, true, &ClimbController::SetFreeHangDone, 0, false, false));
    return true;
}

bool ClimbController::ClimbToLedge(eng::Transform* ledge, eng::Vec3 point, std::string animName, bool combo,
                                   std::optional<eng::Vec3> checkDirection) {
    ClimbPoint* p = GetNearestPoint(ledge, point, true, checkDirection, true);
    if (!p) return false;
    ClimbToPoint(p, point, std::move(animName), combo, checkDirection);
    return true;
}

// The hit point, clip name and direction are accepted but not used: the target point, its wall and
// the combo flag alone choose the move.
bool ClimbController::ClimbToPoint(ClimbPoint* newPoint, eng::Vec3, std::string, bool combo, std::optional<eng::Vec3>) {
    if (!newPoint) return false;
    previousPoint = currentPoint_;
    SetCurrentPoint(newPoint);
    eng::Vec3 toPoint = eng::Flat(newPoint->transform().position() - transform().position());
    // Only horizontal distance counts. A point 1 m ahead and 3 m up is still near, while a combo
    // is treated as far at any distance.
    bool far = eng::Length(toPoint) > 1.5f || combo;
    bool braced = Braced(newPoint);
    ParkourController* parkour = parkourController.Get();
    bool hanging = parkour && parkour->IsHanging;
    if (far && parkour) {
        // Far points are reached by the parkour system's leaps: a push off the wall from a hang, else a flight.
        int climbTransition = braced ? 0 : 1;
        // The transition code follows the same convention as the freeHang float: 0 ends braced, 1
        // ends free.
        eng::Ref<ClimbPoint> target(newPoint);
        if (hanging)
            parkour->StartMove(parkour->DoPredictiveBackJump(std::nullopt, target, climbTransition, combo));
        else
            parkour->StartMove(parkour->DoPredictiveClimb(target, climbTransition, "", 0.2f));
        return true;
    }
    // SetCurrentPoint has already moved the ownership mark to the new point, so for a near point
    // during a hang it is put back on the one he holds. No move starts, and the call still reports
    // true.
    if (hanging) {
        SetCurrentPoint(previousPoint.Get());
        return true;
    }
    SetFreeHang(braced ? 0 : 1);
    if (player) player->OnStartSystem(*this, true);
    eng::Ref<eng::Transform> target(&newPoint->transform());
    if (braced)
        StartAction(JumpToLedge(target, "IdleToBracedHang", 0.44f, 0.68f, eng::AvatarTarget::RightHand,
                                eng::AvatarTarget::RightFoot, true, nullptr, 0, false, false));
    else
        StartAction(JumpToLedge(target, "IdleToFreeHang", 0.5f, 0.8f, eng::AvatarTarget::RightHand,
                                eng::AvatarTarget::RightFoot, true, &ClimbController::SetFreeHangDone, 0, false,
                                false));
    return true;
}

namespace {

/// -1 from a free hang to a braced one, +1 from braced to free, 0 when the hang stays as it is.
int HangTypeChange(float freeHang, bool targetBraced) {
    // The gap between 0.3 and 0.7 leaves a half-blended hang alone. At 0.9 with a braced target
    // the result is -1, at 0.1 with a free target it is 1, and at 0.5 it is 0 for either target.
    if (freeHang > 0.7f && targetBraced) return -1;
    if (freeHang < 0.3f && !targetBraced) return 1;
    return 0;
}

}  // namespace

void ClimbController::DoShimmyAction(ClimbPoint* newPoint) {
    if (!newPoint || !currentPoint_) return;
    // previousPoint must be saved before SetCurrentPoint overwrites the current one; the direction
    // of travel below is measured between the two.
    previousPoint = currentPoint_;
    SetCurrentPoint(newPoint);
    eng::Vec3 m = newPoint->transform().position() - previousPoint->transform().position();
    float a1 = eng::Angle(transform().right(), m);
    float s = eng::SignedAngle(transform().right(), m, previousPoint->transform().forward());
    eng::Animator* a = animator.Get();
    float freeHang = a ? a->GetFloat(P::freeHang) : 0;
    int change = HangTypeChange(freeHang, Braced(newPoint));
    float rad = s * kDegToRad;
    if (a) {
        // The blend position lies on a circle of radius 0.5. Travel straight to the right (s = 0)
        // gives x 0.5, y 0; straight to the left (180) gives the same x because of fabs, and
        // mirroring supplies the side.
        a->SetFloat("x", std::fabs(0.5f * std::cos(rad)));
        a->SetFloat("y", -0.5f * std::sin(rad));
    }
    // Within 5 degrees of vertical the cosine is close to zero and its sign would depend on tiny
    // offsets. There the last mirror setting is flipped instead, so successive vertical moves
    // alternate sides; elsewhere leftward travel is mirrored.
    bool mirror = (a1 > 85 && a1 < 95) ? !(a && a->GetBool(P::mirrorAction)) : 0.5f * std::cos(rad) < 0;
    StartAction(JumpToLedge(eng::Ref<eng::Transform>(&newPoint->transform()), "ClimbTree", 0, 0,
                            eng::AvatarTarget::RightHand, eng::AvatarTarget::RightHand, true, nullptr, change, true,
                            mirror));
}

void ClimbController::DoClimbJumpAction(ClimbPoint* newPoint, float angleDiff) {
    if (!newPoint || !currentPoint_) return;
    previousPoint = currentPoint_;
    SetCurrentPoint(newPoint);
    eng::Vec3 m = newPoint->transform().position() - previousPoint->transform().position();
    // Measured from the hero's left, unlike in DoShimmyAction: about 0 is a jump to the left and
    // about 180 a jump to the right.
    float s = eng::SignedAngle(-transform().right(), m, previousPoint->transform().forward());
    eng::Animator* a = animator.Get();
    if (a) {
        // A vertical clip needs a direction within 30 degrees of vertical and a point facing
        // nearly the same way. Round a corner a sideways clip is used even for a steep jump: with
        // angleDiff 90 and s = 100, x becomes 1.
        if (angleDiff < kShimmyTurn && std::fabs(s) > 60 && std::fabs(s) < 120) {
            a->SetFloat("x", 0);
            a->SetFloat("y", s > 0 && s < 180 ? 1.0f : -1.0f);
        } else {
            a->SetFloat("y", 0);
            a->SetFloat("x", std::fabs(s) > 90 ? 1.0f : -1.0f);
        }
    }
    int change = HangTypeChange(a ? a->GetFloat(P::freeHang) : 0, Braced(newPoint));
    StartAction(JumpToLedge(eng::Ref<eng::Transform>(&newPoint->transform()), "ClimbTree", 0, 0,
                            eng::AvatarTarget::RightHand, eng::AvatarTarget::RightHand, true, nullptr, change, false,
                            false));
}

void ClimbController::StopClimbing() {
    // Read before anything is cleared, since the lines below erase what it is computed from.
    bool held = currentPoint_ || ikEnabled || action_.Running() || IsInFocus;
    // Stopping the routines skips their closing steps, so everything those would have reset is
    // reset by hand from here on.
    StopAllRoutines();
    action_ = {};
    SetCurrentPoint(nullptr);
    previousPoint.Reset();
    ikEnabled = false;
    isFalling_ = false;
    isFallingTimer_ = 0;
    lookAtWeight = 0;
    lookAtPosition = eng::Vec3(0);
    if (ParkourController* parkour = parkourController.Get()) {
        parkour->InAction = false;
        parkour->IsHanging = false;
    }
    // With no hang or move to end, the character and animator are left untouched, so a reset
    // during ordinary locomotion does not disturb them.
    if (!held) return;
    if (player) {
        player->SetUseRootMotion(false);
        // Focus is given back only if this system still has it; otherwise it would end a system
        // that is not running.
        if (IsInFocus) player->OnEndSystem(*this);
    }
    // The animator is written only while the object is active in the scene, so deactivation
    // through OnDisable skips this part.
    if (eng::Animator* a = animator.Get(); a && object().activeInHierarchy()) {
        a->speed = 1;
        a->SetBool(P::IsGrounded, true);
    }
}

void ClimbController::OnResetFighter() {
    StopClimbing();
}

}  // namespace QM_ParkourSystem
