/*
 * Arms enemies by weighted draw, kills one, and moves the player about to see when a gunman takes
 * up his melee fallback and when he returns to the gun. EnemyTest takes a brain from the AI
 * fixture, puts inert states over those that would move it, and fills in the weapon groups;
 * stepping time then lets the delayed arming happen. WeaponChangerTest adds a single gunman and a
 * player at a chosen distance. Results are read from the held item, the registry's lists, the log
 * and the Session stub.
 */
#include "city/npcs/enemy_npc.h"

#include <gtest/gtest.h>

#include "city/npcs/distance_base_weapon_changer.h"
#include "common/ports/cash_drops.h"
#include "common/ports/mission_flags.h"
#include "common/ports/port.h"
#include "core/items/equippable_item.h"
#include "engine/math/random.h"
#include "melee/ai/ai_fixture.h"
#include "support/log_capture.h"

namespace OpenWorldZorv {
namespace {

using QM_CombatCore::AICombatType;
using QM_CombatCore::AIStates;
using QM_CombatCore::CombatAIController;

/// Holds the brain in one state, standing still.
template <AIStates Key>
struct StandStill : QM_CombatCore::AIState, QM_CombatCore::IAIState {
    // Only the key is supplied, so a held state does no more than the base class does by default.
    QM_CombatCore::AIStates StateKey() const override { return Key; }
};

// Serves two ports from one component. The arena flag is read at each call, so a test can change
// it between two enemies.
struct Session : eng::Component, IMissionFlags, ICashDrops {
    bool arena = false;
    int drops = 0;
    void OnCreate() override {
        Port<IMissionFlags>::Register(*this);
        Port<ICashDrops>::Register(*this);
    }
    bool IsInArena() const override { return arena; }
    // The expectations sit in the stub, so the arguments are checked at a death in whichever test
    // it happens.
    void SpawnCashAt(eng::Transform&, int count, float radius) override {
        EXPECT_EQ(count, 0);
        EXPECT_EQ(radius, 0);
        ++drops;
    }
};

// AIFixture is a base and so is built before the members, whose initialisers already create
// objects and assets through it.
struct EnemyTest : ::testing::Test, QM_CombatCore::test::AIFixture {
    Session& session = Create("Session").Add<Session>();
    QM_ThirdPerson::EquippableItem& pistol = Item("Pistol");
    QM_ThirdPerson::EquippableItem& bat = Item("Bat");
    QM_ThirdPerson::EquippableItem& knife = Item("Knife");
    std::vector<EnemyNPC*> killed;

    EnemyTest() {
        EnemyNPC::OnEnemyKilled.Add([this](EnemyNPC* e) { killed.push_back(e); });
    }
    // OnEnemyKilled is static and its handler captures this fixture. Left in place, it would run
    // on a destroyed fixture at the next test's kill.
    ~EnemyTest() override { EnemyNPC::OnEnemyKilled.Clear(); }

    QM_ThirdPerson::EquippableItem& Item(std::string name) {
        auto& item = NewAsset<QM_ThirdPerson::EquippableItem>();
        item.name = std::move(name);
        return item;
    }

    // The chance is a weight relative to the other groups, not a percentage: a lone 1 is as
    // certain as a lone 50.
    static EnemyWeaponGroup Group(AICombatType type, float chance, std::vector<EnemyWeaponChances> weapons) {
        EnemyWeaponGroup g;
        g.weaponType = type;
        g.typeChance = chance;
        g.weapons = std::move(weapons);
        return g;
    }

    /// An enemy with stand-in combat states that hold him still, so that only the loadout moves things.
    EnemyNPC& Enemy(std::string name, eng::Vec3 position, std::vector<EnemyWeaponGroup> groups, bool changer = true) {
        CombatAIController& ai = MakeAI(std::move(name), position, false);
        eng::Object& o = ai.object();
        o.Add<StandStill<AIStates::CombatMovement>>();  // listed after the real one, it takes its key
        o.Add<StandStill<AIStates::Chase>>();
        o.Add<StandStill<AIStates::Shoot>>();
        if (changer) o.Add<DistanceBaseWeaponChanger>();
        auto& enemy = o.Add<EnemyNPC>();
        // Filled in after Add, which is early enough because the weapon is drawn only about a
        // fifth of a second later.
        enemy.weaponGroups = std::move(groups);
        return enemy;
    }

    // With weights 50, 0 and 50 the pistol and the knife share the draws evenly. The bat is never
    // drawn, yet as the first melee group it supplies the gunman's fallback.
    std::vector<EnemyWeaponGroup> Gunman() {
        return {Group(AICombatType::Ranged, 50, {{&pistol, 1}}), Group(AICombatType::Melee, 0, {{&bat, 1}}),
                Group(AICombatType::Melee, 50, {{&knife, 1}})};
    }

    static QM_ThirdPerson::EquippableItem* Held(EnemyNPC& e) {
        return e.Get<QM_ThirdPerson::ItemEquipper>()->EquippedItem;
    }
};

TEST(EnemyWeaponDraw, WeightsShareTheDrawsAndAZeroWeightIsSkippedUnlessItIsFirst) {
    struct Case {
        std::vector<float> weights;
        std::vector<float> shares;
    };
    // An expected share is the weight over the sum, so 1 and 3 give 0.25 and 0.75. When the sum is
    // 0 there is no such ratio and the first entry takes every draw.
    const Case cases[] = {
        {{50, 50}, {0.5f, 0.5f}}, {{30, 0}, {1, 0}}, {{0}, {1}}, {{0, 0, 0}, {1, 0, 0}}, {{1, 3}, {0.25f, 0.75f}},
    };
    eng::Random random(7);
    for (const Case& c : cases) {
        std::vector<int> counts(c.weights.size());
        // For an even split over 20000 draws the standard deviation is about 0.0035, so the
        // tolerance of 0.02 is more than five times that. The fixed seed keeps the run repeatable.
        const int draws = 20000;
        for (int i = 0; i < draws; ++i)
            ++counts[size_t(DrawByWeight(c.weights, random))];
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(float(counts[i]) / draws, c.shares[i], 0.02f) << "entry " << i << " of " << c.weights.size();
    }
    // With no entries there is no index to return, so a caller must check for -1 before indexing.
    EXPECT_EQ(DrawByWeight({}, random), -1);
}

TEST_F(EnemyTest, AGunmanIsArmedAfterAFifthOfASecondWithAMeleeFallbackFromTheFirstMeleeGroup) {
    eng::test::LogCapture log;
    int gunmen = 0;
    // Twenty gunmen stand 2 m apart from x = -20 to x = 18, enough for both outcomes of an even
    // draw to appear.
    for (int i = 0; i < 20; ++i) {
        EnemyNPC& e = Enemy("Gunman" + std::to_string(i), {float(i) * 2 - 20, 0, -10}, Gunman());
        Frames(2);
        EXPECT_TRUE(Held(e) != &pistol && Held(e) != &knife) << "not armed at once";
        Step(0.25);
        auto* changer = e.Get<DistanceBaseWeaponChanger>();
        ASSERT_TRUE(changer->IsInitialized());
        auto* ai = e.Get<CombatAIController>();
        EXPECT_EQ(ai->aiCombatType, e.SelectedWeaponType());
        if (e.SelectedWeaponType() == AICombatType::Ranged) {
            ++gunmen;
            EXPECT_EQ(Held(e), &pistol);
            // The brain must be listed under the type that was drawn and no longer under the
            // other.
            EXPECT_TRUE(Listed(registry->RangedAIList, *ai));
            EXPECT_FALSE(Listed(registry->MeleeAIList, *ai));
        } else {
            EXPECT_EQ(Held(e), &knife) << "the zero-weight group is never drawn after a positive one";
        }
    }
    // About ten are expected. An even draw falls outside 4 to 16 in roughly 0.3 percent of runs of
    // twenty.
    EXPECT_GT(gunmen, 3);
    EXPECT_LT(gunmen, 17);
    EXPECT_TRUE(log.Has("Equipping [Ranged] → Pistol"));
    EXPECT_TRUE(log.Has("spawned as Ranged | melee fallback: Bat"))
        << "the fallback comes from the first melee group, whatever its weight";
    // The same groups contain a bat, but an enemy who drew melee gets no fallback.
    EXPECT_TRUE(log.Has("spawned as Melee | melee fallback: none"));
}

// There are two ways to end up without a drawn weapon, no group at all and a drawn group that is
// empty. Each has its own warning, and both leave the changer uninitialised.
TEST_F(EnemyTest, EmptyListsWarnAndArenaEnemiesKeepWhatTheyCarry) {
    eng::test::LogCapture log;
    EnemyNPC& none = Enemy("Bare", {-4, 0, -10}, {});
    EnemyNPC& empty = Enemy("Hollow", {0, 0, -10}, {Group(AICombatType::Ranged, 10, {})});
    Step(0.3);
    EXPECT_TRUE(log.Has("[EnemyNPC] Bare: No weapon group selected (check chances)."));
    EXPECT_TRUE(log.Has("[EnemyNPC] Hollow: No weapon selected inside group 'Ranged'."));
    EXPECT_FALSE(none.Get<DistanceBaseWeaponChanger>()->IsInitialized());
    EXPECT_FALSE(empty.Get<DistanceBaseWeaponChanger>()->IsInitialized());

    // Set only after the first two have had their arming time, so it affects just the enemy
    // created next.
    session.arena = true;
    EnemyNPC& arena = Enemy("Arena", {4, 0, -10}, Gunman());
    Step(0.5);
    EXPECT_EQ(Held(arena), arena.Get<QM_CombatCore::FighterCore>()->defaultWeapon) << "what the template carries";
    EXPECT_FALSE(arena.Get<DistanceBaseWeaponChanger>()->IsInitialized());
}

TEST_F(EnemyTest, ADeathIsAnnouncedOnceDropsCashAndTheBodyGoesTenSecondsLater) {
    EnemyNPC& e = Enemy("Victim", {0, 0, -5}, {Group(AICombatType::Melee, 1, {{&bat, 1}})});
    // The reference turns false once the enemy is destroyed. The plain e must not be touched after
    // the last step.
    eng::Ref<EnemyNPC> ref(&e);
    Step(0.3);
    e.Get<QM_CombatCore::FighterCore>()->TakeHit(Hit(500), player);
    Frame();
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(killed[0], &e);
    EXPECT_EQ(session.drops, 1);
    // The two steps bracket the ten seconds: at 9.8 s the body is still there, at 10.1 s it is
    // gone.
    Step(9.8);
    EXPECT_TRUE(ref);
    Step(0.3);
    EXPECT_FALSE(ref);
}

struct WeaponChangerTest : EnemyTest {
    EnemyNPC* gunman = nullptr;
    CombatAIController* ai = nullptr;
    DistanceBaseWeaponChanger* changer = nullptr;

    /// A gunman at the origin facing the player, who stands `distance` m ahead.
    void Arm(float distance, std::vector<EnemyWeaponGroup> groups) {
        // May be called twice in a test. The three pointers then move to the new gunman, while the
        // earlier one stays in the world.
        player->transform().SetPosition({0, 0, distance});
        gunman = &Enemy("Gunman", {0, 0, 0}, std::move(groups));
        ai = gunman->Get<CombatAIController>();
        changer = gunman->Get<DistanceBaseWeaponChanger>();
        Step(0.3);
        // The target is given only after the 0.3 s in which the weapon is drawn, so arming and
        // switching do not overlap.
        ai->Fighter->SetTarget(player);
    }
    // One measurement and the look after it take at most 1 + 0.15 = 1.15 s, so 1.2 s is enough for
    // a new distance to have its effect.
    void StandAt(float distance) {
        player->transform().SetPosition({0, 0, distance});
        Step(1.2);  // the brain measures once a second, the changer looks every 0.15 s
    }
};

TEST_F(WeaponChangerTest, CloseInGoesToTheFallbackAtThreeMetresAndTheGunComesBackAtFive) {
    // The bat's zero weight makes the pistol certain, while still providing the fallback.
    Arm(10, {Group(AICombatType::Ranged, 1, {{&pistol, 1}}), Group(AICombatType::Melee, 0, {{&bat, 1}})});
    ASSERT_EQ(gunman->SelectedWeaponType(), AICombatType::Ranged);
    // Half a second gives the changer about three looks but ends before the brain's first
    // measurement is due.
    Step(0.5);
    EXPECT_FALSE(changer->IsInForcedMelee()) << "no switch on the distance of 0 the brain reads before measuring";
    StandAt(10);
    EXPECT_FALSE(changer->IsInForcedMelee());
    // Just inside three metres. Item, combat type, state and registry list must all change
    // together, or he would hold a bat while still being handled as a gunman.
    StandAt(2.9f);
    EXPECT_TRUE(changer->IsInForcedMelee());
    EXPECT_EQ(Held(*gunman), &bat);
    EXPECT_EQ(ai->aiCombatType, AICombatType::Melee);
    EXPECT_TRUE(ai->IsInState(AIStates::CombatMovement));
    EXPECT_TRUE(Listed(registry->MeleeAIList, *ai));
    EXPECT_FALSE(Listed(registry->RangedAIList, *ai));
    // The gap between 3 and 5 keeps a player who hovers around one limit from making him swap
    // weapons again and again.
    StandAt(4);
    EXPECT_TRUE(changer->IsInForcedMelee()) << "between the two distances nothing changes";
    // The upper limit is inclusive: exactly 5 brings the gun back.
    StandAt(5);
    EXPECT_FALSE(changer->IsInForcedMelee());
    EXPECT_EQ(Held(*gunman), &pistol);
    EXPECT_EQ(ai->aiCombatType, AICombatType::Ranged);
    EXPECT_TRUE(ai->IsInState(AIStates::Shoot));
    EXPECT_TRUE(Listed(registry->RangedAIList, *ai));
    EXPECT_FALSE(Listed(registry->MeleeAIList, *ai));
}

// Two metres is inside the switching distance in both halves, so it is the loadout, not the
// distance, that prevents the switch.
TEST_F(WeaponChangerTest, AMeleeEnemyNeverSwitchesAndAGunmanWithoutFallbackWarnsAndKeepsHisGun) {
    eng::test::LogCapture log;
    Arm(2, {Group(AICombatType::Melee, 1, {{&bat, 1}})});
    StandAt(2);
    EXPECT_FALSE(changer->IsInForcedMelee());
    EXPECT_EQ(Held(*gunman), &bat);

    // Switched off so that it takes no further part; Arm then places a second gunman with the same
    // name on the same spot.
    gunman->object().SetActive(false);
    Arm(2, {Group(AICombatType::Ranged, 1, {{&pistol, 1}})});
    StandAt(2);
    EXPECT_FALSE(changer->IsInForcedMelee());
    EXPECT_EQ(Held(*gunman), &pistol);
    EXPECT_TRUE(log.Has("[DistanceBaseWeaponChanger] Gunman: no melee fallback weapon assigned!"));
}

}  // namespace
}  // namespace OpenWorldZorv
