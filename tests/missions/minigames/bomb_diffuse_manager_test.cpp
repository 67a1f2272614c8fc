/*
 * Plays a bomb mission from its start to a defused bomb, a blast or a stop, with a stand-alone
 * game whose result the test decides. The mission point starts the mission, the objective spawns
 * the bomb at its trigger, and the trigger's events make the desk offer or withdraw the defuse
 * button. Pressing that button opens the game, whose result goes back through the desk to the
 * objective. The tests raise the trigger events by hand and step through the delays, so their step
 * lengths encode the expected timing.
 */
#include "missions/minigames/bomb_diffuse_manager.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_panel.h"
#include "missions/minigames/bomb_diffuse_game.h"
#include "missions/objectives/bomb_diffuse_objective.h"
#include "missions/objectives/player_trigger.h"
#include "missions/points/mission_point_parts.h"
#include "missions/points/mission_points.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;

/// A defusal game decided by the test, reporting after the games' shortest delay.
struct TestGame : BombDiffuseGame {
    int starts = 0;
    void StartGame() override { ++starts; }
    void StopGame() override {}
    // A win is reported 0.3 s later by a routine, so something else can overtake it. Lose reports
    // within the call.
    void Win() { StartRoutine(ReportAfter(0.3f, true)); }
    void Lose() { DiffuseFailed(); }
    using BombDiffuseGame::ReportAfter;
};

struct BombMissionTest : ::testing::Test {
    missions_test::MissionWorld m;
    BombDiffuseManager* desk = nullptr;
    TestGame* game = nullptr;
    BombMissionPoint* point = nullptr;
    MissionControllerZorv* mission = nullptr;
    BombDiffuseObjective* objective = nullptr;
    PlayerTrigger* spot = nullptr;
    eng::UiButton* defuse = nullptr;
    eng::UiGroup* controls = nullptr;
    eng::Camera* mainCamera = nullptr;

    BombMissionTest() {
        m.s.AddContent("missions/Bomb", R"({"name": "Bomb", "components": {"GameMissionBomb": {"Fuse": "Fuse"}},
            "children": [{"name": "Fuse"}]})");
        mainCamera = &m.s.Create("MainCamera").Add<eng::Camera>();
        controls = &m.s.Create("Controls").Add<eng::UiGroup>();
        m.hud->HeroControl = controls;

        eng::Object& deskObject = m.s.Create("Desk");
        eng::Object& layer = m.s.Create("Layer", &deskObject);
        defuse = &m.s.Create("Defuse", &layer).Add<eng::UiButton>();
        eng::Object& gameObject = m.s.Create("Game", &layer);
        game = &gameObject.Add<TestGame>();
        gameObject.Add<eng::UiPanel>();
        // The game and the layer around it both start hidden. Button and game share that layer, so
        // either one shows only while the layer is on as well.
        gameObject.SetActive(false);
        layer.SetActive(false);
        desk = &deskObject.Add<BombDiffuseManager>();
        desk->DiffuseBombParentPanel = &layer;
        desk->DiffuseBombBtn = defuse;
        desk->BombDiffuseGames.emplace_back(game);

        eng::Object& pointObject = m.s.Create("BombPoint");
        point = &pointObject.Add<BombMissionPoint>();
        // Inactive while its step is put together. A later test stops the running mission by
        // switching this same object off.
        eng::Object& missionObject = m.s.CreateInactive("Mission", &pointObject);
        mission = &missionObject.Add<MissionControllerZorv>();
        eng::Object& defuseStep = m.s.Create("Defuse", &missionObject);
        objective = &defuseStep.Add<BombDiffuseObjective>();
        eng::Object& spotObject = m.s.Create("Spot", &defuseStep);
        // Away from the origin, so that a bomb spawned at the trigger can be told from one left at
        // a default position.
        spotObject.transform().SetPosition(eng::Vec3(0, 0, 30));
        spot = &spotObject.Add<PlayerTrigger>();
        objective->bombTrigger = spot;
        objective->bombVisualPrefab = "missions/Bomb";
        mission->missionObjectives.resize(1);
        mission->missionObjectives[0].objective = objective;
        point->missionController = mission;
        m.s.Frame();
    }

    // Brings a test to the point where the defuse button is on offer. A failed ASSERT_TRUE leaves
    // only this helper, not the test that called it.
    void StartAndArrive() {
        point->OnStartMission();
        m.s.Step(3.1);
        ASSERT_TRUE(objective->spawnedBomb);
        spot->OnPlayerEntered.Raise(m.hero);
    }
    // Looks at the whole hierarchy, since hiding the layer hides the button without changing the
    // button's own flag.
    bool ButtonShown() const { return defuse->object().activeInHierarchy(); }
    bool GameShown() const { return game->object().activeInHierarchy(); }
};

TEST_F(BombMissionTest, TheButtonComesAtTheBombGoesOnLeavingAndADeadHeroGetsNone) {
    point->OnStartMission();
    m.s.Step(3.1);
    ASSERT_TRUE(objective->spawnedBomb);
    EXPECT_EQ(objective->spawnedBomb->transform().position(), eng::Vec3(0, 0, 30));
    EXPECT_EQ(desk->CurrentBombObject.Get(), objective->spawnedBomb.Get());
    // The second visit shows that leaving only withdraws the offer and that coming back renews it.
    for (int visit = 0; visit < 2; ++visit) {
        spot->OnPlayerEntered.Raise(m.hero);
        EXPECT_TRUE(ButtonShown());
        spot->OnPlayerExited.Raise(m.hero);
        EXPECT_FALSE(ButtonShown());
    }
    m.hero->Get<QM_Core::Damagable>()->UpdateHealth(-1000);
    spot->OnPlayerEntered.Raise(m.hero);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(BombMissionTest, LeavingDuringAGameKeepsItOpenAndTheWinDefusesTheBombForGood) {
    StartAndArrive();
    defuse->Press();
    EXPECT_TRUE(GameShown());
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(game->starts, 1);
    EXPECT_EQ(controls->alpha, 0) << "the hero's controls hide while a game is open";
    spot->OnPlayerExited.Raise(m.hero);
    EXPECT_TRUE(GameShown()) << "stepping off the bomb does not close the game";

    game->Win();
    // Covers the 0.3 s until the win is reported and the closing of the panel after it.
    m.s.Step(0.6);
    EXPECT_FALSE(GameShown());
    EXPECT_FALSE(desk->DiffuseBombParentPanel->activeSelf());
    EXPECT_EQ(controls->alpha, 1);
    EXPECT_TRUE(objective->IsCompleted());
    ASSERT_TRUE(objective->spawnedBomb);
    EXPECT_FALSE(objective->spawnedBomb->Fuse->activeSelf()) << "the fuse goes, the bomb stays";
    EXPECT_FALSE(desk->CurrentBombObject);
    spot->OnPlayerEntered.Raise(m.hero);
    EXPECT_FALSE(ButtonShown()) << "a defused bomb offers no further game";
    m.s.Step(1.2);
    EXPECT_TRUE(m.result->object().activeSelf());
}

TEST_F(BombMissionTest, TimeUpDuringAGameClosesItThenBlowsTheBombUpAndFails) {
    StartAndArrive();
    defuse->Press();
    m.s.Step(0.3);
    // The test relies on this order: the win is already on its way when the time runs out, so the
    // blast has to cancel it.
    game->Win();  // due 0.3 s from now, after the bomb has gone off
    point->OnTimeUp();
    EXPECT_TRUE(desk->isBlasting);
    EXPECT_TRUE(GameShown()) << "the game's panel closes first";
    m.s.Step(0.2);
    EXPECT_FALSE(GameShown());
    ASSERT_NE(m.s.world.Find(BombDiffuseManager::kCinematicCameraName), nullptr);
    EXPECT_FALSE(mainCamera->enabled());
    EXPECT_FALSE(objective->IsCompleted()) << "the pending win is dropped";

    // Now 1.15 s after the time-up. The panel took up to 0.2 s to close before the shot began, so
    // the bomb's 1 s in the shot is not over yet.
    m.s.Step(0.95);
    EXPECT_TRUE(desk->CurrentBombObject);
    m.s.Step(0.1);
    EXPECT_FALSE(desk->CurrentBombObject) << "the bomb goes off 1 s into the shot";
    EXPECT_TRUE(desk->isBlasting);
    // Reaches 4.65 s after the time-up and the next step 4.75 s. A shot of 4.5 s that began just
    // under 0.2 s in ends between the two.
    m.s.Step(3.4);
    EXPECT_TRUE(desk->isBlasting);
    m.s.Step(0.1);
    EXPECT_FALSE(desk->isBlasting) << "the shot lasts 4.5 s";
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_EQ(m.s.world.Find(BombDiffuseManager::kCinematicCameraName), nullptr);
    EXPECT_FALSE(m.result->object().activeSelf());
    m.s.Step(1.05);
    EXPECT_TRUE(m.result->object().activeSelf()) << "the failure panel a second later";
    EXPECT_EQ(m.s.world.prefs().GetInt("TotalCash", 0), 0);
    // Asked again long after the 0.3 s at which the pending win was due, so a win that was merely
    // late would show here.
    EXPECT_FALSE(objective->IsCompleted());
    EXPECT_EQ(controls->alpha, 1);
}

TEST_F(BombMissionTest, ALostGameBlowsUpOnceAndNoNewGameStartsDuringTheBlast) {
    StartAndArrive();
    defuse->Press();
    game->Lose();
    EXPECT_TRUE(desk->isBlasting);
    // A second request while the first blast is running; it must not begin another one.
    desk->BlastBomb();
    m.s.Step(0.3);
    spot->OnPlayerEntered.Raise(m.hero);
    EXPECT_FALSE(ButtonShown());
    // Called directly, past the hidden button, to show that the desk itself refuses a game during
    // a blast.
    desk->StartDiffuse();
    EXPECT_EQ(game->starts, 1);
    // With the 0.3 s above this makes 5.8 s, enough for the closing panel, the 4.5 s shot and the
    // 1 s before the failure panel.
    m.s.Step(5.5);
    EXPECT_TRUE(m.result->object().activeSelf());
}

TEST_F(BombMissionTest, StoppingTheMissionClosesTheOpenGameAndGivesTheControlsBack) {
    StartAndArrive();
    defuse->Press();
    // Stops the mission without a win, a loss or a time-up. Panel, button and controls must be
    // back in order before this call returns; the bomb is given one frame to go.
    mission->object().SetActive(false);
    EXPECT_FALSE(GameShown());
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(desk->currentGame);
    EXPECT_EQ(controls->alpha, 1);
    m.s.Frame();
    EXPECT_FALSE(objective->spawnedBomb);
    spot->OnPlayerEntered.Raise(m.hero);
    EXPECT_FALSE(ButtonShown()) << "the trigger is disarmed";
}

TEST_F(BombMissionTest, WithoutABombTemplateNoButtonIsOfferedAndTimeUpFailsAtOnce) {
    objective->bombVisualPrefab.clear();
    point->OnStartMission();
    m.s.Step(3.1);
    spot->OnPlayerEntered.Raise(m.hero);
    EXPECT_FALSE(ButtonShown());
    // With no bomb there is nothing to film, so the 4.5 s shot is skipped and the failure panel is
    // due after its 1 s alone.
    point->OnTimeUp();
    EXPECT_EQ(m.s.world.Find(BombDiffuseManager::kCinematicCameraName), nullptr);
    m.s.Step(1.05);
    EXPECT_TRUE(m.result->object().activeSelf());
}

}  // namespace
