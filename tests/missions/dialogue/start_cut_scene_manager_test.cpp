/*
 * Builds a small scene around the opening fight and checks its slow motion, its single fight and
 * the way it ends. A test starts the opening with PlayOpening, moves time on with Step and reads
 * the outcome from the scene's objects. The opening spawns its thugs itself from the content the
 * fixture registers, so the tests look them up in the world and report their deaths by raising
 * OnDeath by hand.
 */
#include "missions/dialogue/start_cut_scene_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "melee/combat_core/fighter_core.h"
#include "missions/points/mission_data.h"
#include "missions/support/mission_fixture.h"

namespace {

using namespace OpenWorldZorv;
using QM_CombatCore::FighterCore;

struct OpeningTest : ::testing::Test {
    missions_test::MissionWorld m;
    GameEnemiesType thugs;
    StartCutSceneManager* opening = nullptr;
    eng::Object *hud = nullptr, *jump = nullptr, *scene2 = nullptr;
    eng::UiButton *next = nullptr, *home = nullptr;

    OpeningTest() {
        m.s.AddContent("test/Thug", R"({"name": "Thug", "components": {"Damagable": {}, "FighterCore": {}}})");
        thugs.Enemies = {"test/Thug"};
        hud = &m.s.Create("MainCanvas");
        next = &m.s.Create("Next").Add<eng::UiButton>();
        home = &m.s.Create("Home").Add<eng::UiButton>();
        // The only binding on Home. The fight test checks at its end that the opening has taken it
        // away.
        home->OnClick.bindings.push_back({&m.hud->object(), "GameUiManagerZorv", "RestartGame", {}});
        m.hud->CompletePanel_NextBtn = next;
        m.hud->CompletePanel_HomeBtn = home;
        eng::Object& root = m.s.CreateInactive("Opening");
        opening = &root.Add<StartCutSceneManager>();
        opening->MainCanvas = hud;
        jump = &m.s.CreateInactive("Jump", &root);
        opening->JumpBtn = jump;
        scene2 = &m.s.CreateInactive("Scene2", &root);
        opening->Scene2 = scene2;
        // One type with one template; the three spots below match the three thugs the fight test
        // expects.
        opening->enemyData.EnemiesType = {&thugs};
        for (int i = 0; i < 3; ++i) {
            eng::Object& spot = m.s.Create("Spot" + std::to_string(i), &root);
            spot.transform().SetPosition(eng::Vec3(2.0f * float(i), 0, 8));
            opening->enemyData.SpawnPoints.emplace_back(&spot.transform());
        }
    }
    std::vector<FighterCore*> Thugs() {
        std::vector<FighterCore*> out;
        m.s.world.FindComponents(out);
        return out;
    }
};

TEST_F(OpeningTest, TheSlowMotionRampsOnRealTimeAndThePhysicsStepFollowsTheTimeScale) {
    // With no length the ramp has to finish inside the call, before any step. The physics step
    // scales along: 0.02 × 0.05 = 0.001.
    opening->slowMotionDuration = 0;
    opening->PlayOpening();
    opening->SmoothSlowMotion(0.05f);
    EXPECT_FLOAT_EQ(m.s.world.time().timeScale, 0.05f) << "a ramp of no length lands at once";
    EXPECT_FLOAT_EQ(m.s.world.time().fixedDeltaTime, 0.001f);
    opening->SmoothResumeTime(0.1f);
    // Half of the 0.1 s ramp from 0.05 to 1 gives about 0.525. On scaled time the ramp would still
    // be near its start.
    m.s.Step(0.05);
    EXPECT_NEAR(m.s.world.time().timeScale, 0.5f, 0.1f);
    m.s.Step(0.07);
    EXPECT_FLOAT_EQ(m.s.world.time().timeScale, 1);
    EXPECT_FLOAT_EQ(m.s.world.time().fixedDeltaTime, 0.02f);
}

TEST_F(OpeningTest, OneFightForAnyNumberOfJumpsAndItsLastThugDownEndsTheOpeningToTheMenu) {
    opening->PlayOpening();
    m.s.Frame();
    EXPECT_FALSE(hud->activeSelf()) << "the HUD goes while the opening plays";
    jump->SetActive(true);
    opening->JumpPress();
    m.s.Step(2);
    // Comes 2 s after the first jump. The 3.1 s that follow make 5.1 s in all, by which time the
    // one fight's thugs are in the world.
    opening->JumpPress();
    m.s.Step(3.1);
    ASSERT_EQ(Thugs().size(), 3u) << "a second jump starts no second fight";
    EXPECT_FALSE(jump->activeSelf());
    EXPECT_TRUE(scene2->activeSelf());
    for (FighterCore* thug : Thugs())
        EXPECT_FLOAT_EQ(thug->object().Get<QM_Core::Damagable>()->MaxHealth(), 50);
    m.s.Step(5.1);
    EXPECT_FALSE(scene2->activeSelf());
    EXPECT_FLOAT_EQ(m.hero->Get<QM_Core::Damagable>()->CurrentHealth(), StartCutSceneManager::kHeroHealth);
    const double fightStart = GameManagerZorv::MissionStartTime;
    EXPECT_NEAR(fightStart, m.s.world.time().time, 0.3) << "the result's clock starts with the fight";

    eng::Object& stranger = m.s.Create("Stranger");
    FighterCore& other = stranger.Add<FighterCore>();
    other.OnDeath.Raise(&other);
    // The stranger has a FighterCore too, so it is in this list. Indexes 0 to 2 rely on the thugs,
    // created before it, coming first.
    auto thugs = Thugs();
    thugs[0]->OnDeath.Raise(thugs[0]);
    thugs[0]->OnDeath.Raise(thugs[0]);
    thugs[1]->OnDeath.Raise(thugs[1]);
    // Four deaths have been raised and two count: the stranger's and the repeat for thugs[0] add
    // nothing.
    EXPECT_EQ(opening->killCount(), 2) << "strangers and a second death are not counted";
    EXPECT_FALSE(hud->activeSelf());
    thugs[2]->OnDeath.Raise(thugs[2]);
    EXPECT_TRUE(hud->activeSelf());
    // The HUD is back within the call that reports the last death, while the result panel gets 1.1
    // s to open.
    m.s.Step(1.1);
    EXPECT_TRUE(m.result->object().activeSelf());
    home->OnClick.Raise();
    // The fallback is 0, so a 1 shows that the flag has been stored by now.
    EXPECT_EQ(m.s.world.prefs().GetInt("isTutorial", 0), 1);
    EXPECT_TRUE(home->OnClick.bindings.empty()) << "the way back into the city is gone from the button";
}

}  // namespace
