/*
 * Runs a melee director and its AI fighters frame by frame in a simulated world and checks who
 * attacks when, whom the director picks, and how chasing, circling and retreating move an AI. The
 * fixture sets AIs at a bearing round the player, and Engage gives them their target only after a
 * few frames have passed. The tests of movement push the director's timer to 100, so that no
 * attack it orders cuts across what they measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "melee/ai/ai_fixture.h"
#include "melee/ai/melee_ai_manager.h"
#include "melee/ai/retreat_after_attack_state.h"

namespace QM_CombatSystem {
namespace {

using QM_CombatCore::AIStates;
using QM_CombatCore::CombatAIController;
using QM_CombatCore::test::AttackStandIn;

struct DirectorTest : ::testing::Test, QM_CombatCore::test::AIFixture {
    MeleeAIManager& director = Create("Director").Add<MeleeAIManager>();

    /// An AI at `distance` from the player, round him at `degrees`, facing him and fighting him.
    CombatAIController& Fighting(const char* name, float distance, float degrees) {
        const float a = glm::radians(degrees);
        // Sine goes to x and cosine to z, so 0 degrees lies on +z and 90 on +x. With distance 2 at
        // 120 degrees the AI stands about (1.73, 0, -1) from the player.
        const eng::Vec3 at = player->transform().position() + distance * eng::Vec3(std::sin(a), 0, std::cos(a));
        CombatAIController& ai = MakeAI(name, at);
        ai.transform().SetRotation(eng::LookRotation(player->transform().position() - at));
        return ai;
    }
    void Engage(std::initializer_list<CombatAIController*> ais) {
        Frames(3);
        for (CombatAIController* ai : ais)
            ai->SetTarget(player);
    }
};

TEST_F(DirectorTest, ThreeEnemiesAttackOneAtATimeTheFirstAfterTwoSecondsThenAfterTheDrawnWait) {
    CombatAIController& a = Fighting("A", 2, 0);
    CombatAIController& b = Fighting("B", 2, 120);
    CombatAIController& c = Fighting("C", 2, 240);
    Engage({&a, &b, &c});
    // Read after Engage, so that its three frames do not count towards the two seconds.
    const double engaged = world.time().time;
    std::vector<double> starts;
    std::vector<CombatAIController*> order;
    for (CombatAIController* ai : {&a, &b, &c})
        ai->OnStateChanged.Add([&, ai](AIStates s) {
            if (s != AIStates::Attack) return;
            starts.push_back(world.time().time);
            order.push_back(ai);
        });
    // The cap is 1200 frames, 20 s at 60 frames a second. The slowest run expected is 2 + 4 + 4 =
    // 10 s, so a director that stalls ends the loop instead of hanging it.
    for (int frame = 0; frame < 60 * 20 && starts.size() < 3; ++frame) {
        Frame();
        int attacking = 0;
        for (CombatAIController* ai : {&a, &b, &c})
            attacking += ai->IsInState(AIStates::Attack);
        // Checked after every frame, so even a single frame with two attackers fails.
        ASSERT_LE(attacking, 1);
        // Each attacker holds for half a second.
        for (CombatAIController* ai : {&a, &b, &c})
            if (ai->IsInState(AIStates::Attack) && world.time().time - starts.back() >= 0.5)
                ai->Get<AttackStandIn>()->Leave();
    }
    // An assertion, because the lines below index the second and third entries.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0] - engaged, 2.0, 0.05);
    for (size_t k = 1; k < starts.size(); ++k) {
        // The gap runs from start to start, so it includes the half second of the attack. It must
        // lie between 1 and 4 s, with a little slack for whole frames.
        EXPECT_GE(starts[k] - starts[k - 1], 1.0 - 0.02);
        EXPECT_LE(starts[k] - starts[k - 1], 4.0 + 0.05);
    }
    // One who has just attacked starts waiting afresh, so the next attacker is another.
    EXPECT_NE(order[1], order[0]);
    EXPECT_NE(order[2], order[1]);
}

TEST_F(DirectorTest, ChoosesByTheCriterionAndAFreshAIWeighsNothing) {
    CombatAIController& near = Fighting("Near", 1.5f, 0);
    CombatAIController& patient = Fighting("Patient", 2.5f, 90);
    Engage({&near, &patient});
    // The near AI comes first in the list, and the tie in the last case goes to it.
    const std::vector<eng::Ref<CombatAIController>> list = {eng::Ref<CombatAIController>(near),
                                                            eng::Ref<CombatAIController>(patient)};
    struct Case {
        EnemySelectionType criterion;
        float nearWaited, nearDistance, patientWaited, patientDistance;
        CombatAIController* chosen;
    };
    // The mixed cases agree with time waited divided by distance: 1/1.5 = 0.67 loses to 3/2.5 =
    // 1.2, and 2/1.5 = 1.33 beats 1/2.5 = 0.4. With 0 and 0 that quotient has no value, and the
    // other AI must win.
    for (const Case& c : {Case{EnemySelectionType::TimeWaited, 1, 1.5f, 3, 2.5f, &patient},
                          Case{EnemySelectionType::Distance, 1, 1.5f, 3, 2.5f, &near},
                          Case{EnemySelectionType::DistanceAndTimeWaited, 1, 1.5f, 3, 2.5f, &patient},
                          Case{EnemySelectionType::DistanceAndTimeWaited, 2, 1.5f, 1, 2.5f, &near},
                          Case{EnemySelectionType::DistanceAndTimeWaited, 0, 0, 1, 2.5f, &patient},
                          Case{EnemySelectionType::DistanceAndTimeWaited, 1, 2, 1, 2, &near}}) {
        SCOPED_TRACE(testing::Message() << eng::NameOf(c.criterion) << " " << c.nearWaited << "/" << c.nearDistance);
        director.criteriaToSelectEnemyToAttack = c.criterion;
        // No frame runs between these writes and the choice, so the AIs' own updates cannot
        // replace the values.
        near.CombatMovementTimer = c.nearWaited;
        near.DistanceToTarget = c.nearDistance;
        patient.CombatMovementTimer = c.patientWaited;
        patient.DistanceToTarget = c.patientDistance;
        EXPECT_EQ(director.SelectEnemyForAttack(list), c.chosen);
    }
    // Out of reach, or not in combat movement: no candidate.
    near.DistanceToTarget = patient.DistanceToTarget = 5;
    EXPECT_EQ(director.SelectEnemyForAttack(list), nullptr);
}

TEST_F(DirectorTest, WithoutTheDirectorAnAIAttacksByItselfOnceItHasWaited) {
    CombatAIController& ai = Fighting("Loner", 2, 0);
    Engage({&ai});
    auto* movement = ai.Get<CombatMovementState>();
    // The directed pass comes first because it expects no attack, so the second pass does not
    // begin with one still running.
    for (bool freeFlow : {true, false}) {
        SCOPED_TRACE(freeFlow ? "directed" : "alone");
        director.isFreeFlowCombat = freeFlow;
        director.notAttackingTimer = 100;  // the director itself starts nothing here
        ai.ChangeState(AIStates::CombatMovement);
        // Counted after the state change, so only attacks begun during the wait are measured.
        const int before = ai.Get<AttackStandIn>()->entries;
        Step(movement->attackAttemptTime + 0.2);
        EXPECT_EQ(ai.Get<AttackStandIn>()->entries, before + (freeFlow ? 0 : 1));
    }
}

TEST_F(DirectorTest, AChaseRunsFromFarAndStopsAtTheFightingRange) {
    CombatAIController& ai = Fighting("Chaser", 14, 180);
    director.notAttackingTimer = 100;
    Engage({&ai});
    Step(1.6);  // past the first distance refresh
    EXPECT_FALSE(ai.Get<CombatMovementState>()->slowChase);
    EXPECT_FALSE(ai.Animator->GetBool("combatMode"));
    EXPECT_NEAR(eng::Length(ai.NavAgent->velocity()), ai.RunSpeed, 0.3f);
    // At most 480 frames. A chase that never arrives leaves the loop too, and the next check then
    // reports the distance.
    for (int frame = 0; frame < 60 * 8 && ai.Get<CombatMovementState>()->state == AICombatStates::Chase; ++frame)
        Frame();
    EXPECT_NE(ai.Get<CombatMovementState>()->state, AICombatStates::Chase) << ai.DistanceToTarget;
    EXPECT_NEAR(eng::Distance(eng::Flat(ai.transform().position()), eng::Flat(player->transform().position())), 2,
                0.1f);
    EXPECT_TRUE(ai.Animator->GetBool("combatMode"));

    // Near, a chase starts slowly at combat speed.
    player->transform().SetPosition(player->transform().position() + eng::Vec3(0, 0, 4.5f));
    // The chaser came from the -z side, so the player's 4.5 m step along +z widens the gap from
    // about 2 m to about 6.5 m.
    Step(1.5);
    EXPECT_TRUE(ai.Get<CombatMovementState>()->slowChase);
    EXPECT_NEAR(eng::Length(ai.NavAgent->velocity()), ai.CombatModeSpeed, 0.3f);
}

TEST_F(DirectorTest, CirclingGoesRoundTheTargetFacingItAndNeverWithinItsThreshold) {
    CombatAIController& ai = Fighting("Circler", 2.5f, 0);
    director.notAttackingTimer = 100;
    Engage({&ai});
    auto* movement = ai.Get<CombatMovementState>();
    Step(1.1);
    // Begun by hand, so the test does not depend on when the state would take to circling itself.
    movement->StartCircling();
    const eng::Vec3 centre = player->transform().position();
    const eng::Vec3 start = ai.transform().position();
    Step(1.0);
    EXPECT_EQ(movement->state, AICombatStates::Circling);
    // An arc of 2 m on a 2.5 m radius is 0.8 rad, whose chord is 2 * 2.5 * sin(0.4) = 1.95 m. The
    // tolerance covers the difference from 2.
    EXPECT_NEAR(eng::Distance(eng::Flat(start), eng::Flat(ai.transform().position())), 2, 0.3f);  // 2 m/s round
    EXPECT_NEAR(eng::Distance(eng::Flat(centre), eng::Flat(ai.transform().position())), 2.5f, 0.4f);
    EXPECT_LT(eng::Angle(ai.transform().forward(), eng::Flat(centre - ai.transform().position())), 3);

    // Only the stored distance changes, not the position, and one frame must be enough to end the
    // circling.
    ai.DistanceToTarget = 1.4f;
    Frame();
    EXPECT_EQ(movement->state, AICombatStates::Idle);
}

TEST_F(DirectorTest, ARetreatBacksAwayFacingTheTargetAndNeedsATarget) {
    CombatAIController& ai = Fighting("Retreater", 1, 0);
    ai.object().Add<RetreatAfterAttackState>();
    director.notAttackingTimer = 100;
    Engage({&ai});
    ai.ChangeState(AIStates::RetreatAfterAttack);
    Step(0.5);
    // From 1 m out, 0.75 m in half a second is 1.5 m/s. Another second at that speed would pass 3
    // m, which is where the retreat ends.
    EXPECT_NEAR(eng::Distance(eng::Flat(ai.transform().position()), eng::Flat(player->transform().position())), 1.75f,
                0.1f);
    EXPECT_TRUE(ai.IsInState(AIStates::RetreatAfterAttack));
    Step(1.0);
    EXPECT_TRUE(ai.IsInState(AIStates::CombatMovement));  // 3 m from where the target stood

    // With no target there is nothing to back away from, so the state must be left within one
    // frame.
    ai.Fighter->SetTarget(nullptr);
    ai.ChangeState(AIStates::RetreatAfterAttack);
    Frame();
    EXPECT_FALSE(ai.IsInState(AIStates::RetreatAfterAttack));
}

}  // namespace
}  // namespace QM_CombatSystem
