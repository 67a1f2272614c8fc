/*
 * Checks the bridge between a walking character and the action system: what it switches off when
 * an action starts and gives back when it ends. The fixture bakes a small floor, builds the walker
 * and puts an item in its hand. The tests then call OnStartAction and OnEndAction in pairs, with
 * frames between them, and read the effects from the agent and the equipper.
 */
#include "core/player/ai_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/animation/anim_graph.h"
#include "core/damage/damagable.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "engine/animation/animation_fixture.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_Core {
namespace {

// A walker on a flat floor holding an item, with the bridge on it.
struct AIManagerTest : ::testing::Test, eng::test::AnimationFixture {
    eng::Navigation& nav = world.AddModule(std::make_unique<eng::Navigation>());
    QM_ThirdPerson::EquippableItem item;
    eng::NavAgent* agent = nullptr;
    QM_ThirdPerson::ItemEquipper* equipper = nullptr;
    Damagable* health = nullptr;
    AIManager* bridge = nullptr;

    AIManagerTest() {
        eng::NavGeometry floor;
        floor.AddQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
        nav.Bake(floor);
        AddClip(eng::test::ReachClip("Rest"));
        BaseLayer().states = {eng::test::StateOf("Rest", "Rest")};
        eng::Object& o = MakeCharacter("Walker").object();
        o.Add<AnimGraph>();
        agent = &o.Add<eng::NavAgent>();
        equipper = &o.Add<QM_ThirdPerson::ItemEquipper>();
        health = &o.Add<Damagable>();
        // Added last, because it looks up the agent, the equipper and the other parts when it is
        // created.
        bridge = &o.Add<AIManager>();
        // No model is spawned, so the fixture needs no content for one.
        item.spawnModel = false;
        Frame();
        equipper->EquipItem(&item, false);
    }
};

TEST_F(AIManagerTest, TakesItsPartsAtCreationAndLeavesLinksToTheActionSystem) {
    EXPECT_EQ(bridge->NavigationAgent(), agent);
    EXPECT_EQ(bridge->Animator(), bridge->Get<eng::Animator>());
    EXPECT_FALSE(agent->crossesLinksAlone);
    EXPECT_FLOAT_EQ(bridge->Gravity(), -20);
    EXPECT_FALSE(bridge->IsGrounded());
}

TEST_F(AIManagerTest, AStoppingActionHoldsTheAgentAndItsEndPutsTheAgentWhereTheBodyWasLeft) {
    agent->SetDestination({5, 0, 0});
    Frames(5);
    // The second flag is the one that stops the agent here; the item test sets the first instead.
    bridge->OnStartAction(false, true, false);
    EXPECT_FALSE(agent->movesBody);
    EXPECT_FALSE(agent->turnsBody);
    EXPECT_TRUE(bridge->IsBusy());
    // Desired velocity is still reported while the agent's updates are off.
    Frames(2);
    EXPECT_GT(eng::Length(bridge->MoveDir()), 0.1f);
    bridge->transform().SetPosition({-3, 0, 2});  // where the action's animation left the body
    bridge->OnEndAction();
    EXPECT_TRUE(agent->movesBody);
    EXPECT_TRUE(agent->turnsBody);
    // The agent has to be moved to the body before it takes over again, or it would pull the body
    // back to where it stood on the mesh.
    EXPECT_NEAR(eng::Distance(agent->meshPosition(), {-3, 0, 2}), 0, 0.1f);
    EXPECT_TRUE(bridge->IsBusy());  // for the rest of this frame
    Frame();
    EXPECT_FALSE(bridge->IsBusy());
}

TEST_F(AIManagerTest, OnlyAnItemThatAsksForItIsPutAwayForTheActionAndTakenBackAfter) {
    // Both passes use the same character, so the second also relies on the first having restored
    // everything.
    for (bool putAway : {false, true}) {
        SCOPED_TRACE(putAway ? "put away" : "kept");
        item.unEquipDuringActions = putAway;
        bridge->OnStartAction(true, false, false);
        // Putting an item away takes more than one frame even without animation.
        Frames(3);
        EXPECT_EQ(equipper->EquippedItem, putAway ? nullptr : &item);
        EXPECT_EQ(equipper->PreventItemSwitching, putAway);
        EXPECT_EQ(equipper->IsCurrentItemUnusable, !putAway);
        bridge->OnEndAction();
        Frames(3);
        EXPECT_EQ(equipper->EquippedItem, &item);
        EXPECT_FALSE(equipper->PreventItemSwitching);
        EXPECT_FALSE(equipper->IsCurrentItemUnusable);
        EXPECT_EQ(bridge->currentEquippedItem, nullptr);
    }
}

TEST_F(AIManagerTest, DeathStopsTheAgentMovingTheBody) {
    health->TakeDamage(200, HitType::Any, nullptr);
    EXPECT_FALSE(agent->movesBody);
}

}  // namespace
}  // namespace QM_Core
