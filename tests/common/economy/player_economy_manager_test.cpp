/*
 * Checks how cash, mission levels and tutorial flags are stored in the preferences. Each test
 * works on a temporary profile and reads values back both through the manager and through a second
 * preferences object opened on the same folder, which shows that a change was really saved. The
 * fixture also records published cash totals and log lines, so a test can tell a single
 * notification from none or several.
 */
#include "common/economy/player_economy_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/world.h"
#include "support/temp_folder.h"

namespace {

using OpenWorldZorv::MissionType;
// The limits serve as stored values and as amounts, where a plain int addition would overflow.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct EconomyTest : ::testing::Test {
    eng::test::TempFolder profile{"economy"};
    eng::World world;
    std::vector<int> published;
    std::vector<std::string> lines;
    int sink = 0;
    uint64_t subscription = 0;

    void SetUp() override {
        // Must come before any manager call, so that reads and writes go to the temporary profile.
        world.prefs() = eng::Prefs(profile.path().string());
        // The event belongs to the class and outlives the fixture. Its callback captures this, as
        // the log sink does, so TearDown has to remove both.
        subscription = PlayerEconomyManager::OnCashUpdated.Add([this](int total) { published.push_back(total); });
        sink = eng::log::AddSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        PlayerEconomyManager::OnCashUpdated.Remove(subscription);
        eng::log::RemoveSink(sink);
    }
    /// What a restarted game would read.
    int OnDisk(const char* key) { return eng::Prefs(profile.path().string()).GetInt(key, -999); }
};

TEST_F(EconomyTest, CashChangesAreStoredAtOnceAndNeverLeaveTheRangeOfAnInt) {
    struct Case {
        int stored, amount, expected;
    };
    // The sum is held between 0 and the int maximum: 300 - 500 gives 0, and kMax - 10 + 100 gives
    // kMax. A negative stored total counts as 0 before the amount is added, so -40 + 10 gives 10,
    // not 0.
    for (Case c : {Case{300, -500, 0}, Case{100, 50, 150}, Case{120, 0, 120}, Case{kMax - 10, 100, kMax},
                   Case{kMax, kMax, kMax}, Case{0, kMin, 0}, Case{-40, 10, 10}, Case{kMin, -1, 0}}) {
        world.prefs().SetInt("TotalCash", c.stored);
        // Both records are emptied per case because the checks below compare whole vectors:
        // exactly one event and one log line, even when the amount is 0.
        published.clear();
        lines.clear();
        PlayerEconomyManager::UpdateCash(world, c.amount);
        SCOPED_TRACE(testing::Message() << c.stored << " + " << c.amount);
        EXPECT_EQ(PlayerEconomyManager::CurrentCash(world), c.expected);
        EXPECT_EQ(OnDisk("TotalCash"), c.expected);
        EXPECT_EQ(published, std::vector<int>{c.expected});
        EXPECT_EQ(lines, std::vector<std::string>{"Cash Updated: " + std::to_string(c.expected)});
    }
}

TEST_F(EconomyTest, AbsentOrDamagedCashReadsAsNothing) {
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(world), 0);
    world.prefs().SetInt("TotalCash", -70);
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(world), 0);
    // A value of the wrong type also reads as 0, and the next update replaces it: 0 + 25 is stored
    // as 25.
    world.prefs().SetString("TotalCash", "lots");
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(world), 0);
    PlayerEconomyManager::UpdateCash(world, 25);
    EXPECT_EQ(OnDisk("TotalCash"), 25);
}

TEST_F(EconomyTest, MissionLevelsAreKeptUnderTheirTypesName) {
    // The key does not exist yet, so the count starts from 0 and three steps of 1 must add up to 3
    // on disk.
    for (int i = 0; i < 3; ++i)
        PlayerEconomyManager::IncreaseMissionLevel(world, MissionType::Fight, 1);
    EXPECT_EQ(OnDisk("Fight_LevelKey"), 3);
    EXPECT_EQ(PlayerEconomyManager::CurrentFightLevel(world), 3);
    EXPECT_EQ(lines.back(), "Fight Level Updated: 3");

    EXPECT_EQ(PlayerEconomyManager::GetKey(MissionType::BigKrovel), "BigKrovel_LevelKey");
    PlayerEconomyManager::IncreaseMissionLevel(world, MissionType::BigKrovel, 2);
    EXPECT_EQ(OnDisk("BigKrovel_LevelKey"), 2);
    // Raising two other types leaves this one at 0, since each type has its own key.
    EXPECT_EQ(PlayerEconomyManager::CurrentDeliveryLevel(world), 0);

    world.prefs().SetInt("Cat_LevelKey", -5);
    EXPECT_EQ(PlayerEconomyManager::CurrentCatLevel(world), 0) << "a damaged level is no index below 0";
    // One more level on top of the maximum stays at the maximum instead of wrapping to a negative
    // number.
    world.prefs().SetInt("Cat_LevelKey", kMax);
    PlayerEconomyManager::IncreaseMissionLevel(world, MissionType::Cat, 1);
    EXPECT_EQ(PlayerEconomyManager::CurrentCatLevel(world), kMax);
}

TEST_F(EconomyTest, TheTutorialFlagsAreStoredYetThisGameHasNoTutorial) {
    // The flag is written as 1, yet isTutorial() takes no world and answers false regardless.
    PlayerEconomyManager::TutorialComplete(world);
    EXPECT_EQ(OnDisk("isTutorial"), 1);
    EXPECT_FALSE(PlayerEconomyManager::isTutorial());

    // This flag reads inverted: true while nothing is stored, false once completion has written 1.
    EXPECT_TRUE(PlayerEconomyManager::isExitTut(world));
    PlayerEconomyManager::ExitTutorialComplete(world);
    EXPECT_EQ(OnDisk("isExitTutorial"), 1);
    EXPECT_FALSE(PlayerEconomyManager::isExitTut(world));
}

}  // namespace
