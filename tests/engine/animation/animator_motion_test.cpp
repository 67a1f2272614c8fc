/*
 * Checks how an animator moves its object and bones: root motion, target matching, IK and look-at
 * hooks, pose-graph edits and sampling. The fixture bakes the clips and fills the base layer; a
 * test may still change that layer until it makes a character, which builds the controller, and
 * then it issues calls and advances the world by frames. Small components on the character receive
 * OnRootMotion and OnIK during the animation step and record or change what they find there.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine/scene/transform.h"
#include "support/log_capture.h"

namespace eng::test {
namespace {

class MotionTest : public ::testing::Test, public AnimationFixture {
public:
    MotionTest() {
        // The order matters: tests reach the clips by index, owned[0] being Idle and owned[1]
        // Vault.
        AddClip(LeftHandUpClip("Idle", true));
        AddClip(ReachClip("Vault", 1.0f, Vec3(0, 0, 1.5f)));
        AddClip(GaitClip("Walk", 0.7f, 1.4f));
        // Idle comes first and is the state a character starts in unless a test sets defaultState.
        BaseLayer().states = {StateOf("Idle", "Idle"), StateOf("Vault", "Vault"), StateOf("Walk", "Walk")};
    }
};

// Having this component enabled is enough to stop the animator from moving the object; the delta
// then reaches the object only if apply is set. The deltas are summed in seen, so a test can
// compare the total with the distance travelled.
class RootMotionTaker : public Component {
public:
    int calls = 0;
    Vec3 seen{0};
    bool apply = false;
    void OnRootMotion() override {
        ++calls;
        seen += Get<Animator>()->deltaPosition();
        if (apply) Get<Animator>()->ApplyBuiltinRootMotion();
    }
};

TEST_F(MotionTest, RootMotionMovesTheObjectUnlessAComponentTakesIt) {
    BaseLayer().defaultState = "Walk";
    Animator& walker = MakeCharacter("Walker");
    walker.transform().SetRotation(AngleAxis(90, kUp));  // walking along +x
    Animator& held = MakeCharacter("Held");
    auto& taker = held.object().Add<RootMotionTaker>();
    Step(1.0);
    EXPECT_NEAR(walker.transform().position().x, 1.4f, 0.03f);
    EXPECT_NEAR(walker.deltaPosition().x, 1.4f / 60, 1e-3f);  // readable after the frame
    EXPECT_EQ(held.transform().position(), Vec3(0));
    // One call for each 1/60 s frame of the second.
    EXPECT_EQ(taker.calls, 60);
    EXPECT_NEAR(taker.seen.z, 1.4f, 0.03f);
    taker.SetEnabled(false);
    Step(0.5);
    // With the taker disabled the animator moves the object itself again: 0.5 s at 1.4 gives 0.7,
    // counted from the origin because nothing was applied before.
    EXPECT_NEAR(held.transform().position().z, 0.7f, 0.03f);
}

TEST_F(MotionTest, ClipsOnTheGraphAddTheirRootMotion) {
    Animator& a = MakeCharacter();
    PoseGraph& g = a.graph();
    PoseNode mixer = g.AddMixer(2);
    PoseNode clip = g.AddClip(owned[1].get());
    g.Connect(g.controller(), mixer, 0);
    g.Connect(clip, mixer, 1);
    // Full weight lets the whole travel of the Vault clip through, 1.5 along z; Idle on the other
    // input has no root keys and adds none.
    g.SetInputWeight(mixer, 1, 1);
    g.SetOutput(mixer);
    // Longer than the 1 s clip, so the node is also done by the end.
    Step(1.2);
    EXPECT_NEAR(a.transform().position().z, 1.5f, 0.01f);
    EXPECT_TRUE(g.IsDone(clip));
}

struct MatchCase {
    const char* what;
    Vec3 ledge;
    // Length of one frame in seconds; 0.1 leaves only about four frames inside the matching
    // window.
    double frame;
};

TEST_F(MotionTest, TargetMatchingLandsTheHandOnThePointFromAnyDistance) {
    for (MatchCase c :
         {MatchCase{"near", Vec3(0.3f, 1.5f, 1.8f), 1.0 / 60}, MatchCase{"far", Vec3(40, 60, 50), 1.0 / 60},
          MatchCase{"near, long frames", Vec3(0.1f, 1.2f, 2.2f), 0.1},
          MatchCase{"far, long frames", Vec3(-50, 10, -60), 0.1}}) {
        Animator& a = MakeCharacter(c.what);
        Frame(c.frame);
        a.CrossFadeInFixedTime("Vault", 0.1f);
        Frame(c.frame);
        // The window is in normalised time. Vault lasts 1 s, so it runs from 0.2 s to 0.6 s and
        // ends just as the hand reaches its furthest key.
        a.MatchTarget(c.ledge, Identity(), AvatarTarget::RightHand, Vec3(1), 0, 0.2f, 0.6f);
        EXPECT_TRUE(a.isMatchingTarget());
        // The match itself has to end this loop; one that stayed active would hang the test.
        while (a.isMatchingTarget())
            Frame(c.frame);
        EXPECT_LT(Distance(a.GetBone(Bone::RightHand)->position(), c.ledge), 0.01f) << c.what;
        // After 0.6 s neither the hand nor the root of Vault moves any more, so any drift here
        // would come from the matching.
        Step(0.3, c.frame);  // the hand rests on the ledge after the window
        EXPECT_LT(Distance(a.GetBone(Bone::RightHand)->position(), c.ledge), 0.01f) << c.what;
        // The cases share one world, so a finished character is switched off before the next one
        // is made.
        a.object().SetActive(false);
    }
}

TEST_F(MotionTest, TargetMatchingMovesOnlyByRootMotionAndOnlyOnItsAxes) {
    Animator& a = MakeCharacter();
    auto& taker = a.object().Add<RootMotionTaker>();
    taker.apply = true;
    a.Play("Vault", 0, 0);
    Frame();
    // The weights pick out the y axis: x and z of the target must be ignored, even though they are
    // far from where the clip leads.
    a.MatchTarget(Vec3(5, 3, 9), Identity(), AvatarTarget::Root, Vec3(0, 1, 0), 0, 0.1f, 0.5f);
    // Runs past the end of the window at 0.5 s and past the last root key at 0.6 s, so both totals
    // are complete.
    Step(0.7);
    EXPECT_NEAR(taker.seen.y, 3, 1e-3f);  // all of it came through the root-motion delta
    EXPECT_NEAR(taker.seen.x, 0, 1e-4f);
    EXPECT_NEAR(taker.seen.z, 1.5f, 1e-3f);  // the clip's own travel on the unweighted axes
    // The character starts unturned at the origin, so the sum of the deltas must equal its
    // position.
    EXPECT_NEAR(Distance(a.transform().position(), taker.seen), 0, 1e-4f);
}

TEST_F(MotionTest, OneMatchAtATimeLateStartsAtOnceExpiredDoesNothingAndAStateChangeCancels) {
    Animator& a = MakeCharacter();
    a.Play("Vault", 0, 0);
    Step(0.5);
    // The state is at 0.5 and the window closed at 0.4, so there is no time left to match in.
    a.MatchTarget(Vec3(0, 0, 10), Identity(), AvatarTarget::Root, Vec3(1), 0, 0.1f, 0.4f);
    EXPECT_FALSE(a.isMatchingTarget());  // expired

    // The start at 0.2 has passed but the end has not, so the match uses the remaining 0.3 s.
    a.MatchTarget(Vec3(0, 0, 10), Identity(), AvatarTarget::Root, Vec3(1), 0, 0.2f, 0.8f);  // late
    a.MatchTarget(Vec3(0, 5, 0), Identity(), AvatarTarget::Root, Vec3(1), 0, 0.5f, 0.9f);   // a second: refused
    Frame();
    // The clip alone has travelled about 1.25 at 0.5 s and would add only 0.04 in one frame, so
    // passing 1.5 shows that the match is already pulling.
    EXPECT_GT(a.transform().position().z, 1.5f);
    Step(0.4);
    // The first target is reached and y stays 0, which shows that the second request neither
    // replaced the first nor was queued after it.
    EXPECT_NEAR(Distance(a.transform().position(), Vec3(0, 0, 10)), 0, 1e-3f);

    a.Play("Vault", 0, 0);
    Frame();
    a.MatchTarget(Vec3(0, 0, 50), Identity(), AvatarTarget::Root, Vec3(1), 0, 0.1f, 0.9f);
    Step(0.3);
    // Roughly 0.3 s into a window that lasts until 0.9 s, so the match ends through the state
    // change and not by running out.
    a.CrossFadeInFixedTime("Idle", 0.2f);
    Frame();
    EXPECT_FALSE(a.isMatchingTarget());
    float z = a.transform().position().z;
    Step(0.5);
    // Vault covers 1.5 in 0.6 s, or 2.5 per second. Over the 0.2 s fade that makes at most 0.5
    // even at full weight, while the cancelled target was 50 away.
    EXPECT_LT(a.transform().position().z - z, 0.5f);  // only what the fading clip still travels
}

// Sets a right-hand goal from inside the IK hook and records what the animator offered before
// that.
class HandReacher : public Component {
public:
    Vec3 goal{0};
    float weight = 1;
    Vec3 defaultGoal{0};
    Quat armRead = Identity();
    bool writeArm = false;
    void OnIK(int layer) override {
        Animator& a = *Get<Animator>();
        // Read before any goal is written, so it gives the place the animated pose has for the
        // hand.
        defaultGoal = a.GetIKPosition(IKGoal::RightHand);
        if (writeArm) {
            a.GetBone(Bone::LeftUpperArm)->SetLocalRotation(AngleAxis(70, kForward));
            armRead = a.GetBone(Bone::LeftUpperArm)->localRotation();
        }
        a.SetIKPositionWeight(IKGoal::RightHand, 0.3f);
        a.SetIKPosition(IKGoal::RightHand, goal);
        a.SetIKPositionWeight(IKGoal::RightHand, weight);  // the last write wins, clamped
    }
};

TEST_F(MotionTest, IKHandGoalsWithWeightsThatClampAndResetEachFrame) {
    Animator& a = MakeCharacter();
    // Moved and turned away from the origin, so the goal below is reached only if goals are taken
    // as world positions.
    a.transform().SetPose(Vec3(3, 0, 2), AngleAxis(90, kUp));
    auto& reacher = a.object().Add<HandReacher>();
    reacher.goal = Vec3(3.4f, 1.3f, 1.9f);
    // Far above 1: the weight must be clamped, or the hand would overshoot the goal.
    reacher.weight = 5;
    Frame();
    Frame();
    EXPECT_LT(Distance(a.GetBone(Bone::RightHand)->position(), reacher.goal), 1e-3f);
    EXPECT_EQ(a.GetIKPositionWeight(IKGoal::RightHand), 0);  // reset after the pass
    EXPECT_LT(Distance(a.GetIKPosition(IKGoal::RightHand), a.GetBone(Bone::RightHand)->position()), 1e-3f);

    // One frame without the hook gives the plain animated hand position, the reference for the
    // zero-weight case below.
    reacher.SetEnabled(false);
    Frame();
    Vec3 animated = a.GetBone(Bone::RightHand)->position();
    EXPECT_GT(Distance(animated, reacher.goal), 0.1f);
    reacher.SetEnabled(true);
    reacher.weight = 0;
    Frame();
    EXPECT_LT(Distance(reacher.defaultGoal, animated), 1e-3f);  // goals start where the pose has them
    EXPECT_LT(Distance(a.GetBone(Bone::RightHand)->position(), animated), 1e-3f);
}

TEST_F(MotionTest, ABoneWrittenInTheIKHookReadsBackThereAndIsThenOverwritten) {
    Animator& a = MakeCharacter();
    auto& reacher = a.object().Add<HandReacher>();
    // No pull on the hand, which leaves the arm write as the only thing the hook changes.
    reacher.weight = 0;
    reacher.writeArm = true;
    Frame();
    EXPECT_LT(Angle(reacher.armRead, AngleAxis(70, kForward)), 0.01f);
    // The hook's rotation was seen by a read in the same call, but it does not survive into the
    // finished pose.
    EXPECT_GT(Angle(a.GetBone(Bone::LeftUpperArm)->localRotation(), AngleAxis(70, kForward)), 5.0f);
}

class Looker : public Component {
public:
    Vec3 point{0};
    void OnIK(int) override {
        Animator& a = *Get<Animator>();
        a.SetLookAtPosition(point);
        a.SetLookAtWeight(1, 0.3f, 1, 0);
    }
};

TEST_F(MotionTest, LookAtTurnsTheHeadTowardThePoint) {
    Animator& a = MakeCharacter();
    auto& looker = a.object().Add<Looker>();
    // Almost a right angle to the side: from the origin, facing +z, the point lies about 84
    // degrees to the right.
    looker.point = Vec3(5, 1.6f, 0.5f);
    Frame();
    Transform& head = *a.GetBone(Bone::Head);
    EXPECT_LT(Angle(head.forward(), looker.point - head.position()), 3.0f);
}

TEST_F(MotionTest, StackClipsWithMasksAndAdditiveLayersAndASafeRebuild) {
    Animator& a = MakeCharacter();
    Frame();
    Vec3 leftHand = a.GetBone(Bone::LeftHand)->position();
    PoseGraph& g = a.graph();
    PoseNode layers = g.AddLayerMixer(2);
    PoseNode reach = g.AddClip(owned[1].get());
    g.Connect(g.controller(), layers, 0);
    g.Connect(reach, layers, 1);
    g.SetInputWeight(layers, 0, 1);
    g.SetInputWeight(layers, 1, 1);
    // Only the right arm is taken from the reach, so the left hand has to stay raised and the
    // clip's root is ignored.
    g.SetLayerMask(layers, 1, BodyMask::Of({BodyPart::RightArm}));
    g.SetOutput(layers);
    Step(0.7);
    EXPECT_GT(a.GetBone(Bone::RightHand)->position().y, 1.25f);
    EXPECT_NEAR(Distance(a.GetBone(Bone::LeftHand)->position(), leftHand), 0, 1e-3f);
    EXPECT_NEAR(a.transform().position().z, 0, 1e-4f);  // the mask leaves the root out

    // Additive: the reach's change from its first frame, added on top of the raised left hand.
    g.SetLayerMask(layers, 1, BodyMask::All());
    g.SetLayerAdditive(layers, 1, true);
    // 0.8 s lies in the hold after the reach at 0.6 s, so the difference from the first frame is
    // the full reach. The left hand has the same place in all the clip's keys and therefore gets
    // nothing added.
    g.SetTime(reach, 0.8f);
    Frame();
    EXPECT_GT(a.GetBone(Bone::RightHand)->position().y, 1.25f);
    EXPECT_NEAR(Distance(a.GetBone(Bone::LeftHand)->position(), leftHand), 0, 0.02f);

    // Rebuilding under someone holding the old handles: they turn invalid and do nothing.
    PoseNode controller = g.controller();
    g.Clear();
    EXPECT_FALSE(g.Valid(reach));
    PoseNode fresh = g.AddClip(owned[1].get());  // may take the old node's place, never its handle
    PoseNode fresher = g.AddMixer(2);
    EXPECT_FALSE(g.Valid(reach) || g.Valid(layers));
    EXPECT_TRUE(g.Valid(fresh) && g.Valid(fresher) && g.controller() == controller);
    g.Destroy(fresh);
    g.Destroy(fresher);
    // Calls through dead handles must not touch the graph: the output stays on the controller and
    // the right hand stays down.
    g.SetInputWeight(layers, 1, 1);
    g.Connect(reach, layers, 0);
    g.SetTime(reach, 0.1f);
    Frame();
    EXPECT_EQ(g.output(), g.controller());
    EXPECT_LT(a.GetBone(Bone::RightHand)->position().y, 1.0f);
}

/// Plays a clip over the state machines the way a clip stack does: a mixer inserted on top, faded in and out.
class OneShot : public Component {
public:
    const Clip* clip = nullptr;
    bool finished = false;
    Routine Play(float fadeSeconds) {
        PoseGraph& g = Get<Animator>()->graph();
        // Whatever is the output now becomes the lower input, so several calls stack up, each on
        // top of the one before.
        PoseNode below = g.output();
        PoseNode mixer = g.AddMixer(2);
        PoseNode node = g.AddClip(clip);
        g.Connect(below, mixer, 0);
        g.Connect(node, mixer, 1);
        g.SetOutput(mixer);
        // The node is tested again after each wait because the graph may have been cleared in the
        // meantime. With a fade of 0.2 s, t = 0.05 gives weights of 0.75 below and 0.25 for the
        // clip.
        for (float t = 0; !g.IsDone(node) && g.Valid(node); t += world().time().deltaTime) {
            float w = Clamp01(t / fadeSeconds);
            g.SetInputWeight(mixer, 0, 1 - w);
            g.SetInputWeight(mixer, 1, w);
            co_await NextFrame();
        }
        // A mixer that is gone reports no inputs, and the output then falls back to the
        // controller. The output is moved off the mixer before the mixer is destroyed.
        g.SetOutput(g.InputCount(mixer) ? g.Input(mixer, 0) : g.controller());
        g.Destroy(mixer);
        g.Destroy(node);
        finished = true;
    }
};

TEST_F(MotionTest, RebuildingTheGraphUnderARunningClipRoutineIsSafe) {
    Animator& a = MakeCharacter();
    auto& shot = a.object().Add<OneShot>();
    shot.clip = owned[1].get();
    shot.StartRoutine(shot.Play(0.2f));
    shot.StartRoutine(shot.Play(0.2f));  // a second on top of the first
    Step(0.5);
    EXPECT_GT(a.transform().position().z, 0.5f);
    // Halfway through the 1 s clips, so the routines can finish in time only by noticing that
    // their nodes are gone.
    a.graph().Clear();
    Step(0.2);
    EXPECT_TRUE(shot.finished);  // both routines found their nodes gone and left
    EXPECT_EQ(a.graph().output(), a.graph().controller());
    Frame();
    EXPECT_GT(a.GetBone(Bone::LeftHand)->position().y, 1.4f);  // the state machine's pose again
}

TEST_F(MotionTest, SamplingAStateIsPureWithOrWithoutTheRootMotionSoFar) {
    Animator& a = MakeCharacter();
    // Away from the origin to tell the two spaces apart: sampled poses below are relative to the
    // character, sampled targets are in the world.
    a.transform().SetPosition(Vec3(2, 0, 0));
    Frames(5);
    AnimatorStateInfo before = a.CurrentState();
    Vec3 hand = a.GetBone(Bone::RightHand)->position();
    ModelPose still, moved;
    ASSERT_TRUE(a.SampleState("Vault", 1.0f, still));
    ASSERT_TRUE(a.SampleState("Vault", 1.0f, moved, true));
    EXPECT_NEAR(Distance(still.position(Bone::RightHand), Vec3(0.25f, 1.3f, 0.45f)), 0, 2e-3f);
    // The reach pose has the hand at z 0.45, and the root's full travel of 1.5 brings it to 1.95.
    EXPECT_NEAR(Distance(moved.position(Bone::RightHand), Vec3(0.25f, 1.3f, 1.95f)), 0, 2e-3f);
    Vec3 world;
    ASSERT_TRUE(a.SampleTarget("Vault", 0.5f, AvatarTarget::Root, world, true));
    // At 0.5 s of the 0.6 s travel the root is at 1.5 * 0.5 / 0.6 = 1.25, added to the character's
    // own x of 2.
    EXPECT_NEAR(Distance(world, Vec3(2, 0, 1.25f)), 0, 1e-3f);
    EXPECT_FALSE(a.SampleState("Nope", 0.5f, still));
    // Sampling another state must leave the played state, the bones and the object as they were.
    EXPECT_EQ(a.CurrentState().normalizedTime, before.normalizedTime);
    EXPECT_EQ(a.GetBone(Bone::RightHand)->position(), hand);
    EXPECT_EQ(a.transform().position(), Vec3(2, 0, 0));

    ASSERT_TRUE(a.ShowState("Vault", 1.0f));  // for contact sheets
    EXPECT_NEAR(a.GetBone(Bone::RightHand)->position().y, 1.3f, 2e-3f);
    ASSERT_TRUE(ShowClip(a.object(), *owned[0], 0));
    EXPECT_GT(a.GetBone(Bone::LeftHand)->position().y, 1.45f);
}

// Feeds NaN into the IK and look-at setters on each pass, mixed with valid weights, so that a bad
// value which got through would reach the bones.
class Spoiler : public Component {
public:
    void OnIK(int) override {
        Animator& a = *Get<Animator>();
        float nan = std::nanf("");
        a.SetIKPosition(IKGoal::LeftHand, Vec3(nan));
        a.SetIKPositionWeight(IKGoal::LeftHand, nan);
        a.SetIKPositionWeight(IKGoal::RightHand, 1);
        a.SetIKHintPosition(IKGoal::RightHand, Vec3(0, nan, 0));
        a.SetLookAtPosition(Vec3(nan));
        a.SetLookAtWeight(1);
    }
};

TEST_F(MotionTest, NonFiniteInputIsLoggedAndRefusedAndDoesNotSpread) {
    LogCapture log;
    Animator& a = MakeCharacter();
    a.object().Add<Spoiler>();
    float nan = std::nanf(""), inf = INFINITY;
    a.SetFloat("anything", nan);
    a.CrossFadeInFixedTime("Walk", inf);
    a.MatchTarget(Vec3(inf, 0, 0), Identity(), AvatarTarget::Root, Vec3(1), 0, 0, 1);
    a.Update(nan);
    Step(0.5);
    // A lower bound, because the hook repeats its bad calls in every frame.
    EXPECT_GE(log.errors.size(), 7u) << log.Errors();
    EXPECT_FALSE(a.isMatchingTarget());
    // The fade with an infinite length was refused as a whole, so the state never changed.
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    EXPECT_TRUE(IsFinite(a.transform().position()));
    for (int i = 0; i < kBoneCount; ++i) {
        Transform& bone = *a.GetBone(Bone(i));
        EXPECT_TRUE(IsFinite(bone.position()) && IsFinite(bone.rotation())) << BoneInfoOf(i).name;
    }

    Clip clip;
    clip.keys = {ClipKey{.hips = Vec3(0, nan, 0)}};
    EXPECT_FALSE(clip.Bake());
}

}  // namespace
}  // namespace eng::test
