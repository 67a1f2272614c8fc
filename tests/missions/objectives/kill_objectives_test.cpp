/*
 * Covers two kill steps: waves of enemies on foot, and a set of enemy cars. Both count deaths
 * through static events that every enemy of the world shares, so the tests also raise them for
 * strangers and for repeated deaths, and both fixtures clear their event at the end. Enemies on
 * foot die by raising the event directly, cars by calling their own destroy method. Progress is
 * read from the counters, the spawned lists and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "city/npcs/enemy_npc.h"
#include "engine/scene/object.h"
#include "missions/objectives/enemy_ai_car.h"
#include "missions/objectives/kill_enemies_ai_car_object.h"
#include "missions/objectives/kill_enemies_objective.h"
#include "missions/points/mission_data.h"
#include "missions/support/mission_fixture.h"
#include "support/log_capture.h"

namespace {

using namespace OpenWorldZorv;

struct KillEnemiesTest : ::testing::Test {
    missions_test::MissionWorld m;
    GameEnemiesType gang;
    KillEnemiesObjective* waves = nullptr;
    int completions = 0;
    eng::test::LogCapture log;

    KillEnemiesTest() {
        m.s.AddContent("test/Goon", R"({"name": "Goon", "components": {"EnemyNPC": {}}})");
        gang.Enemies = {"test/Goon"};
        waves = &m.s.Create("Waves").Add<KillEnemiesObjective>();
        waves->OnObjectiveCompleted.Add([this](MissionObjective*) { ++completions; });
    }
    ~KillEnemiesTest() override { EnemyNPC::OnEnemyKilled.Clear(); }

    // Builds a wave whose points and requested count are independent, so a test can ask for more
    // enemies than there are places. The points lie at x = 0, 3, 6 and so on, which lets a test
    // tell them apart by x. The wave keeps the address of the fixture's gang, so it must not
    // outlive the fixture.
    LevelEnemyData Wave(int points, int count) {
        LevelEnemyData wave;
        wave.EnemiesType = {&gang};
        for (int i = 0; i < points; ++i) {
            eng::Object& p = m.s.Create("Spawn");
            p.transform().SetPosition({float(i) * 3, 0, 20});
            wave.SpawnPoints.emplace_back(&p.transform());
        }
        wave.SpawnCount = count;
        return wave;
    }
    void Start() {
        waves->InitializeObjective();
        waves->StartObjective();
        m.s.Frame();
    }
    // Takes a copy of the spawned list. The tests need it because the list empties as enemies die,
    // and killing while walking the list itself would disturb the loop.
    std::vector<EnemyNPC*> Alive() {
        std::vector<EnemyNPC*> alive;
        for (auto& e : waves->spawnedEnemies)
            alive.push_back(e.Get());
        return alive;
    }
    // Only announces the death; the object itself stays until the objective removes it.
    static void Kill(EnemyNPC* enemy) { EnemyNPC::OnEnemyKilled.Raise(enemy); }
};

TEST_F(KillEnemiesTest, AWaveSpawnsOnePerPointAtMostAndEachPointOnceInARandomOrder) {
    waves->enemiesData.push_back(Wave(3, 5));
    std::set<float> firstPoints;
    // If each of the three points is equally likely to come first, eight rounds with the same
    // first point have a chance of 1 in 3^7, that is 1 in 2187. Each round clears its wave, so one
    // objective is also started and completed eight times without a reset.
    for (int round = 0; round < 8; ++round) {
        Start();
        std::vector<EnemyNPC*> alive = Alive();
        ASSERT_EQ(alive.size(), 3u) << "five asked for, three points";
        std::set<float> xs;
        for (EnemyNPC* e : alive) {
            EXPECT_FLOAT_EQ(e->transform().position().z, 20);
            xs.insert(e->transform().position().x);
        }
        EXPECT_EQ(xs.size(), 3u) << "no point used twice";
        firstPoints.insert(alive[0]->transform().position().x);
        for (EnemyNPC* e : alive)
            Kill(e);
    }
    EXPECT_EQ(completions, 8);
    EXPECT_GT(firstPoints.size(), 1u) << "the points are shuffled";
}

TEST_F(KillEnemiesTest, WavesFollowASecondAfterEachClearsCountingOnlyTheirOwnEnemies) {
    waves->enemiesData = {Wave(2, 2), Wave(2, 2)};
    Start();
    m.s.Step(1.6);  // typed out
    const auto& lines = waves->objectivesText;
    // The line may be any of the objective's texts, so the test asks just that it is one of them.
    EXPECT_NE(std::find(lines.begin(), lines.end(), m.hud->ObjectiveText->text), lines.end());
    eng::Object& stranger = m.s.Create("Stranger");
    Kill(&stranger.Add<EnemyNPC>());
    EXPECT_EQ(waves->killCount, 0) << "an enemy of the city is not counted";

    std::vector<EnemyNPC*> first = Alive();
    Kill(first[0]);
    Kill(first[0]);
    EXPECT_EQ(waves->killCount, 1) << "a second death of the same enemy is not counted";
    Kill(first[1]);
    EXPECT_TRUE(log.Has("Wave 1 Progress: 1/2"));
    EXPECT_TRUE(log.Has("Wave 1 Progress: 2/2"));
    // 0.9 s and then 1.1 s after the clear enclose the 1 s pause between waves.
    m.s.Step(0.9);
    EXPECT_TRUE(Alive().empty());
    m.s.Step(0.2);
    std::vector<EnemyNPC*> second = Alive();
    ASSERT_EQ(second.size(), 2u) << "the next wave 1 s after the clear";
    Kill(second[0]);
    // The count runs on across waves: 2 from the first plus 1 here makes 3, out of 2 + 2 = 4.
    EXPECT_TRUE(log.Has("Wave 2 Progress: 3/4"));
    EXPECT_EQ(completions, 0);
    Kill(second[1]);
    EXPECT_TRUE(log.Has("Wave 2 Progress: 4/4"));
    EXPECT_EQ(completions, 1);

    eng::Ref<EnemyNPC> body(second[1]);
    m.s.Step(1.9);
    EXPECT_TRUE(body);
    m.s.Step(0.2);
    EXPECT_FALSE(body) << "the fallen are removed 2 s after the step ends";
}

TEST_F(KillEnemiesTest, AWaveWithoutKindsOrPointsWarnsAndSpawnsNothing) {
    LevelEnemyData noKinds = Wave(2, 1);
    // The points stay, so the missing kinds alone cause the first warning; the other wave has
    // kinds but no points.
    noKinds.EnemiesType.clear();
    LevelEnemyData noPoints = Wave(0, 1);
    waves->enemiesData = {noKinds};
    Start();
    EXPECT_TRUE(log.Has("Wave 1: No enemy prefabs assigned."));
    // Puts the objective back to its beginning, so the second case is reported as wave 1 again.
    waves->ResetObjectives();
    waves->enemiesData = {noPoints};
    Start();
    EXPECT_TRUE(log.Has("Wave 1: No spawn points assigned."));
    EXPECT_TRUE(Alive().empty());
    EXPECT_EQ(completions, 0);
}

TEST_F(KillEnemiesTest, AResetRemovesTheLivingAtOnceTheFallenAfterTwoSecondsAndStopsCounting) {
    waves->enemiesData = {Wave(3, 3)};
    Start();
    std::vector<EnemyNPC*> enemies = Alive();
    // One death before the reset gives both cases at once: a fallen enemy with a delayed removal
    // and living ones that go immediately.
    Kill(enemies[0]);
    eng::Ref<EnemyNPC> dead(enemies[0]), living(enemies[1]);
    waves->ResetObjectives();
    m.s.Frame();
    EXPECT_FALSE(living);
    EXPECT_TRUE(dead);
    m.s.Step(2.1);
    EXPECT_FALSE(dead);
    EXPECT_EQ(waves->killCount, 0);
    EXPECT_EQ(waves->currentWave, 0);
    Kill(enemies[2]);
    EXPECT_EQ(waves->killCount, 0) << "no longer listening";
}

struct KillCarsTest : ::testing::Test {
    missions_test::MissionWorld m;
    KillEnemiesAiCarObject* cars = nullptr;
    int completions = 0;
    eng::test::LogCapture log;

    KillCarsTest() {
        m.s.AddContent("test/EnemyCar", R"({"name": "EnemyCar", "components": {"EnemyAICar": {}}})");
        cars = &m.s.Create("Cars").Add<KillEnemiesAiCarObject>();
        cars->OnObjectiveCompleted.Add([this](MissionObjective*) { ++completions; });
        for (int i = 0; i < 3; ++i) {
            EnemyAiCarData entry;
            entry.Prefab = "test/EnemyCar";
            eng::Object& p = m.s.Create("CarSpot");
            // The spots are at x = 0, 5 and 10, which is why the third car is expected at (10, 0,
            // 30).
            p.transform().SetPosition({float(i) * 5, 0, 30});
            entry.SpawnPoint = &p.transform();
            cars->enemiesCarData.push_back(std::move(entry));
        }
    }
    ~KillCarsTest() override { EnemyAICar::OnEnemyCarDestroy.Clear(); }
    // The index is the place in the list of spawned cars, which is shorter than the data when
    // entries are skipped. A car already destroyed gives null.
    EnemyAICar* Car(int i) { return cars->CarsToDestory[size_t(i)].Get(); }
};

TEST_F(KillCarsTest, EveryCarDestroyedCompletesTheStepAndOtherCarsDoNotCount) {
    cars->StartObjective();
    ASSERT_EQ(cars->CarsToDestory.size(), 3u);
    EXPECT_EQ(Car(2)->transform().position(), eng::Vec3(10, 0, 30));
    eng::Object& stranger = m.s.Create("Stranger");
    // The stranger raises the same event as the mission's cars but is not in the list, so it must
    // not count.
    stranger.Add<EnemyAICar>().EnemyCarDestroy();
    EXPECT_EQ(cars->destroyCount, 0);
    for (int i = 0; i < 3; ++i)
        Car(i)->EnemyCarDestroy();
    EXPECT_TRUE(log.Has("Killed 1/3"));
    EXPECT_TRUE(log.Has("Killed 3/3"));
    EXPECT_EQ(completions, 1);
    // The destroyed cars leave the world with the frame; before it they can still be reached
    // through the list.
    m.s.Frame();
    EXPECT_EQ(Car(0), nullptr) << "a destroyed car is gone, its entry stays";
    EXPECT_EQ(cars->CarsToDestory.size(), 3u);
}

TEST_F(KillCarsTest, AfterAResetAndAnotherStartEachCarCountsOnce) {
    cars->StartObjective();
    eng::Object* first = &Car(0)->object();
    cars->ResetObjectives();
    EXPECT_FALSE(first->activeSelf()) << "the cars left are put away";
    cars->StartObjective();
    // A listener left over from the first start would count each car twice, giving 4 instead of 2
    // after two cars.
    Car(0)->EnemyCarDestroy();
    Car(1)->EnemyCarDestroy();
    EXPECT_EQ(cars->destroyCount, 2);
    EXPECT_EQ(completions, 0);
    Car(2)->EnemyCarDestroy();
    EXPECT_EQ(completions, 1);
}

TEST_F(KillCarsTest, AnEntryWithoutTemplateOrPointIsReportedAndSkipped) {
    cars->enemiesCarData[0].Prefab.clear();
    cars->enemiesCarData[1].SpawnPoint.Reset();
    cars->StartObjective();
    EXPECT_TRUE(log.Has("EnemyCar prefab is null in LevelEnemyData"));
    EXPECT_TRUE(log.Has("Enemy Car Spawn Point Not Assign"));
    // Two of the three entries are unusable, so the goal shrinks to one car and index 0 is the
    // third entry's. Destroying it must complete the step, which would not happen if skipped
    // entries still counted.
    ASSERT_EQ(cars->CarsToDestory.size(), 1u);
    Car(0)->EnemyCarDestroy();
    EXPECT_EQ(completions, 1);
}

}  // namespace
