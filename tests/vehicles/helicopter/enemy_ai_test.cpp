// The helicopter's ground enemy: it fires only at a helicopter strictly within range, takes its missiles from the
// weapons pool, patrols when it may, and falls apart once, when its health reaches nothing.

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"
#include "vehicles/helicopter/enemy_ai.h"
#include "vehicles/helicopter/helicopter_controller.h"
#include "vehicles/helicopter/missile_script.h"
#include "vehicles/switching/pool_manager_zorv.h"

namespace Skarn::test {
namespace {

using eng::Object;

// An enemy at the origin and a helicopter for it to shoot at, without gravity. No pool is created
// here, so a test that wants missiles reused adds its own; without one they appear as objects at
// the root of the scene.
struct Launcher : eng::test::SceneFixture {
    Object* enemy = nullptr;
    EnemyAI* ai = nullptr;
    Object* helicopter = nullptr;

    Launcher() {
        world.AddModule(std::make_unique<eng::Physics>());
        world.module<eng::Physics>()->SetGravity({0, 0, 0});
        // The rigid body sits on a child, not on the missile's root. A test that holds the body
        // must therefore go to its parent to switch the whole missile off.
        AddContent("test/EnemyMissile", R"({"name": "EnemyMissile", "children": [
            {"name": "Body", "components": {"RigidBody": {"mass": 1, "useGravity": false}}}]})");
        helicopter = &Create("Helicopter");
        // The enemy can find the helicopter by this component, but switched off it does not fly,
        // so the craft stays where a test puts it.
        helicopter->Add<HelicopterController>().SetEnabled(false);
        enemy = &Create("Enemy");
        ai = &enemy->Add<EnemyAI>();
        ai->EnemyMissile = "test/EnemyMissile";
        Content();
    }
    // Looks only at the scene's roots, so it counts missiles made without a pool. Those from a
    // pool hang below it and do not show up here.
    int Missiles() {
        int n = 0;
        for (Object* o : world.Roots())
            if (o->name() == "EnemyMissile") ++n;
        return n;
    }
};

TEST(EnemyAI, ItFiresOnlyAtAHelicopterStrictlyWithinRange) {
    struct Case {
        float distance;
        int missiles;
    } cases[] = {{200, 0}, {199.5f, 1}, {60, 1}};
    // The limit of 200 is itself out of range: at 200 nothing is fired, at 199.5 one missile is.
    for (const Case& c : cases) {
        Launcher l;
        l.helicopter->transform().SetPosition({0, 0, c.distance});
        // The first missile waits one firing interval from the start of the game.
        l.Step(5.5);
        EXPECT_EQ(l.Missiles(), c.missiles) << c.distance;
    }
}

TEST(EnemyAI, AMissileThatHasSwitchedItselfOffIsFiredAgainFromThePool) {
    Launcher l;
    auto& pool = l.Create("Weapons").Add<PoolManagerZorv>();
    l.helicopter->transform().SetPosition({0, 0, 60});
    l.Step(5.5);
    ASSERT_EQ(pool.CopyCount("test/EnemyMissile"), 1);
    // The missile exists, as the pool's count shows, but not at the root, so it came from the pool
    // and was not made beside it.
    EXPECT_EQ(l.Missiles(), 0);
    // The missile carries the only rigid body in this scene, so a search through the whole world
    // finds it.
    auto* body = l.world.FindComponent<eng::RigidBody>(true);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(eng::Length(body->velocity()), 120, 1);
    // Its flight over, the missile switches itself off; the next shot takes the same copy, launched from rest.
    body->object().parent()->SetActive(false);
    l.Step(5.2);
    EXPECT_EQ(pool.CopyCount("test/EnemyMissile"), 1);
    EXPECT_TRUE(body->object().activeInHierarchy());
    // Again 120, as on the first flight: nothing of the old speed has been added to the new
    // launch.
    EXPECT_NEAR(eng::Length(body->velocity()), 120, 1);
}

TEST(EnemyAI, AMissileFromThePoolFliesWhereItIsAimedNotAtTheLockOfItsLastFlight) {
    Launcher l;
    l.AddContent("test/LockedMissile", R"({"name": "LockedMissile", "components": {
        "RigidBody": {"mass": 1, "useGravity": false}, "MissileScript": {"rb": "."}}})");
    auto& pool = l.Create("Weapons").Add<PoolManagerZorv>();
    // Last fired from the helicopter at a car, then switched off at the end of its flight.
    Object& car = l.Create("Car");
    Object* missile = pool.GetObject("test/LockedMissile", eng::Vec3(0), eng::Identity());
    ASSERT_NE(missile, nullptr);
    missile->Get<MissileScript>()->target.Reset(&car.transform());
    // Switching it off returns it to the pool with the lock still set, so the enemy's next shot
    // takes this copy and has to clear the target itself.
    missile->SetActive(false);
    l.ai->EnemyMissile = "test/LockedMissile";
    l.helicopter->transform().SetPosition({0, 0, 60});
    l.Step(5.5);
    EXPECT_TRUE(missile->activeSelf()) << "the launcher took the same copy";
    EXPECT_EQ(missile->Get<MissileScript>()->target.Get(), nullptr);
}

TEST(EnemyAI, WhatItsHealthComponentLosesItLosesTooAndAtNothingItBreaksUp) {
    Launcher l;
    // At 1000 the helicopter is far out of range, so no missile disturbs the test.
    l.helicopter->transform().SetPosition({0, 0, 1000});
    Object& truck = l.Create("Truck");
    auto& health = truck.Add<QM_Core::Damagable>();
    auto& ai = truck.Add<EnemyAI>();
    l.Frame();
    health.TakeDamage(5, QM_Core::HitType::Ranged, nullptr);
    health.TakeDamage(30, QM_Core::HitType::Ranged, nullptr);
    // The enemy's own health follows the component's: 100 - 5 - 30 = 65.
    EXPECT_EQ(ai.Health, 65);
    EXPECT_FALSE(ai.isExploded);
    health.TakeDamage(64.5f, QM_Core::HitType::Ranged, nullptr);
    // 65 - 64.5 leaves 0.5, which is rounded up to 1. Rounded down it would be 0, and the enemy
    // would break up while its health component still had something left.
    EXPECT_EQ(ai.Health, 1) << "half a point left is still a point";
    health.TakeDamage(5, QM_Core::HitType::Ranged, nullptr);
    EXPECT_TRUE(ai.isExploded);
}

TEST(EnemyAI, APatrollerStoppedAtOnePointSetsOffAgainForTheNext) {
    Launcher l;
    l.helicopter->transform().SetPosition({0, 0, 1000});
    auto& agent = l.enemy->Add<eng::NavAgent>();
    l.ai->agent.Reset(&agent);
    l.ai->isPatrolling = true;
    // Without a waiting period between decisions, the patrol reacts within the frames the loops
    // below allow.
    l.ai->DecisionPeriod = 0;
    Object& point = l.Create("Point");
    point.transform().SetPosition({0, 0, 0.5f});
    l.ai->PatrollingPoints.emplace_back(&point.transform());
    // The point is 0.5 away and the agent stops within 1, so it has arrived as soon as it sets
    // out.
    agent.stoppingDistance = 1;
    // The first decision falls in the first frames; arriving stops the agent.
    for (int i = 0; i < 60 && !agent.stopped; ++i)
        l.Frame();
    ASSERT_TRUE(agent.stopped);
    EXPECT_EQ(l.ai->target.Get(), nullptr);
    // The only point is moved out of reach, so the next decision has to choose it again and also
    // release the agent, which arriving had stopped.
    point.transform().SetPosition({0, 0, 30});
    for (int i = 0; i < 60 && !l.ai->target; ++i)
        l.Frame();
    ASSERT_NE(l.ai->target.Get(), nullptr);
    EXPECT_FALSE(agent.stopped);
}

TEST(EnemyAI, DamageToExactlyNothingBreaksItUpOnceAndRemovesItLater) {
    Launcher l;
    l.helicopter->transform().SetPosition({0, 0, 1000});
    Object& part = l.Create("Panel", l.enemy);
    part.transform().SetLocalPosition({1, 0.5f, 0});
    auto& body = part.Add<eng::RigidBody>();
    body.isKinematic = true;
    auto& main = l.enemy->Add<eng::BoxCollider>();
    l.ai->MainCollider.Reset(&main);
    l.Frame();
    l.ai->GetDamage(60);
    EXPECT_FALSE(l.ai->isExploded);
    // 100 - 60 - 40 is exactly 0, and that already counts as destroyed.
    l.ai->GetDamage(40);
    EXPECT_TRUE(l.ai->isExploded);
    EXPECT_TRUE(main.isTrigger);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_GT(eng::Length(body.velocity()), 0.1f);
    l.ai->GetDamage(40);
    // Damage after the break-up is still subtracted, from 0 down to -40, so Health can be
    // negative.
    EXPECT_EQ(l.ai->Health, -40);
    // The reference turns empty when the component is destroyed, so it can be asked after the
    // removal, when the plain pointer `ai` must no longer be used.
    eng::Ref<EnemyAI> ref(l.ai);
    l.Step(6.2);
    EXPECT_FALSE(ref);
}

TEST(EnemyAI, ABrokenHullLetsABodyPassThroughItWhereAWholeOneStopsIt) {
    for (bool broken : {false, true}) {
        Launcher l;
        l.helicopter->transform().SetPosition({0, 0, 1000});
        auto& hull = l.enemy->Add<eng::BoxCollider>();
        // A cube of 2 around the origin has its faces at z = -1 and 1. The ball of radius 0.25
        // starts at -3 and would cover 6 metres in the second it is given. Stopped, its centre
        // stays near -1.25; let through, it passes 1.25, where it is wholly clear of the far face.
        hull.size = eng::Vec3(2);
        l.ai->MainCollider.Reset(&hull);
        Object& ball = l.Create("Ball");
        ball.transform().SetPosition({0, 0, -3});
        auto& body = ball.Add<eng::RigidBody>();
        ball.Add<eng::SphereCollider>().radius = 0.25f;
        // A few physics steps, so that the hull is in the world, whole, before it breaks.
        l.Step(0.1);
        if (broken) l.ai->GetDamage(100);
        body.SetVelocity({0, 0, 6});
        l.Step(1);
        // The physics, not only the queries, must see the hull turn into a trigger.
        if (broken)
            EXPECT_GT(ball.transform().position().z, 1.25f) << "through the hull";
        else
            EXPECT_LT(ball.transform().position().z, -1.2f) << "stopped at the hull's face";
    }
}

}  // namespace
}  // namespace Skarn::test
