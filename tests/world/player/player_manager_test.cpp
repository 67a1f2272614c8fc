/*
 * Checks how the player manager picks the hero, shares him out and moves him. When its host wakes,
 * the manager switches on the Gangster's rig, switches the others off, and hands a target to
 * traffic and pedestrians and the hero's Damagable to the health bar. Small components in the
 * tests implement those interfaces and record what they receive. Later calls reach the hero
 * through the same interfaces, or through the spawn points and the prefs when he is repositioned.
 */
#include "world/player/player_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/ports/hero_parts.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_button.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "world/player/player_data_config.h"

namespace {

using eng::test::SceneFixture;

// Keeps the target it was handed; null means that the manager never called it.
struct CityEntry : eng::Component, IPlayerTargetUser {
    eng::Transform* target = nullptr;
    void SetPlayerTarget(eng::Transform* t) override { target = t; }
};
struct HealthBar : eng::Component, IHealthBinding {
    QM_Core::Damagable* bound = nullptr;
    void SetDamagable(QM_Core::Damagable* d) override { bound = d; }
};
// Really moves the rig as well as counting, so the tests can tell from its position which spawn
// point was used.
struct Mover : eng::Component, IHeroMover {
    int teleports = 0, crouches = 0;
    void SetPosition(eng::Vec3 p, eng::Quat r) override {
        ++teleports;
        transform().SetPose(p, r);
    }
    void SnapToEdgeCrouch() override { ++crouches; }
};
// Next and previous cancel out, so step is the difference between the two, not the number of
// calls.
struct Items : eng::Component, IItemCycler {
    int step = 0;
    void NextItem() override { ++step; }
    void PreviousItem() override { --step; }
};

struct PlayerManagerTest : ::testing::Test {
    SceneFixture s;
    eng::Object *krovel = nullptr, *gangster = nullptr, *traffic = nullptr, *people = nullptr, *bar = nullptr;
    eng::Object* target = nullptr;
    std::vector<eng::Object*> spawns;

    // Builds the whole scene with the host inactive and wakes it last, because the manager does
    // its setup on waking. Call it once per test: spawns is appended to, and the manager is a
    // single instance.
    PlayerManager& Make(bool withGangster = true) {
        krovel = &s.Create("Krovel");
        gangster = &s.Create("Gangster");
        gangster->Add<QM_Core::Damagable>();
        gangster->Add<Items>();
        traffic = &s.Create("Traffic");
        traffic->Add<CityEntry>();
        people = &s.Create("People");
        // Placed on a child, unlike the one for traffic, to show that the manager also searches
        // below the object it is given.
        s.Create("Entry", people).Add<CityEntry>();
        bar = &s.Create("HealthBar");
        bar->Add<HealthBar>();
        target = &s.Create("Target");
        target->transform().SetPosition(eng::Vec3(50, 0, 0));
        for (int i = 0; i < 4; ++i) {
            spawns.push_back(&s.Create("Spawn" + std::to_string(i)));
            spawns.back()->transform().SetPosition(eng::Vec3(10.0f * float(i + 1), 0, 8));
        }
        eng::Object& host = s.CreateInactive("Players");
        auto& m = host.Add<PlayerManager>();
        // The Gangster sits at index 1, so a manager that simply took the first entry would wake
        // Krovel and fail.
        m.gamePlayers.resize(withGangster ? 2 : 1);
        m.gamePlayers[0].type = PlayerType::Krovel;
        m.gamePlayers[0].Player = krovel;
        if (withGangster) {
            m.gamePlayers[1].type = PlayerType::Gangster;
            m.gamePlayers[1].Player = gangster;
        }
        m.trafficComponent = traffic;
        m.pedestrianComponent = people;
        m.HealthBar = bar;
        m.TrafficComponentTarget = &target->transform();
        for (eng::Object* o : spawns)
            m.PlayerSpawnPos.emplace_back(&o->transform());
        host.SetActive(true);
        return m;
    }
    // Compares with a small tolerance and gives -1 when the position is at none of the points,
    // which the expected sets and indexes then reject.
    int SpawnIndexOf(eng::Vec3 p) {
        for (size_t i = 0; i < spawns.size(); ++i)
            if (eng::Distance(spawns[i]->transform().position(), p) < 1e-4f) return int(i);
        return -1;
    }
};

TEST_F(PlayerManagerTest, CreationWakesTheGangsterAndHandsEveryoneTheirPart) {
    PlayerManager& m = Make();
    EXPECT_EQ(PlayerManager::instance(), &m);
    EXPECT_EQ(m.CurrentPlayerType, PlayerType::Gangster);
    EXPECT_FALSE(krovel->activeSelf());
    EXPECT_TRUE(gangster->activeSelf());
    EXPECT_EQ(m.CurrentSuperHero(), gangster);
    EXPECT_EQ(m.CurrentPlayer(), gangster);
    EXPECT_EQ(m.currentGamePlayer(), &m.gamePlayers[1]);
    EXPECT_EQ(Port<ICurrentPlayer>::Get(), &m);

    // The target stood at x = 50. Under the hero with a local position of zero it follows him
    // wherever he goes.
    EXPECT_EQ(target->parent(), gangster);
    EXPECT_EQ(target->transform().localPosition(), eng::Vec3(0));
    EXPECT_EQ(traffic->Get<CityEntry>()->target, &target->transform());
    EXPECT_EQ(people->children()[0]->Get<CityEntry>()->target, &target->transform());
    EXPECT_EQ(bar->Get<HealthBar>()->bound, gangster->Get<QM_Core::Damagable>());

    m.NextWeapon();
    m.NextWeapon();
    m.PrevWeapon();
    // Two steps forward and one back.
    EXPECT_EQ(gangster->Get<Items>()->step, 1);

    eng::Object& car = s.Create("Car");
    // Getting into a car changes the current player but not the hero, whose rig is still needed
    // afterwards.
    m.SetCurrentPlayer(&car);
    EXPECT_EQ(m.CurrentPlayer(), &car);
    EXPECT_EQ(m.CurrentSuperHero(), gangster);
}

TEST_F(PlayerManagerTest, TheHudsWeaponButtonsCycleTheHerosItemsAndNothingElse) {
    // The HUD is awake before Make creates the manager, as the manager has to find its buttons.
    eng::Object& hudObject = s.CreateInactive("Hud");
    auto& hud = hudObject.Add<OpenWorldZorv::GameUiManagerZorv>();
    auto& next = s.Create("Next", &hudObject).Add<eng::UiButton>();
    auto& previous = s.Create("Previous", &hudObject).Add<eng::UiButton>();
    hud.NextWeaponBtn = &next;
    hud.PreviousWeaponBtn = &previous;
    int earlier = 0;
    // A listener from before, which the manager must replace and not join; otherwise a press would
    // do two things.
    next.OnClick.Add([&earlier] { ++earlier; });
    hudObject.SetActive(true);
    Make();
    s.Frame();

    next.OnClick.Raise();
    next.OnClick.Raise();
    previous.OnClick.Raise();
    EXPECT_EQ(gangster->Get<Items>()->step, 1);
    EXPECT_EQ(earlier, 0) << "what the button called before is dropped";
}

TEST_F(PlayerManagerTest, WithoutTheGangstersRigNoHeroIsWokenAndTheLackIsReported) {
    // Has to exist before Make, since the error is logged while the manager wakes.
    eng::test::LogCapture log;
    PlayerManager& m = Make(false);
    EXPECT_EQ(m.CurrentSuperHero(), nullptr);
    EXPECT_EQ(m.CurrentPlayer(), nullptr);
    EXPECT_FALSE(krovel->activeSelf());
    // Without a hero the target is not handed out, so traffic has nothing to follow.
    EXPECT_EQ(traffic->Get<CityEntry>()->target, nullptr);
    EXPECT_EQ(log.errors, std::vector<std::string>{"No Player Found =Gangster"});
}

TEST_F(PlayerManagerTest, AFreshProfileStartsAtTheFirstSpawnPointAndLaterOnesAnywhere) {
    PlayerManager& m = Make();
    // Added after the manager woke, so this also shows that the mover is looked up when it is
    // needed.
    auto& mover = gangster->Add<Mover>();
    m.RepostionPlayer();
    EXPECT_EQ(mover.teleports, 0) << "at the end of the frame, not inside the call";
    s.Frame();
    EXPECT_EQ(mover.teleports, 1);
    EXPECT_EQ(SpawnIndexOf(gangster->transform().position()), 0);
    // The flag is stored with the first move; it is what opens the other spawn points to later
    // calls.
    EXPECT_EQ(s.world.prefs().GetInt("FirstTimeInGame"), 1);
    EXPECT_EQ(mover.crouches, 0);
    // The crouch follows the move with a delay: not yet after one frame, done a quarter of a
    // second later.
    s.Step(0.25);
    EXPECT_EQ(mover.crouches, 1);

    std::set<int> used;
    // With an even draw among four points, 40 tries leave one of them out about 4 times in
    // 100,000, so the test hardly ever fails by chance. Point 0 must turn up as well.
    for (int i = 0; i < 40; ++i) {
        m.RepostionPlayer();
        s.Frame();
        used.insert(SpawnIndexOf(gangster->transform().position()));
    }
    EXPECT_EQ(used, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(PlayerManagerTest, WithoutAMoverTheRepositionMovesTheRigItself) {
    Make();
    PlayerManager::instance()->RepostionPlayer();
    // Without a mover the rig's own transform is set. The time also covers the delayed crouch,
    // which has no one to receive it and must do no harm.
    s.Step(0.3);
    EXPECT_EQ(SpawnIndexOf(gangster->transform().position()), 0);
}

TEST_F(PlayerManagerTest, DisplayDataIsLookedUpByTheHerosType) {
    PlayerManager& m = Make();
    PlayerDataConfig config;
    config.playerDatas.resize(2);
    // Another type comes first, so the match must be made by type and not by position.
    config.playerDatas[0].Type = PlayerType::Kalvex;
    config.playerDatas[1].Type = PlayerType::Gangster;
    config.playerDatas[1].Name = "Dex";
    m.playerDataConfig = &config;
    ASSERT_NE(m.GetCurrentPlayerData(), nullptr);
    EXPECT_EQ(m.GetCurrentPlayerData()->Name, "Dex");

    eng::test::LogCapture log;
    // Takes out the Gangster's entry and leaves Kalvex: the answer is null with an error, not some
    // other hero's data.
    config.playerDatas.pop_back();
    EXPECT_EQ(m.GetCurrentPlayerData(), nullptr);
    EXPECT_EQ(log.errors, std::vector<std::string>{"No Player Data Found of Type =Gangster"});
}

}  // namespace
