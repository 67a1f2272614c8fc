/*
 * Plays tweens and sequences in a scene world and checks the values they reach at chosen times,
 * the callbacks they run and whether they still count as active. A test makes tweens through the
 * Tweens module, sets delay, ease, loops and completion by chaining on the handle, then advances
 * time with Run and reads the target. Completions made by Note go into one list, so its order is
 * the order in which they were called.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace eng {
namespace {

using Lines = std::vector<std::string>;

/// Stands in for the UI pieces that fades, fills and typed text will drive.
class Panel : public Component, public FadeTarget, public FillTarget, public TypedTextTarget {
public:
    float alpha = 1, fill = 0;
    // Starts at -1, which is no possible count of letters, so a value set by a tween can be told
    // from none at all.
    int visible = -1;
    std::string text = "Hello";
    float FadeAlpha() const override { return alpha; }
    void SetFadeAlpha(float a) override { alpha = a; }
    float FillAmount() const override { return fill; }
    void SetFillAmount(float f) override { fill = f; }
    int TypedLength() const override { return int(text.size()); }
    void SetTypedVisible(int n) override { visible = n; }
    void Done() { ++completions; }
    int completions = 0;
};

struct TweenTest : ::testing::Test {
    // Must stay the first member: the tweens and the box below are made from its world, and
    // members are initialised in the order they are declared.
    test::SceneFixture s;
    Tweens& tweens = s.world.AddModule(std::make_unique<Tweens>(s.world));
    Transform& box = s.Create("box").transform();
    Lines heard;

    /// Frames of 0.1 s, so that times below fall on frame ends.
    void Run(double seconds) { s.Step(seconds, 0.1); }
    // The text is copied into the callback, which runs long after this call; the fixture is held
    // by pointer and has to outlive the tween.
    std::function<void()> Note(std::string what) {
        return [this, what] { heard.push_back(what); };
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MovesFromWhereItIsWhenItStartsToTheEnd) {
    box.SetPosition({1, 0, 0});
    TweenHandle h = tweens.Move(box, {3, 0, 0}, 1.0f).SetDelay(0.5f).OnComplete(Note("moved"));
    box.SetPosition({2, 0, 0});  // moved again before the delay ran out: the tween starts from here
    Run(0.5);
    ExpectNear(box.position(), {2, 0, 0});
    Run(0.5);
    // The delay ends at 0.5 s with the box at 2, so half of the one-second move to 3 gives 2.5. A
    // start taken when the tween was made would give 2.
    ExpectNear(box.position(), {2.5f, 0, 0});
    EXPECT_TRUE(h.Active());
    Run(0.5);
    ExpectNear(box.position(), {3, 0, 0});
    EXPECT_FALSE(h.Active());
    EXPECT_EQ(heard, Lines{"moved"});
}

TEST_F(TweenTest, TransformTracks) {
    Object& parent = s.Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    Transform& child = s.Create("child", &parent).transform();
    // The last argument makes the end a local position: the child stops at local (0, 0, 2), which
    // is (10, 0, 2) in the world.
    tweens.Move(child, {0, 0, 2}, 1.0f, true);
    tweens.Rotate(box, Euler({0, 90, 0}), 1.0f).SetEase(Ease::InOutSine);
    tweens.Scale(box, Vec3(3), 1.0f);
    Run(0.5);
    ExpectNear(child.localPosition(), {0, 0, 1});
    // InOutSine passes through one half at half time, so the eased turn stands at 45 degrees just
    // as a linear one would.
    EXPECT_NEAR(Angle(box.rotation(), Euler({0, 45, 0})), 0, 0.01f);
    ExpectNear(box.localScale(), Vec3(2));
    Run(0.5);
    ExpectNear(child.position(), {10, 0, 2});
    EXPECT_NEAR(Angle(box.rotation(), Euler({0, 90, 0})), 0, 0.01f);
}

TEST_F(TweenTest, AnArcJumpLandsOnTheEndAfterItsHops) {
    tweens.Jump(box, {4, 0, 0}, 2.0f, 2, 1.0f);
    Run(0.2);
    // Two hops in one second last 0.5 s each, so 0.2 s is 0.4 of the first hop. The arc is height
    // * 4 * p * (1 - p), here 2 * 4 * 0.4 * 0.6 = 1.92.
    EXPECT_NEAR(box.position().y, 2 * 4 * 0.4f * 0.6f, 1e-4f);
    Run(0.3);  // halfway: between the two hops, on the ground
    ExpectNear(box.position(), {2, 0, 0});
    Run(0.3);
    // At 0.8 s the second hop is 0.6 done, which gives the same height of 1.92, while x has
    // covered 0.8 of the way to 4.
    ExpectNear(box.position(), {3.2f, 2 * 4 * 0.6f * 0.4f, 0});
    Run(0.2);
    ExpectNear(box.position(), {4, 0, 0});
}

TEST_F(TweenTest, ValuesFadesFillsAndTypedText) {
    Panel& panel = s.Create("panel").Add<Panel>();
    float value = 0;
    Color color;
    tweens.Value(10.0f, 20.0f, 1.0f, [&](float v) { value = v; });
    tweens.Value(Color{0, 0, 0, 1}, Color{1, 0.5f, 0, 0}, 1.0f, [&](Color c) { color = c; });
    tweens.Fade(panel, 0, 1.0f);
    tweens.Fill(panel, 1, 1.0f).SetEase(Ease::OutBack);  // overshoots, yet a fill stays within 0..1
    tweens.Type(panel, 1.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 15);
    EXPECT_NEAR(color.g, 0.25f, 1e-6f);
    EXPECT_NEAR(panel.alpha, 0.5f, 1e-6f);
    // Half of five letters is 2.5, and only whole letters are shown, rounded down.
    EXPECT_EQ(panel.visible, 2);
    Run(0.3);
    // OutBack is above 1 at this time, so an exact 1 shows that the amount is clamped before it
    // reaches the panel.
    EXPECT_EQ(panel.fill, 1.0f);
    Run(0.2);
    EXPECT_EQ(panel.visible, 5);
    EXPECT_EQ(panel.alpha, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    // One loop setting with the values expected after each half second of a one-second tween from
    // 0 to 1. A time on the border of two passes belongs to the next one: Restart reads 0 there,
    // while Yoyo reads the turning point. After the last pass the value stays at 1.
    struct Case {
        LoopMode mode;
        int loops;
        std::vector<float> atEachHalfSecond;
    };
    for (const Case& c :
         {Case{LoopMode::Restart, 2, {0.5f, 0, 0.5f, 1, 1}}, Case{LoopMode::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
          Case{LoopMode::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f}}}) {
        float value = -1;
        bool done = false;
        TweenHandle h =
            tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetLoops(c.loops, c.mode).OnComplete([&] {
                done = true;
            });
        for (size_t i = 0; i < c.atEachHalfSecond.size(); ++i) {
            Run(0.5);
            EXPECT_NEAR(value, c.atEachHalfSecond[i], 1e-5f) << int(c.mode) << " " << c.loops << " at " << i;
        }
        // A loop count of -1 repeats without end, so that tween does not complete and is still
        // active here.
        EXPECT_EQ(done, c.loops > 0);
        EXPECT_EQ(h.Active(), c.loops < 0);
        // The endless tween writes to a local of this pass of the loop, so it has to be ended
        // before that local goes away.
        h.Kill();
    }
}

TEST_F(TweenTest, GameOrRealClock) {
    float game = 0, real = 0;
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { game = v; });
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetClock(TweenClock::Real);
    s.world.time().timeScale = 0;
    Run(0.5);
    s.world.time().timeScale = 2;
    Run(0.2);
    // Nothing while the scale is 0, then 0.2 s at double speed makes 0.4. The real clock ignores
    // the scale and adds 0.5 and 0.2.
    EXPECT_NEAR(game, 0.4f, 1e-5f);
    EXPECT_NEAR(real, 0.7f, 1e-5f);
}

TEST_F(TweenTest, SurviveDeactivationAndDieWithTheirTarget) {
    Panel& panel = s.Create("panel").Add<Panel>();
    TweenHandle move = tweens.Move(box, {1, 0, 0}, 1.0f).OnComplete(Note("moved"));
    TweenHandle fade = tweens.Fade(panel, 0, 1.0f).OnComplete(Note("faded"));
    // Unlike a routine, a tween goes on while its target's object is inactive.
    box.object().SetActive(false);
    Run(0.5);
    ExpectNear(box.position(), {0.5f, 0, 0});
    s.world.Destroy(panel.object());
    Run(0.1);
    EXPECT_FALSE(fade.Active());
    Run(0.5);
    // The fade ended with its target and not by finishing, so its completion is not called.
    EXPECT_EQ(heard, Lines{"moved"});
    EXPECT_TRUE(!move.Active());
}

TEST_F(TweenTest, KillingSkipsTheCompletionAndCompletingRunsIt) {
    TweenHandle killed = tweens.Move(box, {1, 0, 0}, 1.0f).OnComplete(Note("killed"));
    Transform& other = s.Create("other").transform();
    TweenHandle completed = tweens.Move(other, {0, 5, 0}, 1.0f).OnComplete(Note("completed"));
    Panel& panel = s.Create("panel").Add<Panel>();
    tweens.Scale(box, Vec3(2), 1.0f).OnComplete(&panel, &Panel::Done);
    Run(0.3);
    killed.Kill();
    // Jumps straight to the end value, as the check below shows without another frame.
    completed.Complete();
    ExpectNear(other.position(), {0, 5, 0});
    // The move on the box is already gone, so this ends the scaling, and Done is not called for
    // it.
    tweens.KillAll(box);
    Run(1.0);
    EXPECT_EQ(heard, Lines{"completed"});
    EXPECT_EQ(panel.completions, 0);
    ExpectNear(box.position(), {0.3f, 0, 0});
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ACompletionWhoseOwnerIsGoneIsNotCalled) {
    Panel& panel = s.Create("panel").Add<Panel>();
    // The callback's owner is not the tween's target: once the panel is gone the box still travels
    // to the end, and only the call is dropped.
    tweens.Move(box, {1, 0, 0}, 0.5f).OnComplete(&panel, &Panel::Done);
    s.world.Destroy(panel.object());
    Run(1.0);
    ExpectNear(box.position(), {1, 0, 0});
}

TEST_F(TweenTest, SequencesPlayInTurnJoinWaitAndCall) {
    Transform& other = s.Create("other").transform();
    TweenHandle seq = tweens.Sequence();
    // The first move takes 0 to 1 s with the scaling beside it until 0.5 s, the pause lasts to 1.5
    // s, where the callback runs, the delay lasts to 2 s, and the last move ends at 3 s.
    seq.Append(tweens.Move(box, {1, 0, 0}, 1.0f).OnComplete(Note("first")))
        .Join(tweens.Scale(other, Vec3(3), 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Note("call"))
        .Append(tweens.Move(box, {1, 2, 0}, 1.0f).SetDelay(0.5f))
        .OnComplete(Note("sequence"));
    // Tweens placed in a sequence are played by it and are no longer counted on their own.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Run(0.5);
    ExpectNear(box.position(), {0.5f, 0, 0});
    ExpectNear(other.localScale(), Vec3(3));
    Run(0.7);
    EXPECT_EQ(heard, Lines{"first"});
    Run(0.3);
    EXPECT_EQ(heard, (Lines{"first", "call"}));
    ExpectNear(box.position(), {1, 0, 0});  // the second move waits out its delay
    Run(1.0);
    ExpectNear(box.position(), {1, 1, 0});
    Run(0.5);
    ExpectNear(box.position(), {1, 2, 0});
    EXPECT_EQ(heard, (Lines{"first", "call", "sequence"}));
    EXPECT_FALSE(seq.Active());
}

TEST_F(TweenTest, AYoyoSequencePlaysItsItemsBackwards) {
    TweenHandle seq = tweens.Sequence();
    // Forward takes 2 s, then the same path is played back: at 2.5 s the second move is half
    // undone, at 3.5 s the first one is, and at 4 s the box is back at its start.
    seq.Append(tweens.Move(box, {1, 0, 0}, 1.0f)).Append(tweens.Move(box, {1, 1, 0}, 1.0f)).SetLoops(2, LoopMode::Yoyo);
    Run(2.0);
    ExpectNear(box.position(), {1, 1, 0});
    Run(0.5);
    ExpectNear(box.position(), {1, 0.5f, 0});
    Run(1.0);
    ExpectNear(box.position(), {0.5f, 0, 0});
    Run(0.5);
    ExpectNear(box.position(), {0, 0, 0});
    EXPECT_FALSE(seq.Active());
}

TEST_F(TweenTest, ARestartingSequenceBeginsAgainWithItsFirstItem) {
    tweens.Sequence()
        .Append(tweens.Move(box, {1, 0, 0}, 1.0f))
        .Append(tweens.Move(box, {1, 1, 0}, 1.0f))
        .SetLoops(2, LoopMode::Restart);
    Run(2.5);
    // Half a second into the second pass, the first move starts again from its own first start at
    // 0, not from (1, 1, 0) where the first pass ended.
    ExpectNear(box.position(), {0.5f, 0, 0});
    Run(1.5);
    ExpectNear(box.position(), {1, 1, 0});
}

TEST_F(TweenTest, KillingASequenceEndsWhatIsInIt) {
    TweenHandle inner = tweens.Move(box, {1, 0, 0}, 1.0f).OnComplete(Note("inner"));
    TweenHandle seq = tweens.Sequence().Append(inner).OnComplete(Note("sequence"));
    Transform& other = s.Create("other").transform();
    TweenHandle otherInner = tweens.Move(other, {1, 0, 0}, 1.0f);
    TweenHandle otherSeq = tweens.Sequence().Append(otherInner);
    Run(0.5);
    seq.Kill();
    // Ends the move on that target but not the sequence around it, which has no target of its own
    // and stays active.
    tweens.KillAll(other);
    EXPECT_FALSE(inner.Active());
    EXPECT_FALSE(otherInner.Active());
    EXPECT_TRUE(otherSeq.Active());
    Run(1.0);
    EXPECT_EQ(heard, Lines{});
    ExpectNear(box.position(), {0.5f, 0, 0});
}

TEST_F(TweenTest, ATweenBelongsToOneSequenceAndNoSequenceToItself) {
    TweenHandle a = tweens.Sequence();
    TweenHandle b = tweens.Sequence();
    TweenHandle move = tweens.Move(box, {1, 0, 0}, 1.0f);
    a.Append(move);
    // Refused, since the move already belongs to a. Putting a into b is accepted, while b into a
    // and a into itself would make a loop and are refused.
    b.Append(move);
    b.Append(a);
    a.Append(b);
    a.Append(a);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // b, with a (and the move) inside it
    Run(1.0);
    ExpectNear(box.position(), {1, 0, 0});
}

TEST_F(TweenTest, TweensStartedInACompletionRunFromThatFrame) {
    float value = 0;
    tweens.Move(box, {1, 0, 0}, 0.5f).OnComplete([&] { tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }); });
    Run(0.5);
    // The new tween starts from the frame in which the move completed, with no time on it yet; 0.3
    // s of its 0.5 s then gives 0.6.
    EXPECT_EQ(value, 0.0f);
    Run(0.3);
    EXPECT_NEAR(value, 0.6f, 1e-5f);
}

}  // namespace
}  // namespace eng
