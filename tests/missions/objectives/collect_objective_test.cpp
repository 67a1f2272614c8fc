/*
 * Walks a hero through three collect points and checks that just the current one is armed, shows a
 * ring and counts. No physics is involved: the tests raise each trigger's entry event themselves,
 * and read progress from the index, the active ring and the HUD line. Reading the line moves time
 * on, which also lets a collected ring expire.
 */
#include "missions/objectives/collect_objective.h"

#include <gtest/gtest.h>

#include "missions/objectives/player_trigger.h"
#include "missions/points/check_point_effect.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;

struct CollectObjectiveTest : ::testing::Test {
    missions_test::MissionWorld m;
    CollectObjective* collect = nullptr;
    std::vector<PlayerTrigger*> triggers;
    int completions = 0;

    CollectObjectiveTest() {
        m.s.AddContent("missions/Ring",
                       R"({"name": "Ring", "components": {"CheckPointEffect": {"idle": "Idle", "done": "Done"}},
            "children": [{"name": "Idle"}, {"name": "Done", "active": false}]})");
        eng::Object& host = m.s.Create("Run");
        collect = &host.Add<CollectObjective>();
        collect->ringPrefab = "missions/Ring";
        for (int i = 0; i < 3; ++i) {
            eng::Object& point = m.s.Create("Point" + std::to_string(i), &host);
            // The points stand at z = 10, 20 and 30, so the ring's position alone tells which
            // point is current.
            point.transform().SetPosition(eng::Vec3(0, 0, 10.0f * float(i + 1)));
            triggers.push_back(&point.Add<PlayerTrigger>());
            collect->collectTriggers.emplace_back(triggers.back());
        }
        collect->OnObjectiveCompleted.Add([this](MissionObjective*) { ++completions; });
    }
    std::string Line() {
        // The 1.6 s also outlasts the 1.5 s that a collected ring stays, so a call made after
        // Enter() sees that ring removed.
        m.s.Step(1.6);  // typed out
        return m.hud->ObjectiveText->text;
    }
    void Enter(int i) { triggers[size_t(i)]->OnPlayerEntered.Raise(m.hero); }
};

TEST_F(CollectObjectiveTest, RingsComeOneAtATimeInOrderAndTheLastCompletesTheStep) {
    collect->InitializeObjective();
    collect->StartObjective();
    EXPECT_EQ(Line(), "Collect point 0 / 3");
    ASSERT_NE(collect->activeRing(), nullptr);
    EXPECT_EQ(collect->activeRing()->transform().position(), eng::Vec3(0, 0, 10));
    Enter(2);
    Enter(1);
    EXPECT_EQ(collect->currentIndex(), 0) << "only the current point is armed";

    CheckPointEffect* first = collect->activeRing();
    // The raw pointer serves for the checks right after the contact; the Ref is for the later one,
    // when the ring may be destroyed.
    eng::Ref<CheckPointEffect> firstRing(first);
    Enter(0);
    Enter(0);
    EXPECT_EQ(collect->currentIndex(), 1) << "a second contact collects nothing more";
    EXPECT_TRUE(first->done->activeSelf());
    EXPECT_FALSE(first->idle->activeSelf());
    EXPECT_EQ(Line(), "Collect point 1 / 3");
    EXPECT_FALSE(firstRing) << "gone 1.5 s after it was collected";
    ASSERT_NE(collect->activeRing(), nullptr);
    EXPECT_EQ(collect->activeRing()->transform().position(), eng::Vec3(0, 0, 20));

    // No time passes between these two entries, so the next point has to be armed within the call
    // that collects the one before.
    Enter(1);
    Enter(2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(collect->IsCompleted());
}

TEST_F(CollectObjectiveTest, AResetDisarmsAndRemovesTheRingAndAnEmptyListCompletesAtOnce) {
    collect->StartObjective();
    collect->ResetObjectives();
    m.s.Frame();
    EXPECT_EQ(collect->activeRing(), nullptr);
    Enter(0);
    EXPECT_EQ(collect->currentIndex(), 0);
    EXPECT_EQ(completions, 0);

    // With no points left there is no contact to wait for, so completion must come from inside
    // StartObjective().
    collect->collectTriggers.clear();
    collect->StartObjective();
    EXPECT_EQ(completions, 1);
}

}  // namespace
