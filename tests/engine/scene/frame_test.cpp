// The frame's clocks and physics steps, and delayed calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace eng {
namespace {

using Lines = std::vector<std::string>;

// Counts physics steps and keeps the deltaTime seen inside the latest one, to compare with the
// value seen between frames.
class Stepper : public Component {
public:
    int steps = 0;
    float stepDelta = 0;
    void OnFixedStep() override {
        ++steps;
        stepDelta = world().time().deltaTime;
    }
};

class Caller : public Component {
public:
    Lines* heard = nullptr;
    // Optional: when set, Ping also notes the game time at which it ran.
    std::vector<double>* at = nullptr;
    void Ping() {
        heard->push_back(name() + ":ping");
        if (at) at->push_back(world().time().time);
    }
    void Pong() { heard->push_back(name() + ":pong"); }
};

struct FrameTest : ::testing::Test {
    test::SceneFixture s;
    Lines heard;

    Caller& MakeCaller(const std::string& name) {
        auto& c = s.Create(name).Add<Caller>();
        c.heard = &heard;
        return c;
    }
};

TEST_F(FrameTest, PhysicsStepsAreFixedAndTheStepIsTheFrameTimeInsideThem) {
    Stepper& stepper = s.Create("o").Add<Stepper>();
    // Ten frames of 0.05 s make 0.5 s, or 25 steps of 0.02 s. A frame holds two and a half steps,
    // so the rest has to carry over; dropping it would give 20.
    s.Frames(10, 0.05);
    EXPECT_EQ(stepper.steps, 25);
    EXPECT_FLOAT_EQ(stepper.stepDelta, 0.02f);
    EXPECT_FLOAT_EQ(s.world.time().deltaTime, 0.05f);

    s.world.time().fixedDeltaTime = 0.01f;
    // The shorter step fits five times into this frame, which takes the count from 25 to 30.
    s.Frame(0.05);
    EXPECT_EQ(stepper.steps, 30);
    // A new scene puts the step length back to its default, so one scene's setting does not leak
    // into the next.
    s.world.BeginScene("next");
    EXPECT_FLOAT_EQ(s.world.time().fixedDeltaTime, Time::kDefaultFixedDelta);
}

TEST_F(FrameTest, TimeScaleZeroKeepsFramesAndRealTimeButStopsGameTimeAndPhysics) {
    Stepper& stepper = s.Create("o").Add<Stepper>();
    s.world.time().timeScale = 0;
    s.Frames(30);
    // A reference to the live clock, not a copy.
    const Time& t = s.world.time();
    EXPECT_EQ(t.frameCount, 30);
    EXPECT_EQ(t.deltaTime, 0.0f);
    EXPECT_EQ(t.time, 0.0);
    EXPECT_NEAR(t.unscaledTime, 0.5, 1e-6);
    EXPECT_EQ(stepper.steps, 0);
}

TEST_F(FrameTest, APausedGameStopsGameTimeAndPhysicsAndKeepsItsTimeScale) {
    Stepper& stepper = s.Create("o").Add<Stepper>();
    s.world.time().timeScale = 0.5f;
    s.world.time().gamePaused = true;
    s.Frames(30);
    const Time& t = s.world.time();
    EXPECT_EQ(t.deltaTime, 0.0f);
    EXPECT_EQ(t.time, 0.0);
    EXPECT_NEAR(t.unscaledTime, 0.5, 1e-6);
    EXPECT_EQ(stepper.steps, 0);
    EXPECT_EQ(t.timeScale, 0.5f);

    s.world.time().gamePaused = false;
    // Half of 0.1 s is 0.05 s of game time, enough for two steps of 0.02 s. Steps counted in real
    // time would come to five.
    s.Frame(0.1);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.05f) << "no frame comes back longer for the pause";
    EXPECT_EQ(stepper.steps, 2);
}

TEST_F(FrameTest, ALongFrameIsCapped) {
    Stepper& stepper = s.Create("o").Add<Stepper>();
    s.Frame(5.0);
    const Time& t = s.world.time();
    EXPECT_FLOAT_EQ(t.deltaTime, t.maximumDeltaTime);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, t.maximumDeltaTime);
    EXPECT_NEAR(t.time, t.maximumDeltaTime, 1e-6);
    // The steps come from the capped time as well, so a stall of five seconds does not bring 250
    // of them.
    EXPECT_EQ(stepper.steps, int(t.maximumDeltaTime / 0.02f));
}

TEST_F(FrameTest, DelayedCallsCountGameTimeAndKeepTheirOrder) {
    Caller& a = MakeCaller("a");
    Caller& b = MakeCaller("b");
    // Scheduled first but due last, so the result shows that due time counts before order of
    // scheduling. The two calls due at 0.1 s then run in the order they were made.
    b.CallLater("late", 0.3f, &Caller::Pong);
    a.CallLater("soon", 0.1f, &Caller::Ping);
    b.CallLater("soon", 0.1f, &Caller::Ping);
    s.world.time().timeScale = 0;
    // A full real second passes, longer than either delay, and brings no call closer.
    s.Step(1.0);
    EXPECT_EQ(heard, Lines{});
    s.world.time().timeScale = 1;
    s.Step(0.2);
    EXPECT_EQ(heard, (Lines{"a:ping", "b:ping"}));
    s.Step(0.2);
    EXPECT_EQ(heard, (Lines{"a:ping", "b:ping", "b:pong"}));
}

TEST_F(FrameTest, DelayedCallsSurviveDeactivationAndDieWithTheirComponent) {
    Caller& a = MakeCaller("a");
    Caller& b = MakeCaller("b");
    a.CallLater("x", 0.1f, &Caller::Ping);
    b.CallLater("x", 0.1f, &Caller::Ping);
    // Switching the object off leaves its call in place, whereas destroying the component below
    // drops the call, even though b's object lives on.
    a.object().SetActive(false);
    s.world.Destroy(b);
    s.Step(0.2);
    EXPECT_EQ(heard, Lines{"a:ping"});
}

TEST_F(FrameTest, CancellingByNameTakesOnlyThatName) {
    Caller& a = MakeCaller("a");
    a.CallLater("ping", 0.1f, &Caller::Ping);
    a.CallLater("pong", 0.1f, &Caller::Pong);
    a.CancelCall("ping");
    EXPECT_FALSE(a.IsCallPending("ping"));
    EXPECT_TRUE(a.IsCallPending("pong"));
    s.Step(0.2);
    EXPECT_EQ(heard, Lines{"a:pong"});
    // A call that has run is no longer pending.
    EXPECT_FALSE(a.IsCallPending("pong"));
}

TEST_F(FrameTest, RepeatingCallsFollowTheirIntervalUntilCancelled) {
    Caller& a = MakeCaller("a");
    std::vector<double> at;
    a.at = &at;
    a.CallRepeating("tick", 0.1f, 0.25f, &Caller::Ping);
    // Calls fall due at 0.1, 0.35, 0.6 and 0.85 s; the fifth, at 1.1 s, lies beyond this second.
    // The tolerance below allows for a call that comes one frame of 0.01 s off its time.
    s.Step(1.0, 0.01);
    ASSERT_EQ(at.size(), 4u);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], 0.1 + 0.25 * double(i), 0.011) << i;
    a.CancelAllCalls();
    s.Step(1.0);
    EXPECT_EQ(at.size(), 4u);
}

// A named sequence belongs to one system: draws on the shared one or on another name never shift it.
TEST(WorldRandomTest, NamedSequencesAreIndependentAndReseedInPlace) {
    auto firstDraws = [](World& w, bool disturb) {
        w.SeedRandom(7);
        std::vector<uint64_t> out;
        for (int i = 0; i < 5; ++i) {
            // Mixes in draws from the shared sequence and from another name before each walkers
            // draw, so any common state would shift the results.
            if (disturb) {
                w.random().Next();
                w.random("effects").Next();
            }
            out.push_back(w.random("walkers").Next());
        }
        return out;
    };
    World quiet, busy;
    auto expected = firstDraws(quiet, false);
    EXPECT_EQ(firstDraws(busy, true), expected);
    EXPECT_NE(quiet.random("walkers").Next(), quiet.random("effects").Next());

    // Callers may hold on to a sequence: reseeding must rewind this same object and not replace
    // it. It has made five draws by now, so getting the first value again proves the rewind.
    Random& held = busy.random("walkers");
    busy.SeedRandom(7);
    EXPECT_EQ(&busy.random("walkers"), &held);
    EXPECT_EQ(held.Next(), expected[0]);
}

}  // namespace
}  // namespace eng
