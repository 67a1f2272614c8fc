/*
 * Feeds named button events to a car's input component and steps it with a chosen time, checking
 * how the held directions become axis values between -1 and 1. The events are static and reach
 * whichever input is listening, so the tests trigger them on the class and read the result from
 * the instance.
 */
#include "city/sample/ui_input_old.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace {

using namespace Trov::UrbanSystem::Internal;

struct Buttons : eng::test::SceneFixture {
    // The scene fixture is a base class and so is built before this member, which lets the
    // initializer already create the object.
    UIInputOld& input = Create("Car").Add<UIInputOld>().Initialize();
    void Steps(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i)
            input.Step(dt);
    }
};

TEST(UIInputOld, HeldButtonsRampOneUnitASecondAndTheLastPressedDirectionWins) {
    Buttons b;
    UIInputOld::TriggerButtonDownEvent("Right");
    b.Steps(3);
    EXPECT_NEAR(b.input.horizontalInput, 0.3f, 1e-5f);
    // Left while Right is held steers left, from where the value was; letting Right go then changes nothing.
    UIInputOld::TriggerButtonDownEvent("Left");
    b.Steps(1);
    EXPECT_NEAR(b.input.horizontalInput, 0.2f, 1e-5f);
    UIInputOld::TriggerButtonUpEvent("Right");
    EXPECT_TRUE(b.input.left);
    // Three seconds at one unit a second would lead from 0.2 to -2.8; the value stops at -1.
    b.Steps(30);
    EXPECT_FLOAT_EQ(b.input.horizontalInput, -1);

    UIInputOld::TriggerButtonDownEvent("Up");
    b.Steps(5);
    EXPECT_NEAR(b.input.verticalInput, 0.5f, 1e-5f);
    UIInputOld::TriggerButtonDownEvent("Down");
    b.Steps(2);
    EXPECT_NEAR(b.input.verticalInput, 0.3f, 1e-5f);
    EXPECT_FALSE(b.input.up);
}

TEST(UIInputOld, ReleasedSteeringReturnsInAFifthOfASecondAndReleasedThrottleDropsAtOnce) {
    Buttons b;
    UIInputOld::TriggerButtonDownEvent("Left");
    UIInputOld::TriggerButtonDownEvent("Up");
    b.Steps(20);
    UIInputOld::TriggerButtonUpEvent("Left");
    UIInputOld::TriggerButtonUpEvent("Up");
    // Steering comes back at five units a second, so 0.1 s takes -1 to -0.5 and the next step ends
    // exactly at 0.
    b.Steps(1, 0.1f);
    EXPECT_NEAR(b.input.horizontalInput, -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(b.input.verticalInput, 0);
    b.Steps(1, 0.1f);
    EXPECT_FLOAT_EQ(b.input.horizontalInput, 0);
}

TEST(UIInputOld, OtherNamesChangeNothingAndADestroyedInputHearsNoMore) {
    Buttons b;
    for (const char* name : {"left", "Jump", "", "Restart "}) {
        UIInputOld::TriggerButtonDownEvent(name);
        UIInputOld::TriggerButtonUpEvent(name);
    }
    EXPECT_FALSE(b.input.left || b.input.right || b.input.up || b.input.down);

    b.world.Destroy(b.input.object());
    // The flush carries out the destruction at once; after it b.input refers to a destroyed
    // component and must not be used.
    b.world.FlushDestroyed();
    EXPECT_EQ(UIInputOld::onButtonDown.Count(), 0u);
    UIInputOld::TriggerButtonDownEvent("Left");  // no one listens: nothing happens
}

}  // namespace
