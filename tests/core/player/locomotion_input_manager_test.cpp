/*
 * Feeds raw key, button, axis and mouse events into the engine's input and checks what the input
 * manager makes of them. An event takes effect for the game when a frame runs, so the tests send
 * it, step a frame and then read the manager's flags. A one-frame flag has to be read before the
 * next step, while a held one lasts until the release. The last tests cover a pause, in which
 * gameplay input freezes and menu input goes on, and the update order between the manager and the
 * systems that read it.
 */
#include "core/player/locomotion_input_manager.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/scene_fixture.h"

namespace QM_ThirdPerson {
namespace {

using eng::Key;
using eng::test::SceneFixture;

// The members are initialised in the order they are declared, so the scene must stay first: the
// other two refer into it.
struct LocomotionInputManagerTest : ::testing::Test {
    SceneFixture s;
    LocomotionInputManager& in = s.Create("Hero").Add<LocomotionInputManager>();
    eng::Input& input = s.world.input();

    // The key stays down after this until Release, so later frames see it as held.
    void Press(Key key) {
        input.KeyEvent(key, true);
        s.Frame();
    }
    void Release(Key key) {
        input.KeyEvent(key, false);
        s.Frame();
    }
};

TEST_F(LocomotionInputManagerTest, EachDefaultKeyRaisesItsFlagForOneFrameOrWhileHeld) {
    using Flag = bool (LocomotionInputManager::*)() const;
    struct Case {
        Key key;
        Flag flag;
        bool whileHeld;
    };
    const Case cases[] = {
        {Key::Space, &LocomotionInputManager::JumpKeyDown, false},
        {Key::Tab, &LocomotionInputManager::ToggleRun, false},
        {Key::LeftShift, &LocomotionInputManager::SprintKey, true},
        {Key::CapsLock, &LocomotionInputManager::QuickSwitchItemDown, false},
        {Key::Escape, &LocomotionInputManager::Back, false},
        {Key::C, &LocomotionInputManager::Crouch, false},
        {Key::Alpha3, &LocomotionInputManager::CycleToPreviousItem, false},
        {Key::Alpha4, &LocomotionInputManager::CycleToNextItem, false},
    };
    for (const Case& c : cases) {
        const auto name = eng::NameOf(c.key);
        Press(c.key);
        EXPECT_TRUE((in.*c.flag)()) << name;
        // A second frame with the key still down separates the flags that mark a press from those
        // that last while it is held.
        s.Frame();
        EXPECT_EQ((in.*c.flag)(), c.whileHeld) << name << " held";
        Release(c.key);
        EXPECT_FALSE((in.*c.flag)()) << name << " released";
    }
    // This flag is raised by the release and not by the press, so it does not fit the table above.
    Press(Key::CapsLock);
    EXPECT_FALSE(in.QuickSwitchItemUp());
    Release(Key::CapsLock);
    EXPECT_TRUE(in.QuickSwitchItemUp());
}

TEST_F(LocomotionInputManagerTest, EWithTheDefaultsIsDropInteractionAndSelectAtOnce) {
    Press(Key::E);
    EXPECT_TRUE(in.Drop());
    EXPECT_TRUE(in.Interaction());
    EXPECT_TRUE(in.Select());
    // With E still down, Drop goes on as a held flag while the other two end after their single
    // frame.
    s.Frame();
    EXPECT_TRUE(in.Drop());
    EXPECT_FALSE(in.Interaction());
    EXPECT_FALSE(in.Select());
}

TEST_F(LocomotionInputManagerTest, ANamedButtonCountsOnlyWhenItsNameIsSet) {
    input.SetButton("Jump", true);
    s.Frame();
    EXPECT_FALSE(in.JumpKeyDown()) << "no button name: the key alone";
    input.SetButton("Jump", false);
    s.Frame();

    // The names are set after frames have already run and still count from the next one.
    in.jumpButton = "Jump";
    in.sprintButton = "Sprint";
    input.SetButton("Jump", true);
    input.SetButton("Sprint", true);
    s.Frame();
    EXPECT_TRUE(in.JumpKeyDown());
    EXPECT_TRUE(in.SprintKey());
    EXPECT_TRUE(in.IsButtonDown("Jump"));
    EXPECT_FALSE(in.IsButtonDown(""));
    EXPECT_FALSE(in.IsButtonDown("NoSuchButton"));
    input.SetButton("Jump", false);
    s.Frame();
    EXPECT_FALSE(in.JumpKeyDown());
    EXPECT_TRUE(in.IsButtonUp("Jump"));
}

TEST_F(LocomotionInputManagerTest, AxesAreReadRawForMovingAndTimesTenForTheCamera) {
    input.Bind(eng::AxisBinding{.name = "Horizontal", .positive = Key::D, .negative = Key::A});
    input.Bind(eng::AxisBinding{.name = "Vertical", .positive = Key::W, .negative = Key::S});
    // W and A together give (-1, 1), which is not scaled to length 1. The mouse axes are
    // multiplied by ten: 0.3 becomes 3 and -0.2 becomes -2.
    input.KeyEvent(Key::W, true);
    input.KeyEvent(Key::A, true);
    input.SetAxis("Mouse X", 0.3f);
    input.SetAxis("Mouse Y", -0.2f);
    input.MouseMoved({640, 360}, {0, 0});
    s.Frame();
    EXPECT_EQ(in.DirectionInput(), eng::Vec2(-1, 1));
    EXPECT_EQ(in.NavigationInput(), eng::Vec2(-1, 1));
    EXPECT_NEAR(in.CameraInput().x, 3, 1e-5);
    EXPECT_NEAR(in.CameraInput().y, -2, 1e-5);
    EXPECT_EQ(in.MousePosition(), eng::Vec2(640, 360));
}

TEST_F(LocomotionInputManagerTest, WhilePausedGameplayFlagsHoldTheirLastValuesAndMenusGoOn) {
    input.Bind(eng::AxisBinding{.name = "Vertical", .positive = Key::W, .negative = Key::S});
    Press(Key::Space);
    s.world.time().timeScale = 0;
    s.Frames(3);
    EXPECT_TRUE(in.JumpKeyDown()) << "the press of the last running frame stays";

    // W goes down during the pause: NavigationInput follows it at once, while DirectionInput keeps
    // its value from before.
    Press(Key::W);
    Press(Key::Escape);
    EXPECT_TRUE(in.Back());
    EXPECT_EQ(in.NavigationInput(), eng::Vec2(0, 1));
    EXPECT_EQ(in.DirectionInput(), eng::Vec2(0, 0));
    Press(Key::C);
    EXPECT_FALSE(in.Crouch());

    s.world.time().timeScale = 1;
    // Space and W are both still down. The jump flag ends because its press is old, and the
    // direction catches up with the held key.
    s.Frame();
    EXPECT_FALSE(in.JumpKeyDown());
    EXPECT_EQ(in.DirectionInput(), eng::Vec2(0, 1));
}

/// Stands in for a system under the player hub, which runs before ordinary components.
struct HubReader : eng::Component {
    HubReader() { SetOrder(-20); }
    // The result is latched, because the flag lasts one frame and the test reads it after that
    // frame is over.
    void OnUpdate() override { sawJump = sawJump || Get<LocomotionInputManager>()->JumpKeyDown(); }
    bool sawJump = false;
};

TEST_F(LocomotionInputManagerTest, ThePlayerHubReadsThisFramesPress) {
    auto& hub = in.object().Add<HubReader>();
    Press(Key::Space);
    EXPECT_TRUE(hub.sawJump);
}

}  // namespace
}  // namespace QM_ThirdPerson
