// Obstacle actions: the choice among the listed actions for the obstacle ahead, the routine that plays the chosen
// one with the hero held by the parkour system, and the generic clip-with-root-motion player it and the landings
// of the leaps share.

#include <algorithm>

#include "core/animation/animator_parameters.h"
#include "core/player/i_character.h"
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/parkour/parkour_action.h"
#include "traversal/parkour/parkour_controller.h"

namespace QM_ParkourSystem {
namespace {

using P = QM_Core::AnimatorParameters;

constexpr float kSteepFace = 45;          // deg from up: a face must lean further to be climbed over
constexpr float kFlatTop = 45;            // deg from up: a top may lean this far and still be stood on
constexpr float kActionCrossFade = 0.2f;  // of the action's state
constexpr float kEarlyExit = 0.5f;        // s into an action after which a fade to another state ends it

}  // namespace

void ParkourController::HandleParkourAction(const QM_ThirdPerson::ObstacleHitData& hitData) {
    if (InAction || !hitData.forwardHitFound || !hitData.heightHitFound || !hitData.hasSpace) return;
    if (eng::Angle(eng::kUp, hitData.forwardHit.normal) <= kSteepFace) return;
    if (eng::Angle(eng::kUp, hitData.heightHit.normal) > kFlatTop) return;

    std::vector<ParkourAction*> candidates;
    for (ParkourAction* action : parkourActions)
        if (action && action->CheckIfPossible(hitData, transform())) candidates.push_back(action);
    if (candidates.empty()) return;
    eng::Animator* a = animator.Get();
    float moveAmount = a ? a->GetFloat(P::moveAmount) : 0;
    for (ParkourAction* action : candidates) {
        if (action->movementThreshold <= moveAmount) {
            move_ = StartRoutine(DoParkourAction(action));
            return;
        }
    }
    int pick = world().random().Range(0, int(candidates.size()));
    move_ = StartRoutine(DoParkourAction(candidates[size_t(pick)]));
}

eng::Routine ParkourController::DoParkourAction(ParkourAction* action) {
    std::optional<QM_Core::TargetMatchParams> match;
    if (action->enableTargetMatching) {
        QM_Core::TargetMatchParams m;
        m.pos = action->MatchPos;
        m.target = action->matchBodyPart;
        m.startTime = action->matchStartTime;
        m.endTime = action->matchTargetTime;
        m.posWeight = action->matchPosWeight;
        match = m;
    }
    matchPosGlobal = action->MatchPos;
    OnStartSystem(*this, action->useHands);
    while (WaitingToStart())
        co_await eng::NextFrame();
    co_await DoAction(action->animName, action->rotateToObstacle, action->TargetRotation, match,
                      action->postActionDelay, action->Mirror, nullptr, kActionCrossFade);
    OnEndSystem(*this);
}

eng::Routine ParkourController::DoAction(std::string anim, bool rotate, eng::Quat targetRot,
                                         std::optional<QM_Core::TargetMatchParams> matchParams, float postDelay,
                                         bool mirror, void (ParkourController::*onComplete)(), float crossFadeTime) {
    eng::Animator* a = animator.Get();
    InAction = true;
    EnableRootMotion();
    if (!a) {
        InAction = false;
        ResetRootMotion();
        co_return;
    }
    a->SetBool(P::mirrorAction, mirror);
    a->CrossFade(anim, crossFadeTime);
    co_await eng::NextFrame();
    eng::AnimatorStateInfo state = a->NextState(0);
    if (state.name.empty()) state = a->CurrentState(0);
    float length = std::max(state.length, 1e-3f);
    float timer = 0;
    while (timer <= length) {
        timer += DeltaTime();
        if (matchParams) {
            const QM_Core::TargetMatchParams& m = *matchParams;
            MatchTarget(m.pos, m.rot, m.target, m.posWeight, m.startTime, m.endTime);
        }
        if (rotate && (!matchParams || timer / length >= matchParams->startTime)) TurnTowards(targetRot, RotationSpeed);
        if (a->IsInTransition(0) && timer > kEarlyExit) break;
        co_await eng::NextFrame();
    }
    co_await eng::Seconds(postDelay);
    InAction = false;
    ResetRootMotion();
    if (onComplete) (this->*onComplete)();
}

void ParkourController::MatchTarget(eng::Vec3 matchPos, eng::Quat rotation, eng::AvatarTarget target,
                                    eng::Vec3 weightMask, float startTime, float endTime) {
    eng::Animator* a = animator.Get();
    if (!a || a->isMatchingTarget() || a->IsInTransition(0)) return;
    a->MatchTarget(matchPos, rotation, target, weightMask, 0, startTime, endTime);
}

}  // namespace QM_ParkourSystem
