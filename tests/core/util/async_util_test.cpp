/*
 * Checks calls put off by frames or seconds, both as routines run on a host component and as tasks
 * that can be asked whether they completed or failed. A shared counter shows when the action ran
 * and that it ran once. Frames are stepped by hand, so a test can look at the count before, at and
 * after the expected moment.
 */
#include "core/util/async_util.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

using eng::test::SceneFixture;

// Has no behaviour of its own; it gives the routines a component to run on and an object that can
// be switched off.
struct Host : eng::Component {};

struct AsyncUtilTest : ::testing::Test {
    SceneFixture s;
    Host& host = s.Create("Host").Add<Host>();
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

TEST_F(AsyncUtilTest, FramesCountFromTheStartingCall) {
    struct Case {
        int frames;
        int framesBeforeCall;  ///< 0: inside the starting call.
    };
    // -2 and 0 both call before StartRoutine returns. With 3, the count is still 0 after 0, 1 and
    // 2 frames and becomes 1 on the third.
    for (Case c : {Case{-2, 0}, Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        calls = 0;
        host.StartRoutine(AsyncUtil::RunAfterFrames(c.frames, count));
        for (int frame = 0; frame < c.framesBeforeCall; ++frame) {
            EXPECT_EQ(calls, 0) << c.frames << " frames, after " << frame;
            s.Frame();
        }
        EXPECT_EQ(calls, 1) << c.frames;
        s.Frames(3);
        EXPECT_EQ(calls, 1) << "called once only";
    }
}

TEST_F(AsyncUtilTest, ADelayOfZeroWaitsForTheNextFrameAndGameTimeStandsStillAtScaleZero) {
    host.StartRoutine(AsyncUtil::RunAfterDelay(0, count));
    EXPECT_EQ(calls, 0);
    s.Frame();
    EXPECT_EQ(calls, 1);

    s.world.time().timeScale = 0;
    // At scale 0 the routine's half second does not pass, but the task's does, so the count goes
    // from 1 to 2. Back at scale 1, 0.6 s is enough for the routine.
    host.StartRoutine(AsyncUtil::RunAfterDelay(0.5f, count));
    auto task = AsyncUtil::RunAfterDelayAsync(host, 0.5f, count);
    s.Step(2);
    EXPECT_EQ(calls, 2) << "only the real-time task fired";
    EXPECT_TRUE(task->IsCompleted());
    s.world.time().timeScale = 1;
    s.Step(0.6);
    EXPECT_EQ(calls, 3);
}

TEST_F(AsyncUtilTest, ATaskCompletesAfterItsCallAndAThrowFaultsItInsteadOfReachingTheCaller) {
    auto task = AsyncUtil::RunAfterFramesAsync(host, 2, count);
    s.Frame();
    EXPECT_FALSE(task->IsCompleted());
    s.Frame();
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_FALSE(task->IsFaulted());
    EXPECT_EQ(calls, 1);

    // With 0 frames the action throws inside this very call, so the exception must be caught and
    // kept in the task for the test to reach the next line.
    auto failing = AsyncUtil::RunAfterFramesAsync(host, 0, [] { throw std::runtime_error("no"); });
    EXPECT_TRUE(failing->IsCompleted());
    ASSERT_TRUE(failing->IsFaulted());
    EXPECT_THROW(std::rethrow_exception(failing->Fault()), std::runtime_error);
}

TEST_F(AsyncUtilTest, TheCallDiesWithTheHostsObject) {
    host.StartRoutine(AsyncUtil::RunAfterFrames(1, count));
    host.object().SetActive(false);
    s.Frames(2);
    // Switching the object back on must not revive the call: it was dropped, not paused.
    host.object().SetActive(true);
    s.Frames(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace QM_ThirdPerson
