// Cover, flanking and hearing: where gunmen hide and how they share covers, how high they crouch, who is sent
// round a hero who hides too long, and who turns at a shot or a blast.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/navigation/navigation.h"
#include "shooter/ai/cover_state.h"
#include "shooter/ai/flank_state.h"
#include "shooter/ai/ranged_fixture.h"
#include "shooter/ai/shoot_sound_emitter.h"
#include "shooter/ai/shoot_state.h"
#include "shooter/ai/shooter_ai_manager.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "traversal/cover/cover_handler.h"

namespace QM_ShooterSystem {
namespace {

using QM_CombatCore::AIStates;
using QM_CombatCore::CombatAIController;

struct CoverFlankHearing : test::RangedFixture {
    void Engage(CombatAIController& ai, AIStates state) {
        ai.Fighter->SetTarget(hero);
        ai.ChangeState(state);
    }
    void Arm() { s.Step(0.5); }
    static const eng::Collider* CoverOf(CombatAIController& ai) {
        const CoverPoint* spot = StateOf<CoverState>(ai).CurrentCoverPoint();
        return spot ? spot->CoverCollider.Get() : nullptr;
    }
    /// Keeps the gunman in cover for a long while.
    static void StayLong(CombatAIController& ai) {
        auto& cover = StateOf<CoverState>(ai);
        cover.minCoverTime = cover.maxCoverTime = 60;
    }
};

TEST_F(CoverFlankHearing, GunmenShareCoversBySpotsTakenAndHideOnTheFarSide) {
    // Two walls across the hero's line, the rear one a little better for gunmen standing where these two do.
    hero->transform().SetPosition({0, 0, 4});
    eng::BoxCollider& front = Cover({0, 0, 8}, 6, 1.2f);
    eng::BoxCollider& rear = Cover({0, 0, 10.5f}, 6, 1.2f);
    CombatAIController& first = Gunman("First", {1, 0, 16});
    CombatAIController& second = Gunman("Second", {-1, 0, 16});
    StayLong(first);
    StayLong(second);
    Arm();
    Engage(first, AIStates::Cover);
    EXPECT_EQ(CoverOf(first), &rear);
    // The rear wall has a spot taken; that costs more than the front wall's longer way.
    Engage(second, AIStates::Cover);
    EXPECT_EQ(CoverOf(second), &front);
    ASSERT_EQ(CoverState::CoverPointAlleys.size(), 2u);

    // The second goes round the rear wall's end and in between the walls.
    s.Step(6);
    for (CombatAIController* ai : {&first, &second}) {
        ASSERT_TRUE(ai->IsInState(AIStates::Cover)) << ai->name();
        EXPECT_TRUE(ai->Get<QM_CoverSystem::CoverHandler>()->InCover) << ai->name();
    }
    EXPECT_GT(Position(first).z, 10.75f);
    EXPECT_GT(Position(second).z, 8.25f);
    EXPECT_LT(Position(second).z, 10.25f);
    // Leaving releases the spot.
    first.ChangeState(AIStates::Shoot);
    EXPECT_EQ(CoverState::CoverPointAlleys.size(), 1u);
}

TEST_F(CoverFlankHearing, ACoverBesideTheTargetIsNoCover) {
    Cover({0, 0, 5.5f}, 4, 1.2f);
    hero->transform().SetPosition({0, 0, 4});
    CombatAIController& ai = Gunman("Gunman", {0, 0, 10});
    Arm();
    Engage(ai, AIStates::Cover);
    EXPECT_TRUE(ai.IsInState(AIStates::Shoot));
    EXPECT_EQ(CoverState::CoverPointAlleys.size(), 0u);
}

TEST_F(CoverFlankHearing, CoverIsWorthTakingOnlyWhenSomethingStandsBetweenAndTheTargetIsNotClose) {
    Block({0, 1, 5}, {4, 2, 0.5f});
    CombatAIController& ai = Gunman("Gunman", {0, 0, 8});
    Arm();
    ai.Fighter->SetTarget(hero);
    struct Case {
        const char* name;
        eng::Vec3 hero, gunman;
        bool cover;
    };
    for (const Case c :
         {Case{"behind the wall", {0, 0, 0}, {0, 0, 8}, true}, Case{"in the open", {0, 0, 0}, {6, 0, 8}, false},
          Case{"behind the wall, 1.6 m off", {0, 0, 4.2f}, {0, 0, 5.8f}, false}}) {
        SCOPED_TRACE(c.name);
        hero->transform().SetPosition(c.hero);
        ai.transform().SetPosition(c.gunman);
        ai.DistanceToTarget = eng::Distance(c.hero, c.gunman);
        EXPECT_EQ(CoverState::i->ShouldCover(&ai), c.cover);
    }
}

TEST_F(CoverFlankHearing, HeCrouchesAsLowAsTheCoverOnLevelAndOnRaisedGround) {
    struct Case {
        const char* name;
        float ground;
        float wall;
        float coverType;
    };
    // Balls of 0.1 m at 0.8 m and 0.9 m meet a wall of 0.85 m; the one at 1 m passes over it: 2 of 10 heights.
    for (const Case c : {Case{"knee-high", 0, 0.85f, 2.4f}, Case{"taller than him", 0, 2.2f, 0},
                         Case{"knee-high on a deck", 1, 0.85f, 2.4f}}) {
        SCOPED_TRACE(c.name);
        eng::Object* deck = c.ground > 0 ? &Block({0, c.ground / 2, 9}, {14, c.ground, 14}).object() : nullptr;
        eng::Object& wall = Cover({0, c.ground, 8}, 4, c.wall).object();
        s.world.module<eng::Navigation>()->BakeScene(s.world);
        hero->transform().SetPosition({0, c.ground, 3});
        CombatAIController& ai = Gunman("Gunman", {0, c.ground, 11});
        StayLong(ai);
        Arm();
        Engage(ai, AIStates::Cover);
        s.Step(3);
        ASSERT_TRUE(ai.Get<QM_CoverSystem::CoverHandler>()->InCover);
        EXPECT_NEAR(ai.Animator->GetFloat("CoverType"), c.coverType, 0.05f);
        for (eng::Object* o : {deck, &wall, &ai.object()})
            if (o) s.world.Destroy(*o);
        s.Frame();
    }
}

TEST_F(CoverFlankHearing, AHeroHidingTooLongIsFlankedByTheNearestGunman) {
    auto& director = s.Create("Director").Add<ShooterAIManager>();
    // Apart, so that neither stands in the other's line of fire.
    CombatAIController& near = Gunman("Near", {-3, 0, 7.4f});
    CombatAIController& far = Gunman("Far", {5, 0, 14.1f});
    for (CombatAIController* ai : {&near, &far}) {
        ai->hasMovementRange = true;
        ai->movementRange = 20;
    }
    // The far one keeps his distance rather than walking into range.
    StateOf<ShootState>(far).shootMovementSpeed = 0;
    Arm();
    for (CombatAIController* ai : {&near, &far})
        Engage(*ai, AIStates::Shoot);
    hero->animator->SetBool("CoverMode", true);
    s.Step(9.9);
    EXPECT_FALSE(near.IsInState(AIStates::Flank));
    EXPECT_FALSE(far.IsInState(AIStates::Flank));
    s.Step(0.3);
    EXPECT_TRUE(near.IsInState(AIStates::Flank));
    EXPECT_FALSE(far.IsInState(AIStates::Flank));
    // Out of cover, the count starts again.
    hero->animator->SetBool("CoverMode", false);
    s.Frame();
    EXPECT_FLOAT_EQ(director.timeInCover, 0);
}

TEST_F(CoverFlankHearing, AnOnlyGunmanFartherThanHisRangeIsNotSent) {
    s.Create("Director").Add<ShooterAIManager>();
    CombatAIController& far = Gunman("Far", {0, 0, 15});
    far.hasMovementRange = true;
    far.movementRange = 10;
    Arm();
    Engage(far, AIStates::Shoot);
    far.DistanceToTarget = 15;
    hero->animator->SetBool("CoverMode", true);
    s.Step(10.5);
    EXPECT_FALSE(far.IsInState(AIStates::Flank));
}

TEST_F(CoverFlankHearing, ShotsAndBlastsWakeIdleFightersWithinEarshotHalfASecondLater) {
    // The shooter is one of them, turned against his own side, so that his shot is heard by gunmen.
    CombatAIController& shooter = Gunman("Shooter", {20, 0, 20}, 0);
    shooter.Get<QM_CombatCore::FighterCore>()->targetLayer = 1u << kEnemyLayer;
    auto& emitter = shooter.object().Add<ShootSoundEmitter>();
    CombatAIController& near = Gunman("Near", {20, 0, 45}, 0);
    CombatAIController& beyond = Gunman("Beyond", {-25, 0, -25}, 0);
    CombatAIController& busy = Gunman("Busy", {20, 0, -5}, 0);
    Arm();
    busy.Fighter->SetTarget(hero);
    ShooterFighter& gun = *shooter.Get<ShooterFighter>();
    ASSERT_NE(gun.CurrentWeapon(), nullptr);
    gun.OnFire.Raise();
    s.Step(0.4);
    EXPECT_EQ(near.Fighter->Target(), nullptr);
    s.Step(0.2);
    EXPECT_EQ(near.Fighter->Target(), shooter.Fighter.Get());
    EXPECT_TRUE(near.IsInState(AIStates::Chase));
    EXPECT_EQ(beyond.Fighter->Target(), nullptr);
    EXPECT_EQ(busy.Fighter->Target(), hero);

    // A grenade of his bursting far off is heard round the blast, not round him.
    eng::Object& blast = s.Create("Blast");
    blast.transform().SetPosition({-20, 0, -20});
    auto& round = blast.Add<ShooterAmmoObject>();
    round.Ammo = library->Load<ShooterAmmo>("shooter/projectiles/GrenadeCharge");
    ASSERT_NE(round.Ammo, nullptr);
    ASSERT_GT(round.Ammo->explosionSoundRange, 10);
    gun.AmmoExploded(&round);
    s.Step(0.6);
    EXPECT_EQ(beyond.Fighter->Target(), shooter.Fighter.Get());
    (void)emitter;
}

}  // namespace
}  // namespace QM_ShooterSystem
