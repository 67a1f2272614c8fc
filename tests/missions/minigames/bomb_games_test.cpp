/*
 * Plays the three defusal games directly, without a mission around them, and counts the wins and
 * losses they report. One fixture for each game builds its panel from bare interface parts, and
 * helpers put a needle or the scissors in place and press the button in the same moment. Results
 * arrive after a delay, so the tests check just before and just after the expected time. Hiding
 * the panel abandons a game, and StartGame after showing it again has to begin from a clean state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "missions/minigames/needle_stop_diffuse_game.h"
#include "missions/minigames/wire_cut_diffuse_game.h"
#include "missions/minigames/wire_sequence_diffuse_game.h"
#include "support/scene_fixture.h"

namespace {

using namespace OpenWorldZorv;

/// Counts the outcomes a game reports.
struct Outcomes {
    int wins = 0, losses = 0;
    // The handlers keep this object's address, so it must stay where it is for as long as the game
    // can report.
    void Watch(BombDiffuseGame& game) {
        game.OnSuccessfulDiffuse.Add([this] { ++wins; });
        game.OnFailedDiffuse.Add([this] { ++losses; });
    }
};

struct NeedleGameTest : ::testing::Test {
    eng::test::SceneFixture s;
    NeedleStopDiffuseGame* game = nullptr;
    Outcomes outcomes;

    NeedleGameTest() {
        // Added before the game exists. The needle and wire-cut fixtures need this module, while
        // the wire sequence fixture does without it.
        s.world.AddModule(std::make_unique<eng::Tweens>(s.world));
        eng::Object& panel = s.Create("Needles");
        // The stop buttons have a parent of their own because each start reorders its children to
        // match the shuffled slots.
        eng::Object& buttons = s.Create("Buttons", &panel);
        game = &panel.Add<NeedleStopDiffuseGame>();
        game->buttonsParent = &buttons.transform();
        for (const char* name : {"A", "B", "C"}) {
            eng::Object& dial = s.Create(name, &panel);
            SlotData slot;
            slot.rotator = &s.Create("Needle", &dial).Add<eng::UiRect>();
            slot.filler = &s.Create("Fill", &dial).Add<eng::UiImage>();
            slot.stopButton = &s.Create(std::string("Stop") + name, &buttons).Add<eng::UiButton>();
            game->slots.push_back(slot);
        }
        outcomes.Watch(*game);
        s.Frame();
    }
    /// Stops the slot now standing at `index` with its needle at `degrees`.
    void StopAt(int index, float degrees) {
        // The needle is set and stopped with no step in between, so its spin cannot move it off
        // the given angle. The index is the place after the shuffle, not the order in which the
        // dials were built.
        game->slots[size_t(index)].rotator->rotation = degrees;
        game->slots[size_t(index)].stopButton->Press();
    }
};

TEST_F(NeedleGameTest, TheBandAroundUprightWinsAndAnythingOutsideItLoses) {
    // Angles wrap at 360: 346 is 14 degrees before upright and still good, while 345.5 is 14.5
    // before it and loses. On the other side 14 is good and 15 is not.
    struct Case {
        float degrees;
        bool good;
    };
    for (Case c :
         {Case{350, true}, Case{14, true}, Case{346, true}, Case{15, false}, Case{345.5f, false}, Case{180, false}}) {
        game->StartGame();
        game->slots[0].completed = false;
        StopAt(0, c.degrees);
        // Longer than the 0.6 s fill of a good stop, since doneCount rises only when the fill
        // ends.
        s.Step(0.7);
        EXPECT_EQ(game->doneCount, c.good ? 1 : 0) << c.degrees;
        EXPECT_EQ(game->slots[0].filler->color == (eng::Color{1, 0, 0, 1}), !c.good) << c.degrees;
        // Hiding drops the game of this case, so its pending result cannot reach the next one.
        game->object().SetActive(false);
        game->object().SetActive(true);
        // Done before the next start, whose shuffle may put another dial at index 0 and leave the
        // red one elsewhere.
        game->slots[0].filler->color = eng::Color{};
    }
}

TEST_F(NeedleGameTest, ThreeGoodStopsWinAfterTheLastFillAndAShortPause) {
    game->StartGame();
    for (SlotData& slot : game->slots) {
        EXPECT_GE(slot.speed, game->minSpeed);
        EXPECT_LE(slot.speed, game->maxSpeed);
        EXPECT_TRUE(slot.stopButton->interactable);
    }
    StopAt(0, 3);
    StopAt(1, 357);
    StopAt(2, 10);
    EXPECT_EQ(game->slots[2].rotator->rotation, 0) << "a good stop snaps upright";
    // This slot is already stopped. The press must not count, or doneCount would pass 3 below.
    game->slots[2].stopButton->Press();
    s.Step(0.58);
    EXPECT_EQ(game->doneCount, 0) << "the fills take 0.6 s";
    s.Step(0.1);
    EXPECT_EQ(game->doneCount, 3);
    EXPECT_FALSE(game->gameActive);
    // Now 0.88 s after the stops. The fills take 0.6 s and the pause 0.3 s, so the win is due at
    // about 0.9 s and shows after the next step.
    s.Step(0.2);
    EXPECT_EQ(outcomes.wins, 0);
    s.Step(0.15);
    EXPECT_EQ(outcomes.wins, 1);
    EXPECT_EQ(outcomes.losses, 0);
}

TEST_F(NeedleGameTest, OneBadStopLocksEveryButtonAndLosesWhileTheOthersSpinOn) {
    game->StartGame();
    StopAt(1, 90);
    const float before = game->slots[0].rotator->rotation;
    s.Step(0.2);
    EXPECT_NE(game->slots[0].rotator->rotation, before) << "the other needles spin until the red fill ends";
    // At 0.35 s the red fill is over and the buttons are locked, but the loss itself is still held
    // back by a pause.
    s.Step(0.15);
    for (SlotData& slot : game->slots)
        EXPECT_FALSE(slot.stopButton->interactable);
    EXPECT_EQ(outcomes.losses, 0);
    s.Step(0.45);
    EXPECT_EQ(outcomes.losses, 1);
    EXPECT_EQ(outcomes.wins, 0);
}

TEST_F(NeedleGameTest, EveryStartShufflesTheButtonRowWithEachButtonStillStoppingItsOwnNeedle) {
    bool reordered = false;
    // A shuffle may happen to keep the old order, so several are tried. With three buttons and six
    // equally likely orders, eight unchanged rounds in a row would be about 1 in 1.7 million.
    for (int round = 0; round < 8 && !reordered; ++round) {
        game->StartGame();
        const auto& row = game->buttonsParent->object().children();
        for (size_t i = 0; i < game->slots.size(); ++i) {
            EXPECT_EQ(row[i], &game->slots[i].stopButton->object()) << "the row follows the slots";
            // The buttons were built as StopA, StopB and StopC, so any other name at place i
            // proves a new order.
            reordered |= row[i]->name() != std::string("Stop") + char('A' + i);
        }
    }
    EXPECT_TRUE(reordered);
    eng::UiRect* needle = game->slots[1].rotator.Get();
    // Well inside the winning band, so the stop is a good one whichever dial the shuffle has put
    // here.
    needle->rotation = 2;
    game->slots[1].stopButton->Press();
    EXPECT_TRUE(game->slots[1].completed);
    EXPECT_FALSE(game->slots[0].completed);
    EXPECT_EQ(needle->rotation, 0);
}

TEST_F(NeedleGameTest, HidingMidwayAndStartingAgainBeginsFresh) {
    game->StartGame();
    StopAt(0, 1);
    // Halfway through the 0.6 s fill. The 0.5 s after hiding run past the moment when it would
    // have ended.
    s.Step(0.3);
    game->object().SetActive(false);
    s.Step(0.5);
    EXPECT_EQ(game->doneCount, 0) << "the fill of the abandoned game never counts";
    game->object().SetActive(true);
    game->StartGame();
    for (SlotData& slot : game->slots) {
        EXPECT_FALSE(slot.completed);
        EXPECT_EQ(slot.filler->fillAmount, 0);
    }
    // With nobody pressing, a result here could only come from the abandoned game.
    s.Step(1);
    EXPECT_EQ(outcomes.wins + outcomes.losses, 0);
}

struct WireCutGameTest : ::testing::Test {
    eng::test::SceneFixture s;
    WireCutDiffuseGame* game = nullptr;
    Outcomes outcomes;

    WireCutGameTest() {
        s.world.AddModule(std::make_unique<eng::Tweens>(s.world));
        eng::Object& panel = s.Create("WireCut");
        game = &panel.Add<WireCutDiffuseGame>();
        eng::Object& bar = s.Create("Wire", &panel);
        game->wireBar = &bar.Add<eng::UiRect>();
        // The bar reaches from -300 to 300 around its centre, which gives the scissors the ends of
        // their sweep.
        game->wireBar->size = eng::Vec2(600, 30);
        game->greenZone = &s.Create("Zone", &bar).Add<eng::UiRect>();
        game->scissor = &s.Create("Scissors", &bar).Add<eng::UiRect>();
        game->cutButton = &s.Create("Cut", &panel).Add<eng::UiButton>();
        game->tickSprite.icon = "tick";
        game->crossSprite.icon = "cross";
        // One box for each of the four rounds. Its child text shows the icon of the tick or the
        // cross, which Box reads back.
        for (int i = 0; i < 4; ++i) {
            eng::Object& box = s.Create("Box", &panel);
            game->checkboxes.emplace_back(&box.Add<eng::UiImage>());
            s.Create("Mark", &box).Add<eng::UiText>();
        }
        outcomes.Watch(*game);
        s.Frame();
    }
    float Zone() const { return game->greenZone->anchoredPosition.x; }
    void PutScissorsAt(float x) {
        // Pressed with no step after the move, so the sweep cannot carry the scissors away from x.
        game->scissor->anchoredPosition.x = x;
        game->cutButton->Press();
    }
    std::string Box(int i) { return game->checkboxes[size_t(i)]->GetInChildren<eng::UiText>(true)->text; }
};

TEST_F(WireCutGameTest, TheZoneKeepsClearOfTheBarsEndsAndTheScissorsSweepBothWays) {
    game->StartGame();
    float low = 1e9f, high = -1e9f;
    // The zone's place is random, so many starts are sampled. The outer bounds of 146 must hold
    // for all of them, and passing 120 on both sides shows that the range is really used.
    for (int i = 0; i < 200; ++i) {
        game->object().SetActive(false);
        game->object().SetActive(true);
        game->StartGame();
        low = std::min(low, Zone());
        high = std::max(high, Zone());
    }
    EXPECT_GE(low, -146);
    EXPECT_LE(high, 146);
    EXPECT_LT(low, -120);
    EXPECT_GT(high, 120);
    // No time has passed since the last start, so the scissors are still at the left end.
    EXPECT_EQ(game->scissor->anchoredPosition.x, -300);
    s.Step(3);
    EXPECT_NEAR(game->scissor->anchoredPosition.x, 300, 1);
    // A sweep takes 3 s. An ease that is the same at both ends is at the middle after half of
    // that, 1.5 s into the way back.
    s.Step(1.5);
    EXPECT_NEAR(game->scissor->anchoredPosition.x, 0, 1) << "halfway back, eased in and out";
}

TEST_F(WireCutGameTest, FourGoodCutsWinAndPressesBetweenRoundsCountForNothing) {
    game->StartGame();
    PutScissorsAt(Zone() + 40);  // on the zone's edge
    EXPECT_EQ(game->currentRound, 1);
    EXPECT_EQ(Box(0), "tick");
    // The scissors still lie within the zone, so if these three presses counted they would be hits
    // and finish all four rounds.
    game->cutButton->Press();
    game->cutButton->Press();
    game->cutButton->Press();
    EXPECT_EQ(game->currentRound, 1) << "the stopped scissors are no fresh cut";
    for (int round = 1; round < 4; ++round) {
        // The next sweep begins only after a pause; a press before that would be ignored like the
        // three above.
        s.Step(1.25);
        PutScissorsAt(Zone() - 10);
        EXPECT_EQ(game->currentRound, round + 1);
    }
    EXPECT_FALSE(game->gameActive);
    s.Step(1.1);
    EXPECT_EQ(outcomes.wins, 0);
    s.Step(0.2);
    EXPECT_EQ(outcomes.wins, 1);
    EXPECT_EQ(outcomes.losses, 0);
}

TEST_F(WireCutGameTest, AMissCrossesItsRoundAndLosesAndHidingClearsTheRounds) {
    game->StartGame();
    PutScissorsAt(Zone() + 10);
    s.Step(1.25);
    // The zone reaches 40 to either side of its centre. A cut at 40 was good in the test before,
    // and 41 is the first miss.
    PutScissorsAt(Zone() + 41);
    EXPECT_EQ(Box(1), "cross");
    EXPECT_FALSE(game->gameActive);
    s.Step(1.3);
    EXPECT_EQ(outcomes.losses, 1);
    // Hiding alone must clear rounds, marks and scissors; the checks below run without a new
    // start.
    game->object().SetActive(false);
    EXPECT_EQ(game->currentRound, 0);
    EXPECT_EQ(Box(0), "");
    EXPECT_EQ(game->scissor->anchoredPosition.x, -300);
}

struct WireSequenceGameTest : ::testing::Test {
    eng::test::SceneFixture s;
    WireSequenceDiffuseGame* game = nullptr;
    Outcomes outcomes;

    WireSequenceGameTest() {
        eng::Object& panel = s.Create("Wires");
        game = &panel.Add<WireSequenceDiffuseGame>();
        for (WireData& wire : game->wires) {
            eng::Object& row = s.Create("Row", &panel);
            wire.hintImage = &s.Create("Hint", &row).Add<eng::UiImage>();
            eng::Object& cable = s.Create("Wire", &row);
            wire.wireImage = &cable.Add<eng::UiImage>();
            wire.wireButton = &cable.Add<eng::UiButton>();
            // Differs from the full 1, so the tests can tell a cut wire from a whole one by its
            // fill.
            wire.cuttedSprite.fillAmount = 0.4f;
        }
        outcomes.Watch(*game);
        s.Frame();
    }
    float HintAlpha(int wire) const { return game->wires[size_t(wire)].hintImage->color.a; }
    float HintBrightness(int wire) const { return game->wires[size_t(wire)].hintImage->color.r; }
    void Cut(int wire) { game->wires[size_t(wire)].wireButton->Press(); }
};

TEST_F(WireSequenceGameTest, OnlyTheNextWireIsLitAndCuttingInOrderWins) {
    game->StartGame();
    const auto order = game->correctSequence;
    for (int p = 0; p < 4; ++p) {
        // p counts the wires already cut. With p = 2, places 0 and 1 are cut (opaque but
        // darkened), place 2 is lit in full, and place 3 is faint but not darkened.
        for (int q = 0; q < 4; ++q) {
            const int wire = order[size_t(q)];
            EXPECT_EQ(HintAlpha(wire), q <= p ? 1 : 0.3f) << p << " " << q;
            EXPECT_EQ(HintBrightness(wire), q < p ? 0.4f : 1) << p << " " << q;
        }
        Cut(order[size_t(p)]);
        EXPECT_EQ(game->wires[size_t(order[size_t(p)])].wireImage->fillAmount, 0.4f);
        EXPECT_FALSE(game->wires[size_t(order[size_t(p)])].wireButton->enabled());
    }
    EXPECT_FALSE(game->gameActive);
    // The win is due about 0.5 s after the last cut, between this step and the next.
    s.Step(0.45);
    EXPECT_EQ(outcomes.wins, 0);
    s.Step(0.1);
    EXPECT_EQ(outcomes.wins, 1);
}

TEST_F(WireSequenceGameTest, CuttingAnyOtherWireLosesEvenOneLaterInTheOrder) {
    game->StartGame();
    Cut(game->correctSequence[0]);
    // One place too far: after the first cut the wire at place 1 is next, so this one loses the
    // game.
    Cut(game->correctSequence[2]);
    EXPECT_FALSE(game->gameActive);
    // The right wire, but too late. nextCutIndex stays at 1 because a finished game takes no more
    // cuts.
    Cut(game->correctSequence[1]);
    EXPECT_EQ(game->nextCutIndex, 1) << "the game is over";
    s.Step(0.6);
    EXPECT_EQ(outcomes.losses, 1);
    EXPECT_EQ(outcomes.wins, 0);
    game->object().SetActive(false);
    game->object().SetActive(true);
    // A new start must make cut wires whole again and switch their buttons back on, since cutting
    // had turned them off.
    game->StartGame();
    for (const WireData& wire : game->wires) {
        EXPECT_TRUE(wire.wireButton->enabled());
        EXPECT_EQ(wire.wireImage->fillAmount, 1);
    }
}

}  // namespace
