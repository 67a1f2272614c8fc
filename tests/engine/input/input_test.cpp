/*
 * Drives an Input through queued events and checks what its queries answer. Events arrive through
 * KeyEvent, SetButton, SetAxis and MouseMoved, then BeginFrame turns them into the state that
 * GetKey, GetButton and GetAxis read until the next BeginFrame. HoldBindings and ConsumePointer
 * are the exceptions: they are called around a running frame and change what bindings answer
 * without a new one. Each test builds its own Input, so no state passes between them.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Held is the state at the end of the frame's events, while down and up tell whether a change
// happened within the frame. All three are independent: a press and release in one frame reads
// held false, down true, up true.
struct Seen {
    bool held, down, up;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// One row is a script: eventsPerFrame[i] is fed before frame i and seen[i] is expected after it,
// so both lists need the same length. An empty inner list is a frame without events, in which held
// must carry over and down and up must clear.
struct KeyCase {
    const char* name;
    std::vector<std::vector<bool>> eventsPerFrame;  ///< Presses (true) and releases (false) before each frame.
    std::vector<Seen> seen;                         ///< What each frame reads.
};

class KeyStateTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyStateTest, KeysAndNamedButtonsReadTheSame) {
    const KeyCase& c = GetParam();
    Input input;
    // Space is read twice, raw and through Jump, while Touch gets the same events through
    // SetButton without any binding. All three ways must agree in each frame.
    input.Bind(ButtonBinding{"Jump", Key::Space});
    for (size_t frame = 0; frame < c.eventsPerFrame.size(); ++frame) {
        for (bool down : c.eventsPerFrame[frame]) {
            input.KeyEvent(Key::Space, down);
            input.SetButton("Touch", down);
        }
        // Must come after the frame's events and before the reads, since the expected edges are
        // those of the events fed since the last call.
        input.BeginFrame();
        Seen key{input.GetKey(Key::Space), input.GetKeyDown(Key::Space), input.GetKeyUp(Key::Space)};
        Seen bound{input.GetButton("Jump"), input.GetButtonDown("Jump"), input.GetButtonUp("Jump")};
        Seen set{input.GetButton("Touch"), input.GetButtonDown("Touch"), input.GetButtonUp("Touch")};
        EXPECT_EQ(key, c.seen[frame]) << "frame " << frame;
        EXPECT_EQ(bound, c.seen[frame]) << "frame " << frame;
        EXPECT_EQ(set, c.seen[frame]) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, KeyStateTest,
    ::testing::Values(KeyCase{"PressHoldRelease",
                              {{true}, {}, {false}, {}},
                              {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
                      KeyCase{"DownAndUpInOneFrame", {{true, false}, {}}, {{false, true, true}, {false, false, false}}},
                      KeyCase{"UpAndDownInOneFrameWhileHeld",
                              {{true}, {false, true}, {}},
                              {{true, true, false}, {true, true, true}, {true, false, false}}},
                      KeyCase{"RepeatedPressesWhileHeldAreNotNewPresses",
                              {{true}, {true, true}},
                              {{true, true, false}, {true, false, false}}},
                      KeyCase{"ReleaseWithoutPress", {{false}}, {{false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty name stands for no button or axis. It is bound, set and its keys are pressed, so each
// way a value could get in is tried, and the queries must still read released and 0.
TEST(InputTest, AnEmptyNameIsNeverPressed) {
    Input input;
    input.Bind(ButtonBinding{"", Key::Space});
    input.Bind(AxisBinding{"", Key::D, Key::A});
    input.SetButton("", true);
    input.SetAxis("", 1);
    input.KeyEvent(Key::Space, true);
    input.KeyEvent(Key::D, true);
    input.BeginFrame();
    EXPECT_FALSE(input.GetButton(""));
    EXPECT_FALSE(input.GetButtonDown(""));
    EXPECT_FALSE(input.GetButtonUp(""));
    EXPECT_EQ(input.GetAxis(""), 0.0f);
}

TEST(InputTest, RawKeyAxesAreMinusOneZeroOrOne) {
    struct Case {
        std::vector<Key> held;
        float axis;
    };
    // Each side counts once however many of its keys are held: D with RightArrow gives 1, not 2.
    // Opposite sides cancel even across the two key pairs, so LeftArrow with D gives -1 + 1 = 0.
    const Case cases[] = {{{}, 0},
                          {{Key::D}, 1},
                          {{Key::A}, -1},
                          {{Key::A, Key::D}, 0},
                          {{Key::RightArrow}, 1},
                          {{Key::D, Key::RightArrow}, 1},
                          {{Key::LeftArrow, Key::D}, 0}};
    for (const Case& c : cases) {
        Input input;
        input.Bind(AxisBinding{"Horizontal", Key::D, Key::A, Key::RightArrow, Key::LeftArrow});
        for (Key k : c.held)
            input.KeyEvent(k, true);
        input.BeginFrame();
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.axis) << c.held.size();
    }
}

TEST(InputTest, MouseAxesArePerFrameDeltasTimesTheirSensitivity) {
    Input input;
    AxisBinding look{"Look Y"};
    look.source = AxisBinding::Source::MouseY;
    look.sensitivity = 0.1f;
    input.Bind(look);
    // The second argument is the movement. Both movements of the frame add up: (15 + 5) * 0.1 =
    // 2.0. The positions in the first argument play no part in the result.
    input.MouseMoved({10, 20}, {0, 15});
    input.MouseMoved({10, 25}, {0, 5});
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Look Y"), 2.0f);
    // No movement came in since the last frame, so the sum must start again from 0 rather than
    // keep the old delta.
    input.BeginFrame();
    EXPECT_EQ(input.GetAxis("Look Y"), 0.0f);
}

TEST(InputTest, ReleasingEverythingOnFocusLossReportsTheUps) {
    Input input;
    input.KeyEvent(Key::W, true);
    input.SetButton("Fire", true);
    input.BeginFrame();
    // No release events are sent for W or Fire. ReleaseAll has to stand in for them, and the next
    // BeginFrame then reports the ups just as real releases would.
    input.ReleaseAll();
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_TRUE(input.GetButtonUp("Fire"));
}

TEST(InputTest, HeldBindingsReadReleasedWhileKeysStillReachTheUi) {
    Input input;
    input.Bind(ButtonBinding{"Jump", Key::Space});
    input.Bind(AxisBinding{"Vertical", Key::W, Key::S});
    input.SetAxis("Horizontal", 1);
    input.SetButton("Fire", true);
    input.KeyEvent(Key::Space, true);
    input.KeyEvent(Key::W, true);
    // Called after the events but before BeginFrame. Bound and directly set names read released
    // for the frame, while the raw key query still sees the press of Space.
    input.HoldBindings(true);
    input.BeginFrame();
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_FALSE(input.GetButton("Fire"));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    // Takes effect without another BeginFrame: the keys were tracked all along, so Jump and
    // Vertical read as held at once.
    input.HoldBindings(false);
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
}

TEST(InputTest, APressThatWentToTheUiIsNoFirePress) {
    Input input;
    ButtonBinding fire{"Fire", Key::Mouse0};
    // Only bindings with this flag give way to ConsumePointer. Jump shares Mouse0 without the flag
    // and so keeps its press.
    fire.pointerAction = true;
    input.Bind(fire);
    input.Bind(ButtonBinding{"Jump", Key::Mouse0});
    input.KeyEvent(Key::Mouse0, true);
    input.BeginFrame();
    input.ConsumePointer();
    EXPECT_FALSE(input.GetButtonDown("Fire"));
    EXPECT_FALSE(input.GetButton("Fire"));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // The consumption lasts for one frame. Mouse0 is still down, so Fire reads held again from the
    // next frame on.
    input.BeginFrame();
    EXPECT_TRUE(input.GetButton("Fire"));
}

}  // namespace
}  // namespace eng
