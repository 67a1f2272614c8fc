// AnimGraph: the swap of the controller's clip table and the transition pose kept across graph changes.

#include <algorithm>
#include <cmath>

#include "core/animation/anim_graph.h"
#include "engine/animation/animator.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_Core {
namespace {
// Counted in FrameTime steps, so in Unscaled mode a swap takes this long in real time.
constexpr float kSwapSeconds = 0.2f;
}

void AnimGraph::UpdateOverrideController(const eng::ClipTable* overrideController, bool makeTransition) {
    StartRoutine(UpdateOverrideControllerAsync(overrideController, makeTransition));
}

// Builds a mixer stage around a new controller node, blends animatorMixer over to it and then
// drops the set it replaces. The base stage stays connected to input 0 at weight 0, which is what
// lets a later call with nullptr blend back to it.
eng::Routine AnimGraph::UpdateOverrideControllerAsync(const eng::ClipTable* overrideController, bool makeTransition) {
    eng::Ref<AnimGraph> self(this);
    eng::PoseGraph* graph = Graph();
    eng::Animator* anim = animator.Get();
    if (!graph || !anim) co_return;

    if (!overrideController) {
        if (!(graph->InputWeight(animatorMixer, 0) < 0.5f)) co_return;  // No swapped set is showing.
        if (makeTransition) {
            co_await MakeTransition(1, 0);
            // The component may be destroyed while the routine waits, so self is tested before any
            // member is touched, and the graph is fetched anew afterwards.
            if (!self) co_return;
        } else {
            graph->SetInputWeight(animatorMixer, 1, 0);
            graph->SetInputWeight(animatorMixer, 0, 1);
        }
        graph = Graph();
        if (!graph) co_return;
        // Both nodes are looked up before the disconnect, since input 1 no longer leads to them
        // afterwards. The stage and the controller feeding it are destroyed separately.
        const eng::PoseNode stage = graph->Input(animatorMixer, 1);
        const eng::PoseNode stageController = graph->Input(stage, 0);
        graph->Disconnect(animatorMixer, 1);
        if (graph->Valid(stage)) graph->Destroy(stage);
        if (graph->Valid(stageController)) graph->Destroy(stageController);
        playableAnimator = graph->Input(graph->Input(animatorMixer, 0), 0);
        ResetTransitionPose();
        co_return;
    }

    // State and speed are read before the graph changes, to be compared and put back once the new
    // controller is connected.
    const eng::AnimatorStateInfo before = anim->CurrentState(0);
    const float speed = anim->speed;
    if (makeTransition) SaveAnimatorParameters();

    const eng::PoseNode controller = graph->AddController(overrideController);
    const eng::PoseNode stage = graph->AddMixer(2);
    graph->Connect(controller, stage, 0);
    graph->SetInputWeight(stage, 0, 1);
    graph->SetInputWeight(stage, 1, 0);

    // A node on input 1 means a swapped set is already in place, so the blend runs from 1 to 2;
    // otherwise it runs from the base on 0 to 1.
    const bool overrideShowing = bool(graph->Input(animatorMixer, 1));
    const int sourcePort = overrideShowing ? 1 : 0;
    const int destinationPort = overrideShowing ? 2 : 1;
    graph->Connect(stage, animatorMixer, destinationPort);
    graph->SetInputWeight(animatorMixer, sourcePort, 1);
    graph->SetInputWeight(animatorMixer, destinationPort, 0);

    if (makeTransition) {
        EvaluateGraph();
        RestoreAnimatorParameters();
        // The state machines are shared by every stage, so the state keeps its time through the swap; replaying
        // it here would only cut a transition short.
        const eng::AnimatorStateInfo now = anim->CurrentState(0);
        // Only the fraction of the current loop is kept: a state at normalized time 2.3 resumes at
        // 0.3. A different state, or a transition in progress, is left alone.
        if (now.nameHash == before.nameHash && !anim->IsInTransition(0))
            anim->Play(now.name, 0, std::fmod(before.normalizedTime, 1.0f));
        anim->speed = speed;
        co_await MakeTransition(sourcePort, destinationPort);
        if (!self) co_return;
        graph = Graph();
        if (!graph) co_return;
    } else {
        graph->SetInputWeight(animatorMixer, sourcePort, 0);
        graph->SetInputWeight(animatorMixer, destinationPort, 1);
    }

    // Moves the new stage from input 2 down to input 1, so that input 2 is free again for the next
    // swap. The old stage must leave input 1 first, and its nodes are looked up before that.
    // Weights are written for all three inputs because the blend left the full weight on input 2.
    if (destinationPort == 2) {
        graph->Disconnect(animatorMixer, 2);
        const eng::PoseNode oldStage = graph->Input(animatorMixer, 1);
        const eng::PoseNode oldController = graph->Input(oldStage, 0);
        graph->Disconnect(animatorMixer, 1);
        graph->Connect(stage, animatorMixer, 1);
        graph->SetInputWeight(animatorMixer, 0, 0);
        graph->SetInputWeight(animatorMixer, 1, 1);
        graph->SetInputWeight(animatorMixer, 2, 0);
        if (graph->Valid(oldStage)) graph->Destroy(oldStage);
        if (graph->Valid(oldController)) graph->Destroy(oldController);
        ResetTransitionPose();
    }
    // Assigned last, so during the blend playableAnimator still refers to the outgoing controller.
    playableAnimator = controller;
}

// Blends linearly between two inputs of animatorMixer, the two weights always adding up to 1. It
// finishes one frame after the final weights are written, so the caller may then disconnect the
// source.
eng::Routine AnimGraph::MakeTransition(int sourPort, int destPort) {
    eng::Ref<AnimGraph> self(this);
    for (float timer = 0;;) {
        const float frameTime = FrameTime();
        float w = 1 - std::clamp(timer / kSwapSeconds, 0.0f, 1.0f);
        // Snaps to the end when this frame's step would reach the full time, so the last pass
        // writes exactly 0 and 1. With 0.06 s frames the source weights are 1, 0.7, 0.4 and then 0
        // at 0.18 s, where plain interpolation would leave 0.1.
        if (timer >= kSwapSeconds - frameTime) w = 0;
        if (eng::PoseGraph* graph = Graph()) {
            graph->SetInputWeight(animatorMixer, sourPort, w);
            graph->SetInputWeight(animatorMixer, destPort, 1 - w);
        }
        timer += frameTime;
        co_await eng::NextFrame();
        if (!self || timer >= kSwapSeconds) co_return;
    }
}

void AnimGraph::SaveAnimatorParameters() {
    eng::Animator* anim = animator.Get();
    if (!anim) return;
    for (const eng::AnimatorParameter& p : anim->ParameterList()) {
        // A parameter driven by a curve takes its value from the animation, so it is not recorded
        // here.
        if (anim->IsParameterControlledByCurve(p.name)) continue;
        savedParameters[p.name] = {p.type, p.value};
    }
}

void AnimGraph::RestoreAnimatorParameters() {
    eng::Animator* anim = animator.Get();
    if (!anim) return;
    for (const auto& [name, saved] : savedParameters) {
        const auto [type, value] = saved;
        switch (type) {
            case eng::ParameterType::Float:
                anim->SetFloat(name, value);
                break;
            case eng::ParameterType::Int:
                anim->SetInt(name, int(value));
                break;
            case eng::ParameterType::Bool:
                anim->SetBool(name, value != 0);
                break;
            case eng::ParameterType::Trigger:
                // A trigger's saved value tells whether it was still pending; one that was not is
                // reset, so that the swap doesn't fire it.
                if (value != 0)
                    anim->SetTrigger(name);
                else
                    anim->ResetTrigger(name);
                break;
        }
    }
}

void AnimGraph::SaveTransitionData() {
    eng::Animator* anim = animator.Get();
    if (!anim || !anim->IsInTransition(0)) {
        transitionDatas.clear();
        return;
    }
    const eng::AnimatorStateInfo current = anim->CurrentState(0);
    const eng::AnimatorStateInfo next = anim->NextState(0);
    const eng::AnimatorTransitionInfo transition = anim->TransitionInfo(0);
    TransitionData data{current.nameHash,    current.normalizedTime,    next.nameHash,           next.normalizedTime,
                        transition.duration, transition.normalizedTime, transition.fixedDuration};
    // Consecutive frames of one transition update a single entry, while a new pair of states adds
    // another. Three frames of A to B followed by an interruption towards C leave two entries,
    // oldest first, which is the order ResetTransitionPose replays.
    if (!transitionDatas.empty() && transitionDatas.back().currentShortNameHash == data.currentShortNameHash &&
        transitionDatas.back().NextShortNameHash == data.NextShortNameHash)
        transitionDatas.back() = data;
    else
        transitionDatas.push_back(data);
}

// Rebuilds the blended pose of a running transition after nodes were removed, by replaying the
// recorded chain with zero-length steps. Without recorded transitions it does nothing.
void AnimGraph::ResetTransitionPose() {
    eng::Animator* anim = animator.Get();
    if (transitionDatas.empty() || !anim || !anim->IsActiveAndEnabled()) return;
    anim->Update(0);
    // Refreshes the newest entry, but clears the list if the transition has ended by now, hence
    // the second test for empty below.
    SaveTransitionData();
    // Kept because evaluating the graph may move the object; both are put back after the replay.
    const eng::Vec3 position = transform().position();
    const eng::Quat rotation = transform().rotation();
    EvaluateGraph();
    if (transitionDatas.empty()) {
        eng::log::Info("transitionDatas is empty! Cannot reset transition pose.");
    } else {
        const TransitionData& first = transitionDatas.front();
        // A zero-length fade puts layer 0 straight into the state the oldest transition started
        // from, at its recorded time.
        anim->CrossFade(anim->StateNameOf(first.currentShortNameHash, 0), 0, 0, first.currentNormalizedTime);
    }
    EvaluateGraph();
    for (const TransitionData& t : transitionDatas) {
        const std::string_view next = anim->StateNameOf(t.NextShortNameHash, 0);
        if (t.durationUnitIsSeconds)
            anim->CrossFadeInFixedTime(next, t.tranistionDuration, 0, t.NextNormalizedTime, t.normalizedTransition);
        else
            anim->CrossFade(next, t.tranistionDuration, 0, t.NextNormalizedTime, t.normalizedTransition);
        // Evaluated after each entry, so that an interrupting transition starts from the pose the
        // previous one had reached.
        EvaluateGraph();
    }
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    transitionDatas.clear();
}

}  // namespace QM_Core
