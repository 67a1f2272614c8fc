/*
 * Plays a boss fight step through its entrance shot, the kill and a reset by stepping simulated
 * time instead of waiting. The fixture builds the boss template, the main camera, the HUD controls
 * and the objective's host object; the tests then raise events or step the world and look the shot
 * camera and the boss up by name. The kill event is shared by the whole process, so the fixture's
 * destructor clears it before the next test runs.
 */
#include "missions/objectives/boss_kill_objective.h"

#include <gtest/gtest.h>

#include "city/npcs/enemy_npc.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_group.h"
#include "melee/combat_core/fighter_core.h"
#include "missions/points/mission_data.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;
using QM_CombatCore::FighterCore;

struct BossKillTest : ::testing::Test {
    missions_test::MissionWorld m;
    GameEnemiesType bosses;
    BossKillObjective* boss = nullptr;
    eng::Camera* main = nullptr;
    eng::UiGroup* controls = nullptr;
    int completions = 0;

    BossKillTest() {
        // Boss() finds the spawned copy by the template's "name", so this text and that lookup
        // must change together.
        m.s.AddContent("test/Boss",
                       R"({"name": "Boss", "components": {"Damagable": {}, "FighterCore": {}, "EnemyNPC": {}}})");
        bosses.Enemies = {"test/Boss"};
        m.hero->Add<FighterCore>();
        main = &m.s.Create("MainCamera").Add<eng::Camera>();
        controls = &m.s.Create("Controls", &m.hud->object()).Add<eng::UiGroup>();
        m.hud->HeroControl = controls;
        eng::Object& host = m.s.Create("BossFight");
        boss = &host.Add<BossKillObjective>();
        boss->bossEnemyType = &bosses;
        eng::Object& spawn = m.s.Create("Spawn", &host);
        spawn.transform().SetPosition({10, 0, 0});
        boss->SpawnPoint = &spawn.transform();
        boss->CameraPos = &m.s.Create("Lens", &host).transform();
        boss->OnObjectiveCompleted.Add([this](MissionObjective*) { ++completions; });
        m.s.Frame();
    }
    ~BossKillTest() override { EnemyNPC::OnEnemyKilled.Clear(); }
    // Searches the world anew on each call, so a removed shot gives null and no old pointer is
    // kept.
    eng::Camera* Shot() {
        eng::Object* shot = m.s.world.Find(BossKillObjective::kCinematicCameraName);
        return shot ? shot->Get<eng::Camera>() : nullptr;
    }
    FighterCore* Boss() {
        eng::Object* o = m.s.world.Find("Boss");
        return o ? o->Get<FighterCore>() : nullptr;
    }
};

TEST_F(BossKillTest, TheEntranceZoomsInHidesTheHeroAndGivesHimBackToABossThatGoesForHim) {
    boss->InitializeObjective();
    boss->StartObjective();
    EXPECT_FALSE(m.hero->activeSelf());
    EXPECT_FALSE(main->enabled());
    EXPECT_FLOAT_EQ(controls->alpha, 0);
    ASSERT_NE(Shot(), nullptr);
    m.s.Step(1.4);
    EXPECT_EQ(Boss(), nullptr);
    m.s.Step(0.15);
    ASSERT_NE(Boss(), nullptr) << "out of the portal at 1.5 s";
    // 1.4 + 0.15 + 0.47 puts the clock at 2.02 s; the tolerance of 0.3 allows for a frame that
    // does not land exactly on the middle.
    m.s.Step(0.47);
    EXPECT_NEAR(Shot()->fieldOfView, 45, 0.3) << "half way through the zoom";
    m.s.Step(2.05);
    ASSERT_NE(Shot(), nullptr);
    EXPECT_FLOAT_EQ(Shot()->fieldOfView, 40);
    EXPECT_FALSE(m.hero->activeSelf()) << "still in the shot's last 0.3 s";
    m.s.Step(0.3);
    EXPECT_TRUE(m.hero->activeSelf());
    EXPECT_TRUE(main->enabled());
    EXPECT_FLOAT_EQ(controls->alpha, 1);
    // Control is back before the shot camera is gone, so its absence is checked one frame later.
    m.s.Frame();
    EXPECT_EQ(Shot(), nullptr);
    ASSERT_EQ(Boss()->TargetsInRange.size(), 1u);
    EXPECT_EQ(Boss()->TargetsInRange[0].Get(), m.hero->Get<FighterCore>());

    EnemyNPC& stranger = m.s.Create("Stranger").Add<EnemyNPC>();
    EnemyNPC::OnEnemyKilled.Raise(&stranger);
    EXPECT_EQ(completions, 0) << "another enemy of the city changes nothing";
    // A Ref turns false when its object is destroyed, which a raw pointer could not show after the
    // removal.
    eng::Ref<FighterCore> body(Boss());
    EnemyNPC::OnEnemyKilled.Raise(body->Get<EnemyNPC>());
    EnemyNPC::OnEnemyKilled.Raise(body->Get<EnemyNPC>());
    EXPECT_EQ(completions, 1) << "one completion, however often the death is told";
    m.s.Step(5.9);
    EXPECT_TRUE(body);
    m.s.Step(0.2);
    EXPECT_FALSE(body) << "the body goes 6 s after the fall";
}

TEST_F(BossKillTest, AResetInTheEntranceGivesBackTheCameraAndTheHeroAndASeatedHeroStaysSeated) {
    for (bool seated : {false, true}) {
        m.hero->SetActive(!seated);
        boss->InitializeObjective();
        boss->StartObjective();
        // 2 s lies after the boss appears at 1.5 s and before the shot ends, so the reset has both
        // to undo.
        m.s.Step(2);
        boss->ResetObjectives();
        m.s.Frame();
        EXPECT_EQ(m.hero->activeSelf(), !seated);
        EXPECT_TRUE(main->enabled());
        EXPECT_FLOAT_EQ(controls->alpha, 1);
        EXPECT_EQ(Shot(), nullptr);
        EXPECT_EQ(Boss(), nullptr) << "the boss goes with the reset";
        // Together with the 2 s before the reset this passes the full length of the shot, so a
        // step still pending would show up here.
        m.s.Step(3);
        EXPECT_EQ(m.hero->activeSelf(), !seated) << "nothing of the stopped shot comes later";
    }
    m.hero->SetActive(false);
    boss->StartObjective();
    m.s.Step(4.5);
    EXPECT_FALSE(m.hero->activeSelf()) << "the shot does not take a seated hero out of his vehicle";
}

}  // namespace
