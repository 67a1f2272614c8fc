#include "missions/objectives/mission_controller_zorv.h"

#include <gtest/gtest.h>

#include "common/ports/hero_parts.h"
#include "engine/platform/prefs.h"
#include "missions/support/mission_fixture.h"

namespace {

using missions_test::MissionWorld;
using missions_test::TestObjective;
using OpenWorldZorv::GameManagerZorv;
using OpenWorldZorv::MissionControllerZorv;
using OpenWorldZorv::MissionTimerManagerZorv;

struct MissionControllerTest : ::testing::Test {
    MissionWorld m;
    std::vector<TestObjective*> objectives;
    int completions = 0;

    // The preference name is the prefix of the stored key: "Docks" gives
    // "Docks_ObjectiveCompleted", which Stored() reads. Changing one means changing the other.
    MissionControllerZorv& Saving(int steps) {
        auto& controller = m.Mission(objectives, steps);
        controller.UseMissionSaveSystem = true;
        controller.MissionPref = "Docks";
        return controller;
    }
    // The default of -1 marks a missing key, since 0 is a valid step.
    int Stored() { return m.s.world.prefs().GetInt("Docks_ObjectiveCompleted", -1); }
};

TEST_F(MissionControllerTest, StepsRunOneAfterAnotherAfterTheirDelaysAndTheStoreFollows) {
    auto& controller = Saving(3);
    controller.OnMissionComplete.Add([this] { ++completions; });
    controller.object().SetActive(true);
    EXPECT_EQ(GameManagerZorv::MissionStartTime, m.s.world.time().time);
    m.s.Step(2.9);  // 2 s start delay + the first step's 1 s
    EXPECT_EQ(objectives[0]->starts, 0);
    // 2.9 s and then 3.1 s enclose the 3 s from activation to the first start.
    m.s.Step(0.2);
    ASSERT_EQ(objectives[0]->starts, 1);
    for (TestObjective* o : objectives)
        EXPECT_EQ(o->inits, 1);

    for (int step = 0; step < 3; ++step) {
        objectives[size_t(step)]->CompleteObjective();
        if (step < 2) {
            // The stored number is the step to resume at, so completing step 0 stores 1. The last
            // step is left out because its completion ends the mission and deletes the key.
            EXPECT_EQ(Stored(), step + 1);
        }
        // Outlasts the 1 s delay of the next step, which has to be running before the loop
        // completes it.
        m.s.Step(1.1);
    }
    EXPECT_EQ(objectives[1]->starts, 1);
    EXPECT_EQ(objectives[2]->starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Stored(), -1) << "the stored step goes with the completion";
}

// Takes the hero's mover role and counts the placements, so the test needs no real movement.
struct StandInMover : eng::Component, IHeroMover {
    int moves = 0;
    void SetPosition(eng::Vec3, eng::Quat) override { ++moves; }
    void SnapToEdgeCrouch() override {}
};

TEST_F(MissionControllerTest, ItsStartPlacesTheHeroOnFootButNotTheHeroSeatedInAVehicle) {
    auto& mover = m.hero->Add<StandInMover>();
    auto& controller = m.Mission(objectives, 1);
    controller.PlayerPos = &m.s.Create("Start").transform();
    eng::Object& car = m.s.Create("Car");
    // The hero is seated in both ways the game shows it here: as a child of the car and as the
    // player's current vehicle. Both are undone before the second start.
    m.hero->SetParent(&car, false);
    m.players->vehicle = &car;
    controller.object().SetActive(true);
    EXPECT_EQ(mover.moves, 0) << "a mission started by the countdown while he drives leaves him in his seat";

    controller.object().SetActive(false);
    m.hero->SetParent(nullptr, true);
    m.players->vehicle = nullptr;
    controller.object().SetActive(true);
    EXPECT_EQ(mover.moves, 1);
}

TEST_F(MissionControllerTest, AStoredStepIsWhereTheMissionResumesClampedToItsSteps) {
    struct Case {
        int stored, resumes;
    };
    // With three steps the valid range is 0 to 2: a stored 1 is kept, 7 becomes 2 and -4 becomes
    // 0.
    for (Case c : {Case{1, 1}, Case{7, 2}, Case{-4, 0}}) {
        objectives.clear();
        auto& controller = Saving(3);
        m.s.world.prefs().SetInt("Docks_ObjectiveCompleted", c.stored);
        controller.object().SetActive(true);
        m.s.Step(3.1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(objectives[size_t(i)]->starts, i == c.resumes ? 1 : 0) << "stored " << c.stored;
        EXPECT_EQ(objectives[0]->inits, 1) << "every step is initialised, also those before";
        controller.object().SetActive(false);
        EXPECT_EQ(Stored(), -1) << "stopping the mission deletes the stored step";
        EXPECT_EQ(controller.currentObjectiveIndex, 0);
        for (TestObjective* o : objectives)
            EXPECT_EQ(o->resets, 1);
    }
}

TEST_F(MissionControllerTest, AStepThatIsNotSavableLeavesTheStoreAlone) {
    auto& controller = Saving(2);
    controller.missionObjectives[0].AllowSaveForThisObjective = false;
    controller.object().SetActive(true);
    m.s.Step(3.1);
    objectives[0]->CompleteObjective();
    EXPECT_EQ(Stored(), -1);
}

TEST_F(MissionControllerTest, AnObjectiveCompletingInsideItsStartStillMovesTheMissionOn) {
    auto& controller = m.Mission(objectives, 2);
    // The completion arrives while the controller is still inside the step's start call, the order
    // in which an advance could get lost.
    objectives[0]->completeOnStart = true;
    controller.object().SetActive(true);
    m.s.Step(3.1);
    EXPECT_EQ(objectives[0]->starts, 1);
    m.s.Step(1.1);
    EXPECT_EQ(objectives[1]->starts, 1);
}

TEST_F(MissionControllerTest, AMissionWithoutStepsNeverStarts) {
    int starts = 0;
    GameManagerZorv::OnMissionStartEvent.Add([&](MissionControllerZorv*) { ++starts; });
    m.Mission(objectives, 0).object().SetActive(true);
    m.s.Step(4);
    EXPECT_EQ(starts, 0);
    // The listener refers to a local variable and the event is static, so it must be removed
    // before the test returns.
    GameManagerZorv::OnMissionStartEvent.Clear();
}

TEST_F(MissionControllerTest, StoppingAnOlderControllerLeavesTheNewerOneRegistered) {
    std::vector<TestObjective*> other;
    auto& first = m.Mission(objectives, 1, "First");
    auto& second = m.Mission(other, 1, "Second");
    first.object().SetActive(true);
    second.object().SetActive(true);
    ASSERT_EQ(MissionControllerZorv::instance(), &second);
    // Stopping may clear the registration only when it is the controller's own; otherwise the
    // second mission would lose its instance here.
    first.object().SetActive(false);
    EXPECT_EQ(MissionControllerZorv::instance(), &second);
    second.object().SetActive(false);
    EXPECT_EQ(MissionControllerZorv::instance(), nullptr);
}

TEST_F(MissionControllerTest, TheTimerShowsMinutesAndSecondsTurnsRedAndCallsBackOnce) {
    int timeUps = 0;
    MissionTimerManagerZorv::StartTimer(200, [&] { ++timeUps; });
    // 200 s is 3 * 60 + 20, hence 03:20.
    EXPECT_EQ(m.timerText->text, "03:20");
    EXPECT_EQ(m.timerText->color, (eng::Color{1, 1, 1, 1}));
    m.s.Step(168.5, 0.1);
    // 200 - 168.5 leaves 31.5 s, shown rounded down and still white; 1.6 s later 29.9 s are left,
    // shown as 00:29 in red.
    EXPECT_EQ(m.timerText->text, "00:31");
    EXPECT_EQ(m.timerText->color, (eng::Color{1, 1, 1, 1}));
    m.s.Step(1.6, 0.1);
    EXPECT_EQ(m.timerText->text, "00:29");
    EXPECT_EQ(m.timerText->color, (eng::Color{1, 0, 0, 1}));
    // Runs about a second past the end, so a negative display or a second callback would be
    // noticed.
    m.s.Step(31, 0.1);
    EXPECT_EQ(m.timerText->text, "00:00");
    EXPECT_EQ(timeUps, 1);
    EXPECT_FALSE(m.timer->timerRunning());
}

TEST_F(MissionControllerTest, TheTimerStopsWhenAMissionCompletesAndWithoutTheTimerNoTimeUpComes) {
    int timeUps = 0;
    MissionTimerManagerZorv::StartTimer(5, [&] { ++timeUps; });
    // The timer has to react to the event alone, as no controller is passed with it.
    GameManagerZorv::OnMissionCompleteEvent.Raise(nullptr);
    m.s.Step(6);
    EXPECT_EQ(timeUps, 0);

    m.timer->useTimer = false;
    MissionTimerManagerZorv::StartTimer(5, [&] { ++timeUps; });
    m.s.Step(6);
    EXPECT_EQ(timeUps, 0);
}

}  // namespace
