/*
 * Drives an on-screen stick, look area and jump button with raw touches, keys and mouse moves,
 * then reads the result as the game would, through the input's axes and buttons. Events are queued
 * first and take effect when a frame runs. A press on an on-screen button is given two frames
 * before it is checked, one to be handled and one to appear as a button state. Other tests hide
 * panels, by name or by way of playing, and check that hidden controls neither hold nor accept
 * input.
 */
#include <gtest/gtest.h>

#include "engine/ui/touch_button.h"
#include "engine/ui/touch_look_area.h"
#include "engine/ui/touch_panel.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

// The on-foot layout: the stick's area at the lower left, the look area over the right half, a jump button at the
// lower right on top of it.
struct TouchScene : UiFixture {
    TouchScene() {
        Object& canvas = MakeCanvas();
        Object& panelObject = Create("OnFoot", &canvas);
        panelObject.Add<UiRect>().Stretch();
        panel = &panelObject.Add<TouchPanel>();
        panel->panelName = "OnFoot";
        Object& stickObject = Box(panelObject, "Stick", Vec2(400, 300), Vec2(800, 600), false);
        stick = &stickObject.Add<TouchStick>();
        // Covers x from 960 to 1920 over the full height, so the jump button, from 1620 to 1780,
        // lies wholly inside it. The button is created later, which puts it on top and lets it
        // take the touches there.
        Object& lookObject = Box(panelObject, "Look", Vec2(1440, 540), Vec2(960, 1080), false);
        lookObject.Add<TouchLookArea>();
        Object& jumpObject = Box(panelObject, "Jump", Vec2(1700, 200), Vec2(160, 160), false);
        jump = &jumpObject.Add<TouchButton>();
        jump->buttonName = "Jump";
        jump->icon = "arrow-up-bold";
        jump->key = Key::Space;
        Frame();
    }
    // Takes screen pixels, unlike Finger in the base fixture, which takes fractions of the screen.
    // At 1920 x 1080 pixels and canvas units are the same.
    void Pixel(int id, Touch::Phase phase, Vec2 pixels) { world.input().TouchEvent(id, phase, pixels); }
    Input& in() { return world.input(); }

    TouchPanel* panel;
    TouchStick* stick;
    TouchButton* jump;
};

TEST(TouchControls, StickLookAndButtonWorkAtOnceWithThreeFingers) {
    TouchScene s;
    s.Pixel(1, Touch::Phase::Began, Vec2(300, 300));   // stick
    s.Pixel(2, Touch::Phase::Began, Vec2(1200, 700));  // look
    s.Pixel(3, Touch::Phase::Began, Vec2(1700, 200));  // jump
    s.Frame();
    EXPECT_TRUE(s.ui->touchLayout());

    s.Pixel(1, Touch::Phase::Moved, Vec2(300 + 60, 300 + 1000));  // far up and a little right: clamped to length 1
    s.Pixel(2, Touch::Phase::Moved, Vec2(1200 + 40, 700 - 20));
    s.Frame();
    // The finger went down before the previous frame; the down edge is visible now and must be
    // gone one frame later.
    EXPECT_TRUE(s.in().GetButtonDown("Jump"));
    // The offset (60, 1000) is about 1002 long, so clamped to length 1 it becomes roughly (0.06,
    // 0.998). That is why the vertical value may be expected above 0.99.
    float h = s.in().GetAxis("Horizontal"), v = s.in().GetAxis("Vertical");
    EXPECT_NEAR(std::sqrt(h * h + v * v), 1.0f, 1e-6f);
    EXPECT_GT(v, 0.99f);
    EXPECT_NEAR(s.in().GetAxis("Mouse X"), 4.0f, 1e-4f);   // 40 px at 0.1 a pixel
    EXPECT_NEAR(s.in().GetAxis("Mouse Y"), -2.0f, 1e-4f);  // down is negative

    s.Frame();  // fingers resting: the look stops, the stick holds, the button stays held
    EXPECT_EQ(s.in().GetAxis("Mouse X"), 0);
    EXPECT_GT(s.in().GetAxis("Vertical"), 0.99f);
    EXPECT_TRUE(s.in().GetButton("Jump"));
    EXPECT_FALSE(s.in().GetButtonDown("Jump"));

    s.Pixel(3, Touch::Phase::Ended, Vec2(1700, 200));
    s.Frame();
    s.Frame();
    EXPECT_FALSE(s.in().GetButton("Jump"));
    EXPECT_GT(s.in().GetAxis("Vertical"), 0.99f);  // the other fingers are untouched

    // Lifting the finger far from where it landed must still recentre the stick, with exactly zero
    // left over.
    s.Pixel(1, Touch::Phase::Ended, Vec2(360, 1300));
    s.Frame();
    EXPECT_EQ(s.in().GetAxis("Vertical"), 0);
}

TEST(TouchControls, CancelledTouchAndLostFocusLeaveNothingHeld) {
    for (bool focusLost : {false, true}) {
        SCOPED_TRACE(focusLost ? "focus lost" : "touch cancelled");
        // A new scene for each pass, so the first way of losing the touches cannot hide a failure
        // of the second.
        TouchScene s;
        s.Pixel(1, Touch::Phase::Began, Vec2(300, 300));
        s.Pixel(3, Touch::Phase::Began, Vec2(1700, 200));
        s.Frame();
        s.Pixel(1, Touch::Phase::Moved, Vec2(400, 300));
        s.Frame();
        // Makes sure the stick really is deflected; otherwise the zero checked below would prove
        // nothing.
        ASSERT_GT(s.in().GetAxis("Horizontal"), 0.5f);
        if (focusLost) {
            s.in().ReleaseAll();
        } else {
            s.Pixel(1, Touch::Phase::Canceled, Vec2(400, 300));
            s.Pixel(3, Touch::Phase::Canceled, Vec2(1700, 200));
        }
        s.Frame();
        s.Frame();
        EXPECT_EQ(s.in().GetAxis("Horizontal"), 0);
        EXPECT_FALSE(s.in().GetButton("Jump"));
        // The controls keep a held state of their own beside the input they feed, and both have to
        // clear.
        EXPECT_FALSE(s.stick->held());
        EXPECT_FALSE(s.jump->held());
    }
}

TEST(TouchControls, DisablingAPanelReleasesAndHidesItsControls) {
    TouchScene s;
    s.Pixel(3, Touch::Phase::Began, Vec2(1700, 200));
    s.Frame();
    s.Frame();
    ASSERT_TRUE(s.in().GetButton("Jump"));

    ASSERT_EQ(s.touch->Panels(s.world).size(), 1u);
    // The result tells whether a panel of that name was found, so the unknown name on the next
    // call gives false.
    EXPECT_TRUE(s.touch->SetPanelEnabled(s.world, "OnFoot", false));
    EXPECT_FALSE(s.touch->SetPanelEnabled(s.world, "NoSuchPanel", false));
    s.Frame();
    s.Frame();
    EXPECT_FALSE(s.in().GetButton("Jump"));
    EXPECT_FALSE(s.jump->object().activeInHierarchy());
    s.in().KeyEvent(Key::Space, true);  // the key of a hidden button is refused too
    s.Frame();
    s.Frame();
    EXPECT_FALSE(s.in().GetButton("Jump"));

    s.touch->SetAllPanelsEnabled(s.world, true);
    // Space went down while the button was hidden and is still held. It has to be released, with a
    // frame in between, before a new press can count.
    s.in().KeyEvent(Key::Space, false);
    s.Frame();
    s.in().KeyEvent(Key::Space, true);
    s.Frame();
    s.Frame();
    EXPECT_TRUE(s.in().GetButton("Jump"));
}

TEST(TouchControls, LookSensitivityScalesFingerAndMouse) {
    TouchScene s;
    s.touch->SetLookSensitivity(2.5f);
    // The second vector is the movement: (10, 4) at 0.1 a pixel and sensitivity 2.5 gives 2.5 and
    // 1.0.
    s.in().MouseMoved(Vec2(500, 500), Vec2(10, 4));
    s.Frame();
    EXPECT_NEAR(s.in().GetAxis("Mouse X"), 10 * 0.1f * 2.5f, 1e-5f);
    EXPECT_NEAR(s.in().GetAxis("Mouse Y"), 4 * 0.1f * 2.5f, 1e-5f);
    // Mouse movement counts for one frame only; without new movement the axis falls back to zero.
    s.Frame();
    EXPECT_EQ(s.in().GetAxis("Mouse X"), 0);

    s.Pixel(2, Touch::Phase::Began, Vec2(1200, 700));
    s.Frame();
    // Only the 20 pixels moved since the touch began count, not the place where it landed: 20 *
    // 0.1 * 2.5 = 5.
    s.Pixel(2, Touch::Phase::Moved, Vec2(1200, 720));
    s.Frame();
    EXPECT_NEAR(s.in().GetAxis("Mouse Y"), 20 * 0.1f * 2.5f, 1e-5f);
}

TEST(TouchControls, StickAndLookTakeNoMouseOutsideTheTouchLayout) {
    TouchScene s;
    s.in().Bind(ButtonBinding{"Fire", Key::Mouse0, Key::None, true});
    // This point is inside the look area but clear of the jump button, so only the look area could
    // swallow the press.
    s.in().MouseMoved(Vec2(1200, 700), Vec2(0));
    s.in().KeyEvent(Key::Mouse0, true);
    s.Frame();
    EXPECT_FALSE(s.ui->touchLayout());
    EXPECT_TRUE(s.in().GetButtonDown("Fire"));  // the look area is no UI press for the mouse
}

TEST(TouchControls, PanelsOfOneWayOfPlayingShowOnlyWithIt) {
    TouchScene s;
    Object& canvas = *s.panel->object().parent();
    Object& hintsObject = s.Create("Hints", &canvas);
    hintsObject.Add<UiRect>().Stretch();
    auto& hints = hintsObject.Add<TouchPanel>();
    hints.showWith = TouchPanel::ShowWith::Keys;
    Object& hint = s.Box(hintsObject, "Hint", Vec2(200, 100), Vec2(300, 100), false);
    s.panel->showWith = TouchPanel::ShowWith::Touch;
    // No touch has arrived yet, so the panel for keys shows and the one for touch hides.
    s.Frame();
    // Reads the child's own flag: the panel switches its children off, so looking at the panel
    // object alone would not tell.
    EXPECT_FALSE(s.jump->object().activeSelf());
    EXPECT_TRUE(hint.activeSelf());
    s.in().KeyEvent(Key::Space, true);  // a hidden touch button's key does nothing
    s.Frame();
    s.Frame();
    EXPECT_FALSE(s.in().GetButton("Jump"));
    s.in().KeyEvent(Key::Space, false);

    s.Pixel(1, Touch::Phase::Began, Vec2(1700, 200));  // the first touch turns the touch layout on
    s.Frame();
    s.Frame();
    EXPECT_TRUE(s.ui->touchLayout());
    EXPECT_TRUE(s.jump->object().activeSelf());
    EXPECT_FALSE(hint.activeSelf());
    // The first finger landed while the button was still hidden, so it is lifted and a second one
    // makes the press that counts.
    s.Pixel(1, Touch::Phase::Ended, Vec2(1700, 200));
    s.Pixel(2, Touch::Phase::Began, Vec2(1700, 200));
    s.Frame();
    s.Frame();
    EXPECT_TRUE(s.in().GetButton("Jump"));

    // Switched off and on again, a panel keeps to its way of playing.
    s.touch->SetAllPanelsEnabled(s.world, false);
    s.Frame();
    s.touch->SetAllPanelsEnabled(s.world, true);
    s.Frame();
    EXPECT_TRUE(s.jump->object().activeSelf());
    EXPECT_FALSE(hint.activeSelf());
}

}  // namespace
}  // namespace eng::test
