/*
 * Drives the cash pool and its pickups in a small scene where the pool's children are the copies:
 * an active child is a pickup that is out, an inactive one lies idle. The fixture registers two
 * templates, sets the pool's list while the pool is still switched off, and places a body to drop
 * at. Tests drop cash through the port or on the pool itself, then hand pickups back by call, by a
 * hero's touch or by waiting. Comparing the child count with IdleCount tells a reused copy from a
 * new one.
 */
#include "world/props/cash_drop_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "common/economy/player_economy_manager.h"
#include "common/ports/cash_drops.h"
#include "common/ports/port.h"
#include "core/player/player_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "support/scene_fixture.h"
#include "world/props/cash_pickup.h"

namespace OpenWorldZorv {
namespace {

constexpr const char* kNotes = R"({"name": "Notes", "components": {
    "SphereCollider": {"isTrigger": true, "radius": 0.5}, "CashPickup": {}}})";
constexpr const char* kCoins = R"({"name": "Coins", "components": {
    "SphereCollider": {"isTrigger": true, "radius": 0.5}, "CashPickup": {}}})";

struct CashScene : eng::test::SceneFixture {
    CashDropPool* pool = nullptr;
    eng::Object* body = nullptr;

    explicit CashScene(int kinds = 1) {
        world.AddModule(std::make_unique<eng::Physics>());
        AddContent("cash/Notes", kNotes);
        AddContent("cash/Coins", kCoins);
        // Created inactive so that cashPrefabs is filled before the pool starts and builds its
        // idle copies from it.
        eng::Object& o = CreateInactive("CashPool");
        pool = &o.Add<CashDropPool>();
        pool->cashPrefabs = {"cash/Notes"};
        // The place in this list is the kind number that GetFromPool and IdleCount take: 0 for
        // Notes, 1 for Coins.
        if (kinds > 1) pool->cashPrefabs.push_back("cash/Coins");
        o.SetActive(true);
        body = &Create("Body");
        body->transform().SetPosition({20, 1, -4});
        Frame();
    }
    // Returned copies remain children of the pool, so activeSelf is what separates those lying in
    // the world from the idle ones.
    std::vector<CashPickup*> Out() {
        std::vector<CashPickup*> out;
        for (eng::Object* child : pool->object().children())
            if (child->activeSelf()) out.push_back(child->Get<CashPickup>());
        return out;
    }
    /// The hero, with two colliders that reach the drop point together.
    eng::Object& Hero(eng::Vec3 at) {
        eng::Object& hero = Create("Hero");
        hero.Add<QM_Core::PlayerController>();
        hero.transform().SetPosition(at);
        for (const char* part : {"Body", "Feet"})
            Create(part, &hero).Add<eng::SphereCollider>().radius = 0.4f;
        return hero;
    }
    int Cash() { return PlayerEconomyManager::CurrentCash(world); }
};

TEST(CashDropPool, ADefaultDropScattersOneToThreePickupsJustAboveTheBodyThroughThePort) {
    CashScene s;
    EXPECT_EQ(s.pool->object().children().size(), 10u) << "ten idle copies a kind at start";
    EXPECT_TRUE(s.Out().empty());
    // Gathers the different drop sizes seen. If one, two and three are equally likely, thirty
    // drops miss one of them about once in 60,000 runs.
    std::set<size_t> counts;
    for (int drop = 0; drop < 30; ++drop) {
        ICashDrops* drops = Port<ICashDrops>::Get();
        ASSERT_NE(drops, nullptr);
        // Zero for both count and radius asks for the defaults: one to three pickups within 0.5 m.
        drops->SpawnCashAt(s.body->transform(), 0, 0);
        std::vector<CashPickup*> out = s.Out();
        counts.insert(out.size());
        for (CashPickup* p : out) {
            eng::Vec3 at = p->transform().position();
            // The body stands at x 20, z -4, so these differences are the offset on the ground;
            // the small extra allows for float rounding.
            EXPECT_LE(glm::length(eng::Vec2(at.x - 20, at.z + 4)), 0.5f + 1e-4f);
            // The body's height of 1 plus 0.5.
            EXPECT_NEAR(at.y, 1.5f, 1e-4f);
            // Emptying the scene after each drop keeps the next Out() to its own pickups, and at
            // most three of the ten copies are ever needed.
            p->ReturnToPool();
        }
    }
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3}));
    EXPECT_EQ(s.pool->object().children().size(), 10u) << "returned copies are used again";
}

TEST(CashDropPool, MoreOutAtOnceThanPooledMakesNewCopiesThatStayInThePool) {
    CashScene s;
    // Ten copies are idle, so four of these fourteen have to be made during the drop.
    s.pool->SpawnCashAt(s.body->transform(), 14, 3);
    std::vector<CashPickup*> out = s.Out();
    ASSERT_EQ(out.size(), 14u);
    for (CashPickup* p : out) {
        eng::Vec3 at = p->transform().position();
        EXPECT_LE(glm::length(eng::Vec2(at.x - 20, at.z + 4)), 3 + 1e-4f);
    }
    for (CashPickup* p : out)
        p->ReturnToPool();
    // The four extra copies are queued like the first ten instead of being destroyed.
    EXPECT_EQ(s.pool->IdleCount(0), 14u);
    EXPECT_EQ(s.pool->object().children().size(), 14u);
}

TEST(CashDropPool, CopiesGoBackToTheQueueOfTheKindTheirNameBeginsWith) {
    CashScene s(2);
    CashPickup* coins = s.pool->GetFromPool(1);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(s.pool->IdleCount(1), 9u);
    s.pool->ReturnToPool(*coins);
    EXPECT_EQ(s.pool->IdleCount(1), 10u);
    EXPECT_EQ(s.pool->IdleCount(0), 10u);

    coins = s.pool->GetFromPool(1);
    // The queue is chosen by the object's name on return, so a renamed coin is lost to kind 1 and
    // raises kind 0 from 10 to 11.
    coins->object().SetName("Stray");
    s.pool->ReturnToPool(*coins);
    EXPECT_EQ(s.pool->IdleCount(0), 11u) << "a name of no kind goes under the first";
}

TEST(CashDropPool, WithoutTemplatesADropDoesNothing) {
    eng::test::SceneFixture s;
    auto& pool = s.Create("CashPool").Add<CashDropPool>();
    s.Frame();
    pool.SpawnCashAt(pool.transform(), 3, 1);
    EXPECT_TRUE(pool.object().children().empty());
}

TEST(CashPickup, CollectableOnlyAfterItsFirstSecondAndOnceForEveryHeroColliderThatEntersTogether) {
    CashScene s;
    // Just where the pickup appears: 0.5 above the body's height of 1. The drop radius of 0.01
    // below keeps it within the colliders' reach.
    s.Hero({20, 1.5f, -4});
    s.pool->SpawnCashAt(s.body->transform(), 1, 0.01f);
    CashPickup* pickup = s.Out().at(0);
    s.Step(0.9);
    EXPECT_EQ(s.Cash(), 0) << "its collider is still off";
    EXPECT_TRUE(pickup->object().activeSelf());
    // Brings the total to 1.1 s, past the first second in which the pickup cannot be taken.
    s.Step(0.2);
    EXPECT_GE(s.Cash(), 10);
    EXPECT_LE(s.Cash(), 50);
    EXPECT_FALSE(pickup->object().activeSelf());
    // Ten idle again means the copy stands in the queue once, although two colliders touched it.
    EXPECT_EQ(s.pool->IdleCount(0), 10u);
}

TEST(CashPickup, BobsInPlaceAndGoesBackToThePoolAfterItsLifetimeToBeDroppedAgain) {
    CashScene s;
    s.pool->SpawnCashAt(s.body->transform(), 1, 0.01f);
    CashPickup* pickup = s.Out().at(0);
    // Read before any frame runs, so the swing is measured from the height at which the pickup was
    // dropped.
    const eng::Vec3 start = pickup->transform().position();
    float lowest = start.y, highest = start.y;
    // A turn takes 2π / 2 = 3.14 s, and 200 frames at 60 a second last 3.33 s, so both the top and
    // the bottom are passed.
    for (int i = 0; i < 200; ++i) {  // a full turn of the bob, 2 rad/s
        s.Frame();
        lowest = std::min(lowest, pickup->transform().position().y);
        highest = std::max(highest, pickup->transform().position().y);
        EXPECT_FLOAT_EQ(pickup->transform().position().x, start.x);
    }
    EXPECT_NEAR(highest - start.y, 0.2f, 0.02f);
    EXPECT_NEAR(start.y - lowest, 0.2f, 0.02f);
    // 3.33 s have gone by in the loop, so this ends at about 9.83 s with the pickup still out; the
    // next 0.3 s carries it past ten.
    s.Step(6.5);
    EXPECT_TRUE(pickup->object().activeSelf());
    s.Step(0.3);
    EXPECT_FALSE(pickup->object().activeSelf());
    EXPECT_FALSE(pickup->isActive);
    EXPECT_EQ(s.pool->IdleCount(0), 10u);
    // Asking for all ten needs the expired copy too; the child count staying at ten shows that no
    // new one was made.
    s.pool->SpawnCashAt(s.body->transform(), 10, 1);
    EXPECT_EQ(s.Out().size(), 10u);
    EXPECT_EQ(s.pool->object().children().size(), 10u);
}

}  // namespace
}  // namespace OpenWorldZorv
