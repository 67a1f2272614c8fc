/*
 * Fights waves in an arena of three portals and checks when enemies arrive, what a wave pays and
 * what its status panel offers. The arena spawns a wave over several seconds, counts kills through
 * the static EnemyNPC::OnEnemyKilled event and shares the hero, the mission timer and the time
 * scale with the rest of the mission world. The tests raise that event themselves instead of
 * fighting. After a clear or a defeat the panel opens with a delay and slows time, and its buttons
 * lead on to the next wave or back into the same one.
 */
#include "missions/objectives/arena_mission_objective.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/npcs/enemy_npc.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "melee/combat_core/fighter_core.h"
#include "missions/points/mission_data.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/arena_mission_ui_manager.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;
using QM_CombatCore::FighterCore;

struct ArenaTest : ::testing::Test {
    missions_test::MissionWorld m;
    GameEnemiesType gang;
    ArenaMissionObjective* arena = nullptr;
    ArenaMissionUiManager* ui = nullptr;
    std::vector<eng::Object*> portals;
    eng::Object* panel = nullptr;

    ArenaTest() {
        m.s.AddContent("test/Goon", R"({"name": "Goon", "components": {"Damagable": {}, "FighterCore": {},
                                        "EnemyNPC": {}}})");
        gang.Enemies = {"test/Goon"};
        // The enemies take the hero's FighterCore as their target, so the hero needs one before a
        // wave starts.
        m.hero->Add<FighterCore>();

        eng::Object& holdersObject = m.s.Create("Arenas");
        auto& holders = holdersObject.Add<ArenaHolders>();
        holders.ArenaParent = &m.s.Create("Parent", &holdersObject);
        holders.Arenas = {&m.s.Create("Red", holders.ArenaParent.Get())};
        holders.PlayerPos = &m.s.Create("PlayerPos", &holdersObject).transform();
        holders.PlayerPos->SetPosition({0, 0, 100});
        for (int i = 0; i < 3; ++i) {
            eng::Object& p = m.s.Create("Portal" + std::to_string(i), &holdersObject);
            // The portals stand 10 apart on x, so an enemy's x tells which one it came from. They
            // start closed, and the arena opens them.
            p.transform().SetPosition({float(i) * 10, 0, 120});
            p.SetActive(false);
            portals.push_back(&p);
            holders.EnemiesSpawnPos.emplace_back(&p.transform());
        }

        eng::Object& uiObject = m.s.Create("ArenaUi");
        ui = &uiObject.Add<ArenaMissionUiManager>();
        panel = &m.s.Create("Status", &uiObject);
        panel->SetActive(false);
        ui->ArenaMissionStatusPanel = panel;
        ui->VictoryText = &m.s.Create("Victory", panel);
        ui->DefeatedText = &m.s.Create("Defeated", panel);
        ui->waveCountText = &m.s.Create("Count", panel).Add<eng::UiText>();
        ui->TotalKillsText = &m.s.Create("Kills", panel).Add<eng::UiText>();
        ui->RewardAmountText = &m.s.Create("Reward", panel).Add<eng::UiText>();
        ui->WaveStatusFiller = &m.s.Create("Fill", panel).Add<eng::UiImage>();
        ui->nextButton = &m.s.Create("Next", panel).Add<eng::UiButton>();
        ui->HomeBtn = &m.s.Create("Home", panel).Add<eng::UiButton>();
        ui->RestartBtn = &m.s.Create("Restart", panel).Add<eng::UiButton>();

        arena = &m.s.Create("Arena").Add<ArenaMissionObjective>();
        // No number of enemies is set here; the tests count on the four that each wave sends by
        // default.
        for (int i = 0; i < 3; ++i) {
            ArenaWaveData wave;
            wave.EnemiesType = {&gang};
            // Long enough that the countdown does not end a wave unless a test shortens it.
            wave.WaveTime = 60;
            arena->waves.push_back(wave);
        }
        m.s.Frame();
    }
    // The event is static and outlives the test. Handlers left in it would still be called by the
    // next test, after their arena is gone.
    ~ArenaTest() override { EnemyNPC::OnEnemyKilled.Clear(); }

    void Start() {
        // Initializing comes before starting, in the order the arena is meant to be driven.
        arena->InitializeObjective();
        arena->StartObjective();
    }
    /// Until every enemy of the wave is out of its portal: 3 × 0.8 s + 1.5 s.
    void LetTheWaveArrive() { m.s.Step(4.0); }
    void KillAll() {
        // Works on a copy, so the loop does not depend on what the kill handlers do to
        // spawnedEnemies. Enemies that have yet to leave a portal are not included.
        std::vector<EnemyNPC*> alive;
        for (auto& e : arena->spawnedEnemies)
            alive.push_back(e.Get());
        for (EnemyNPC* e : alive)
            EnemyNPC::OnEnemyKilled.Raise(e);
    }
    int Cash() { return m.s.world.prefs().GetInt("TotalCash", 0); }
    bool Shown(eng::UiButton* button) { return button->object().activeSelf(); }
};

TEST_F(ArenaTest, PortalsOpenInTurnEachSendsItsEnemyAndClosesWhenItGoesForTheHero) {
    Start();
    EXPECT_EQ(m.hero->transform().position(), eng::Vec3(0, 0, 100)) << "the hero is put in the arena";
    EXPECT_TRUE(portals[0]->activeSelf());
    EXPECT_FALSE(portals[1]->activeSelf());
    m.s.Step(0.81);
    EXPECT_TRUE(portals[1]->activeSelf()) << "0.8 s between portals";
    EXPECT_TRUE(arena->spawnedEnemies.empty());
    m.s.Step(0.71);
    ASSERT_EQ(arena->spawnedEnemies.size(), 1u) << "the first arrives 1.5 s after its portal opened";
    EnemyNPC* first = arena->spawnedEnemies[0].Get();
    EXPECT_TRUE(first->Get<FighterCore>()->TargetsInRange.empty());
    // At about 4.0 s. The portals open at 0, 0.8, 1.6 and 2.4 s and deliver 1.5 s later, so the
    // last enemy comes at 3.9 s.
    m.s.Step(2.5);
    ASSERT_EQ(arena->spawnedEnemies.size(), 4u) << "four enemies from three portals: the first is used twice";
    // The fourth enemy wraps round to portal 0 at x = 0. The next portal is at x = 10, so an x
    // below 5 picks out the first one.
    int atFirstPortal = 0;
    for (auto& e : arena->spawnedEnemies)
        if (e->transform().position().x < 5) ++atFirstPortal;
    EXPECT_EQ(atFirstPortal, 2);
    m.s.Step(2.6);  // 5 s after the first arrival
    ASSERT_EQ(first->Get<FighterCore>()->TargetsInRange.size(), 1u);
    EXPECT_EQ(first->Get<FighterCore>()->TargetsInRange[0].Get(), m.hero->Get<FighterCore>());
    // The time is now about 6.6 s. This portal delivered at 2.3 s and closes at 7.3 s, between
    // this check and the next.
    EXPECT_TRUE(portals[1]->activeSelf());
    m.s.Step(0.8);
    EXPECT_FALSE(portals[1]->activeSelf()) << "the second portal closed 5 s after its arrival";
}

TEST_F(ArenaTest, AClearedWavePaysAtOnceAndItsPanelLeadsToTheNextWave) {
    Start();
    LetTheWaveArrive();
    // Has the right component but was not spawned by the arena, which is what must keep it out of
    // the count.
    eng::Ref<EnemyNPC> stranger(&m.s.Create("Stranger").Add<EnemyNPC>());
    EnemyNPC::OnEnemyKilled.Raise(stranger.Get());
    EXPECT_EQ(arena->currentKilled, 0) << "an enemy of the city is not counted";
    const int cash = Cash();
    KillAll();
    EXPECT_EQ(Cash(), cash + 200) << "paid at once";
    // The wave number moves on with the clear itself, not with the button, so the panel shows it
    // as the number of waves won.
    EXPECT_EQ(arena->currentWave, 1);
    EXPECT_TRUE(arena->waitingForPlayer);
    EXPECT_EQ(ui->waveCountText->text, "1 / 3");
    EXPECT_NEAR(ui->WaveStatusFiller->fillAmount, 1.0f / 3, 1e-5);
    EXPECT_EQ(ui->TotalKillsText->text, "Kills : 4");
    EXPECT_EQ(ui->RewardAmountText->text, "+ 200 $");
    EXPECT_TRUE(Shown(ui->nextButton.Get()));
    EXPECT_FALSE(Shown(ui->RestartBtn.Get()));
    EXPECT_FALSE(m.timer->timerRunning());
    // The panel is due 2 s after the clear, so it is still closed at 1.9 s and open at 2.1 s. From
    // then on time runs at a hundredth of its speed.
    m.s.Step(1.9);
    EXPECT_FALSE(panel->activeSelf());
    m.s.Step(0.2);
    EXPECT_TRUE(panel->activeSelf()) << "2 s after the clear";
    EXPECT_FLOAT_EQ(m.s.world.time().timeScale, 0.01f);

    // Has to restore the time scale, or the next wave's portals would take a hundred times as
    // long.
    ui->nextButton->OnClick.Raise();
    EXPECT_FLOAT_EQ(m.s.world.time().timeScale, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(m.timer->timerRunning()) << "the next wave's countdown";
    LetTheWaveArrive();
    EXPECT_EQ(arena->spawnedEnemies.size(), 4u);
    KillAll();
    // Kills add up over the waves, 4 + 4, and each clear adds another 200 to the cash.
    EXPECT_EQ(arena->currentKilled, 8);
    EXPECT_EQ(Cash(), cash + 400);
}

TEST_F(ArenaTest, AnEarlyClearRemovesTheLateArrivalsWhenThePlayerGoesOn) {
    Start();
    // Only the first portal has delivered by now, at 1.5 s, so killing that one enemy empties the
    // wave early.
    m.s.Step(1.6);
    ASSERT_EQ(arena->spawnedEnemies.size(), 1u);
    KillAll();
    EXPECT_TRUE(arena->waitingForPlayer) << "the wave is cleared while portals are still to deliver";
    // Brings the time to 3.4 s. The arrivals of 2.3 and 3.1 s are out, which makes three with the
    // dead one, and the fourth is due at 3.9 s. The panel would open at 3.6 s.
    m.s.Step(1.8);  // before the panel slows everything down
    ASSERT_EQ(arena->allSpawnedEnemies.size(), 3u);
    EXPECT_EQ(arena->currentKilled, 1) << "late arrivals do not count against the clear";
    eng::Ref<EnemyNPC> late = arena->allSpawnedEnemies.back();
    ui->nextButton->OnClick.Raise();
    // The late arrivals are gone after one frame, so the reference to one of them reads as empty.
    m.s.Frame();
    EXPECT_FALSE(late);
    // The leftover portal delivers about 0.5 s into this step and the second wave's last one at
    // 3.9 s, which gives 1 + 4 enemies.
    m.s.Step(4.5);
    EXPECT_EQ(arena->spawnedEnemies.size(), 5u) << "the portal still open from the first wave joins the second";
    KillAll();
    EXPECT_EQ(arena->currentWave, 2);
}

TEST_F(ArenaTest, ATimeUpIsADefeatThatPaysNothingAndARestartFightsTheSameWaveAgain) {
    arena->waves[0].WaveTime = 10;
    Start();
    LetTheWaveArrive();
    // One kill before the defeat, so that the restart has a count to keep.
    EnemyNPC::OnEnemyKilled.Raise(arena->spawnedEnemies[0].Get());
    const int cash = Cash();
    // With the 4.0 s of arrivals this makes 10.1 s, just past the countdown of 10 s.
    m.s.Step(6.1);
    EXPECT_FALSE(m.timer->timerRunning()) << "the countdown ran out";
    EXPECT_EQ(Cash(), cash);
    EXPECT_TRUE(ui->DefeatedText->activeSelf());
    EXPECT_FALSE(ui->VictoryText->activeSelf());
    EXPECT_TRUE(Shown(ui->RestartBtn.Get()));
    EXPECT_FALSE(Shown(ui->nextButton.Get()));
    EXPECT_EQ(ui->RewardAmountText->text, "+ 0 $");
    m.s.Step(2.1);
    ASSERT_TRUE(panel->activeSelf());

    // Leaves the hero wounded, so that the full 100 after the restart can only come from healing.
    m.hero->Get<QM_Core::Damagable>()->UpdateHealth(-60);
    ui->RestartBtn->OnClick.Raise();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(arena->allSpawnedEnemies.empty()) << "the wave's enemies go";
    m.s.Step(0.6);
    EXPECT_FLOAT_EQ(m.hero->Get<QM_Core::Damagable>()->CurrentHealth(), 100);
    EXPECT_EQ(arena->currentWave, 0) << "the lost wave again";
    EXPECT_EQ(arena->currentKilled, 1) << "the kills are kept";
    LetTheWaveArrive();
    KillAll();
    EXPECT_EQ(Cash(), cash + 200);
    // The one kill from the lost attempt plus the four of the second attempt.
    EXPECT_EQ(arena->currentKilled, 5);
}

TEST_F(ArenaTest, ADeathRightAfterATimeUpOpensOnePanelAndNoneAfterTheRestart) {
    arena->waves[0].WaveTime = 3;
    Start();
    m.s.Step(3.1);
    // Called directly, 0.1 s after the time-up has already begun the defeat, so that both causes
    // overlap.
    arena->OnPlayerDied();  // the hero falls a moment after the time-up
    m.s.Step(1.0);
    EXPECT_FALSE(panel->activeSelf());
    // About 2.2 s after the time-up, so the panel keeps the delay of the first defeat.
    m.s.Step(1.1);
    ASSERT_TRUE(panel->activeSelf());
    ui->RestartBtn->OnClick.Raise();
    // Longer than the 2 s delay, so a second panel left waiting by the death would have opened by
    // now.
    m.s.Step(3);
    EXPECT_FALSE(panel->activeSelf()) << "no second panel reopens after the restart";
    EXPECT_FLOAT_EQ(m.s.world.time().timeScale, 1);
    EXPECT_TRUE(m.timer->timerRunning());
}

TEST_F(ArenaTest, InTheArenaADeathIsADefeatAndAfterTheLastWaveItIsTheHudsAgain) {
    // The only wave is also the last one, so clearing it ends the fight in the arena.
    arena->waves.resize(1);
    Start();
    LetTheWaveArrive();
    auto* health = m.hero->Get<QM_Core::Damagable>();
    health->TakeDamage(1000, QM_Core::HitType::Any, nullptr);
    m.s.Step(3.1);  // the bar drains in 1 s, the panel 2 s later
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(ui->DefeatedText->activeSelf());
    EXPECT_FALSE(m.hud->PlayerDiedPanel->activeSelf()) << "the arena takes the hero's death";
    ui->RestartBtn->OnClick.Raise();
    m.s.Step(0.6);
    // The restart has to bring the hero back to life first. The second death below could not
    // happen otherwise.
    ASSERT_GT(health->CurrentHealth(), 0);
    LetTheWaveArrive();
    KillAll();
    EXPECT_FALSE(arena->waitingForPlayer);
    EXPECT_EQ(ui->waveCountText->text, "1 / 1");
    EXPECT_TRUE(Shown(ui->nextButton.Get())) << "its next button leads home";
    m.s.Step(2.1);
    // The open panel has slowed time and its button is not pressed here, so the scale is set back
    // by hand to let the health bar drain at normal speed.
    m.s.world.time().timeScale = 1;
    health->TakeDamage(1000, QM_Core::HitType::Any, nullptr);
    m.s.Step(2.6);
    EXPECT_TRUE(m.hud->PlayerDiedPanel->activeSelf());
}

TEST_F(ArenaTest, ResetStopsThePortalsClearsTheEnemiesAndForgetsTheProgress) {
    Start();
    // Two enemies are out, from 1.5 and 2.3 s, and two portals have yet to deliver, so the reset
    // meets both cases.
    m.s.Step(2.5);
    ASSERT_FALSE(arena->spawnedEnemies.empty());
    eng::Ref<EnemyNPC> enemy = arena->spawnedEnemies[0];
    arena->ResetObjectives();
    // The last portal would have delivered 1.4 s from here, so anything the reset had missed would
    // be in the list by now.
    m.s.Step(4);
    EXPECT_FALSE(enemy);
    EXPECT_TRUE(arena->allSpawnedEnemies.empty()) << "no portal delivers after the reset";
    EXPECT_FALSE(m.timer->timerRunning());
    EXPECT_EQ(arena->currentWave, 0);
    EXPECT_EQ(arena->currentKilled, 0);
}

}  // namespace
