/*
 * Runs an errand from the owner's opening talk through the pickup of the cat to its return. The
 * order is the point: the dialogue's OK places the cat and arms the pickup, the pickup swaps the
 * placed cat for the one the hero carries, and arriving home then completes the step. Trigger
 * events are raised by hand at the wrong moments too, to show that they change nothing.
 */
#include "missions/objectives/fetch_objective.h"

#include <gtest/gtest.h>

#include "missions/dialogue/dialogue_ui_manager.h"
#include "missions/objectives/player_trigger.h"
#include "missions/points/mission_point_parts.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;

struct FetchObjectiveTest : ::testing::Test {
    missions_test::MissionWorld m;
    DialogueUIManager* panel = nullptr;
    FetchObjective* fetch = nullptr;
    PlayerTrigger *pickup = nullptr, *home = nullptr;
    eng::Object* carried = nullptr;
    int completions = 0;

    FetchObjectiveTest() {
        m.s.AddContent("creatures/TestCat", R"({"name": "TestCat"})");
        eng::Object& dialogue = m.s.Create("Dialogue");
        panel = &dialogue.Add<DialogueUIManager>();
        panel->dialoguePanel = &m.s.Create("Panel", &dialogue);
        panel->dialoguePanel->SetActive(false);
        // The carried cat is a hidden child of the hero from the start; picking up and delivering
        // just switch it on and off.
        carried = &m.s.Create("HipCat", m.hero);
        carried->Add<PlayerPickedCat>();
        carried->SetActive(false);
        eng::Object& host = m.s.Create("Errand");
        fetch = &host.Add<FetchObjective>();
        pickup = &m.s.Create("Pickup", &host).Add<PlayerTrigger>();
        pickup->transform().SetPosition(eng::Vec3(20, 0, 0));
        home = &m.s.Create("Home", &host).Add<PlayerTrigger>();
        fetch->pickupTrigger = pickup;
        fetch->returnTrigger = home;
        fetch->fetchObjectPrefab = "creatures/TestCat";
        fetch->spawnOffset = eng::Vec3(0, 0.2f, 0);
        // Only opening lines are given, so the return has no talk to wait for and completes on
        // arrival.
        fetch->startLines = {{DialougeCharacter::NPC, "Please find her"}};
        fetch->OnObjectiveCompleted.Add([this](MissionObjective*) { ++completions; });
    }
    void Ok() {
        // The line is given time to finish typing before OK is pressed.
        m.s.Step(1);  // typed out
        panel->HandleOKClicked();
    }
};

TEST_F(FetchObjectiveTest, TheCatIsFoundAfterTheTalkCarriedHomeAndTheErrandEndsAfterTheLastWord) {
    fetch->InitializeObjective();
    fetch->StartObjective();
    pickup->OnPlayerEntered.Raise(m.hero);
    EXPECT_FALSE(fetch->hasPickedUp()) << "nothing is armed while the owner speaks";
    Ok();
    ASSERT_NE(fetch->spawnedFetchObject(), nullptr);
    // The pickup's (20, 0, 0) plus the spawn offset (0, 0.2, 0) gives this place.
    EXPECT_EQ(fetch->spawnedFetchObject()->transform().position(), eng::Vec3(20, 0.2f, 0));
    m.s.Step(1.6);
    EXPECT_EQ(m.hud->ObjectiveText->text, "follow the indicator and find the cat");

    home->OnPlayerEntered.Raise(m.hero);
    EXPECT_EQ(completions, 0) << "coming home without the cat does nothing";
    pickup->OnPlayerEntered.Raise(m.hero);
    // The second entry must leave the state as it is: the cat stays in the hero's hands and the
    // placed one stays hidden.
    pickup->OnPlayerEntered.Raise(m.hero);
    EXPECT_TRUE(fetch->hasPickedUp());
    EXPECT_TRUE(carried->activeSelf());
    EXPECT_FALSE(fetch->spawnedFetchObject()->activeSelf());
    m.s.Step(1.6);
    EXPECT_EQ(m.hud->ObjectiveText->text, "Return Cat back to Owner");

    home->OnPlayerEntered.Raise(m.hero);
    EXPECT_EQ(completions, 1) << "no closing lines: done on arrival";
    EXPECT_FALSE(carried->activeSelf());
}

TEST_F(FetchObjectiveTest, AResetClosesTheOwnersOpenTalkSoItsOkNeitherPlacesTheCatNorArmsThePickup) {
    fetch->StartObjective();
    m.s.Step(1);
    fetch->ResetObjectives();
    EXPECT_FALSE(panel->isOpen());
    // OK is pressed on the closed panel on purpose: a callback left over from the talk would place
    // the cat now.
    panel->HandleOKClicked();
    EXPECT_EQ(fetch->spawnedFetchObject(), nullptr);
    pickup->OnPlayerEntered.Raise(m.hero);
    EXPECT_FALSE(fetch->hasPickedUp());
}

}  // namespace
