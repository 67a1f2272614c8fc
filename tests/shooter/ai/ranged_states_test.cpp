// The gunmen's states: chasing into range, keeping it, bursts and their pauses, a blocked line of fire, running
// dry, falling back to a random point and walking an authored path.

#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/nav_agent.h"
#include "engine/scene/world.h"
#include "shooter/ai/authored_behavior_state.h"
#include "shooter/ai/ranged_fixture.h"
#include "shooter/ai/regroup_state.h"
#include "shooter/ai/shoot_state.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon_object.h"

namespace QM_ShooterSystem {
namespace {

using QM_CombatCore::AIStates;
using QM_CombatCore::CombatAIController;

struct RangedStates : test::RangedFixture {
    /// Shot times, in game seconds, of one gunman.
    std::vector<double> shots;

    void RecordShots(CombatAIController& ai) {
        ai.Get<ShooterFighter>()->OnFire.Add([this] { shots.push_back(s.world.time().time); });
    }
    void Engage(CombatAIController& ai, AIStates state) {
        ai.Fighter->SetTarget(hero);
        ai.ChangeState(state);
    }
    /// Until the gunman holds his rifle.
    void Arm() { s.Step(0.5); }
};

TEST_F(RangedStates, AGunmanChasesIntoHisRangeThenShoots) {
    CombatAIController& ai = Gunman("Gunman", {0, 0, 20});
    Arm();
    ai.SetTarget(hero);
    EXPECT_TRUE(ai.IsInState(AIStates::Chase));
    s.Step(1.5);
    EXPECT_NEAR(eng::Length(ai.NavAgent->velocity()), 3.5f, 0.2f);
    for (int i = 0; i < 600 && !ai.IsInState(AIStates::Shoot); ++i)
        s.Frame();
    ASSERT_TRUE(ai.IsInState(AIStates::Shoot));
    // The distance is measured once a second, so he may run up to a second past his 7 m.
    const float distance = eng::Distance(Position(ai), Position(*hero));
    EXPECT_LT(distance, 7.2f);
    EXPECT_GT(distance, 3);
}

TEST_F(RangedStates, WhileShootingHeWalksBackIntoRangeOnlyFromFarOff) {
    struct Case {
        float distance;
        bool walks;
    };
    for (const Case c : {Case{16, true}, Case{9, false}}) {
        SCOPED_TRACE(c.distance);
        CombatAIController& ai = Gunman("Gunman", {0, 0, c.distance});
        Arm();
        Engage(ai, AIStates::Shoot);
        s.Step(1.2);
        const eng::Vec3 expected = c.walks ? eng::Vec3(0, 0, 7) : Position(ai);
        EXPECT_NEAR(eng::Distance(ai.NavAgent->destination(), expected), 0, 0.3f);
        s.world.Destroy(ai.object());
        s.Frame();
    }
}

TEST_F(RangedStates, AGunmanWithoutRoomToMoveShootsWhereHeStands) {
    struct Case {
        float range;
        float shootingSpeed;
    };
    for (const Case c : {Case{0.5f, 0}, Case{1, 0.6f}}) {
        SCOPED_TRACE(c.range);
        CombatAIController& ai = Gunman("Gunman", {0, 0, 20});
        ai.hasMovementRange = true;
        ai.movementRange = c.range;
        Arm();
        ai.SetTarget(hero);
        EXPECT_TRUE(ai.IsInState(AIStates::Shoot));
        EXPECT_FLOAT_EQ(StateOf<ShootState>(ai).shootMovementSpeed, c.shootingSpeed);
        s.world.Destroy(ai.object());
        s.Frame();
    }
}

TEST_F(RangedStates, BurstsOfThreeToSixComeATenthApartWithPausesBetween) {
    CombatAIController& ai = Gunman("Gunman", {0, 0, 8});
    Arm();
    RecordShots(ai);
    Engage(ai, AIStates::Shoot);
    s.Step(8);
    ASSERT_TRUE(ai.IsInState(AIStates::Shoot));
    ASSERT_GT(shots.size(), 10u);
    const double frame = 1.0 / 60;
    std::vector<int> bursts{1};
    for (size_t k = 1; k < shots.size(); ++k) {
        const double gap = shots[k] - shots[k - 1];
        if (gap < 0.1 + 2 * frame) {
            EXPECT_GT(gap, 0.1 - frame);
            ++bursts.back();
        } else {
            // The pause is drawn a tenth after the last shot of a burst.
            EXPECT_GT(gap, 0.6 - frame);
            EXPECT_LT(gap, 1.6 + 2 * frame);
            bursts.push_back(1);
        }
    }
    // The first burst starts in the aim's blend-in, in which the gun refuses its first shots.
    for (size_t b = 1; b + 1 < bursts.size(); ++b) {
        EXPECT_GE(bursts[b], 3);
        EXPECT_LE(bursts[b], 6);
    }
}

TEST_F(RangedStates, BehindAWallHeAdvancesOrFiresAtTheTargetsCover) {
    // A wall off the cover layer: he cannot hide behind it, and it stands between them.
    Block({0, 1.5f, 4}, {6, 3, 0.5f});
    CombatAIController& ai = Gunman("Gunman", {0, 0, 9});
    Arm();
    RecordShots(ai);
    Engage(ai, AIStates::Shoot);
    s.Step(0.3);
    EXPECT_LT(eng::Distance(ai.NavAgent->destination(), Position(*hero)), 1);
    EXPECT_TRUE(shots.empty());

    // In cover the hero is fired at once he has been aimed at for a second; the gunman no longer walks in.
    ai.transform().SetPosition({0, 0, 9});
    ai.NavAgent->Warp({0, 0, 9});
    hero->animator->SetBool("CoverMode", true);
    Engage(ai, AIStates::Shoot);
    s.Step(0.9);
    EXPECT_TRUE(shots.empty());
    EXPECT_NEAR(eng::Distance(ai.NavAgent->destination(), Position(ai)), 0, 0.3f);
    s.Step(0.5);
    EXPECT_FALSE(shots.empty());
}

TEST_F(RangedStates, AnEmptyReserveSendsHimToCoverAndKeepsHimThere) {
    Cover({0, 0, 6}, 4, 1.2f);
    CombatAIController& ai = Gunman("Gunman", {1, 0, 9});
    Arm();
    Engage(ai, AIStates::Shoot);
    s.Frame();
    ai.Get<ShooterFighter>()->CurrentShooterWeaponObject()->TotalAmmoCount = 0;
    s.Frame();
    EXPECT_TRUE(ai.IsInState(AIStates::Cover));
    s.Step(6);
    EXPECT_TRUE(ai.IsInState(AIStates::Cover));
}

TEST_F(RangedStates, RegroupFallsBackNearByThenChasesAgain) {
    CombatAIController& ai = Gunman("Gunman", {0, 0, 12});
    Arm();
    Engage(ai, AIStates::Regroup);
    const RegroupState& regroup = StateOf<RegroupState>(ai);
    EXPECT_LE(eng::Length(eng::Flat(regroup.regroupTarget - eng::Vec3(0, 0, 12))), 5.01f);
    EXPECT_FLOAT_EQ(regroup.regroupTarget.y, Position(ai).y);
    EXPECT_FLOAT_EQ(ai.NavAgent->speed, 2.5f);
    s.Step(regroup.stateDuration + 0.1f);
    EXPECT_FALSE(ai.IsInState(AIStates::Regroup));
}

TEST_F(RangedStates, AnAuthoredPathIsWalkedInOrderThenHandsOver) {
    eng::Object& path = s.Create("Path");
    for (eng::Vec3 p : {eng::Vec3(6, 0, 12), eng::Vec3(6, 0, 18), eng::Vec3(-4, 0, 18)})
        s.Create("Point", &path).transform().SetPosition(p);
    CombatAIController& ai = Gunman("Gunman", {0, 0, 12});
    CombatAIController& lost = Gunman("Lost", {10, 0, 25});
    auto& authored = StateOf<AuthoredBehaviorState>(ai);
    authored.wayPointNetwork.Reset(&path.transform());
    authored.endState = AIStates::Regroup;
    StateOf<AuthoredBehaviorState>(lost).endState = AIStates::Regroup;
    Arm();
    Engage(lost, AIStates::AuthoredBehavior);
    s.Frame();
    EXPECT_TRUE(lost.IsInState(AIStates::Regroup));

    Engage(ai, AIStates::AuthoredBehavior);
    std::vector<int> reached;
    for (int i = 0; i < 900 && ai.IsInState(AIStates::AuthoredBehavior); ++i) {
        if (reached.empty() || reached.back() != authored.currentWayPoint) reached.push_back(authored.currentWayPoint);
        s.Frame();
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ai.IsInState(AIStates::Regroup));
    EXPECT_LT(eng::Distance(Position(ai), eng::Vec3(-4, 0, 18)), 1.2f);
}

}  // namespace
}  // namespace QM_ShooterSystem
