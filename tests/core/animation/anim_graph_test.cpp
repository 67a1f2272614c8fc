/*
 * Plays clips through the animation graph on a test character and judges the result by the height
 * of the left hand, the mixer weights and the callbacks. The pose runs through a chain: the
 * animator's mixer feeds the looping clips, which feed the one-shots, and each clip played inserts
 * a mixer that is removed when it is done. When nothing plays, the chain's own mixers are joined
 * directly, and several tests end on that check. World time scale and its owner are shared state,
 * so the fixture resets them before each test.
 */
#include "core/animation/anim_graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animation/type_cache.h"
#include "engine/animation/animation_fixture.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_Core {
namespace {

using eng::test::AnimationFixture;

/// Counts the clip events that reach it.
class ClipEventCounter : public eng::Component {
public:
    // Kept per instance, so events must reach the component on the character itself to be seen by
    // a test.
    std::vector<std::string> fired;
    void Mark(eng::Object&, std::string what) { fired.push_back(what); }
};
// Lets an event find the component by type name and the method by its text name, as Mark() in the
// fixture does.
EventTargetRegistration<ClipEventCounter> counterEvents("ClipEventCounter", "QM_Core.ClipEventCounter",
                                                        {{"Mark", EventMethod(&ClipEventCounter::Mark)}});

// Makes a looping 1 s clip with a single default key. It keeps the hand low, which sets it apart
// from the raising clips.
std::unique_ptr<eng::Clip> RestClip(std::string name) {
    auto clip = std::make_unique<eng::Clip>();
    clip->name = std::move(name);
    clip->loop = true;
    clip->length = 1;
    clip->keys = {eng::ClipKey{}};
    return clip;
}

// The clips are member initialisers, so they exist before the constructor body names them in
// states and builds the character.
struct AnimGraphTest : ::testing::Test, AnimationFixture {
    eng::Clip& rest = AddClip(RestClip("Rest"));
    eng::Clip& other = AddClip(RestClip("Other"));
    eng::Clip& raise = AddClip(eng::test::LeftHandUpClip("Raise", false, 1.0f));
    eng::Clip& raiseLoop = AddClip(eng::test::LeftHandUpClip("RaiseLoop", true, 1.0f));
    eng::Animator* anim = nullptr;
    AnimGraph* graph = nullptr;
    ClipEventCounter* counter = nullptr;

    AnimGraphTest() {
        BaseLayer().states = {eng::test::StateOf("Rest", "Rest"), eng::test::StateOf("Other", "Other")};
        controller.parameters = {{"speed", eng::ParameterType::Float, 0}};
        anim = &MakeCharacter();
        graph = &anim->object().Add<AnimGraph>();
        counter = &anim->object().Add<ClipEventCounter>();
        Frame();
        // The owner is static and would otherwise carry over from an earlier test.
        AnimGraph::TimeScaleOwner = {};
        world.time().timeScale = 1;
    }
    eng::Clip& Clip(float seconds, bool loop = false) {
        return AddClip(eng::test::LeftHandUpClip("Clip" + std::to_string(owned.size()), loop, seconds));
    }
    float HandHeight() const { return anim->TargetPosition(eng::AvatarTarget::LeftHand).y; }
    // The gap between 1.0 and 1.35 is deliberate room: part-way through a fade the hand is neither
    // up nor down, which the controller swap test relies on.
    bool HandUp() const { return HandHeight() > 1.35f; }
    bool HandDown() const { return HandHeight() < 1.0f; }
    // Asks the graph each time instead of keeping a reference, because ResetAnimationGraph()
    // rebuilds it.
    eng::PoseGraph& Pose() { return *graph->Graph(); }
    AnimationEventData Mark(float time, std::string what) {
        AnimationEventData e;
        e.normalizedTime = time;
        e.targetObject = &anim->object();
        e.targetName = "ClipEventCounter";
        // Directs the event to the target's own component. With false and a type name, a fresh
        // instance would receive it and counter->fired would stay empty.
        e.isSceneObject = true;
        e.methodName = "Mark";
        ParameterData p;
        p.type = ParameterType::String;
        p.stringValue = std::move(what);
        e.parameters = {p};
        return e;
    }
};

TEST_F(AnimGraphTest, AOneShotFadesInPlaysFadesBackAndLeavesTheChain) {
    EXPECT_TRUE(HandDown());
    bool complete = false;
    // The arguments after the clip and its info are: fade back at the end, mask, additive, fade-in
    // and fade-out seconds. The last callback here runs on completion; the one before it, left
    // empty, runs on updates.
    graph->Crossfade(&raise, nullptr, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, [&] { complete = true; });
    EXPECT_TRUE(graph->isPlayingAnimation());
    Step(0.5);
    EXPECT_TRUE(HandUp());
    EXPECT_FALSE(complete);
    // Brings the total to 1.05 s, just past the end of the 1 s clip.
    Step(0.55);
    EXPECT_TRUE(complete);
    EXPECT_FALSE(graph->isPlayingAnimation());
    Frames(2);
    EXPECT_TRUE(HandDown());
    EXPECT_EQ(Pose().Input(graph->nonLoopActionMixer, 0), graph->loopActionMixer);  // the clip mixer is gone
}

TEST_F(AnimGraphTest, RebuildingTheGraphUnderRunningClipsDropsThemSafely) {
    // A counter rather than a flag, since dropping the clip must complete it once, not twice.
    int complete = 0;
    graph->PlayLoopingAnimation(&raiseLoop, nullptr, Mask::Arm);
    graph->Crossfade(&raise, nullptr, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, [&] { ++complete; });
    Step(0.3);
    EXPECT_TRUE(HandUp());
    graph->ResetAnimationGraph();
    // Longer than the 0.7 s the one-shot had left, so a timer that survived the rebuild would have
    // run out by now.
    Step(1.5);
    EXPECT_EQ(complete, 1);
    EXPECT_TRUE(HandDown());
    EXPECT_EQ(Pose().Input(graph->nonLoopActionMixer, 0), graph->loopActionMixer);
    EXPECT_EQ(Pose().Input(graph->loopActionMixer, 0), graph->animatorMixer);
    graph->Crossfade(&raise, nullptr);  // the rebuilt graph plays as before
    Step(0.4);
    EXPECT_TRUE(HandUp());
}

TEST_F(AnimGraphTest, TimingFollowsTheClipInfoAndTheShortClipRules) {
    struct Case {
        float clipSeconds;
        bool withInfo;
        float inArgument;
        float expectedLength;
        float expectedFullAt;  ///< s after the start at which the clip is fully in
    } cases[] = {
        {1.0f, true, 0.9f, 1.0f, 0.2f},    // the info's transitions win over the arguments
        {0.3f, false, 0.2f, 0.5f, 0.2f},   // a short one-shot is timed as 0.5 s
        {0.8f, false, 1.0f, 0.8f, 0.24f},  // a transition longer than the clip becomes 30 % of it
    };
    for (const Case& c : cases) {
        eng::Clip& clip = Clip(c.clipSeconds);
        // The info brings its own default transition of 0.2 s, which has to win over the 0.9 s
        // argument.
        AnimGraphClipInfo info(&clip);
        // Without an info this call receives neither clip nor info, and the next line does the
        // playing. With an info, the clip is taken from it.
        graph->Crossfade(nullptr, c.withInfo ? &info : nullptr, true, Mask::Null, false, c.inArgument, c.inArgument);
        if (!c.withInfo) graph->Crossfade(&clip, nullptr, true, Mask::Null, false, c.inArgument, c.inArgument);
        // A 0.3 s clip counts as 0.5 s. A 1.0 s transition does not fit into 0.8 s, so it becomes
        // 0.3 * 0.8 = 0.24 s.
        EXPECT_FLOAT_EQ(graph->currentClipStateInfo.clipLength, c.expectedLength) << c.clipSeconds;
        eng::PoseNode mixer = graph->currentClipStateInfo.currentMixer;
        // Stops 0.05 s short of the expected moment: a weight near 1 here means the fade was too
        // short, and one below 1 after the next step means it was too long.
        Step(c.expectedFullAt - 0.05f);
        EXPECT_LT(Pose().InputWeight(mixer, 1), 0.95f) << c.clipSeconds;
        Step(0.05f);
        EXPECT_FLOAT_EQ(Pose().InputWeight(mixer, 1), 1.0f) << c.clipSeconds;
        // Outlasts the longest case, so the next clip starts with nothing left beneath it.
        Step(1.5);
    }
}

TEST_F(AnimGraphTest, ANewerClipSwitchesTheOlderOffAfterItsFadeInThenTheOlderCompletesWithoutEndEvents) {
    AnimGraphClipInfo first(&raise);
    first.onEndAnimation = {Mark(0, "first ended")};
    bool firstComplete = false;
    graph->Crossfade(nullptr, &first, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, [&] { firstComplete = true; });
    // Taken now because currentClipStateInfo describes the newest clip and will soon refer to the
    // second one.
    eng::PoseNode firstMixer = graph->currentClipStateInfo.currentMixer;
    Step(0.1);
    graph->Crossfade(&other, nullptr);
    // The second clip started at 0.1 s and needs 0.2 s to fade in. At 0.25 s the first still
    // carries weight; at 0.35 s it has been switched off and completed.
    Step(0.15);
    EXPECT_FALSE(firstComplete);
    EXPECT_GT(Pose().InputWeight(firstMixer, 1), 0);
    Step(0.1);
    EXPECT_TRUE(firstComplete);
    Frames(2);
    EXPECT_FALSE(Pose().Valid(firstMixer));
    // Completion by a newer clip runs the callback but leaves out the end events.
    EXPECT_TRUE(counter->fired.empty());
}

TEST_F(AnimGraphTest, TimedEventsFireOnceWhateverTheClipLength) {
    // The first length falls under the 0.5 s minimum, which is why the step below uses
    // max(seconds, 0.5).
    for (float seconds : {0.3f, 0.8f, 2.5f, 4.0f}) {
        counter->fired.clear();
        eng::Clip& clip = Clip(seconds);
        AnimGraphClipInfo info(&clip);
        info.events = {Mark(0, "start"), Mark(0.5f, "middle"), Mark(1, "end")};
        info.onEndAnimation = {Mark(0, "done")};
        std::vector<float> firedAt;
        graph->Crossfade(nullptr, &info);
        // Nothing has been stepped yet, so an event at time 0 has to fire within the Crossfade
        // call itself.
        EXPECT_EQ(counter->fired, std::vector<std::string>{"start"}) << seconds;  // in the first step
        Step(std::max(seconds, 0.5f) + 0.3f);
        // Comparing the whole list checks the order as well: the event at 1 comes before the end
        // event, and none repeats.
        EXPECT_EQ(counter->fired, (std::vector<std::string>{"start", "middle", "end", "done"})) << seconds;
    }
}

TEST_F(AnimGraphTest, TheMiddleEventFiresInTheStepThatReachesIt) {
    eng::Clip& clip = Clip(3.0f);
    AnimGraphClipInfo info(&clip);
    info.events = {Mark(0.5f, "middle")};
    float firedAt = -1;
    // Keeps the first normalized time seen after the event has fired; the test on firedAt stops
    // later updates from overwriting it.
    graph->Crossfade(nullptr, &info, true, Mask::Null, false, 0.2f, 0.2f, 1, [&](float normalized, float) {
        if (firedAt < 0 && !counter->fired.empty()) firedAt = normalized;
    });
    Step(2.0);
    ASSERT_EQ(counter->fired.size(), 1u);
    // At 60 frames a second, one frame of a 3 s clip is 1/60/3, about 0.0056 of its length, so the
    // event may be at most one frame off.
    EXPECT_NEAR(firedAt, 0.5f, 1.0f / 60 / 3 + 1e-4f);
}

TEST_F(AnimGraphTest, TheTimeScaleIsGivenBackHoweverTheOwningClipStops) {
    enum class Exit { End, Superseded, Looping, Deactivated, Cut };
    for (Exit exit : {Exit::End, Exit::Superseded, Exit::Looping, Exit::Deactivated, Exit::Cut}) {
        // The pass that deactivates the character leaves it inactive, and the one after it needs
        // it active again.
        anim->object().SetActive(true);
        AnimGraphClipInfo info(exit == Exit::Looping ? &raiseLoop : &raise);
        // These settings apply the clip's speed of 0.5 to the whole world: 1.0 * 0.5 is in force
        // as soon as the play call returns.
        info.customAnimationSpeed = true;
        info.useAsGlobalTimeScale = true;
        info.speedModifier.constant = 0.5f;
        if (exit == Exit::Looping)
            graph->PlayLoopingAnimation(nullptr, &info);
        else
            graph->Crossfade(nullptr, &info, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, {}, exit == Exit::Cut);
        EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f) << int(exit);
        Step(0.1);
        // The End and Looping passes need no action here: a one-shot ends by itself and a loop
        // completes once it has faded in.
        if (exit == Exit::Superseded) graph->Crossfade(&other, nullptr);
        if (exit == Exit::Deactivated) anim->object().SetActive(false);
        if (exit == Exit::Cut) anim->CrossFadeInFixedTime("Other", 0.3f);
        // At half scale, 2.5 s is 1.25 s of game time, enough for the 1 s clip to end even if
        // nothing interrupted it.
        Step(2.5);
        EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f) << int(exit);
        EXPECT_TRUE(AnimGraph::TimeScaleOwner.id.empty()) << int(exit);
        // The loop gave the scale back but is still playing, so it has to be removed before the
        // next pass.
        if (exit == Exit::Looping) graph->StopLoopingAnimations(true);
        Step(0.1);
    }
}

TEST_F(AnimGraphTest, InUnscaledModeTheClipTimerCountsRealTime) {
    world.time().timeScale = 0.25f;
    for (auto mode : {AnimGraph::UpdateMode::Normal, AnimGraph::UpdateMode::Unscaled}) {
        graph->SetUpdateMode(mode);
        bool complete = false;
        graph->Crossfade(&raise, nullptr, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, [&] { complete = true; });
        // At a scale of 0.25 this is 0.3 s of game time, too little for the 1 s clip, but 1.2 s of
        // real time is enough. After the next step, game time reaches 1.3 s and the normal mode
        // completes too.
        Step(1.2);
        EXPECT_EQ(complete, mode == AnimGraph::UpdateMode::Unscaled);
        Step(4);
        EXPECT_TRUE(complete);
    }
}

TEST_F(AnimGraphTest, ALaterOwnerInheritsTheBaseScaleAndOnlyTheLastOwnerRestoresIt) {
    world.time().timeScale = 0.8f;
    AnimGraphClipInfo slow(&raise);
    slow.customAnimationSpeed = slow.useAsGlobalTimeScale = true;
    slow.speedModifier.constant = 0.5f;
    graph->Crossfade(nullptr, &slow);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.4f);
    Step(0.1);
    slow.speedModifier.constant = 0.25f;
    // Takes over while the first owner is still running. The result is 0.8 * 0.25 = 0.2, not 0.4 *
    // 0.25, and the first clip must not restore the scale when it completes on the way.
    graph->Crossfade(nullptr, &slow);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.2f);  // the base stays the 0.8 the first owner found
    // Eight seconds at a scale of 0.2 give 1.6 s of game time, past the end of the 1 s clip.
    Step(8);                                        // game time runs at a fifth
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.8f);
}

TEST_F(AnimGraphTest, LoopingClipsStackCompleteAfterTheirFadeInAndStopNewestFirst) {
    bool complete = false;
    graph->PlayLoopingAnimation(&raiseLoop, nullptr, Mask::Arm, false, false, 0.2f, 0.2f, 1, {},
                                [&] { complete = true; });
    // This member refers to the newest loop, so the node is saved before another is stacked on
    // top.
    eng::PoseNode older = graph->currentPlayableMixer;
    Step(0.15);
    EXPECT_FALSE(complete);
    Step(0.1);
    EXPECT_TRUE(complete);
    // For a loop, completion means that the 0.2 s fade-in is over; the clip plays on.
    EXPECT_TRUE(graph->isPlayingAnimation());
    EXPECT_TRUE(HandUp());
    // The mask leaves the arms out, so the hand stays raised by the older loop and shows whether
    // that one is still there.
    graph->PlayLoopingAnimation(&other, nullptr, Mask::UpperBodyWithoutArm);
    eng::PoseNode newer = graph->currentPlayableMixer;
    Step(0.3);

    graph->StopLoopingAnimations(false);
    graph->StopLoopingAnimations(false);  // the same frame: nothing more
    Step(0.3);
    EXPECT_FALSE(Pose().Valid(newer));
    EXPECT_TRUE(Pose().Valid(older));
    EXPECT_TRUE(HandUp());
    graph->StopLoopingAnimations(false);
    Step(0.3);
    EXPECT_FALSE(Pose().Valid(older));
    EXPECT_TRUE(HandDown());
    EXPECT_EQ(Pose().Input(graph->loopActionMixer, 0), graph->animatorMixer);

    graph->StopLoopingAnimations(true);  // nothing left to remove
    Step(0.1);
    EXPECT_EQ(Pose().Input(graph->loopActionMixer, 0), graph->animatorMixer);
}

TEST_F(AnimGraphTest, MasksLimitAClipToTheirBodyParts) {
    // The clip raises the left hand alone, so masks that leave out the left arm must keep it down.
    struct Case {
        Mask mask;
        bool handMoves;
    } cases[] = {{Mask::Null, true},
                 {Mask::Arm, true},
                 {Mask::UpperBody, true},
                 {Mask::UpperBodyWithoutArm, false},
                 {Mask::RightArm, false}};
    for (const Case& c : cases) {
        graph->PlayLoopingAnimation(&raiseLoop, nullptr, c.mask);
        Step(0.3);
        EXPECT_EQ(HandUp(), c.handMoves) << int(c.mask);
        EXPECT_EQ(HandDown(), !c.handMoves) << int(c.mask);
        graph->StopLoopingAnimations(true);
        Step(0.1);
    }
    // A value outside the enumeration yields null rather than some default mask.
    EXPECT_EQ(graph->GetAvatarMask(Mask(42)), nullptr);
}

TEST_F(AnimGraphTest, AnAdditiveClipLiesOverTheClipBeneathAndLeavesItPlayingWhenItGoes) {
    bool firstComplete = false;
    graph->Crossfade(&raise, nullptr, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, [&] { firstComplete = true; });
    Step(0.1);
    bool additiveComplete = false;
    // Starts at 0.1 s and, being shorter than the minimum, is timed as 0.5 s, so it ends at 0.6 s
    // while the first clip runs until 1.0 s. The checks at 0.4 s and 0.65 s fall on either side of
    // that end.
    graph->Crossfade(&Clip(0.3f), nullptr, true, Mask::Arm, true, 0.1f, 0.1f, 1, {}, [&] { additiveComplete = true; });
    const eng::PoseNode additive = graph->currentClipStateInfo.currentMixer;
    Step(0.3);
    EXPECT_TRUE(HandUp()) << "a clip added on top does not switch the one beneath off";
    Step(0.25);
    EXPECT_TRUE(additiveComplete);
    Frames(2);
    EXPECT_FALSE(Pose().Valid(additive));
    EXPECT_TRUE(HandUp()) << "its hand-back removes it alone";
    EXPECT_FALSE(firstComplete);
    Step(0.5);
    EXPECT_TRUE(firstComplete);
    Frames(2);
    EXPECT_TRUE(HandDown());
    EXPECT_EQ(Pose().Input(graph->nonLoopActionMixer, 0), graph->loopActionMixer);
}

TEST_F(AnimGraphTest, AnOverridableClipIsCutWhenTheAnimatorStartsATransition) {
    bool complete = false;
    graph->Crossfade(
        &raise, nullptr, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, [&] { complete = true; }, true);
    Step(0.3);
    EXPECT_TRUE(HandUp());
    // The clip still had 0.7 s to run. The transition cuts it within two frames, with no fade
    // back, and still reports completion.
    anim->CrossFadeInFixedTime("Other", 0.5f);
    Frames(2);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(HandDown());
}

TEST_F(AnimGraphTest, TimedActionsRunOnceAtTheirTime) {
    int early = 0, last = 0;
    // The first action is set to 0.25 on a 1 s clip, so it falls between the checks at 0.2 s and
    // 0.3 s. The second keeps the default time, has not run at 0.3 s, and has run once the clip is
    // over.
    std::vector<ActionData> actions{{0.25f, [&] { ++early; }}, ActionData{}};
    actions[1].action = [&] { ++last; };
    graph->Crossfade(&raise, nullptr, true, Mask::Null, false, 0.2f, 0.2f, 1, {}, {}, false, actions);
    Step(0.2);
    EXPECT_EQ(early, 0);
    Step(0.1);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(last, 0);
    Step(1.0);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(last, 1);
}

TEST_F(AnimGraphTest, WithoutTransitionBackAClipHoldsUntilTheNextIsPlayedOnTop) {
    bool complete = false;
    // The false means no transition back: the callback still comes at the end, but the mixer stays
    // in the chain at full weight.
    graph->Crossfade(&raise, nullptr, false, Mask::Null, false, 0.2f, 0.2f, 1, {}, [&] { complete = true; });
    Step(1.5);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(HandUp());
    eng::PoseNode held = graph->currentClipStateInfo.currentMixer;
    Step(0.5);
    EXPECT_FLOAT_EQ(Pose().InputWeight(held, 1), 1.0f);
    graph->Crossfade(&other, nullptr);
    Step(0.15);
    EXPECT_FLOAT_EQ(Pose().InputWeight(held, 1), 1.0f);
    Step(0.1);
    EXPECT_FLOAT_EQ(Pose().InputWeight(held, 1), 0.0f);  // switched off 0.2 s after the next clip came on top
}

struct ControllerSwapTest : AnimGraphTest {
    // Each entry names the clip to be replaced. The first set raises the hand in "Rest" alone, the
    // second in both states, so the pose tells which set is active.
    eng::ClipTable weaponSet, secondSet;
    ControllerSwapTest() {
        weaponSet.Add(raiseLoop, "Rest");
        weaponSet.Add(other, "Other");
        secondSet.Add(raiseLoop, "Rest");
        secondSet.Add(raiseLoop, "Other");
    }
};

TEST_F(ControllerSwapTest, SwapsFadeToTheNewSetAndBackLeavingOneStage) {
    graph->UpdateOverrideController(nullptr);  // nothing swapped in: no change
    Step(0.3);
    EXPECT_FLOAT_EQ(Pose().InputWeight(graph->animatorMixer, 0), 1.0f);

    graph->UpdateOverrideController(&weaponSet);
    Step(0.1);
    EXPECT_FALSE(HandUp() || HandDown());  // half-way through the fade
    Step(0.2);
    EXPECT_TRUE(HandUp());
    graph->UpdateOverrideController(&secondSet);
    Step(0.3);
    // Input 0 is the character's original controller and input 1 the swapped-in set. The earlier
    // set must be gone after the fade, or each swap would add another input.
    EXPECT_TRUE(Pose().Valid(Pose().Input(graph->animatorMixer, 1)));
    EXPECT_FALSE(Pose().Valid(Pose().Input(graph->animatorMixer, 2)));
    EXPECT_FLOAT_EQ(Pose().InputWeight(graph->animatorMixer, 0), 0.0f);
    EXPECT_FLOAT_EQ(Pose().InputWeight(graph->animatorMixer, 1), 1.0f);

    // A null set returns to the original controller at input 0 and removes the swapped stage.
    graph->UpdateOverrideController(nullptr);
    Step(0.3);
    EXPECT_TRUE(HandDown());
    EXPECT_FALSE(Pose().Valid(Pose().Input(graph->animatorMixer, 1)));
    EXPECT_EQ(graph->playableAnimator, Pose().controller());
}

TEST_F(ControllerSwapTest, ASwapMidTransitionKeepsTheTransitionAndThePlace) {
    graph->UpdateOverrideController(&weaponSet, false);
    Frame();
    anim->SetFloat("speed", 0.7f);
    // Half of this 1 s transition has run when the set is swapped.
    anim->CrossFadeInFixedTime("Other", 1.0f);
    Step(0.5);
    ASSERT_TRUE(anim->IsInTransition(0));
    const float progress = anim->TransitionInfo(0).normalizedTime;
    const eng::Vec3 place = anim->object().transform().position();
    graph->UpdateOverrideController(&secondSet);  // the second stage: the transition pose is re-created
    Step(0.25);
    ASSERT_TRUE(anim->IsInTransition(0));
    // A quarter second more of the same transition brings it to about 0.75; one restarted by the
    // swap would stand near 0.25.
    EXPECT_NEAR(anim->TransitionInfo(0).normalizedTime, progress + 0.25f, 0.03f);
    EXPECT_EQ(anim->NextState(0).name, "Other");
    // Compared exactly, since re-creating the pose must not move the character.
    EXPECT_EQ(anim->object().transform().position(), place);
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.7f);
}

}  // namespace
}  // namespace QM_Core
