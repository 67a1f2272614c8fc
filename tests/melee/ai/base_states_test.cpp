/*
 * Checks how AIs idle, follow, patrol, recover from hits, die and are woken by trigger volumes.
 * Tests build AIs with MakeAI, adjust the components before the first frames run, then advance the
 * world and read the AI's state, target and agent. Sightings are fed in with See and hits with
 * TakeHit, so the timing doesn't hang on a real attack. Loops that reuse one spot destroy their AI
 * and run a frame before making the next.
 */
#include <gtest/gtest.h>

#include "core/items/item_equipper.h"
#include "engine/physics/sphere_collider.h"
#include "melee/ai/ai_fixture.h"
#include "melee/ai/trigger_ai_state.h"

namespace QM_CombatCore {
namespace {

struct BaseStatesTest : ::testing::Test, test::AIFixture {
    /// Waypoints at these places, under one parent.
    eng::Transform& Route(std::initializer_list<eng::Vec3> points) {
        eng::Object& route = Create("Route");
        for (eng::Vec3 p : points)
            Create("Point", &route).transform().SetPosition(p);
        return route.transform();
    }
};

TEST_F(BaseStatesTest, AnUnarmedAIStaysIdleWhateverItSees) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    ai.Get<FighterCore>()->defaultWeapon = nullptr;
    Frames(2);
    See(ai, *player);
    Step(1.0);
    EXPECT_TRUE(ai.IsInState(AIStates::Idle));
    EXPECT_EQ(ai.Fighter->Target(), nullptr);
}

TEST_F(BaseStatesTest, ATargetFoundAlertsAlliesAndStopsTheFollowerAtOnce) {
    CombatAIController& leader = MakeAI("Leader", {0, 0, 0});
    CombatAIController& follower = MakeAI("Follower", {-3, 0, -3});
    auto* idle = follower.Get<IdleState>();
    idle->idleState = IdleStates::FollowAlly;
    idle->followTarget.Reset(leader.Get<FighterCore>());
    Frames(3);
    // The two start about 4.2 apart, well under the 8 beyond which the follower runs.
    EXPECT_FLOAT_EQ(follower.NavAgent->speed, idle->walkSpeed);
    See(follower, *player);
    Frame();
    EXPECT_EQ(follower.Fighter->Target(), player);
    EXPECT_TRUE(follower.IsInState(AIStates::CombatMovement));
    // Allies are told about half a second after the sighting, so 0.55 is just past that delay.
    Step(0.55);
    EXPECT_EQ(leader.Fighter->Target(), player);  // alerted by the follower
}

TEST_F(BaseStatesTest, AFollowerRunsOnlyBeyondEightMetres) {
    CombatAIController& leader = MakeAI("Leader", {0, 0, 0});
    CombatAIController& follower = MakeAI("Follower", {0, 0, -8});
    auto* idle = follower.Get<IdleState>();
    idle->idleState = IdleStates::FollowAlly;
    idle->followTarget.Reset(leader.Get<FighterCore>());
    leader.Get<FighterCore>()->defaultWeapon = nullptr;
    Frames(2);
    // The limit itself still counts as walking: 8 walks, 8.5 runs.
    for (float distance : {8.0f, 8.5f}) {
        // Both are put back each time because the follower moves as frames run, and the distance
        // must be exact when the speed is chosen.
        follower.NavAgent->Warp({0, 0, -distance});
        leader.NavAgent->Warp({0, 0, 0});
        Frame();
        EXPECT_FLOAT_EQ(follower.NavAgent->speed, distance > 8 ? idle->runSpeed : idle->walkSpeed) << distance;
    }
}

TEST_F(BaseStatesTest, APatrolWalksToTheFirstPointWhileItsFirstWaitRunsThenGoesRound) {
    CombatAIController& ai = MakeAI("Patrol", {0, 0, 0});
    auto* idle = ai.Get<IdleState>();
    idle->idleState = IdleStates::Patrol;
    idle->wayPoints.Reset(&Route({{0, 0, 6}, {6, 0, 6}, {6, 0, 0}}));
    Frames(2);
    EXPECT_EQ(idle->currentWayPoint, 0);
    EXPECT_FALSE(idle->isPatrolling);
    EXPECT_GE(idle->idleTimer, 0.9f);
    EXPECT_LE(idle->idleTimer, 3);
    // Walking at patrol pace toward the first point during the first wait.
    Step(0.5);
    EXPECT_NEAR(ai.NavAgent->velocity().z, 2, 0.3f);
    while (!idle->isPatrolling)
        Frame();
    // The end of the first wait moves the index on from 0 to 1, which counts as the first visit
    // below.
    EXPECT_EQ(idle->currentWayPoint, 1);
    int visited = 1;
    // At most 1800 frames, 30 seconds at 60 a second, for three more moves: 1 to 2, 2 to 0 and 0
    // to 1.
    for (int frame = 0; frame < 60 * 30 && visited < 4; ++frame) {
        const int before = idle->currentWayPoint;
        Frame();
        if (idle->currentWayPoint != before) {
            EXPECT_EQ(idle->currentWayPoint, (before + 1) % 3);
            EXPECT_LT(idle->idleTimer, 0.01f);  // left after a whole wait
            ++visited;
        }
    }
    EXPECT_EQ(visited, 4);
}

TEST_F(BaseStatesTest, AStunnedAIResumesASecondAfterTheReactionEndsEvenWhenNoReactionPlays) {
    for (bool playReaction : {true, false}) {
        SCOPED_TRACE(playReaction ? "reaction" : "blast");
        CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
        Frames(3);
        // Earlier than any world time, so the check against `struck` below also fails if
        // OnHitComplete never fires.
        double reactionOver = -1;
        ai.Fighter->OnHitComplete.Add([&] { reactionOver = world.time().time; });
        CombatHitData hit = Hit(10);
        hit.PlayReaction = playReaction;
        const double struck = world.time().time;
        ai.Fighter->TakeHit(hit, player);
        ASSERT_TRUE(ai.IsInState(AIStates::GettingHit));
        for (int frame = 0; frame < 60 * 4 && ai.IsInState(AIStates::GettingHit); ++frame)
            Frame();
        ASSERT_GE(reactionOver, struck);
        if (!playReaction) {
            // With no reaction to play, the hit completes inside TakeHit, at the very time it
            // struck.
            EXPECT_EQ(reactionOver, struck);
        }
        EXPECT_TRUE(ai.IsInState(AIStates::CombatMovement));
        // The second of stun is counted from the reaction's end, not from the hit, give or take
        // three frames.
        EXPECT_NEAR(world.time().time - reactionOver, 1.0, 0.05);
        world.Destroy(ai.object());
        Frame();
    }
}

TEST_F(BaseStatesTest, APendingStunNeverBringsADeadAIBack) {
    CombatAIController& ai = MakeAI("Guard", {0, 0, 0});
    Frames(3);
    ai.Fighter->TakeHit(Hit(10), player);
    // The first hit's stun is still pending when the killing blow falls, and the 2.5 seconds after
    // it outlast that stun.
    Step(0.3);
    ai.Fighter->TakeHit(Hit(500), player);
    EXPECT_TRUE(ai.IsInState(AIStates::Dead));
    Step(2.5);
    EXPECT_TRUE(ai.IsInState(AIStates::Dead));
    EXPECT_FALSE(ai.NavAgent->enabled());
    EXPECT_FALSE(Listed(registry->MeleeAIList, ai));
}

TEST_F(BaseStatesTest, OnlyAnAISetToDropsItsWeaponOnDeath) {
    for (bool drop : {false, true}) {
        CombatAIController& ai = MakeAI(drop ? "Dropper" : "Keeper", {0, 0, 0});
        ai.dropWeaponOnDeath = drop;
        Frames(3);
        auto* equipper = ai.Fighter->itemEquipper.Get();
        ASSERT_NE(equipper->EquippedItem, nullptr);
        ai.Fighter->TakeHit(Hit(500), player);
        Frames(3);
        EXPECT_EQ(equipper->EquippedItem == nullptr, drop) << (drop ? "dropper" : "keeper");
        world.Destroy(ai.object());
        Frame();
    }
}

struct TriggerTest : BaseStatesTest {
    /// A trigger volume on the ground with its list of AIs.
    TriggerAIState& Volume(TriggerType type, std::vector<CombatAIController*> ais) {
        eng::Object& o = Create("Ambush");
        // The sphere reaches from y = -1 to 3 around z = 20, so a fighter standing there is
        // inside, while the player's start at z = 10 is well outside.
        o.transform().SetPosition({0, 1, 20});
        auto& sphere = o.Add<eng::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 2;
        auto& volume = o.Add<TriggerAIState>();
        volume.triggerType = type;
        volume.stateToTrigger = AIStates::CombatMovement;
        for (CombatAIController* ai : ais)
            volume.enemies.emplace_back(ai);
        return volume;
    }
};

TEST_F(TriggerTest, ThePlayerWalkingInWakesTheListSwitchesTheLivingAndTheVolumeGoes) {
    CombatAIController& sleeper = MakeAI("Sleeper", {3, 0, 0});
    CombatAIController& dead = MakeAI("Dead", {-3, 0, 0});
    // Switched off before any frame has run, so the volume has to wake it before its state can
    // change.
    sleeper.object().SetActive(false);
    player->object().SetTag("Player");
    // Held by Ref so that the test can see the volume destroyed: the Ref then turns false.
    eng::Ref<TriggerAIState> volume(Volume(TriggerType::OnPlayerEnter, {&sleeper, &dead}));
    // Stands in the volume with a capsule but without the Player tag, to show that not just any
    // body sets it off.
    FighterCore& stranger = MakeFighter("Stranger");
    stranger.object().Add<eng::CharacterCapsule>();
    stranger.transform().SetPosition({0, 0, 20});
    Frames(3);
    dead.Fighter->TakeHit(Hit(500), player);
    EXPECT_FALSE(sleeper.object().activeSelf());  // not a player: nothing
    ASSERT_TRUE(volume);

    stranger.transform().SetPosition({0, 0, -15});
    player->transform().SetPosition({0, 0, 20});
    // Two frames for the overlap to be noticed and the sleeper woken, then two more for its state
    // to be switched.
    Frames(2);
    EXPECT_TRUE(sleeper.object().activeSelf());
    Frames(2);
    EXPECT_TRUE(sleeper.IsInState(AIStates::CombatMovement));
    EXPECT_EQ(sleeper.Fighter->Target(), player);
    EXPECT_TRUE(dead.IsInState(AIStates::Dead));
    EXPECT_FALSE(volume);
}

TEST_F(TriggerTest, AtTheStartItWaitsForAnAIWhoseStatesAreNotBuiltAndHonoursTheRequiredStates) {
    // Made before the AIs, the volume starts before they have built their tables.
    TriggerAIState& volume = Volume(TriggerType::OnStart, {});
    CombatAIController& idle = MakeAI("Idle", {3, 0, 0});
    CombatAIController& fighting = MakeAI("Fighting", {-3, 0, 0});
    // Filled before the first frame, since the volume starts then.
    volume.enemies = {eng::Ref<CombatAIController>(idle), eng::Ref<CombatAIController>(fighting)};
    volume.requiredStatesForTriggering = {AIStates::Idle};
    volume.stateToTrigger = AIStates::GettingHit;
    volume.target.Reset(player);
    fighting.Get<FighterCore>()->defaultWeapon = nullptr;
    Frame();
    // Moved out of Idle before the volume acts, so the required state doesn't match and this AI is
    // left alone.
    fighting.ChangeState(AIStates::CombatMovement);
    Frames(3);
    EXPECT_TRUE(idle.IsInState(AIStates::GettingHit));
    EXPECT_EQ(idle.Fighter->Target(), player);
    EXPECT_TRUE(fighting.IsInState(AIStates::CombatMovement));
}

}  // namespace
}  // namespace QM_CombatCore
