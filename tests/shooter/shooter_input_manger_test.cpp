/*
 * Feeds key and button events to the input component and checks the flags and events it derives
 * from them. The flags are worked out once a frame, so each event needs a frame after it before
 * anything is read, and a flag for a press is gone again a frame later.
 */
#include "shooter/shooter_input_manger.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem {
namespace {

using eng::test::SceneFixture;

struct ShooterInputMangerTest : ::testing::Test {
    SceneFixture s;
    // Declared after the scene because its initializer creates the object in it; swapping the two
    // would use the scene before it exists.
    ShooterInputManger& input = s.Create("Player").Add<ShooterInputManger>();

    void Press(eng::Key key, bool down) {
        s.world.input().KeyEvent(key, down);
        s.Frame();
    }
};

TEST_F(ShooterInputMangerTest, TwoScopePressesWithinTheGapSetTheScopeUntilTheSecondIsReleased) {
    struct Case {
        double gap;
        bool scoped;
    };
    // The limit lies between these gaps. Each case gets its own scene, so that no tap of the first
    // can pair with one of the second.
    for (Case c : {Case{0.4, true}, Case{0.6, false}}) {
        SceneFixture fresh;
        auto& in = fresh.Create("Player").Add<ShooterInputManger>();
        fresh.Step(1);  // away from the start, so that the first press is no second tap
        fresh.world.input().KeyEvent(eng::Key::Mouse1, true);
        fresh.Frame();
        fresh.world.input().KeyEvent(eng::Key::Mouse1, false);
        fresh.Step(c.gap);
        fresh.world.input().KeyEvent(eng::Key::Mouse1, true);
        fresh.Frame();
        EXPECT_EQ(in.Scope, c.scoped) << "gap " << c.gap;
        // Holding the second press must neither end the scope nor, after a slow pair, bring it on.
        fresh.Step(0.3);
        EXPECT_EQ(in.Scope, c.scoped) << "held, gap " << c.gap;
        fresh.world.input().KeyEvent(eng::Key::Mouse1, false);
        fresh.Frame();
        EXPECT_FALSE(in.Scope);
    }
}

TEST_F(ShooterInputMangerTest, ToggleModeTurnsAimOnAndOffWithOnePressEach) {
    input.aimToggleMode = true;
    int pressed = 0, released = 0;
    input.OnAimPressed.Add([&] { ++pressed; });
    input.OnAimReleased.Add([&] { ++released; });
    Press(eng::Key::Mouse1, true);
    EXPECT_TRUE(input.Aim);
    EXPECT_TRUE(input.AimDown);
    // In this mode a release changes nothing; only the next press ends the aim, and it raises the
    // released event.
    Press(eng::Key::Mouse1, false);
    EXPECT_TRUE(input.Aim);
    EXPECT_FALSE(input.AimDown);
    Press(eng::Key::Mouse1, true);
    EXPECT_FALSE(input.Aim);
    EXPECT_TRUE(input.AimUp);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
}

TEST_F(ShooterInputMangerTest, NamedButtonsCountBesideTheKeysOnlyWhenNamed) {
    s.world.input().SetButton("Fire", true);
    s.Frame();
    EXPECT_FALSE(input.Fire);
    // The button is already down when it gets its name, and it counts from the next frame without
    // a new press.
    input.fireButton = "Fire";
    s.Frame();
    EXPECT_TRUE(input.Fire);
    Press(eng::Key::R, true);
    EXPECT_TRUE(input.Reload);
    s.Frame();
    EXPECT_FALSE(input.Reload);  // a press lasts one frame
}

}  // namespace
}  // namespace QM_ShooterSystem
