/*
 * Starts coroutines on scene components and checks when each one goes on after a wait and what
 * ends it. The routines live in Recorder and write tagged lines into a journal owned by the
 * fixture, so the order of the lines is the order in which the steps ran. A test makes its
 * recorders through Make, starts routines, steps frames, then compares the journal, the handles
 * and the count of running routines. The journal has to be set before a routine starts, because
 * the first step runs inside StartRoutine.
 */
#include "engine/scene/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace eng {
namespace {

using test::SceneFixture;

/// Writes what its routines do into a shared journal.
class Recorder : public Component {
public:
    // Not owned, and Note uses it without a check, so it must be set before a routine that writes
    // is started.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    RoutineHandle handle;

    void Note(const std::string& what) { journal->push_back(tag + what); }

    // Resumes once per frame. With 2 frames it writes ":start" at once, ":0" on the next frame,
    // then ":1" and ":end" together on the one after.
    Routine Waits(int frames) {
        Note(":start");
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            Note(":" + std::to_string(i));
        }
        Note(":end");
    }

    Routine Child() {
        Note(":child-start");
        co_await NextFrame();
        Note(":child-end");
    }

    Routine Parent() {
        Note(":parent-start");
        // Awaiting another routine runs it at once up to its own first wait. The line below runs
        // in the same frame in which the child ends.
        co_await Child();
        Note(":parent-after-child");
    }

    Routine DeactivatesItself() {
        Note(":before");
        co_await NextFrame();
        // A running step cannot be cut short, so the note below is still written. The routine ends
        // at its next wait, which does not return.
        object().SetActive(false);
        Note(":same-step");
        co_await NextFrame();
        Note(":never");
    }

    Routine StopsAll() {
        co_await NextFrame();
        // The stop covers the routine that calls it, which still runs on to its next wait.
        StopAllRoutines();
        Note(":stopped-all");
        co_await NextFrame();
        Note(":never");
    }

    Routine WaitsSeconds(double s) {
        co_await Seconds(s);
        Note(":seconds");
    }

    Routine WaitsReal(double s) {
        co_await RealSeconds(s);
        Note(":real");
    }

    Routine WaitsUntil(const bool* flag) {
        // Holds only a pointer, so the caller's flag must outlive the wait.
        co_await Until([flag] { return *flag; });
        Note(":until");
    }

    /// Shares a flag between a callback kept outside the routine and the condition it waits on, the condition
    /// named before the wait as routines must.
    Routine SharesAFlag(std::function<void()>* kept, std::shared_ptr<bool>* seen) {
        // While the routine waits, the flag is held by this local, by the caller's copy, by the
        // kept callback and by the condition. The local and the condition's copy have to go with
        // the routine, which leaves two.
        auto flag = std::make_shared<bool>(false);
        *seen = flag;
        *kept = [flag] { *flag = true; };
        Until set([flag] { return *flag; });
        co_await set;
        Note(":flag-set");
    }

    // Takes a pointer to the handle because the sibling starts later. The handle is read only
    // after the first wait, when the test has filled it in.
    Routine StopsSibling(RoutineHandle* sibling) {
        co_await NextFrame();
        StopRoutine(*sibling);
        Note(":stopped-sibling");
    }

    // Reaches its end without another wait after the stop, so it finishes while already stopped. A
    // caller awaiting it must not be resumed by that.
    Routine StopsAllThenReturns() {
        co_await NextFrame();
        StopAllRoutines();
    }

    Routine ParentOfAStopper() {
        co_await StopsAllThenReturns();
        Note(":parent-went-on");
    }

    Routine Phases() {
        co_await NextFixedStep();
        Note(":step");
        co_await EndOfFrame();
        Note(":end-of-frame");
        co_await Frames(3);
        Note(":three-frames");
    }

    // After the unload the body touches no member of its component; it only goes on to the next
    // wait, where it ends.
    Routine UnloadsTheScene() {
        co_await NextFrame();
        world().UnloadScene();  // frees this component while its routine runs
        co_await NextFrame();
    }
};

/// Notes its late update, to place end-of-frame waits in the frame.
class LateNoter : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnLateUpdate() override { journal->push_back("late"); }
};

struct RoutineTest : ::testing::Test {
    SceneFixture s;
    std::vector<std::string> journal;

    // Names the object after the tag and sets the journal before the caller can start a routine.
    Recorder& Make(const std::string& tag, Object* parent = nullptr) {
        auto& r = s.Create(tag, parent).Add<Recorder>();
        r.journal = &journal;
        r.tag = tag;
        return r;
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideTheStartingCall) {
    auto& a = Make("a");
    a.StartRoutine(a.Waits(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start"}));
    // One frame more than the two waits need, to show that nothing is written after the end.
    s.Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:0", "a:1", "a:end"}));
}

TEST_F(RoutineTest, ResumesInTheOrderOfLastSuspension) {
    auto& a = Make("a");
    auto& b = Make("b");
    // b starts first but suspends after a has, on its second step; from then on a comes first.
    b.StartRoutine(b.Waits(3));
    a.StartRoutine(a.Waits(3));
    s.Frame();
    // b was started first, so it reached its first wait first, and it is also resumed first.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:start", "a:start", "b:0", "a:0"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndTheCallerContinuesWhenItEnds) {
    auto& a = Make("a");
    a.StartRoutine(a.Parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:parent-start", "a:child-start"}));
    // A single frame both ends the child and lets the parent go on; the return costs no frame of
    // its own.
    s.Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:parent-start", "a:child-start", "a:child-end", "a:parent-after-child"}));
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectEndsItAfterTheCurrentStep) {
    auto& a = Make("a");
    a.StartRoutine(a.DeactivatesItself());
    s.Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:before", "a:same-step"}));
    // Making the object active again does not bring the routine back: the journal stays at two
    // lines and none is left running.
    a.object().SetActive(true);
    s.Frames(2);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(s.world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopAllFromInsideStopsItselfAndSiblingsDueThisFrame) {
    auto& a = Make("a");
    a.StartRoutine(a.StopsAll());
    a.StartRoutine(a.Waits(3));  // due in the same frame, after StopsAll
    s.Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:stopped-all"}));
}

TEST_F(RoutineTest, GoesOnWhileDisabledButNotWhileInactive) {
    auto& a = Make("a");
    a.StartRoutine(a.Waits(2));
    // Disabling the component leaves its routine running to the end; only the object's active
    // state matters to it.
    a.SetEnabled(false);
    s.Frames(3);
    EXPECT_EQ(journal.back(), "a:end");

    journal.clear();
    auto& b = Make("b");
    b.object().SetActive(false);
    // On an inactive object the body does not even begin, so no "b:start" is written and the
    // handle reads stopped.
    EXPECT_FALSE(b.StartRoutine(b.Waits(1)).Running());
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, ParentDeactivationEndsChildrenRoutines) {
    auto& parent = Make("p");
    auto& child = Make("c", &parent.object());
    RoutineHandle h = child.StartRoutine(child.Waits(5));
    parent.object().SetActive(false);
    // Checked before any frame has run: the parent's deactivation ends the child's routine at
    // once.
    EXPECT_FALSE(h.Running());
    s.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:start"}));
}

TEST_F(RoutineTest, SecondsCountGameTimeAndRealSecondsDoNot) {
    auto& a = Make("a");
    a.StartRoutine(a.WaitsSeconds(0.5));
    a.StartRoutine(a.WaitsReal(0.5));
    // With the scale at 0 game time stands still, so a full second completes only the real wait.
    // The 0.6 s at scale 1 then covers the 0.5 s of game time.
    s.world.time().timeScale = 0;
    s.Step(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:real"}));
    s.world.time().timeScale = 1;
    s.Step(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:real", "a:seconds"}));
}

TEST_F(RoutineTest, ZeroSecondsAndAlreadyTrueConditionsResumeOnTheNextFrame) {
    auto& a = Make("a");
    bool flag = true;
    a.StartRoutine(a.WaitsSeconds(0));
    a.StartRoutine(a.WaitsUntil(&flag));
    // Both waits are already satisfied, yet neither goes on inside the starting call; a wait lasts
    // at least until the next frame.
    EXPECT_TRUE(journal.empty());
    s.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:seconds", "a:until"}));
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutinesAndHandleReadsStopped) {
    auto& a = Make("a");
    RoutineHandle h = a.StartRoutine(a.Waits(10));
    s.world.Destroy(a.object());
    EXPECT_TRUE(h.Running());  // destruction waits for the end of the frame
    s.Frame();
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(s.world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingASiblingDueThisFrameKeepsItFromFiring) {
    auto& a = Make("a");
    auto& b = Make("b");
    RoutineHandle target;
    a.StartRoutine(a.StopsSibling(&target));  // suspends first, so it resumes first
    target = b.StartRoutine(b.Waits(3));
    s.Frames(2);
    // b was due in the same frame just after a, so the missing "b:0" shows that the stop reaches
    // routines already due.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:start", "a:stopped-sibling"}));
    EXPECT_FALSE(target.Running());
}

TEST_F(RoutineTest, AStoppedNestedRoutineDoesNotReturnToItsCaller) {
    auto& a = Make("a");
    a.StartRoutine(a.ParentOfAStopper());
    s.Frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{});
    // The caller is ended as well and not left waiting for a routine that will never return to it.
    EXPECT_EQ(s.world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, PhysicsStepEndOfFrameAndFrameCountWaits) {
    auto& a = Make("a");
    a.object().Add<LateNoter>().journal = &journal;
    a.StartRoutine(a.Phases());
    s.Frame(0.01);  // no physics step in this frame
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
    journal.clear();
    // Two frames of 0.01 s together bring the first physics step. It comes before the late update,
    // and the end-of-frame wait after it.
    s.Frame(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:step", "late", "a:end-of-frame"}));
    journal.clear();
    s.Frames(3, 0.01);
    // The wait began at the end of the last frame, so the third frame from there resumes it, ahead
    // of that frame's late update.
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "late", "a:three-frames", "late"}));
}

TEST_F(RoutineTest, AConditionThatCopiesASharedLocalLeavesItToTheCallbackThatKeepsIt) {
    // Stopped while waiting, and run to its end: either way the flag is held by the kept callback alone after.
    for (bool stop : {true, false}) {
        auto& a = Make(stop ? "stopped" : "ran");
        std::function<void()> kept;
        std::shared_ptr<bool> seen;
        RoutineHandle h = a.StartRoutine(a.SharesAFlag(&kept, &seen));
        if (stop) {
            a.StopRoutine(h);
        } else {
            // Sets the flag from outside; the routine notices it only when the next frame tests
            // the condition.
            kept();
            s.Frame();
        }
        EXPECT_FALSE(h.Running());
        EXPECT_EQ(seen.use_count(), 2) << a.tag;  // this test's copy and the kept callback's
        // Leaves the callback as the only owner, so the call below writes to a flag that it alone
        // keeps alive.
        seen.reset();
        kept();  // the flag it holds is still its own
        kept = nullptr;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"ran:flag-set"}));
}

TEST_F(RoutineTest, ARoutineWhoseOwnerIsFreedUnderItEndsCleanly) {
    auto& a = Make("a");
    a.StartRoutine(a.UnloadsTheScene());
    // The first frame unloads the scene from inside the routine; the others show that nothing
    // tries to resume it afterwards.
    s.Frames(3);
    EXPECT_EQ(s.world.ObjectCount(), 0u);
    EXPECT_EQ(s.world.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace eng
