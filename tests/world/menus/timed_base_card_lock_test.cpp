/*
 * Checks cards that unlock a mode after enough play time, and the counter that supplies the time.
 * The counter adds up game time, starts from the total in the prefs and is reached through a
 * static instance. A card compares that total with its own limit, shows the time left and, once
 * open, stores a flag under its mode's name. From then on the flag decides, and the total no
 * longer matters.
 */
#include "world/menus/timed_base_card_lock.h"

#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"
#include "world/menus/time_base_locking_manager_zorv.h"

namespace {

using eng::test::SceneFixture;

constexpr const char* kCard = R"({
    "name": "Card",
    "components": {"TimedBaseCardLock": {"modeId": "Arena", "unlockAfterSeconds": 2, "playButton": "Play",
                                         "infoText": "Info"}},
    "children": [{"name": "Play", "components": {"UiButton": {}}},
                 {"name": "Info", "components": {"UiText": {"text": "Locked"}}}]})";

// Creates the counter ahead of the card, so that the card finds it in its first frame. With
// withCounter false, counter stays null and must not be used.
struct Card {
    Card(SceneFixture& s, bool withCounter = true) {
        if (withCounter) counter = &s.Create("PlayTime").Add<TimeBaseLockingManagerZorv>();
        root = s.Build(kCard);
        play = root->Find("Play")->Get<eng::UiButton>();
        info = root->Find("Info")->Get<eng::UiText>();
    }
    TimeBaseLockingManagerZorv* counter = nullptr;
    eng::Object* root = nullptr;
    eng::UiButton* play = nullptr;
    eng::UiText* info = nullptr;
};

TEST(TimedBaseCardLock, TheTimeLeftReadsInGoldMinutesAndCyanSeconds) {
    // 125.9 s is 2 whole minutes and 5.9 s; the fraction is dropped, not rounded.
    EXPECT_EQ(TimedBaseCardLock::FormatTime(125.9f),
              "<color=#FFD700><b>2</b>m</color> <color=#00FFFF><b>5</b>s</color>");
    // There is no hours part: 3725 = 62 * 60 + 5, so the minutes run past 59.
    EXPECT_EQ(TimedBaseCardLock::FormatTime(3725),
              "<color=#FFD700><b>62</b>m</color> <color=#00FFFF><b>5</b>s</color>");
    EXPECT_EQ(TimedBaseCardLock::FormatTime(0.4f), "<color=#FFD700><b>0</b>m</color> <color=#00FFFF><b>0</b>s</color>");
}

TEST(TimedBaseCardLock, ACardCountsDownThePlayTimeAndThenStaysUnlocked) {
    SceneFixture s;
    Card card(s);
    s.Frame();
    EXPECT_FALSE(card.play->interactable);
    // One frame has already taken a little off the 2 s limit, and 1.98 or so is cut down to 1.
    EXPECT_EQ(card.info->text, "Play <color=#FFD700><b>0</b>m</color> <color=#00FFFF><b>1</b>s</color> to unlock");
    s.world.time().timeScale = 0;  // Paused time does not count.
    s.Step(1);
    EXPECT_FALSE(card.play->interactable);
    s.world.time().timeScale = 1;
    // Together with the first frame this passes the 2 s limit; the paused second added nothing.
    s.Step(2);
    EXPECT_TRUE(card.play->interactable);
    EXPECT_EQ(card.info->text, "Unlocked");
    EXPECT_EQ(s.world.prefs().GetInt("Unlocked_Arena"), 1);
    EXPECT_NEAR(s.world.prefs().GetFloat("TotalPlayTime"), 2, 0.05);

    card.counter->totalPlayTime = 0;  // Lower later: still unlocked.
    s.Frame();
    EXPECT_TRUE(card.play->interactable);
}

TEST(TimedBaseCardLock, AnUnlockedCardNeedsNoCounter) {
    SceneFixture s;
    s.world.prefs().SetInt("Unlocked_Arena", 1);
    Card card(s, false);
    s.Frames(3);
    EXPECT_TRUE(card.play->interactable);
    EXPECT_EQ(card.info->text, "Unlocked");
}

TEST(TimeBaseLockingManager, OneCounterLivesAcrossScenesAndCarriesOnTheStoredTotal) {
    SceneFixture s;
    s.world.prefs().SetFloat("TotalPlayTime", 100);
    auto& first = s.Create("PlayTime").Add<TimeBaseLockingManagerZorv>();
    EXPECT_EQ(TimeBaseLockingManagerZorv::Instance(), &first);
    EXPECT_EQ(first.totalPlayTime, 100);
    // Held by a Ref because the duplicate is marked destroyed inside Add and freed later; a plain
    // pointer would dangle after the step.
    eng::Ref<eng::Object> second = s.Create("PlayTimeAgain");
    second->Add<TimeBaseLockingManagerZorv>();
    EXPECT_TRUE(second->IsDestroyed());
    s.Step(0.5);
    EXPECT_FALSE(second);  // freed at the frame's end
    EXPECT_EQ(TimeBaseLockingManagerZorv::Instance(), &first);
    EXPECT_TRUE(first.object().persistent());
    EXPECT_NEAR(first.totalPlayTime, 100.5, 0.02);

    // A negative stored total is read as 0. The check needs the first counter not to write its own
    // 100.5 back while it is being destroyed.
    s.world.prefs().SetFloat("TotalPlayTime", -30);
    s.world.Destroy(first.object());
    s.Frame();
    auto& fresh = s.Create("PlayTime").Add<TimeBaseLockingManagerZorv>();
    EXPECT_EQ(fresh.totalPlayTime, 0);  // A damaged total counts from zero.
}

}  // namespace
