// The leap to a far hold: the hang clip is sampled first to learn where the right hand will be at its contact, so
// that the flight brings the body to the spot that puts that hand on the hold, and the clip is sped up so that the
// contact comes as the flight ends. On a swingable bar a jump held during the hang chains the next leap.

#include <algorithm>
#include <cmath>

#include "core/animation/animator_parameters.h"
#include "core/damage/damagable.h"
#include "core/player/i_character.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/animator_helper.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/climbing/climb_point.h"
#include "traversal/parkour/parkour_controller.h"
#include "traversal/parkour/parkour_input_manager.h"

namespace QM_ParkourSystem {
namespace {

using P = QM_Core::AnimatorParameters;

constexpr float kContactTolerance = 0.005f;  // m the right hand may move between samples and be at rest
constexpr float kHangFade = 0.3f;            // of the hang state
constexpr float kFallIdleFade = 0.6f;        // of the fall-idle state
constexpr float kHandPull = 10;              // m/s the right hand is drawn onto its grip in the hang
constexpr float kTurnSettle = 0.15f;         // s of turning before the flight
constexpr float kComboLookAway = 130;        // deg: a look this far from the facing leaps away from the bar
constexpr float kComboLookAlong = 60;        // deg: a look this near the facing leaps on past it
constexpr float kLeapSpeed = 4.5f;           // m/s, as the leaps from a hang search
constexpr float kLeapHeight = 1.0f;          // m
constexpr const char* kSwingableLedge = "SwingableLedge";

bool IsZero(eng::Vec3 v) {
    return eng::SqrLength(v) < 1e-10f;
}

bool OnSwingableLedge(const ClimbPoint* point) {
    const eng::Object* ledge = point ? point->object().parent() : nullptr;
    return ledge && ledge->tag() == kSwingableLedge;
}

}  // namespace

eng::Routine ParkourController::DoPredictiveClimb(eng::Ref<ClimbPoint> point, int climbTransition, std::string animName,
                                                  float crossFadeTime) {
    ClimbController* climb = climbController.Get();
    eng::Animator* a = animator.Get();
    QM_Core::PlayerController* hub = playerController.Get();
    if (!climb || !a || !point) co_return;
    eng::Transform& self = transform();
    DisableRootMotion();
    InAction = true;
    OnStartSystem(*climb, true);
    while (WaitingToStart())
        co_await eng::NextFrame();
    if (!point) co_return;

    inAirOfPredictiveJump = true;
    isGrounded = false;
    inPredictiveJump = true;
    matchFootToTarget = false;
    a->SetBool(P::IsGrounded, false);
    std::string hangClip = climbTransition == 0 ? "PredictiveToBracedhang" : "PredictiveToFreehang";

    // Where the right hand grips and where the body must be when it does.
    AnimatorHelper sampler;
    sampler.sampleAnimation(hangClip, *a);
    float endTime = sampler.findEndTime(eng::AvatarTarget::RightHand, kContactTolerance);
    eng::Vec3 handEnd = sampler.getTransformPos(eng::Bone::RightHand, endTime);
    eng::Vec3 l1 = sampler.getTransformPos(eng::Bone::LeftHand, 1);
    eng::Vec3 r1 = sampler.getTransformPos(eng::Bone::RightHand, 1);
    const eng::Transform& hold = point->transform();
    eng::Vec3 right =
        AnimatorHelper::pointTransformWithVectorDown(hold, r1 - (l1 + r1) * 0.5f + climb->handOffsets, eng::Vec3(0));
    // The sampled pose is the body's own frame, its root at the origin: the root lies opposite the hand.
    eng::Vec3 landingRoot = AnimatorHelper::pointTransformWithVectorDown(hold, -handEnd, right);
    climb->initializeBodyParts(nullptr, &sampler);
    matchPosGlobal = right;
    sampler.closeSampler(*a);

    eng::Quat targetRot = eng::LookRotation(eng::Flat(hold.position() - self.position()));
    bool ownClip = animName.empty();
    if (ownClip) {
        eng::Vec3 ahead = self.position() + self.forward();
        eng::Transform* rightFoot = a->GetBone(eng::Bone::RightFoot);
        eng::Transform* leftFoot = a->GetBone(eng::Bone::LeftFoot);
        float dR = rightFoot ? eng::SqrLength(rightFoot->position() - ahead) : 0;
        float dL = leftFoot ? eng::SqrLength(leftFoot->position() - ahead) : 0;
        mirrorJump = std::fabs(dR - dL) < 0.1f ? !mirrorJump : dR < dL;
        animName = mirrorJump ? "Predictive JumpM" : "Predictive Jump";
        a->SetBool(P::mirrorJump, mirrorJump);
    }
    a->CrossFadeInFixedTime(animName, crossFadeTime);
    co_await eng::NextFrame();
    if (ownClip) {
        EnableRootMotion();
        for (float t = 0;;) {
            t += DeltaTime();
            if (t > kTurnSettle) {
                DisableRootMotion();
                break;
            }
            TurnTowards(targetRot, 5 * RotationSpeed);
            co_await eng::NextFrame();
        }
    }

    JumpVelocity launch = CalculateJumpVelocity(self.position(), landingRoot);
    float g = player ? player->Gravity() : -9.81f;
    a->SetFloat(P::freeHang, float(climbTransition));
    eng::Vec3 startPos = self.position();
    ySpeed = launch.velocity.y;
    eng::AnimatorStateInfo state = a->NextState(0);
    bool start = true, idleStart = true, shake = true;
    bool doCombo = false, doQuickCombo = false;
    float timer = 0, comboTime = 0;
    float transitionTime = 0.3f * launch.time;
    float idleTransitionTime = 0.7f * launch.time;
    float limit = launch.time;
    for (;;) {
        // A long frame may carry the flight past the moment the hang should start: it starts before the end is
        // tested, or the loop would end with the hero in the air and climbing holding him.
        bool fadedNow = false;
        if (start && timer >= launch.time - transitionTime) {
            a->CrossFade(hangClip, kHangFade);
            a->Update(0);
            state = a->NextState(0);
            if (state.name.empty()) state = a->CurrentState(0);
            start = false;
            fadedNow = true;
            targetRot = eng::LookRotation(-hold.forward());
            limit += state.length;
            a->speed = endTime * state.length / std::max(transitionTime, 1e-3f);
        }
        if (timer > limit || !climb->IsInFocus) break;
        float dt = DeltaTime();
        if (timer <= launch.time) {
            self.SetPosition(self.position() + eng::Vec3(launch.velocity.x, ySpeed, launch.velocity.z) * dt);
            ySpeed += g * dt;
            if (!fadedNow && timer >= launch.time - idleTransitionTime && idleStart) {
                IsHanging = false;
                a->CrossFade("FallIdle", kFallIdleFade);
                idleStart = false;
            }
        } else {
            IsHanging = true;
            a->speed = 1;
            if (hub) hub->IsInAir = false;
            if (shake) {
                shake = false;
                if (hub) hub->OnLand.Raise(eng::Clamp((startPos.y - self.position().y) * 0.003f, 0, 0.05f), 0.7f);
            }
            eng::Vec3 hand = climb->rightHand.boneTransform;
            if (IsZero(hand))
                if (eng::Transform* bone = a->GetBone(eng::Bone::RightHand)) hand = bone->position();
            eng::Vec3 at = self.position();
            self.SetPosition(eng::MoveTowards(at, at + right - hand, kHandPull * dt));
            comboTime += dt;
            bool freeHang = climb->hangType() == HangType::freeHang;
            if (OnSwingableLedge(climb->currentPoint()) && comboTime >= 0.3f * (state.length - transitionTime)) {
                eng::Vec3 look = self.forward();
                if (!(environmentScanner && environmentScanner->alwaysUsePlayerForward) && hub && hub->cameraObject)
                    look = eng::Normalized(self.position() - hub->cameraObject->transform().position());
                eng::Vec3 lookFlat = eng::Flat(look);
                float j = eng::Angle(self.forward(), lookFlat);
                if (j > kComboLookAway || j < kComboLookAlong) {
                    bool combo = doCombo && player && !IsZero(player->MoveDir());
                    if (combo || doQuickCombo) {
                        eng::Vec3 dir = lookFlat;
                        if (!doQuickCombo) dir = CameraRelativeInput();
                        if (TryCombo(dir)) co_return;
                    }
                }
            } else if (inputManager && freeHang) {
                if (inputManager->JumpFromHang())
                    doCombo = true;
                else if (inputManager->Jump())
                    doQuickCombo = true;
            }
        }
        if (!hub || !hub->PreventRotation) TurnTowards(targetRot, RotationSpeed);
        timer += dt;
        co_await eng::NextFrame();
    }

    if (climb->IsInFocus)
        self.SetRotation(targetRot);
    else
        IsHanging = false;
    a->speed = 1;
    if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(true);
    inAirOfPredictiveJump = false;
    ResetRootMotion();
    inPredictiveJump = false;
    InAction = false;
}

eng::Vec3 ParkourController::CameraRelativeInput() const {
    QM_Core::PlayerController* hub = playerController.Get();
    eng::Vec2 in = locomotionInputManager ? locomotionInputManager->DirectionInput() : eng::Vec2(0);
    eng::Transform* cam = hub && hub->cameraObject ? &hub->cameraObject->transform() : nullptr;
    eng::Vec3 camRight = cam ? cam->right() : transform().right();
    eng::Vec3 camForward = cam ? cam->forward() : transform().forward();
    return eng::Normalized(camRight * in.x + camForward * in.y);
}

bool ParkourController::TryCombo(eng::Vec3 direction) {
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner.Get();
    ClimbController* climb = climbController.Get();
    if (!scanner || !climb) return false;
    QM_ThirdPerson::JumpData jp = scanner->FindPointToJump(direction, kLeapSpeed, kLeapHeight, false);
    if (PrefersLedge(jp) &&
        climb->ClimbToLedge(&jp.climbHitData.collider->transform(), jp.climbHitData.point, "", true, std::nullopt))
        return true;
    if (!jp.jumpPointFound) return false;
    StartMove(DoPredictiveBackJump(jp, eng::Ref<ClimbPoint>(), 0, true));
    return true;
}

}  // namespace QM_ParkourSystem
