/*
 * Runs the seven-day reward calendar against a clock that the tests set by hand, and checks the
 * payments, the countdown and the day marks. Calendar writes the scene as JSON, and Daily installs
 * the clock, builds the scene and runs a frame. Progress lives in two preferences,
 * CurrentRewardDay and LastClaimTime, which outlast the scene's objects; destroying the root and
 * making another Daily on the same fixture therefore acts as a restart. After moving the clock a
 * test runs a frame before it reads the timer or the buttons.
 */
#include "world/menus/daily_reward.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/economy/player_economy_manager.h"
#include "engine/platform/prefs.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"

namespace {

using eng::test::SceneFixture;

constexpr double kStart = 1.8e9;  // 2027-01-15 08:00:00 UTC.

std::string Calendar() {
    std::string days;
    for (int i = 0; i < 7; ++i) {
        if (i) days += ",";
        // Every day starts with its Claimed mark hidden and its Lock showing, so the marks the
        // tests read come from the reward code and not from the scene.
        days += R"({"name": "Day)" + std::to_string(i + 1) + R"(", "components": {"UiImage": {}, "UiButton": {}},
                  "children": [{"name": "Claimed", "active": false}, {"name": "Label"}, {"name": "Cash"},
                               {"name": "Lock"}]})";
    }
    return R"({"name": "Daily", "components": {"DailyReward": {
        "dalyrewardPanel": "Panel", "claimButton": "Panel/Claim", "watchAdButton": "Panel/Bonus",
        "timerText": "Panel/Timer", "dayButtons": ["Panel/Days/Day1", "Panel/Days/Day2", "Panel/Days/Day3",
        "Panel/Days/Day4", "Panel/Days/Day5", "Panel/Days/Day6", "Panel/Days/Day7"]}},
      "children": [{"name": "Panel", "children": [
        {"name": "Claim", "components": {"UiButton": {}}}, {"name": "Bonus", "components": {"UiButton": {}}},
        {"name": "Timer", "components": {"UiText": {}}}, {"name": "Days", "children": [)" +
           days + "]}]}]}";
}

struct Daily {
    explicit Daily(SceneFixture& s, double now = kStart) : s(s) {
        auto calendar = std::make_unique<eng::FixedCalendarClock>();
        // The world takes ownership of the clock below, so a plain pointer is kept to move the
        // time later. The clock is in place before the scene is built, so the first frame already
        // sees the chosen time.
        clock = calendar.get();
        clock->utcSeconds = now;
        s.world.SetCalendar(std::move(calendar));
        root = s.Build(Calendar());
        reward = root->Get<DailyReward>();
        s.Frame();
    }
    std::string Timer() const { return root->Find("Panel/Timer")->Get<eng::UiText>()->text; }
    bool Shown(const std::string& path) const { return root->Find(path)->activeSelf(); }
    /// Per day: C claimed, L locked, - neither.
    std::string Marks() const {
        std::string marks;
        for (int i = 1; i <= 7; ++i) {
            std::string day = "Panel/Days/Day" + std::to_string(i);
            // Claimed is looked at first, so a day with both marks active counts as C.
            marks += Shown(day + "/Claimed") ? 'C' : Shown(day + "/Lock") ? 'L' : '-';
        }
        return marks;
    }
    void Claim() {
        root->Find("Panel/Claim")->Get<eng::UiButton>()->Press();
        s.Frame();
    }
    int Cash() const { return PlayerEconomyManager::CurrentCash(s.world); }
    SceneFixture& s;
    eng::FixedCalendarClock* clock = nullptr;
    eng::Object* root = nullptr;
    DailyReward* reward = nullptr;
};

TEST(DailyReward, AFreshCalendarPaysDayOneAtOnceAndOpensDayTwoADayLater) {
    SceneFixture s;
    Daily daily(s);
    EXPECT_EQ(daily.Timer(), "Day 1 reward available!");
    EXPECT_TRUE(daily.Shown("Panel/Claim"));
    EXPECT_FALSE(daily.Shown("Panel/Bonus"));
    EXPECT_EQ(daily.Marks(), "-LLLLLL");

    daily.Claim();
    EXPECT_EQ(daily.Cash(), 250);
    // Holds the number of days claimed, which is also the zero-based index of the next one: 1
    // after the first claim means day 2 is next.
    EXPECT_EQ(s.world.prefs().GetInt("CurrentRewardDay"), 1);
    // Despite its key, the stored time is when the next reward opens: a claim at 08:00:00 on the
    // 15th stores 08:00:00 on the 16th.
    EXPECT_EQ(s.world.prefs().GetString("LastClaimTime"), "2027-01-16 08:00:00");
    // 86399.5 seconds remain, and the fraction is dropped rather than rounded: 23:59:59.
    daily.clock->utcSeconds = kStart + 0.5;
    s.Frame();
    EXPECT_EQ(daily.Timer(), "Next reward in: 23:59:59");
    EXPECT_FALSE(daily.Shown("Panel/Claim"));
    EXPECT_TRUE(daily.Shown("Panel/Bonus"));
    EXPECT_EQ(daily.Marks(), "C-LLLLL");
    EXPECT_TRUE(daily.Shown("Panel"));
    // The panel is still open right after the claim and closes by itself within about a second.
    s.Step(1.05);
    EXPECT_FALSE(daily.Shown("Panel"));

    // A claim before the time is refused.
    daily.reward->ClaimReward();
    EXPECT_EQ(daily.Cash(), 250);

    daily.clock->utcSeconds = kStart + 86400 - 1;
    s.Frame();
    EXPECT_EQ(daily.Timer(), "Next reward in: 00:00:01");
    // The reward opens exactly at the stored second, not one later.
    daily.clock->utcSeconds = kStart + 86400;
    s.Frame();
    EXPECT_EQ(daily.Timer(), "Day 2 reward available!");
    EXPECT_TRUE(daily.Shown("Panel/Claim"));
    // The panel closed itself after the first claim, so it is shown again before its button is
    // used.
    daily.root->Find("Panel")->SetActive(true);
    daily.Claim();
    EXPECT_EQ(daily.Cash(), 750);
}

TEST(DailyReward, TheCalendarRunsAcrossRestartsAndEndsAfterTheSeventhDay) {
    SceneFixture s;
    int paid[7];
    double now = kStart;
    {
        Daily first(s, now);
        first.Claim();
        paid[0] = first.Cash();
        // 5 h 1 min 1 s is 18061 seconds, which leaves 86400 - 18061 = 68339 of the day, or
        // 18:58:59 after the restart.
        now += 3600 * 5 + 61;
        first.s.world.Destroy(*first.root);
    }
    Daily restarted(s, now);
    EXPECT_EQ(restarted.Timer(), "Next reward in: 18:58:59");
    for (int day = 1; day < 7; ++day) {
        // The first pass lands past the opening time; from then on each claim comes exactly one
        // day after the last, the earliest moment allowed.
        restarted.clock->utcSeconds = now += 86400;
        s.Frame();
        restarted.Claim();
        paid[day] = restarted.Cash();
    }
    // Running totals, not single payments: the days pay 250, 500, 100, 1500, 2000, 2500 and 5000.
    const int expected[7] = {250, 750, 850, 2350, 4350, 6850, 11850};  // Day three pays one hundred.
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(paid[day], expected[day]) << day;
    // Three more days pass to show that no eighth reward opens and the calendar does not begin
    // again.
    restarted.clock->utcSeconds = now += 86400 * 3;
    s.Frame();
    EXPECT_EQ(restarted.Timer(), "All rewards claimed!");
    EXPECT_EQ(restarted.Marks(), "CCCCCCC");
    EXPECT_FALSE(restarted.Shown("Panel/Claim"));
    restarted.reward->ClaimReward();
    EXPECT_EQ(restarted.Cash(), 11850);
}

TEST(DailyReward, DamagedStoredValuesStartTheCalendarAfresh) {
    struct Case {
        int day;
        const char* time;
        const char* timer;
    };
    // With the clock at 2027-01-15 08:00:00, a time in 2026 leaves day 2 open, and a negative day
    // counts as none claimed. A time 10 seconds ahead is waited for as it stands, one 4 days and
    // 10 seconds ahead is cut to 10 seconds, and a day beyond the seventh means all are claimed.
    for (Case c : {Case{1, "12/30/2026 3:04:05 AM", "Day 2 reward available!"}, Case{-5, "", "Day 1 reward available!"},
                   Case{1, "2027-01-15 08:00:10", "Next reward in: 00:00:10"},
                   Case{1, "2027-01-19 08:00:10", "Next reward in: 00:00:10"},  // A clock set back: days dropped.
                   Case{9999, "", "All rewards claimed!"}}) {
        SCOPED_TRACE(c.time);
        SceneFixture s;
        s.world.prefs().SetInt("CurrentRewardDay", c.day);
        s.world.prefs().SetString("LastClaimTime", c.time);
        Daily daily(s);
        EXPECT_EQ(daily.Timer(), c.timer);
    }
}

TEST(DailyReward, ABonusPaysFiveHundredAndSkipsADayInMemoryOnly) {
    SceneFixture s;
    s.world.prefs().SetInt("CurrentRewardDay", 2);
    // The next claim opens two hours after the starting time, so the bonus below is paid while an
    // ordinary claim is still closed.
    s.world.prefs().SetString("LastClaimTime", "2027-01-15 10:00:00");
    {
        Daily daily(s);
        daily.reward->doublexreward();
        s.Frame();
        EXPECT_EQ(daily.Cash(), 500);
        // Three days are marked as claimed while the stored count is still 2: the bonus advanced
        // only the count in memory.
        EXPECT_EQ(daily.Marks(), "CCC-LLL");
        EXPECT_EQ(s.world.prefs().GetInt("CurrentRewardDay"), 2);
        s.Step(1.05);
        EXPECT_FALSE(daily.Shown("Panel"));
        // 7200 seconds bring the clock to the stored 10:00:00, when the next claim opens.
        daily.clock->utcSeconds = kStart + 7200;
        daily.root->Find("Panel")->SetActive(true);
        s.Frame();
        daily.Claim();
        EXPECT_EQ(daily.Cash(), 2000);  // Day four's 1500.
        // The claim saves the count from memory, 3 after the bonus, plus one. The skipped day
        // becomes permanent only here.
        EXPECT_EQ(s.world.prefs().GetInt("CurrentRewardDay"), 4);
        s.world.Destroy(*daily.root);
    }
    // Without a claim in between, a restart forgets the skipped day.
    s.world.prefs().SetInt("CurrentRewardDay", 2);
    Daily again(s);
    again.reward->doublexreward();
    s.Frame();
    s.world.Destroy(*again.root);
    s.Frame();
    Daily restarted(s);
    // The new component reads the stored 2 again; the 3 was lost with the destroyed one.
    EXPECT_EQ(restarted.reward->currentDay, 2);
}

}  // namespace
