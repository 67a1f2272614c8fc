/*
 * Checks how Damagable changes health and breath, which events it raises, and how its state is
 * saved and restored. The fixture subscribes to the target's events and to the error log, and
 * writes them all to one journal, so tests can compare the order across both sources. Damage
 * numbers are observed through a board registered on a global port, and the last test covers the
 * damage formulas without a defender.
 */
#include "core/damage/damagable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ports/damage_numbers.h"
#include "common/ports/port.h"
#include "core/damage/damage_calculator.h"
#include "engine/platform/log.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

using eng::test::SceneFixture;

/// Stands in for the combat-feedback manager: remembers the numbers it was asked to show.
class NumberBoard : public eng::Component, public IDamageNumbers {
public:
    std::vector<float> shown;
    void SpawnDamage(eng::Vec3, float damage) override { shown.push_back(damage); }
};

struct DamagableTest : ::testing::Test {
    // Must stay declared before target, whose initializer creates an object in this scene.
    SceneFixture s;
    Damagable& target = s.Create("Target").Add<Damagable>();
    std::vector<std::string> journal;
    int sink = 0;

    void SetUp() override {
        target.OnHealthUpdated.Add([this] { journal.push_back("health"); });
        target.OnHit.Add([this] { journal.push_back("hit"); });
        // The attacker pointer is ignored, so this event is expected even when TakeDamage is given
        // a null attacker.
        target.OnHitFromAttacker.Add([this](QM_CombatCore::FighterCore*) { journal.push_back("attacker"); });
        target.OnDead.Add([this] { journal.push_back("dead"); });
        target.OnDeadEvent.Add([this] { journal.push_back("dead-event"); });
        // Only error lines enter the journal, so ordinary logging cannot disturb the expected
        // sequences.
        sink = eng::log::AddSink([this](eng::log::Level level, std::string_view line) {
            if (level == eng::log::Level::Error) journal.push_back("log:" + std::string(line));
        });
    }
    // The sink captures this fixture; left registered, it would write to a destroyed journal on
    // the next error.
    void TearDown() override { eng::log::RemoveSink(sink); }
};

TEST_F(DamagableTest, StartsFullAtCreation) {
    EXPECT_EQ(target.CurrentHealth(), 100);
    EXPECT_EQ(target.CurrentBreath(), 100);
    EXPECT_FALSE(target.IsDead());
}

TEST_F(DamagableTest, AFatalHitLeavesZeroAndRaisesTheWholeSequenceInOrderEveryTime) {
    const std::vector<std::string> sequence{"health", "hit", "attacker", "log:DEAD", "dead", "dead-event"};
    // Damage of 150 against 100 health stops at 0, not at -50.
    target.TakeDamage(150, HitType::Melee, nullptr);
    EXPECT_EQ(target.CurrentHealth(), 0);
    EXPECT_EQ(journal, sequence);

    journal.clear();
    target.TakeDamage(5, HitType::Ranged, nullptr);  // Already dead: no remembered state, all again.
    EXPECT_EQ(journal, sequence);
}

TEST_F(DamagableTest, TheFilterRefusesOtherKindsAndAnyWithoutATrace) {
    auto& board = s.Create("Board").Add<NumberBoard>();
    Port<IDamageNumbers>::Register(board);
    // With the filter narrowed to Melee, a hit of kind Any is refused as well; it is no wildcard
    // on the attacking side.
    target.canBeDamagedBy = HitType::Melee;

    target.TakeDamage(20, HitType::Ranged, nullptr);
    target.TakeDamage(20, HitType::Any, nullptr);
    EXPECT_EQ(target.CurrentHealth(), 100);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(board.shown.empty());

    target.TakeDamage(20, HitType::Melee, nullptr);
    EXPECT_EQ(target.CurrentHealth(), 80);
    EXPECT_EQ(board.shown, (std::vector<float>{20}));
    // The port is reached statically and outlives this test, so the board has to be taken out
    // before its scene goes.
    Port<IDamageNumbers>::Unregister(board);
}

TEST_F(DamagableTest, DamageNumbersAreSkippedOnceTheirManagerIsGone) {
    auto& board = s.Create("Board").Add<NumberBoard>();
    Port<IDamageNumbers>::Register(board);
    // The board is destroyed without Unregister; after a frame the port must already answer null,
    // and damage must still land.
    s.world.Destroy(board.object());
    s.Frame();
    EXPECT_EQ(Port<IDamageNumbers>::Get(), nullptr);
    target.TakeDamage(10, HitType::Any, nullptr);
    EXPECT_EQ(target.CurrentHealth(), 90);
}

TEST_F(DamagableTest, HitsLandWhileCanTakeHitIsOffAndNegativeDamageHealsToTheCap) {
    target.SetCanTakeHit(false);
    target.TakeDamage(30, HitType::Any, nullptr);
    EXPECT_EQ(target.CurrentHealth(), 70);
    // Healing goes through the same path: 70 + 50 would be 120, and the maximum of 100 holds it.
    target.TakeDamage(-50, HitType::Any, nullptr);
    EXPECT_EQ(target.CurrentHealth(), 100);
}

TEST_F(DamagableTest, IncreaseHealthRaisesTheMaximum) {
    struct Case {
        float amount;
        bool alsoHeal;
        float current, max;
        size_t events;
    };
    // The third case adds 0: even with alsoHeal set it must raise no health event. In the first
    // case the maximum grows to 125 while current health stays 100, yet the event fires.
    for (const Case& c : {Case{25, false, 100, 125, 1}, Case{25, true, 125, 125, 1}, Case{0, true, 100, 100, 0}}) {
        // A new scene for each case keeps one raised maximum from carrying into the next.
        SceneFixture fresh;
        auto& d = fresh.Create("D").Add<Damagable>();
        size_t events = 0;
        d.OnHealthUpdated.Add([&] { ++events; });
        d.IncreaseHealth(c.amount, c.alsoHeal);
        EXPECT_EQ(d.CurrentHealth(), c.current) << c.amount << " " << c.alsoHeal;
        EXPECT_EQ(d.MaxHealth(), c.max);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(DamagableTest, BreathClampsToItsRange) {
    target.UpdateBreath(-150);
    EXPECT_EQ(target.CurrentBreath(), 0);
    target.SetCurrentBreath(95);
    // 95 + 10 would be 105 and is cut to 100, as 100 - 150 above is cut to 0.
    target.UpdateBreath(10);
    EXPECT_EQ(target.CurrentBreath(), 100);
}

TEST_F(DamagableTest, SaveRecordRestoresWithoutClamping) {
    target.TakeDamage(40, HitType::Any, nullptr);
    auto record = target.CaptureState();
    // Health is moved away from the captured 60 first, so that the restore has something to undo.
    target.UpdateHealth(100);
    target.RestoreState(*record);
    EXPECT_EQ(target.CurrentHealth(), 60);
    DamagableSaveData big;
    // Five times the default maximum: a restore takes the stored value as it is, unlike healing.
    big.currentHealth = 500;
    target.RestoreState(big);
    EXPECT_EQ(target.CurrentHealth(), 500);
}

TEST(DamageCalculatorTest, WithoutArmourDamageStaysWhole) {
    EXPECT_EQ(DamageCalculator::ApplyDefenseReductionPrecentage(40, nullptr), 40);
    EXPECT_EQ(DamageCalculator::CalculateDamage(15, 25, nullptr), 40);
    EXPECT_EQ(DamageCalculator::ApplyDefenseReductionDirect(10, nullptr), 10);
}

}  // namespace
}  // namespace QM_Core
