/*
 * Checks the animator as a state machine: fades, transitions, parameters, blend trees, mirroring,
 * events, curves, layers and resets. Tests change the controller's data first, because making a
 * character builds it, and then drive the animator by calls and fixed frames. Bone heights tell
 * which clip is showing: a right hand above 1.25 comes from the reach, a left hand above 1.4 from
 * the raised-hand pose, and a hand below 1.0 hangs at the side.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine/data/fields.h"
#include "engine/scene/transform.h"

namespace eng::test {
namespace {

class AnimatorTest : public ::testing::Test, public AnimationFixture {
public:
    AnimatorTest() {
        AddClip(LeftHandUpClip("Idle", true));
        AddClip(ReachClip("Reach", 1.0f));
        AddClip(ReachClip("Long", 2.0f));
        AnimatorLayer& base = BaseLayer();
        // Idle is first and so is the starting state. Reach and Long share their poses but last 1
        // s and 2 s, which lets tests tell seconds from normalised time.
        base.states = {StateOf("Idle", "Idle"), StateOf("Reach", "Reach"), StateOf("Long", "Long")};
        controller.parameters = {{"speed", ParameterType::Float, 0},
                                 {"jump", ParameterType::Trigger, 0},
                                 {"mirror", ParameterType::Bool, 0}};
    }
};

TEST(AnimatorController, ATransitionToAnUnknownStateIsALoadErrorNamingIt) {
    AnimatorController c;
    AnimatorLayer layer{.name = "Base"};
    AnimatorState idle = StateOf("Idle", "Idle");
    // Names no state of the layer; the error has to give both this target and the state that holds
    // the transition.
    idle.transitions.push_back(StateTransition{.to = "Jmup"});
    layer.states = {idle};
    c.layers = {layer};
    EXPECT_FALSE(c.Build());
    EXPECT_NE(c.error().find("'Jmup'"), std::string::npos);
    EXPECT_NE(c.error().find("'Idle'"), std::string::npos);

    // The target is valid now, which leaves the unknown parameter as the only thing to report.
    c.layers[0].states[0].transitions = {StateTransition{.to = "Idle", .conditions = {{"missing"}}}};
    EXPECT_FALSE(c.Build());
    EXPECT_NE(c.error().find("'missing'"), std::string::npos);
}

TEST_F(AnimatorTest, NextStateOneFrameAfterAFadeThatEndedWithinThatFrame) {
    Animator& a = MakeCharacter();
    Frame();
    a.CrossFadeInFixedTime("Reach", 0.005f);  // shorter than the frame
    // A fade is only requested by the call; the next evaluation starts it.
    EXPECT_FALSE(a.NextState().IsName("Reach"));
    Frame();
    // The 0.005 s fade began and ended inside a single frame of about 0.017 s. Code that watches
    // NextState would miss it altogether, so the state is still reported as next for this one
    // evaluation.
    EXPECT_FALSE(a.IsInTransition());
    AnimatorStateInfo next = a.NextState();
    EXPECT_EQ(next.name, "Reach");
    EXPECT_NEAR(next.length, 1.0f, 1e-5f);
    EXPECT_EQ(next.nameHash, StateNameHash("Reach"));
    EXPECT_EQ(a.StateNameOf(next.nameHash), "Reach");
    EXPECT_TRUE(a.CurrentState().IsName("Reach"));
    Frame();
    EXPECT_TRUE(a.NextState().name.empty());  // only for the one evaluation after the fade ended

    // A longer fade reports its state as next while it runs, with its length in seconds at the state's speed.
    a.CrossFade("Long", 0.5f);  // half of the 2 s state
    Frame();
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.NextState().name, "Long");
    EXPECT_NEAR(a.NextState().length, 2.0f, 1e-5f);
    EXPECT_TRUE(a.CurrentState().IsName("Reach"));
    // Together with the frame above this passes the 1 s fade.
    Step(1.0);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_TRUE(a.CurrentState().IsName("Long"));
}

TEST_F(AnimatorTest, AdvancingByZeroStartsAPendingFadeAndStepsBackAndForthNetNothing) {
    Animator& a = MakeCharacter();
    Frames(3);
    // The last argument is the progress of the fade itself: 0.25 of 0.4 s means 0.1 s are already
    // behind it.
    a.CrossFadeInFixedTime("Reach", 0.4f, -1, 0.0f, 0.25f);  // starting a quarter of the way in
    // Zero time still evaluates, so the fade begins without having moved.
    a.Update(0);
    ASSERT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.NextState().name, "Reach");
    EXPECT_NEAR(a.TransitionInfo().normalizedTime, 0.25f, 1e-6f);
    // Three frames bring the fade to 0.15 s of 0.4 s, far enough from both ends that a step back
    // and forth can't finish or undo it.
    Frames(3);
    float time = a.NextState().normalizedTime, progress = a.TransitionInfo().normalizedTime;
    Vec3 hand = a.GetBone(Bone::RightHand)->position();
    // Negative time rewinds state and fade together; the step forward must restore times and pose
    // alike.
    a.Update(-1.0f / 60);
    EXPECT_LT(a.NextState().normalizedTime, time);
    a.Update(1.0f / 60);
    EXPECT_NEAR(a.NextState().normalizedTime, time, 1e-6f);
    EXPECT_NEAR(a.TransitionInfo().normalizedTime, progress, 1e-6f);
    EXPECT_NEAR(Distance(a.GetBone(Bone::RightHand)->position(), hand), 0, 1e-5f);
}

TEST_F(AnimatorTest, CrossFadesInterruptEachOtherWithoutAJump) {
    Animator& a = MakeCharacter();
    Frame();
    a.CrossFadeInFixedTime("Reach", 0.5f);
    // Half of the fade, when the left hand is on its way down between the two poses.
    Step(0.25);
    Vec3 before = a.GetBone(Bone::LeftHand)->position();
    a.CrossFadeInFixedTime("Long", 0.5f);
    Frame();
    // The new fade has to start from the blended pose on show; starting from pure Idle or pure
    // Reach would move the hand at once.
    EXPECT_LT(Distance(a.GetBone(Bone::LeftHand)->position(), before), 0.05f);
    EXPECT_EQ(a.NextState().name, "Long");
    // Reach never finished fading in, so it never became the current state; Long simply takes its
    // place as next.
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    Step(0.6);
    EXPECT_TRUE(a.CurrentState().IsName("Long"));
}

TEST_F(AnimatorTest, UnknownNamesAreHarmless) {
    Animator& a = MakeCharacter();
    a.CrossFade("Nope", 0.2f);
    a.Play("Nope");
    a.SetFloat("nope", 1);
    a.SetTrigger("nope");
    EXPECT_EQ(a.GetFloat("nope"), 0);
    // 'speed' is a Float, so setting it as a Bool must change nothing.
    a.SetBool("speed", true);  // of another type
    a.MatchTarget(Vec3(0), Identity(), AvatarTarget::Root, Vec3(1), 0, 0, 1);
    Frames(2);
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
}

TEST_F(AnimatorTest, ExitsByTimeAndByConditionAndTriggersAreUsedOnce) {
    // These references point into the layer's vector: adding a state while they are in use could
    // leave them dangling. Adding transitions is fine.
    AnimatorState& idle = BaseLayer().states[0];
    idle.transitions.push_back(
        StateTransition{.to = "Reach", .duration = 0, .conditions = {{"jump", ConditionMode::If}}});
    AnimatorState& reach = BaseLayer().states[1];
    // No condition is given, so time alone triggers it, at 0.9 of the 1 s state.
    reach.transitions.push_back(StateTransition{.to = "Idle", .duration = 0, .hasExitTime = true, .exitTime = 0.9f});
    Animator& a = MakeCharacter();
    Frames(2);
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    a.SetTrigger("jump");
    Frames(2);
    EXPECT_TRUE(a.CurrentState().IsName("Reach"));
    // Taking the transition used the trigger up, so it can't fire again when Idle comes back.
    EXPECT_FALSE(a.GetBool("jump"));
    Step(0.8);
    // About 0.83 s into Reach, just short of the exit at 0.9; the next 0.2 s carry it past.
    EXPECT_TRUE(a.CurrentState().IsName("Reach"));
    Step(0.2);
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
}

TEST_F(AnimatorTest, DampedFloatsApproachTheirTarget) {
    Animator& a = MakeCharacter();
    // Each call advances the damping by its own time argument, with no world frame in between. Six
    // calls make 0.1 s, half of the damping time, so the value is still well short of 1.
    for (int i = 0; i < 6; ++i)
        a.SetFloat("speed", 1, 0.2f, 1.0f / 60);
    float early = a.GetFloat("speed");
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    // Two more seconds are ten times the damping time, enough to arrive.
    for (int i = 0; i < 120; ++i)
        a.SetFloat("speed", 1, 0.2f, 1.0f / 60);
    EXPECT_NEAR(a.GetFloat("speed"), 1, 0.01f);
}

TEST_F(AnimatorTest, BlendTreesWeighTheirClipsByParameters) {
    AddClip(GaitClip("Walk", 0.7f, 1.4f));
    AddClip(GaitClip("Run", 1.2f, 4.8f));
    AnimatorState move;
    move.name = "Move";
    move.motion.type = BlendType::Blend1D;
    move.motion.parameter = "speed";
    // Each place on the axis equals the speed of its clip, so the blended ground speed equals the
    // parameter. At 3.1 the weights are (3.1 - 1.4) / 3.4 = 0.5 each, and 0.5 * 1.4 + 0.5 * 4.8 =
    // 3.1.
    move.motion.children = {{"Walk", 1.4f}, {"Run", 4.8f}};
    AnimatorState strafe;
    strafe.name = "Strafe";
    strafe.motion.type = BlendType::Blend2D;
    strafe.motion.parameter = "speed";
    strafe.motion.parameterY = "speed";
    // Both axes read the same parameter, so the point moves along the diagonal from Walk at (0, 0)
    // to Run at (1, 1).
    strafe.motion.children = {{"Walk", 0, Vec2(0, 0)}, {"Run", 0, Vec2(1, 1)}};
    BaseLayer().states.push_back(move);
    BaseLayer().states.push_back(strafe);
    BaseLayer().defaultState = "Move";
    Animator& a = MakeCharacter();
    struct Case {
        float speed, metresPerSecond;
    };
    // The cases 0 and 9 lie outside the range of the children and must hold the nearest clip's
    // speed, not extrapolate.
    for (Case c : {Case{0, 1.4f}, Case{1.4f, 1.4f}, Case{3.1f, 3.1f}, Case{4.8f, 4.8f}, Case{9, 4.8f}}) {
        a.SetFloat("speed", c.speed);
        // Taken anew for each case, as the character keeps walking on from the last one.
        Vec3 start = a.transform().position();
        Step(1.0);
        EXPECT_NEAR(Distance(a.transform().position(), start), c.metresPerSecond, 0.08f) << c.speed;
    }
    a.CrossFadeInFixedTime("Strafe", 0);
    a.SetFloat("speed", 0.5f);  // midway between the two places: half of each
    // Lets the fade without duration and the new weights take effect before the distance is
    // measured.
    Frame();
    Vec3 start = a.transform().position();
    Step(1.0);
    EXPECT_NEAR(Distance(a.transform().position(), start), 0.5f * 1.4f + 0.5f * 4.8f, 0.08f);
}

TEST_F(AnimatorTest, MirroredStatesSwapSidesAndTurnTheOtherWay) {
    auto turn = LeftHandUpClip("Turn");
    // The root slides 0.5 to the right and turns by 90 degrees over the second; mirrored, that
    // becomes -0.5 and -90, read back as 270.
    turn->root = {RootKey{0, Vec3(0), 0}, RootKey{1, Vec3(0.5f, 0, 0), 90}};
    AddClip(std::move(turn));
    AnimatorState state = StateOf("Turn", "Turn");
    state.mirrorParameter = "mirror";
    BaseLayer().states.push_back(state);
    BaseLayer().defaultState = "Turn";
    Animator& plain = MakeCharacter("Plain");
    Animator& mirrored = MakeCharacter("Mirrored");
    // Both characters play the same controller, but parameters belong to the animator, so only
    // this one is mirrored.
    mirrored.SetBool("mirror", true);
    Step(1.1);
    EXPECT_GT(plain.GetBone(Bone::LeftHand)->position().y, 1.4f);
    EXPECT_GT(mirrored.GetBone(Bone::RightHand)->position().y, 1.4f);
    EXPECT_LT(mirrored.GetBone(Bone::LeftHand)->position().y, 1.0f);
    EXPECT_NEAR(plain.transform().position().x, 0.5f, 0.01f);
    EXPECT_NEAR(mirrored.transform().position().x, -0.5f, 0.01f);
    EXPECT_NEAR(plain.transform().eulerAngles().y, 90, 0.5f);
    EXPECT_NEAR(mirrored.transform().eulerAngles().y, 270, 0.5f);
}

// Remembers how many events arrived and the text of the last one.
class EventCounter : public Component {
public:
    int steps = 0;
    std::string last;
    void Step(std::string foot) {
        ++steps;
        last = foot;
    }
    // Registers the method under the name that clip events use; a receiver is found by this
    // string.
    void Describe(Fields& f) override { f.Method("Step", &EventCounter::Step); }
};

TEST_F(AnimatorTest, ClipEventsReachReceiversByNameOncePerPass) {
    auto walk = GaitClip("Walk", 0.7f, 1.4f);
    walk->events = {ClipEvent{0.0f, "Step", EventArgument::String, 0, "left"},
                    ClipEvent{0.5f, "Step", EventArgument::String, 0, "right"}, ClipEvent{0.7f, "Missing"}};
    AddClip(std::move(walk));
    BaseLayer().states.push_back(StateOf("Walk", "Walk"));
    BaseLayer().defaultState = "Walk";
    Animator& a = MakeCharacter();
    auto& counter = a.object().Add<EventCounter>();
    Frame();
    EXPECT_EQ(counter.steps, 1);  // the event at the very start
    EXPECT_EQ(counter.last, "left");
    // Two strides of 0.7 at a speed of 1.4 make a cycle of 1 s, so the start event comes round
    // again at 1.0 s.
    Step(1.8);  // 0.5, 1.0 and 1.5 s
    EXPECT_EQ(counter.steps, 4);
    a.Update(-0.3f);
    a.Update(0.3f);
    EXPECT_EQ(counter.steps, 4);  // going back and over the same ground again fires nothing
    // From about 1.82 s to 2.12 s, which crosses the start of the third cycle and so fires 'left'
    // once more.
    Frames(3, 0.1);
    EXPECT_EQ(counter.steps, 5);  // long frames still fire each event once
    EXPECT_EQ(counter.last, "left");
}

TEST_F(AnimatorTest, CurvesDriveTheirParameters) {
    auto clip = LeftHandUpClip("Curved", false, 1.0f);
    // Rises from 0 to 2 over the 1 s clip, so the parameter reads 1 after half a second.
    clip->curves = {Curve{"speed", {{0, 0}, {1, 2}}}};
    AddClip(std::move(clip));
    BaseLayer().states.push_back(StateOf("Curved", "Curved"));
    BaseLayer().defaultState = "Curved";
    Animator& a = MakeCharacter();
    Step(0.5);
    EXPECT_TRUE(a.IsParameterControlledByCurve("speed"));
    EXPECT_NEAR(a.GetFloat("speed"), 1.0f, 0.05f);
    a.SetFloat("speed", 7);  // the curve owns it
    EXPECT_NEAR(a.GetFloat("speed"), 1.0f, 0.05f);
}

TEST_F(AnimatorTest, LayersWithMasksMoveOnlyTheirBodyParts) {
    // The reach plays on the whole skeleton, but the mask lets only the right arm through.
    AnimatorLayer arms{.name = "Arms", .weight = 1, .mask = {BodyPart::RightArm}};
    arms.states = {StateOf("Reach", "Reach")};
    BaseLayer().defaultState = "Idle";
    controller.layers.push_back(arms);
    Animator& a = MakeCharacter();
    Step(1.0);
    EXPECT_GT(a.GetBone(Bone::RightHand)->position().y, 1.25f);  // from the arms layer
    EXPECT_GT(a.GetBone(Bone::LeftHand)->position().y, 1.4f);    // still the base layer's pose
    // At zero weight the arm goes back to the base layer, whose clip keeps the right hand down.
    a.SetLayerWeight(1, 0);
    Frame();
    EXPECT_LT(a.GetBone(Bone::RightHand)->position().y, 1.0f);
}

TEST_F(AnimatorTest, AnUpperLayersStateWithoutMotionLeavesTheLayersBelowUntilItFadesIntoAClip) {
    // The base reaches up with the right hand; the arm layer waits in a state of its own without motion, and on
    // "drop" fades into a clip that holds the right hand at the side.
    controller.parameters.push_back({"drop", ParameterType::Bool, 0});
    BaseLayer().defaultState = "Reach";
    AnimatorLayer arms{.name = "Arms", .weight = 1, .mask = {BodyPart::RightArm}};
    // First in the layer, so the layer starts here; its full weight must have no effect while the
    // state has no motion.
    AnimatorState empty{.name = "Empty"};
    empty.transitions.push_back(StateTransition{.to = "Down", .duration = 0.5f, .conditions = {{"drop"}}});
    // The state 'Down' plays the Idle clip: it raises the left hand, which the mask drops, and
    // keeps the right one at the side.
    arms.states = {empty, StateOf("Down", "Idle")};
    controller.layers.push_back(arms);
    Animator& a = MakeCharacter();
    Step(1.0);
    EXPECT_GT(a.GetBone(Bone::RightHand)->position().y, 1.25f);  // the base layer's reach
    a.SetBool("drop", true);
    // Half of the 0.5 s fade, so the arm must be between the base layer's reach and the clip. An
    // arm that let go at once would already be below 1.0.
    Step(0.25);
    float halfway = a.GetBone(Bone::RightHand)->position().y;
    EXPECT_LT(halfway, 1.25f);
    EXPECT_GT(halfway, 1.0f);
    Step(0.5);
    EXPECT_LT(a.GetBone(Bone::RightHand)->position().y, 1.0f);  // the arm layer's clip
}

TEST_F(AnimatorTest, AdditiveLayersAddTheirClipsChangeOnTop) {
    // No mask is given: the left hand keeps its place because the reach does not change it from
    // its own first frame, not because it is shut out.
    AnimatorLayer nod{.name = "Nod", .weight = 1, .additive = true};
    nod.states = {StateOf("Reach", "Reach")};
    controller.layers.push_back(nod);
    Animator& a = MakeCharacter();
    Frame();
    // After a single frame the reach has hardly begun, so this serves as the resting height.
    float rest = a.GetBone(Bone::RightHand)->position().y;
    Step(1.0);
    EXPECT_GT(a.GetBone(Bone::RightHand)->position().y, rest + 0.3f);  // the reach, added
    EXPECT_GT(a.GetBone(Bone::LeftHand)->position().y, 1.4f);          // the base pose kept
}

TEST_F(AnimatorTest, DisabledKeepsItsPoseAndDeactivatedForgetsStateAndParameters) {
    Animator& a = MakeCharacter();
    Frame();
    a.SetFloat("speed", 3);
    a.Play("Reach", 0, 0.9f);
    Frame();
    Vec3 hand = a.GetBone(Bone::RightHand)->position();
    // Disabling only stops the evaluation; state, parameters and pose all stay as they are.
    a.SetEnabled(false);
    Step(0.5);
    EXPECT_EQ(a.GetBone(Bone::RightHand)->position(), hand);
    EXPECT_TRUE(a.CurrentState().IsName("Reach"));
    // Enabled again first, so that the reset below can only come from deactivating the object.
    a.SetEnabled(true);
    a.object().SetActive(false);
    a.object().SetActive(true);
    // No frame has run since, so the reset has to happen in the switch itself.
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    EXPECT_EQ(a.GetFloat("speed"), 0);
}

TEST_F(AnimatorTest, ASwappedClipTableKeepsTimesAndParametersAndTheSpeedScalesEverything) {
    // States find their clip by name in the current table, so this one stands in for the fixture's
    // Idle after the swap.
    Clip raised;  // the same name as the state's clip, another pose
    raised.name = "Idle";
    raised.loop = true;
    raised.length = 1;
    raised.keys = {ClipKey{.rightHand = Vec3(0.25f, 1.3f, 0.45f)}};
    ASSERT_TRUE(raised.Bake());
    ClipTable armed;
    armed.Add(raised);
    Animator& a = MakeCharacter();
    // The animator's playback rate, unrelated to the parameter of the same name set in the next
    // line.
    a.speed = 0.5f;
    a.SetFloat("speed", 0.25f);
    Step(1.0);
    EXPECT_NEAR(a.CurrentState().normalizedTime, 0.5f, 0.02f);
    a.SetClipTable(&armed);
    Step(0.5);
    // 0.5 s at half speed adds 0.25 to the earlier 0.5; a swap that restarted the state would give
    // 0.25 instead.
    EXPECT_NEAR(a.CurrentState().normalizedTime, 0.75f, 0.02f);
    EXPECT_EQ(a.GetFloat("speed"), 0.25f);
    EXPECT_GT(a.GetBone(Bone::RightHand)->position().y, 1.25f);  // the new table's clip
    EXPECT_LT(a.GetBone(Bone::LeftHand)->position().y, 1.0f);
}

TEST_F(AnimatorTest, ThePoseIsRewrittenEveryFrame) {
    Animator& a = MakeCharacter();
    Frame();
    Transform& arm = *a.GetBone(Bone::RightUpperArm);
    Quat animated = arm.localRotation();
    // A bone turned from outside between frames lasts only until the next evaluation, which writes
    // it from the clip again.
    arm.SetLocalRotation(AngleAxis(60, kRight));
    Frame();
    EXPECT_LT(Angle(arm.localRotation(), animated), 0.01f);
}

}  // namespace
}  // namespace eng::test
