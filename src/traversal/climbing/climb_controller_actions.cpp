// The routines that carry the climbing moves out: the climbing action, which plays one state and pins a body
// part to its spot with target matching, turning the hero and blending the hang type on the way; the ledge
// approach, which builds that request for a hand on a point; and the falling grab, which draws a falling hero's
// hand onto the point he caught.

#include <algorithm>
#include <cmath>

#include "core/animation/animator_parameters.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/climbing/climb_point.h"
#include "traversal/parkour/parkour_controller.h"

namespace QM_ParkourSystem {
namespace {

using P = QM_Core::AnimatorParameters;

constexpr float kCrossFade = 0.2f;         // s into every climbing state
constexpr float kStartTolerance = 0.005f;  // m a sampled part may move between samples and still rest
constexpr float kEndTolerance = 0.005f;
constexpr float kFineTolerance = 0.001f;  // m, for assisted moves and hang changes
constexpr float kGrabPull = 5;            // m/s the falling grab draws the hand onto its grip

bool IsHand(eng::AvatarTarget t) {
    return t == eng::AvatarTarget::LeftHand || t == eng::AvatarTarget::RightHand;
}

eng::Bone BoneOf(eng::AvatarTarget t) {
    return t == eng::AvatarTarget::LeftHand ? eng::Bone::LeftHand : eng::Bone::RightHand;
}

eng::AvatarTarget OtherHand(eng::AvatarTarget t) {
    return t == eng::AvatarTarget::RightHand ? eng::AvatarTarget::LeftHand : eng::AvatarTarget::RightHand;
}

}  // namespace

// Gives the share of the hang change done at clip time t. A plain move blends across the whole
// window, an assisted one only across its second half. With a window of 0.2 to 0.6 and t = 0.5,
// the plain result is 0.3 / 0.4 = 0.75 and the assisted one 0.1 / 0.2 = 0.5.
float ClimbController::HangBlend(float t, float start, float end, bool ikAssist) {
    float half = (end - start) * 0.5f;
    // An empty window: nothing has moved before it, everything after it.
    if (half <= 0) return t < start ? 0.0f : 1.0f;
    float u = ikAssist ? (t - (start + end) * 0.5f) / half : (t - start) / (end - start);
    return eng::Clamp01(u);
}

// DoClimbingAction calls this on each pass that has match parameters. Calls made during a fade or
// a running match do nothing, so the first call after the fade makes the request and later ones do
// not restart it midway.
void ClimbController::MatchTarget(eng::Vec3 matchPos, eng::Quat rotation, eng::AvatarTarget target,
                                  eng::Vec3 weightMask, float startTime, float endTime) {
    eng::Animator* a = animator.Get();
    if (!a || a->isMatchingTarget() || a->IsInTransition(0)) return;
    a->MatchTarget(matchPos, rotation, target, weightMask, 0, startTime, endTime);
}

eng::Routine ClimbController::DoClimbingAction(std::string anim, bool rotate, eng::Quat targetRot,
                                               std::optional<QM_Core::TargetMatchParams> matchParams, bool mirror,
                                               Completion onComplete, int climbTransition, bool ikAssist, bool) {
    ParkourController* parkour = parkourController.Get();
    eng::Animator* a = animator.Get();
    if (!parkour || !a) co_return;
    parkour->EnableRootMotion();
    parkour->InAction = true;
    while (player && player->WaitToStartSystem())
        co_await eng::NextFrame();
    a->SetBool(P::mirrorAction, mirror);

    if (matchParams) PrepareMatch(anim, *matchParams, climbTransition, ikAssist);

    a->CrossFadeInFixedTime(anim, kCrossFade);
    // The frame's wait lets the animator take up the fade before its state is read. An empty next
    // state means no fade is under way, so the current state is used.
    co_await eng::NextFrame();
    eng::AnimatorStateInfo state = a->NextState(0);
    if (state.name.empty()) state = a->CurrentState(0);
    float length = std::max(state.length, 1e-3f);
    float timer = 0;
    // The timer advances after the test, so the last pass runs with t just over 1: at a length of
    // 1 s, 0.99 plus a 0.02 s frame gives 1.01. HangBlend clamps this, so a window ending by 1
    // completes its blend.
    while (timer <= length) {
        timer += DeltaTime();
        float t = timer / length;
        if (matchParams) {
            const QM_Core::TargetMatchParams& m = *matchParams;
            MatchTarget(m.pos, m.rot, m.target, m.posWeight, m.startTime, m.endTime);
            if (rotate && t >= m.startTime) {
                eng::Transform& self = transform();
                self.SetRotation(eng::RotateTowards(self.rotation(), targetRot, parkour->RotationSpeed * DeltaTime()));
            }
            // A positive climbTransition raises the free hang from 0 to 1, a negative one lowers
            // it from 1 to 0: with u at 0.25 the values are 0.25 and 0.75.
            if (climbTransition != 0) {
                float u = HangBlend(t, m.startTime, m.endTime, ikAssist);
                SetFreeHang(climbTransition > 0 ? u : 1 - u);
            }
        }
        if (ikAssist) {
            ikEnabled = true;
            DoShimmy(t, mirror);
        }
        co_await eng::NextFrame();
    }
    // The next move starts from this point. It and InAction are settled before the callback,
    // because a callback that starts JumpToLedge would be refused while InAction is set.
    previousPoint = currentPoint_;
    parkour->InAction = false;
    if (onComplete) (this->*onComplete)();
}

// Measures the clip before it plays and overwrites m with the findings: both times and, for a hand
// target with a current point, the position too. Sampler reads belong between sampleAnimation and
// closeSampler.
void ClimbController::PrepareMatch(const std::string& anim, QM_Core::TargetMatchParams& m, int climbTransition,
                                   bool ikAssist) {
    eng::Animator& a = *animator;
    AnimatorHelper& sampler = animatorHelper;
    sampler.sampleAnimation(anim, a);
    m.startTime = sampler.findStartTime(m.startTarget, kStartTolerance);
    initializeStartBodyParts(&m, &sampler);
    m.startPos = transform().position();
    float endTolerance = kEndTolerance;
    if (climbTransition != 0) {
        // Set after the start limbs are sampled and before the end ones, so that only the end is
        // measured in the hang being entered.
        sampler.SetFloat(std::string(P::freeHang), climbTransition > 0 ? 1.0f : -1.0f);
        endTolerance = kFineTolerance;
    }
    m.endTime = sampler.findEndTime(m.target, ikAssist ? kFineTolerance : endTolerance);
    // Has to come before endPos is worked out, since it may replace m.pos with the hand's sampled
    // place on the current point.
    initializeEndBodyParts(&m, &sampler);
    if (m.startTime > m.endTime) std::swap(m.startTime, m.endTime);
    // Where the hero stands once the part is on its spot: the spot less the part's place in the body then.
    if (ClimbPoint* point = currentPoint_.Get()) {
        eng::Vec3 offset = IsHand(m.target) ? -sampler.getTransformPos(BoneOf(m.target), m.endTime)
                                            : sampler.getRotatedPos(eng::AvatarTarget::Root, m.endTime) -
                                                  sampler.getRotatedPos(m.target, m.endTime);
        m.endPos = AnimatorHelper::pointTransformWithVectorDown(point->transform(), offset, m.pos);
    }
    sampler.closeSampler(a);
}

eng::Routine ClimbController::JumpToLedge(eng::Ref<eng::Transform> ledge, std::string anim, float matchStartTime,
                                          float matchEndTime, eng::AvatarTarget matchHand, eng::AvatarTarget matchStart,
                                          bool rotateToLedge, Completion onComplete, int climbTransition, bool ikAssist,
                                          bool mirror) {
    ParkourController* parkour = parkourController.Get();
    if (!parkour || parkour->InAction || !ledge) co_return;
    if (mirror) {
        // Mirroring swaps the hands. A matchHand other than the right one becomes the right, while
        // matchStart changes only if it is a hand, so a foot stays the same foot.
        matchHand =
            matchHand == eng::AvatarTarget::RightHand ? eng::AvatarTarget::LeftHand : eng::AvatarTarget::RightHand;
        if (IsHand(matchStart)) matchStart = OtherHand(matchStart);
    }
    // Uses the end offsets left by the last sampling. PrepareMatch samples the new clip and
    // replaces this position for a hand target if a current point is set.
    eng::Vec3 handPos = GetHandPos(*ledge, matchHand);
    eng::Quat facing = eng::LookRotation(-ledge->forward());
    QM_Core::TargetMatchParams m;
    m.pos = handPos;
    m.target = matchHand;
    m.startTarget = matchStart;
    m.startTime = matchStartTime;
    m.endTime = matchEndTime;
    m.posWeight = eng::Vec3(1);
    parkour->IsHanging = true;
    co_await DoClimbingAction(std::move(anim), rotateToLedge, facing, m, mirror, onComplete, climbTransition, ikAssist,
                              true);
    // An assisted move leaves ikEnabled on; clearing it returns the limbs from DoShimmy's goals to
    // LimbStep's choice.
    ikEnabled = false;
}

eng::Routine ClimbController::ClimbWhenFalling() {
    ParkourController* parkour = parkourController.Get();
    eng::Animator* a = animator.Get();
    ClimbPoint* point = currentPoint_.Get();
    if (!parkour || !a || !point) co_return;
    parkour->DisableRootMotion();
    parkour->InAction = true;
    parkour->IsHanging = true;
    // The hero hangs from here on: the swing and the grapple, which start from the air, must not take him off
    // the ledge and leave the hang behind.
    if (QM_Core::PlayerController* hub = playerController.Get()) hub->IsInAir = false;
    if (player) player->OnStartSystem(*this, true);
    while (player && player->WaitToStartSystem())
        co_await eng::NextFrame();
    point = currentPoint_.Get();
    if (!point) co_return;

    bool braced = Braced(point);
    SetFreeHang(braced ? 0 : 1);
    a->CrossFadeInFixedTime(braced ? "PredictiveToBracedhang" : "PredictiveToFreehangOneHanded", kCrossFade);
    // Advances the animator by no time, so that the fade is taken up and its state can be read
    // below without waiting a frame.
    a->Update(0);

    // The idle hang supplies the limb offsets. This has to precede GetHandPos, which places the
    // grip from the right hand's sampled end offset.
    animatorHelper.sampleAnimation("HangIdles", *a);
    initializeStartBodyParts(nullptr, &animatorHelper);
    initializeEndBodyParts(nullptr, &animatorHelper);
    eng::Vec3 grip = GetHandPos(point->transform(), eng::AvatarTarget::RightHand);
    animatorHelper.closeSampler(*a);

    eng::AnimatorStateInfo state = a->NextState(0);
    if (state.name.empty()) state = a->CurrentState(0);
    if (QM_Core::PlayerController* hub = playerController.Get()) hub->OnLand.Raise(0.01f, 1.0f);
    float length = std::max(state.length, 1e-3f);
    float timer = 0;
    eng::Quat facing = eng::LookRotation(-point->transform().forward());
    while (timer <= length) {
        timer += DeltaTime();
        eng::Vec3 hand = rightHand.boneTransform;
        // OnIK records this bone; a zero vector means it has not done so yet, and the bone is then
        // read directly.
        if (eng::SqrLength(hand) < 1e-10f)
            if (eng::Transform* bone = a->GetBone(eng::Bone::RightHand)) hand = bone->position();
        eng::Transform& self = transform();
        eng::Vec3 position = self.position();
        // Shifts the whole body by the hand's remaining gap, measured anew each frame because the
        // turn moves the hand as well. At 5 m/s a 0.02 s frame covers at most 0.1 m, so a 0.35 m
        // gap takes four frames, leaving the turn aside.
        self.SetPosition(eng::MoveTowards(position, position + (grip - hand), kGrabPull * DeltaTime()));
        self.SetRotation(eng::RotateTowards(self.rotation(), facing, parkour->RotationSpeed * DeltaTime()));
        co_await eng::NextFrame();
    }
    parkour->InAction = false;
    parkour->EnableRootMotion();
}

}  // namespace QM_ParkourSystem
