/*
 * Plays clips over an animator's state machine by rewiring a graph of pose mixers. The fixed chain
 * runs from the controller through the looping layer and then the one-shot layer to the output, so
 * one-shots cover loops and both cover the controller. Starting a clip puts a two-input mixer at
 * the top of its layer, with the former top on port 0 and the clip on port 1. A routine then moves
 * the weights frame by frame and fires events, and further routines take finished mixers out and
 * close the chain. Routines last over many frames and run callers' code, so they test the
 * component and the nodes again after waits and callbacks.
 */
#include "core/animation/anim_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {

// Shared by all graphs, because the game has one time scale. An empty id means that no clip drives
// it; baseScale is the value to return to.
TimeScaleOwnerRecord AnimGraph::TimeScaleOwner;

namespace {

eng::ComponentRegistration<AnimGraph> registration("AnimGraph");

constexpr float kMinOneShotSeconds = 0.5f;  ///< Shorter one-shot clips are timed as this long.
constexpr float kHandBackSeconds = 0.2f;    ///< Fades and waits of the hand-back.

// Counts up from 1 across all graphs, so two plays of the same clip get different ids and the
// older cannot give back a time scale that the newer holds.
uint64_t NextRunId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

/// Everything one clip's weights routine works with; shared so that the routine owns it by value.
struct AnimGraph::WeightsRun {
    const eng::Clip* clip = nullptr;
    eng::PoseNode clipPlayable, clipMixer, actionMixer;
    std::shared_ptr<const AnimGraphClipInfo> clipInfo;
    bool isLoopingAnimation = false;
    bool isAdditiveLayerAnimation = false;
    bool transitionBack = true;
    // True when a mask is used: the pose beneath then keeps weight 1 and the clip is laid over the
    // masked parts.
    bool isLayerMixer = false;
    float transitionIn = 0.2f, transitionOut = 0.2f, animationSpeed = 1;
    UpdateCallback onAnimationUpdate;
    // Lets a transition on the animator's layer 0, or a target match, end the clip early.
    bool overridableByAnimator = false;
    // The run's own list, so the marks on actions already run belong to this play alone.
    std::vector<ActionData> actions;
};

namespace {

/// Gives the game's time scale back when the clip that owns it stops, however it stops: at its end, cut by the
/// animator, superseded by a newer clip, at the end of a looping clip's fade-in, or with its routine.
class TimeScaleRelease {
public:
    TimeScaleRelease(eng::World& world, std::string id, float baseScale)
        : world_(&world), id_(std::move(id)), baseScale_(baseScale) {}
    // A copy would give the scale back when it was destroyed, while the clip was still playing.
    TimeScaleRelease(const TimeScaleRelease&) = delete;
    TimeScaleRelease& operator=(const TimeScaleRelease&) = delete;
    ~TimeScaleRelease() { Release(); }

    void Release() {
        // Nothing happens when a newer clip owns the scale, or after a first release has cleared
        // world_. UpdateWeights can therefore release by hand and still let the destructor run.
        if (!world_ || AnimGraph::TimeScaleOwner.id != id_) return;
        world_->time().timeScale = baseScale_;
        AnimGraph::TimeScaleOwner = {std::string(), baseScale_};
        world_ = nullptr;
    }

private:
    eng::World* world_;
    std::string id_;
    float baseScale_;
};

}  // namespace

void AnimGraph::Describe(eng::Fields& f) {
    f("animator", animator);
    f("updateMode", updateMode);
}

void AnimGraph::OnCreate() {
    if (!animator) animator = Get<eng::Animator>();
    CreateGraph();
}

void AnimGraph::OnStart() {
    // An animator added after this component was not there to be found at creation.
    if (animator || !(animator = Get<eng::Animator>())) return;
    CreateGraph();
}

void AnimGraph::OnDestroy() {
    if (eng::Animator* a = animator.Get()) a->graph().Clear();
}

eng::PoseGraph* AnimGraph::Graph() const {
    eng::Animator* a = animator.Get();
    return a ? &a->graph() : nullptr;
}

float AnimGraph::DeltaTime() const {
    const eng::Time& time = world().time();
    return updateMode == UpdateMode::Unscaled ? time.unscaledDeltaTime : time.deltaTime;
}

// Clears the graph and builds the empty chain again, so clips that were playing are dropped.
// Without a table the graph's own controller node feeds the chain.
void AnimGraph::CreateGraph(const eng::ClipTable* runtimeAnimatorController) {
    eng::PoseGraph* graph = Graph();
    if (!graph) return;
    graph->Clear();
    playableAnimator =
        runtimeAnimatorController ? graph->AddController(runtimeAnimatorController) : graph->controller();
    actionMixer = graph->AddMixer(2);
    nonLoopActionMixer = graph->AddMixer(2);
    loopActionMixer = graph->AddMixer(2);
    animatorOutput = defaultAnimatorOutput = graph->AddMixer(2);
    animatorMixer = graph->AddMixer(3);
    currentPlayableMixer = {};
    graph->Connect(playableAnimator, animatorOutput, 0);
    graph->Connect(animatorOutput, animatorMixer, 0);
    graph->Connect(animatorMixer, loopActionMixer, 0);
    graph->Connect(loopActionMixer, nonLoopActionMixer, 0);
    graph->Connect(nonLoopActionMixer, actionMixer, 0);
    // Port 0 carries the whole pose through and the spare ports are silent, so with no clip
    // playing the output is the controller's pose.
    for (eng::PoseNode mixer : {actionMixer, nonLoopActionMixer, loopActionMixer, animatorOutput, animatorMixer}) {
        graph->SetInputWeight(mixer, 0, 1);
        for (int port = 1; port < graph->InputCount(mixer); ++port)
            graph->SetInputWeight(mixer, port, 0);
    }
    graph->SetOutput(actionMixer);
    CreateDefaultMask();
}

void AnimGraph::CreateDefaultMask() {
    using P = eng::BodyPart;
    armMask =
        eng::BodyMask::Of({P::RightArm, P::RightFingers, P::RightHandIK, P::LeftHandIK, P::LeftFingers, P::LeftArm});
    upperBodyMask = eng::BodyMask::Of(
        {P::RightArm, P::RightFingers, P::LeftFingers, P::LeftArm, P::RightHandIK, P::LeftHandIK, P::Body, P::Head});
    rightHandMask = eng::BodyMask::Of({P::RightFingers, P::RightHandIK});
    leftHandMask = eng::BodyMask::Of({P::LeftFingers, P::LeftHandIK});
    // Copied from upperBodyMask, which must be filled first.
    upperBodyWithRoot = upperBodyMask;
    upperBodyWithRoot.Set(P::Root, true);
    rightArm = eng::BodyMask::Of({P::RightArm, P::RightFingers, P::RightHandIK});
    upperBodyWithoutArm = eng::BodyMask::Of({P::Body, P::Head});
}

// The pointer refers to a member and must not outlive this component. A null result makes
// CrossfadeAsync blend the whole body with a plain mixer instead of a layer mixer.
const eng::BodyMask* AnimGraph::GetAvatarMask(Mask mask) const {
    switch (mask) {
        case Mask::Arm:
            return &armMask;
        case Mask::UpperBody:
            return &upperBodyMask;
        case Mask::RightHand:
            return &rightHandMask;
        case Mask::LeftHand:
            return &leftHandMask;
        case Mask::UpperBodyWithRoot:
            return &upperBodyWithRoot;
        case Mask::RightArm:
            return &rightArm;
        case Mask::UpperBodyWithoutArm:
            return &upperBodyWithoutArm;
        case Mask::Null:
            break;
    }
    return nullptr;
}

eng::PoseNode AnimGraph::GetActionMixer(bool isLoopingAnimation) const {
    return isLoopingAnimation ? loopActionMixer : nonLoopActionMixer;
}

void AnimGraph::OnUpdate() {
    // The state machines run at the animator's own speed, so only the transitions need recording here.
    if (animator) SaveTransitionData();
}

void AnimGraph::ResetAnimationGraph() {
    CreateGraph();
}

void AnimGraph::EvaluateGraph() {
    eng::Animator* a = animator.Get();
    // A step of zero seconds brings the pose up to date with changed wiring without moving time
    // on.
    if (a && a->IsActiveAndEnabled()) a->Update(0);
}

void AnimGraph::Crossfade(const eng::Clip* clip, const AnimGraphClipInfo* clipInfo, bool transitionBack, Mask mask,
                          bool isAdditiveLayerAnimation, float transitionIn, float transitionOut, float animationSpeed,
                          UpdateCallback onAnimationUpdate, std::function<void()> OnComplete,
                          bool overridableByAnimator, std::vector<ActionData> actions) {
    StartRoutine(CrossfadeAsync(clip, clipInfo, false, false, transitionBack, mask, isAdditiveLayerAnimation,
                                transitionIn, transitionOut, animationSpeed, std::move(onAnimationUpdate),
                                std::move(OnComplete), overridableByAnimator, std::move(actions)));
}

void AnimGraph::PlayLoopingAnimation(const eng::Clip* clip, const AnimGraphClipInfo* clipInfo, Mask mask,
                                     bool isActAsAnimatorOutput, bool isAdditiveLayerAnimation, float transitionIn,
                                     float transitionOut, float animationSpeed, UpdateCallback onAnimationUpdate,
                                     std::function<void()> OnComplete) {
    // A loop never hands back by itself: transitionBack is off, the animator cannot override it
    // and it has no timed actions.
    StartRoutine(CrossfadeAsync(clip, clipInfo, true, isActAsAnimatorOutput, false, mask, isAdditiveLayerAnimation,
                                transitionIn, transitionOut, animationSpeed, std::move(onAnimationUpdate),
                                std::move(OnComplete), false, {}));
}

eng::Routine AnimGraph::CrossfadeAsync(const eng::Clip* clip, const AnimGraphClipInfo* clipInfo,
                                       bool isLoopingAnimation, bool isActAsAnimatorOutput, bool transitionBack,
                                       Mask mask, bool isAdditiveLayerAnimation, float transitionIn,
                                       float transitionOut, float animationSpeed, UpdateCallback onAnimationUpdate,
                                       std::function<void()> OnComplete, bool overridableByAnimator,
                                       std::vector<ActionData> actions) {
    // The caller's record may not outlive the clip; the run keeps its own copy.
    std::shared_ptr<const AnimGraphClipInfo> info =
        clipInfo ? std::make_shared<const AnimGraphClipInfo>(*clipInfo) : nullptr;
    if (info) {
        if (!clip) clip = info->clip;
        // The record's fades replace the arguments only if it names a clip: with 0.4 passed in and
        // 0.1 in such a record, the fade-in is 0.1.
        if (info->clip) {
            transitionIn = info->TranistionInAndOut.x;
            transitionOut = info->TranistionInAndOut.y;
        }
    }
    eng::PoseGraph* graph = Graph();
    // With no clip or no graph nothing plays, and OnComplete is not called.
    if (!clip || !graph) co_return;

    eng::Ref<AnimGraph> self(this);
    const eng::PoseNode mixer = GetActionMixer(isLoopingAnimation);
    const eng::PoseNode clipPlayable = graph->AddClip(clip, animationSpeed);
    // The layer's present top is read before the cut, because it goes back in on port 0 of the new
    // mixer. After A and then B, the chain down from the layer is B, A, then whatever was there
    // before.
    const eng::PoseNode beneath = graph->Input(mixer, 0);
    graph->Disconnect(mixer, 0);

    const eng::BodyMask* bodyMask = GetAvatarMask(mask);
    const bool isLayerMixer = bodyMask != nullptr;
    const eng::PoseNode clipMixer = isLayerMixer ? graph->AddLayerMixer(2) : graph->AddMixer(2);
    if (isLayerMixer) {
        graph->SetLayerMask(clipMixer, 1, *bodyMask);
        graph->SetLayerAdditive(clipMixer, 1, isAdditiveLayerAnimation);
    }
    graph->Connect(beneath, clipMixer, 0);
    graph->Connect(clipPlayable, clipMixer, 1);
    // The clip enters at weight 0, so inserting its mixer leaves the pose as it was until
    // UpdateWeights raises it.
    graph->SetInputWeight(clipMixer, 0, 1);
    graph->SetInputWeight(clipMixer, 1, 0);
    graph->Connect(clipMixer, mixer, 0);
    graph->SetInputWeight(mixer, 0, 1);
    graph->SetInputWeight(mixer, 1, 0);

    ResetTransitionPose();
    if (isLoopingAnimation) currentPlayableMixer = clipMixer;
    if (isActAsAnimatorOutput) animatorOutput = clipMixer;

    auto run = std::make_shared<WeightsRun>();
    run->clip = clip;
    run->clipPlayable = clipPlayable;
    run->clipMixer = clipMixer;
    run->actionMixer = mixer;
    run->clipInfo = info;
    run->isLoopingAnimation = isLoopingAnimation;
    run->isAdditiveLayerAnimation = isAdditiveLayerAnimation;
    run->transitionBack = transitionBack;
    run->isLayerMixer = isLayerMixer;
    run->transitionIn = transitionIn;
    run->transitionOut = transitionOut;
    run->animationSpeed = animationSpeed;
    run->onAnimationUpdate = std::move(onAnimationUpdate);
    run->overridableByAnimator = overridableByAnimator;
    run->actions = std::move(actions);
    co_await UpdateWeights(run);
    if (!self) co_return;

    // Fetched again, because the animator may have gone while the clip played.
    graph = Graph();
    if (transitionBack && graph && graph->Valid(clipMixer)) {
        // Everything between this mixer's output and the layer below goes. If B was started over
        // one-shot A, A's output is B's mixer, so B is joined straight to the looping layer and A
        // is removed.
        eng::PoseNode reconnect = mixer == loopActionMixer ? animatorMixer : loopActionMixer;
        // An additive clip takes out only its own mixer and clip; what it was laid over stays
        // connected.
        if (isAdditiveLayerAnimation) reconnect = graph->Input(clipMixer, 0);
        StartRoutine(ConnectPlayables(graph->OutputOf(clipMixer), reconnect));
    } else if (!transitionBack && !isLoopingAnimation && !currentAnimationIsAdditive) {
        StartRoutine(ChangePreviousPlayableWeight(mixer, clipMixer));
    }
    if (OnComplete) OnComplete();
}

// Each pass sets the speed, fires events, sets the weight, looks for an early end, then advances
// the clock and runs actions. The weight uses the time before the advance, the actions the time
// after it. The timer counts clip seconds: at speed 2 a 1 s clip lasts about half a second, and
// its fades are halved too.
eng::Routine AnimGraph::UpdateWeights(std::shared_ptr<WeightsRun> run) {
    eng::Ref<AnimGraph> self(this);
    const eng::Clip* clip = run->clipInfo && run->clipInfo->clip ? run->clipInfo->clip : run->clip;
    float timer = 0, normalizedTimer = 0, weight = 0;
    float clipLength = clip->duration();
    if (!run->isLoopingAnimation) clipLength = std::max(clipLength, kMinOneShotSeconds);
    // A fade longer than the clip becomes 30 percent of its length: 0.6 s asked of a 0.5 s clip
    // gives 0.15 s.
    float transitionIn = run->transitionIn > clipLength ? 0.3f * clipLength : run->transitionIn;
    float transitionOut = run->transitionOut > clipLength ? 0.3f * clipLength : run->transitionOut;
    if (!run->clipInfo) run->clipInfo = std::make_shared<const AnimGraphClipInfo>(const_cast<eng::Clip*>(clip));
    const AnimGraphClipInfo& info = *run->clipInfo;

    currentClipStateInfo.currentClipInfo = run->clipInfo;
    currentClipStateInfo.clipLength = clipLength;
    currentClipStateInfo.normalizedTime = 0;
    currentClipStateInfo.timer = 0;
    currentClipStateInfo.currentMixer = run->clipMixer;
    currentAnimationIsAdditive = run->isAdditiveLayerAnimation;

    const std::string uniqueId = "clip-" + std::to_string(NextRunId());
    const bool drivesTimeScale = info.customAnimationSpeed && info.useAsGlobalTimeScale;
    // A clip that takes over from another owner inherits its base instead of reading the changed
    // scale. If A has slowed the game from 1 to 0.3 when B starts, B's base is still 1.
    if (drivesTimeScale)
        TimeScaleOwner = {uniqueId, TimeScaleOwner.id.empty() ? world().time().timeScale : TimeScaleOwner.baseScale};
    const float currentTimescale = TimeScaleOwner.baseScale;
    TimeScaleRelease release(world(), uniqueId, currentTimescale);

    std::vector<bool> eventFired(info.events.size(), false);
    float animationSpeed = run->animationSpeed;
    eng::Object& character = object();

    while (timer <= clipLength) {
        eng::PoseGraph* graph = Graph();
        eng::Animator* anim = animator.Get();
        const float frameTime = FrameTime();

        if (info.customAnimationSpeed) {
            // The floor of 0.01 keeps the timer moving; a factor of 0 would hold the clip in this
            // loop for good.
            const float factor = std::max(info.speedModifier.GetValue(normalizedTimer), 0.01f);
            // The owner puts the factor into the game's scale and steps itself at 1. Once a newer
            // clip has taken ownership, this one applies the factor to its own playback instead.
            if (info.useAsGlobalTimeScale && TimeScaleOwner.id == uniqueId) {
                world().time().timeScale = currentTimescale * factor;
                animationSpeed = 1;
            } else {
                animationSpeed = factor;
                if (graph && graph->Valid(run->clipPlayable)) graph->SetSpeed(run->clipPlayable, animationSpeed);
            }
        }

        // Each event fires once, in the step whose advance reaches its time.
        const float advance = frameTime * animationSpeed;
        // The end of the step is excluded. In a 2 s clip going from 0.9 s to 1 s the step ends at
        // 0.5, so an event at 0.48 fires now and one at 0.5 in the next step. An event at 1 still
        // fires when the clip plays out, as its last step passes the end.
        const float stepEnd = normalizedTimer + advance / clipLength;
        for (size_t i = 0; i < info.events.size(); ++i) {
            if (eventFired[i] || info.events[i].normalizedTime >= stepEnd) continue;
            eventFired[i] = true;
            AnimationEventData event = info.events[i];
            event.InvokeCustomAnimationEvent(character);
            // The handler may have destroyed this component, after which no member may be touched.
            if (!self) co_return;
        }

        if (timer <= transitionIn) {
            weight = transitionIn > 0 ? std::clamp(timer / transitionIn, 0.0f, 1.0f) : 1.0f;
            // Full weight is set in the last step of the fade, or it would stop short. With a 0.2
            // s fade and 0.06 s steps, the step at 0.18 s gets 1 instead of 0.9, and the next, at
            // 0.24 s, is past the fade.
            if (timer >= transitionIn - frameTime) weight = 1;
        } else if (run->isLoopingAnimation) {
            // Control returns to CrossfadeAsync here, so a loop's OnComplete runs after the
            // fade-in, not when the loop is stopped.
            co_return;  // A looping clip stays at full weight.
        } else if (run->transitionBack && timer > clipLength - transitionOut) {
            // In a 2 s clip with a 0.2 s fade-out, the weight at 1.9 s is 0.5.
            weight = transitionOut > 0
                         ? 1 - std::clamp((timer - (clipLength - transitionOut)) / transitionOut, 0.0f, 1.0f)
                         : 0.0f;
            if (timer >= clipLength) weight = 0;
        }

        // The clip gives way at once, without a fade, and its remaining events and actions are
        // skipped. CrossfadeAsync still hands back and calls OnComplete.
        if (run->overridableByAnimator && anim && (anim->isMatchingTarget() || anim->IsInTransition(0))) {
            if (graph && graph->Valid(run->clipMixer)) {
                graph->SetInputWeight(run->clipMixer, 0, 1);
                graph->SetInputWeight(run->clipMixer, 1, 0);
            }
            co_return;
        }

        if (graph && graph->Valid(run->clipMixer)) {
            // In a plain mixer the two weights add up to 1. A masked or additive clip is laid over
            // a pose that keeps weight 1.
            if (!run->isLayerMixer && !run->isAdditiveLayerAnimation)
                graph->SetInputWeight(run->clipMixer, 0, 1 - weight);
            graph->SetInputWeight(run->clipMixer, 1, weight);
        }

        // Another mixer now tops the layer. This clip holds its weight for the newer one's
        // fade-in, so that the pose beneath does not show through, and then drops out. While the
        // current clip is additive it plays on, since it is the pose being added to.
        if (run->transitionBack && graph && graph->Input(run->actionMixer, 0) != run->clipMixer &&
            !currentAnimationIsAdditive) {
            const AnimGraphClipInfo* newer = currentClipStateInfo.currentClipInfo.get();
            co_await eng::Seconds(newer ? newer->TranistionInAndOut.x : kHandBackSeconds);
            if (!self) co_return;
            if (eng::PoseGraph* g = Graph(); g && g->Valid(run->clipMixer)) {
                g->SetInputWeight(run->clipMixer, 0, 1);
                g->SetInputWeight(run->clipMixer, 1, 0);
            }
            co_return;
        }

        timer += advance;
        normalizedTimer = timer / clipLength;
        currentClipStateInfo.normalizedTime = normalizedTimer;

        for (ActionData& action : run->actions) {
            // The last step takes the normalised time past 1, so an action set at 1 still runs.
            if (action.actionInvoked || action.normalizeTime > normalizedTimer) continue;
            action.actionInvoked = true;
            if (action.action) action.action();
            if (!self) co_return;
        }

        currentClipStateInfo.timer = timer;
        currentClipStateInfo.deltaTime = advance;
        if (run->onAnimationUpdate) run->onAnimationUpdate(normalizedTimer, timer);
        if (!self) co_return;
        co_await eng::NextFrame();
        if (!self) co_return;
    }

    // Only a clip that plays to its end gets here; the early returns above skip these events.
    for (const AnimationEventData& end : info.onEndAnimation) {
        AnimationEventData event = end;
        event.InvokeCustomAnimationEvent(character);
        if (!self) co_return;
    }
    currentClipStateInfo.currentClipInfo.reset();
    release.Release();
}

// Joins inputMixer directly to outputMixer and removes what lay between. inputMixer must lie
// beneath outputMixer: the walk stops only there, and would otherwise collect everything down to
// the controller.
eng::Routine AnimGraph::ConnectPlayables(eng::PoseNode outputMixer, eng::PoseNode inputMixer) {
    eng::PoseGraph* graph = Graph();
    eng::Animator* anim = animator.Get();
    if (!graph || !anim || !anim->enabled() || !graph->Valid(outputMixer) || !graph->Valid(inputMixer) ||
        graph->Input(outputMixer, 0) == inputMixer)
        co_return;
    eng::Ref<AnimGraph> self(this);
    std::vector<eng::PoseNode> collected;
    // Collected before the cut, because the walk follows the connections.
    CollectPlayables(graph->Input(outputMixer, 0), inputMixer, collected);
    const float prevWeightFirst = graph->InputWeight(outputMixer, 0);
    graph->Disconnect(outputMixer, 0);
    // inputMixer is freed from its old consumer before it gets the new one. Port 0 is the right
    // one, as the chain runs through port 0 throughout.
    if (eng::PoseNode fed = graph->OutputOf(inputMixer)) graph->Disconnect(fed, 0);
    graph->Connect(inputMixer, outputMixer, 0);
    // The new input takes over the weight of the one it replaces, which matters when outputMixer
    // is a newer clip's mixer.
    graph->SetInputWeight(outputMixer, 0, prevWeightFirst);
    EvaluateGraph();
    // The nodes cut out are destroyed only in the next frame, after the pose has been evaluated
    // without them.
    co_await eng::NextFrame();
    if (!self) co_return;

    ResetTransitionPose();
    graph = Graph();
    if (!graph) co_return;
    if (graph->Valid(outputMixer)) graph->SetInputWeight(outputMixer, 0, prevWeightFirst);
    for (eng::PoseNode node : collected)
        if (graph->Valid(node)) graph->Destroy(node);
}

void AnimGraph::CollectPlayables(eng::PoseNode current, eng::PoseNode target,
                                 std::vector<eng::PoseNode>& collected) const {
    eng::PoseGraph* graph = Graph();
    if (!graph || !graph->Valid(current) || current == target) return;
    // A node reached by two routes must be listed once, or it would come up for destruction twice.
    if (std::find(collected.begin(), collected.end(), current) != collected.end()) return;
    collected.push_back(current);
    for (int port = 0; port < graph->InputCount(current); ++port)
        CollectPlayables(graph->Input(current, port), target, collected);
}

// Holds the last pose of a one-shot that does not fade back. Once another node takes its place at
// the top of the layer, it waits 0.2 s more and then silences the clip. The nodes stay in the
// chain until a later ConnectPlayables removes them.
eng::Routine AnimGraph::ChangePreviousPlayableWeight(eng::PoseNode currentMixer, eng::PoseNode mixer) {
    eng::Ref<AnimGraph> self(this);
    // The condition refers to `self` rather than holding a copy: a routine ended during this wait destroys the
    // awaited condition twice (a fault of the compiler's coroutines), and a second release of a copied reference
    // frees its shared record under the graph's feet.
    co_await eng::Until([&self, currentMixer, mixer] {
        eng::PoseGraph* graph = self ? self->Graph() : nullptr;
        return !graph || graph->Input(currentMixer, 0) != mixer;
    });
    co_await eng::Seconds(kHandBackSeconds);
    if (!self) co_return;
    if (eng::PoseGraph* graph = Graph(); graph && graph->Valid(mixer)) {
        graph->SetInputWeight(mixer, 0, 1);
        graph->SetInputWeight(mixer, 1, 0);
    }
}

// With removeAll every loop is cut out in one step, without a fade; otherwise only the topmost one
// is taken off.
void AnimGraph::StopLoopingAnimations(bool removeAll) {
    if (!removeAll) {
        StartRoutine(LoopingAnimationTransitionback());
        return;
    }
    // A loop may have made its own mixer the animator's output, and that mixer is about to be
    // removed.
    animatorOutput = defaultAnimatorOutput;
    StartRoutine(ConnectPlayables(loopActionMixer, animatorMixer));
}

void AnimGraph::StopCurrentNonLoopingAnimation() {
    // Takes out all one-shots at once, without a fade. Their weights routines are not stopped
    // here, which is why they test a node with Valid before using it.
    StartRoutine(ConnectPlayables(nonLoopActionMixer, loopActionMixer));
}

eng::Routine AnimGraph::LoopingAnimationTransitionback() {
    eng::PoseGraph* graph = Graph();
    if (!graph) co_return;
    const eng::PoseNode mixer = graph->Input(loopActionMixer, 0);
    // Ends when no loop is playing, or when the top is not the mixer last recorded as current.
    if (mixer == animatorMixer || mixer != currentPlayableMixer) co_return;
    eng::Ref<AnimGraph> self(this);
    const float startWeight = graph->InputWeight(mixer, 0);
    for (float timer = 0; timer < kHandBackSeconds;) {
        const float frameTime = FrameTime();
        float w = startWeight + std::clamp(timer / kHandBackSeconds, 0.0f, 1.0f) * (0 - startWeight);
        // Sets exactly 0 in the last step, so the clip has no weight left when its mixer is taken
        // out.
        if (timer >= kHandBackSeconds - frameTime) w = 0;
        if (graph->Valid(mixer)) {
            // The weight beneath is only ever raised, so the base of a masked loop stays at 1.
            if (graph->InputWeight(mixer, 0) < 1 - w) graph->SetInputWeight(mixer, 0, 1 - w);
            graph->SetInputWeight(mixer, 1, w);
        }
        timer += frameTime;
        co_await eng::NextFrame();
        if (!self) co_return;
        graph = Graph();
        if (!graph) co_return;
    }
    // Reconnecting to the mixer's own input removes this loop alone and keeps those under it.
    if (graph->Valid(mixer)) StartRoutine(ConnectPlayables(graph->OutputOf(mixer), graph->Input(mixer, 0)));
    // A loop found at the top becomes the current one, or the check at the start would turn the
    // next call away.
    if (eng::PoseNode top = graph->Input(loopActionMixer, 0); top != animatorMixer) currentPlayableMixer = top;
}

}  // namespace QM_Core
