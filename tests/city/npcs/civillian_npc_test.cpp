/*
 * Hurts or kills civilians taken from a running pedestrian pool and checks the body, the health
 * and the pool's view of each one. Every test builds its own Civilians fixture, which adds the
 * prefabs, puts the port stubs on a hero and starts the walkers. Hits go in through TakeDamage,
 * and their results are read from the civilian, the pool and the stubs. The watch stub keeps each
 * restoring step until a test calls PlayerLeft, so the test picks the moment a civilian comes
 * back.
 */
#include "city/npcs/civillian_npc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "../pedestrians/pedestrian_fixture.h"
#include "common/ports/cash_drops.h"
#include "common/ports/current_player.h"
#include "common/ports/current_player_stub.h"
#include "common/ports/distance_watch.h"
#include "common/ports/port.h"
#include "engine/navigation/nav_agent.h"
#include "melee/combat_core/fighter_core.h"

namespace city_test {
namespace {

using OpenWorldZorv::CivillianNPC;

using Players = CurrentPlayerStub;

// Counts the payouts instead of spawning anything. It registers on creation and unregisters on
// destruction, so the port does not keep pointing at a component from a finished test.
class CashDrops : public eng::Component, public ICashDrops {
public:
    int drops = 0;
    void OnCreate() override { Port<ICashDrops>::Register(*this); }
    void OnDestroy() override { Port<ICashDrops>::Unregister(*this); }
    void SpawnCashAt(eng::Transform&, int, float) override { ++drops; }
};

/// Holds the watches; a test decides when the player is far enough, or has him far already, when a watch ends as
/// soon as it starts.
class Watch : public eng::Component, public IDistanceWatch {
public:
    // Restores waiting for PlayerLeft, in the order their watches were started.
    std::vector<std::function<void()>> pending;
    bool playerFarAlready = false;
    void OnCreate() override { Port<IDistanceWatch>::Register(*this); }
    void OnDestroy() override { Port<IDistanceWatch>::Unregister(*this); }
    void ObjectStatus(eng::Object* obj, float distance, bool isFar, bool state,
                      std::function<void()> onComplete) override {
        EXPECT_EQ(distance, CivillianNPC::kRestoreDistance);
        EXPECT_TRUE(isFar);
        // The target may be destroyed while its watch is pending, so the lambda keeps a reference
        // it can test rather than the raw pointer.
        eng::Ref<eng::Object> target(obj);
        auto complete = [target, state, onComplete] {
            // The callback runs before the object is switched, so it still sees the object in its
            // old active state.
            if (onComplete) onComplete();
            if (eng::Object* o = target.Get()) o->SetActive(state);
        };
        if (playerFarAlready)
            complete();
        else
            pending.push_back(complete);
    }
    void PlayerLeft() {
        // Moved out first because a callback may start another watch, which would push into the
        // vector being walked. Such a new watch waits for the next call.
        auto all = std::move(pending);
        for (auto& f : all)
            f();
    }
};

/// Eight civilians walking a square, a hero with a fighter, and the ports a civilian reports to.
struct Civilians : PedestrianFixture {
    eng::Object* hero = nullptr;
    // The source of every hit in these tests. Fighters leaves it out, so that only spawned
    // look-alikes are counted.
    QM_CombatCore::FighterCore* attacker = nullptr;
    CashDrops* cash = nullptr;
    Watch* watch = nullptr;

    // The corners form a square 30 units a side, and the index pairs join them into a closed loop,
    // so the route has no dead end.
    Civilians()
        : PedestrianFixture({{10, 0, 10}, {40, 0, 10}, {40, 0, 40}, {10, 0, 40}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}) {
        // The health of 25 fits the hits used below: 10 leaves 15 and only hurts, while 30 kills
        // at once. AiFighter is the path of the content added next, and CivilianModel names the
        // child that a look-alike wears.
        s.AddContent("walkers/Plain", R"({"name": "Plain", "components": {"Pedestrian": {},
            "CivillianNPC": {"MaxHealth": 25, "AiFighter": "npcs/Fighter", "CivilianModel": "Body"}, "NavAgent": {}},
            "children": [{"name": "Body"}]})");
        // The template starts inactive, so a spawned fighter that is found active was switched on
        // by the replacement. Its root child is where the copied body is looked for.
        s.AddContent("npcs/Fighter", R"({"name": "Fighter", "active": false, "components": {"FighterCore": {}},
            "children": [{"name": "root"}]})");
        hero = &s.Create("Hero");
        hero->Add<Players>();
        attacker = &hero->Add<QM_CombatCore::FighterCore>();
        cash = &hero->Add<CashDrops>();
        watch = &hero->Add<Watch>();
        EXPECT_TRUE(Start(8));
        // Not all eight need be out after these frames. Walking lists those that are, and the
        // first test asks for at least six.
        s.Frames(20);
    }
    // Skips a slot with no valid pedestrian or an inactive one, so the list may be shorter than
    // eight and its positions are not pool indices.
    std::vector<CivillianNPC*> Walking() {
        std::vector<CivillianNPC*> out;
        for (int i = 0; i < 8; ++i)
            if (Pedestrian* p = pool().GetPedestrianWithValidation(i); p && p->object().activeSelf())
                out.push_back(p->object().Get<CivillianNPC>());
        return out;
    }
    // Empty until a civilian turns on the attacker, since the hero's own fighter is filtered out.
    std::vector<eng::Object*> Fighters() {
        std::vector<QM_CombatCore::FighterCore*> all;
        s.world.FindComponents(all, false);
        std::vector<eng::Object*> out;
        for (auto* f : all)
            if (f != attacker) out.push_back(&f->object());
        return out;
    }
};

// The outcome of a hit varies between civilians, so they are sorted by isFleeing and the test
// needs at least one of each kind. None dies, because 25 - 10 leaves 15.
TEST(Civilians, AHurtCivilianFleesOutOfThePoolOrGivesWayToAnArmedLookAlikeOfTheAttacker) {
    Civilians c;
    std::vector<CivillianNPC*> walking = c.Walking();
    ASSERT_GE(walking.size(), 6u);
    int fled = 0, replaced = 0;
    for (CivillianNPC* civilian : walking) {
        Pedestrian* p = civilian->object().Get<Pedestrian>();
        civilian->TakeDamage(10, QM_Core::HitType::Melee, c.attacker);
        EXPECT_FALSE(civilian->isDead());
        // Both outcomes take the walker out of the pool's hands: it is excluded and its Pedestrian
        // component is off.
        EXPECT_TRUE(p->Excluded);
        EXPECT_FALSE(p->enabled());
        if (civilian->isFleeing()) {
            ++fled;
            EXPECT_TRUE(civilian->object().activeSelf());
            EXPECT_TRUE(civilian->object().Get<eng::NavAgent>()->enabled());
            // With 15 health left this hit could not kill even if it counted, so only the flight
            // is under test.
            civilian->TakeDamage(5, QM_Core::HitType::Melee, c.attacker);
            EXPECT_TRUE(civilian->isFleeing()) << "a fleeing civilian ignores further hits";
        } else {
            ++replaced;
            // Switched off, not destroyed, which is why the same pointer can be checked again
            // after the watch ends.
            EXPECT_FALSE(civilian->object().activeSelf());
        }
    }
    EXPECT_GT(fled, 0);
    ASSERT_GT(replaced, 0);
    std::vector<eng::Object*> fighters = c.Fighters();
    // The counts must match exactly, so a civilian that fled may not have spawned a fighter as
    // well.
    ASSERT_EQ(int(fighters.size()), replaced);
    for (eng::Object* f : fighters) {
        EXPECT_TRUE(f->activeSelf());
        EXPECT_EQ(f->Get<QM_CombatCore::FighterCore>()->Target(), c.attacker);
        EXPECT_NE(f->Find("root/Body"), nullptr) << "wears a copy of the civilian's body";
    }
    // Once the player is far away every replaced civilian comes back healed, into the pool.
    c.watch->PlayerLeft();
    for (CivillianNPC* civilian : walking)
        if (!civilian->isFleeing()) {
            EXPECT_TRUE(civilian->object().activeSelf());
            EXPECT_FALSE(civilian->object().Get<Pedestrian>()->Excluded);
            EXPECT_EQ(civilian->CurrentHealth(), 25);
        }
}

TEST(Civilians, AKillDropsCashOnceHidesTheBodyAfterTenSecondsAndTheFarPlayerBringsItBack) {
    Civilians c;
    CivillianNPC* civilian = c.Walking().at(0);
    civilian->TakeDamage(30, QM_Core::HitType::Melee, c.attacker);
    EXPECT_TRUE(civilian->isDead());
    EXPECT_FALSE(civilian->isFleeing()) << "a killing hit runs the death alone";
    EXPECT_TRUE(c.Fighters().empty());
    civilian->TakeDamage(30, QM_Core::HitType::Melee, c.attacker);
    EXPECT_EQ(c.cash->drops, 1) << "a body hit again does not die twice";
    // The two steps bracket the hiding: at 9.5 s the body still lies there, at 10.5 s it is gone.
    c.s.Step(9.5);
    EXPECT_TRUE(civilian->object().activeSelf());
    c.s.Step(1);
    EXPECT_FALSE(civilian->object().activeSelf());
    c.watch->PlayerLeft();
    EXPECT_TRUE(civilian->object().activeSelf());
    EXPECT_FALSE(civilian->isDead());
    EXPECT_EQ(civilian->CurrentHealth(), 25);
    EXPECT_FALSE(civilian->object().Get<Pedestrian>()->Excluded);
}

// With playerFarAlready set, the stub completes a watch inside ObjectStatus itself, so this test
// never calls PlayerLeft. The restore must still wait for the body to be hidden.
TEST(Civilians, ACivilianKilledFromBeyondTheWatchLiesItsTimeAndComesBackOnlyOnceHidden) {
    Civilians c;
    c.watch->playerFarAlready = true;  // A rifle shot or a helicopter's guns from more than 50 m.
    CivillianNPC* civilian = c.Walking().at(0);
    Pedestrian* p = civilian->object().Get<Pedestrian>();
    civilian->TakeDamage(30, QM_Core::HitType::Melee, c.attacker);
    EXPECT_TRUE(civilian->isDead()) << "it does not get up in the frame it fell";
    c.s.Step(9.5);
    EXPECT_TRUE(civilian->isDead());
    EXPECT_TRUE(civilian->object().activeSelf());
    EXPECT_TRUE(p->Excluded);
    // Hidden at ten seconds; with the player still far it is back at once, healed and idle in the pool.
    c.s.Step(1);
    EXPECT_FALSE(civilian->isDead());
    EXPECT_TRUE(civilian->object().activeSelf());
    EXPECT_EQ(civilian->CurrentHealth(), 25);
    EXPECT_FALSE(p->Excluded);
    // The cleared flag alone does not show that the pool holds the walker again, so the idle list
    // is searched too.
    const auto& idle = c.pool().idlePedestrians();
    EXPECT_NE(std::find(idle.begin(), idle.end(), p), idle.end());
    EXPECT_EQ(c.cash->drops, 1);
}

TEST(Civilians, ABodyBroughtBackBeforeItIsHiddenStaysUp) {
    Civilians c;
    CivillianNPC* civilian = c.Walking().at(0);
    civilian->TakeDamage(30, QM_Core::HitType::Melee, c.attacker);
    c.s.Step(2);
    c.watch->PlayerLeft();
    // This brings the time since the death to 12 s, past the ten-second hiding. The hiding set off
    // by the death must not catch the civilian who is already back.
    c.s.Step(10);
    EXPECT_TRUE(civilian->object().activeSelf());
    EXPECT_FALSE(civilian->isDead());
}

TEST(Civilians, AFleeingCivilianTakenBackByThePoolEndsItsFlightAndIsIdleAgain) {
    Civilians c;
    CivillianNPC* fleeing = nullptr;
    // Hurts one civilian after another until one flees; those that turned on the attacker before
    // it stay excluded.
    for (CivillianNPC* civilian : c.Walking()) {
        civilian->TakeDamage(10, QM_Core::HitType::Melee, c.attacker);
        if (civilian->isFleeing()) {
            fleeing = civilian;
            break;
        }
    }
    ASSERT_NE(fleeing, nullptr);
    Pedestrian* p = fleeing->object().Get<Pedestrian>();
    // Here the pool ends the flight, not the civilian, so everything the flight changed must be
    // undone on this path too: the exclusion goes, Pedestrian is on again and the NavAgent is off.
    c.pool().DisablePedestrian(p->PedestrianIndex);
    EXPECT_FALSE(fleeing->isFleeing());
    EXPECT_FALSE(p->Excluded);
    EXPECT_TRUE(p->enabled());
    EXPECT_FALSE(fleeing->object().Get<eng::NavAgent>()->enabled());
    // Civilians hurt before it may have turned on the attacker and be excluded still; this one is not.
    auto excluded = c.pool().GetExcludedPedestrianList();
    EXPECT_EQ(std::find(excluded.begin(), excluded.end(), p), excluded.end());
}

}  // namespace
}  // namespace city_test
