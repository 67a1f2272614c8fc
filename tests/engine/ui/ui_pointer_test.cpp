/*
 * Sends mouse, key and finger events at UI objects and checks who receives them and in which
 * order. The button tests share a scene whose counter goes up once per click, whichever way the
 * click came. The others look at canvases covering each other, at presses kept from the game's own
 * bindings, at the sequence of pointer events in a drag and at slider values. Events wait in the
 * input until a frame runs, so every check follows one.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_slider.h"

namespace eng::test {
namespace {

// One button in the middle of the screen, from 810 to 1110 across and 490 to 590 up, which also
// answers to Return. The counting listener captures this, so the scene must not be moved.
struct ButtonScene : UiFixture {
    ButtonScene() {
        Object& canvas = MakeCanvas();
        buttonObject = &Box(canvas, "Play", Vec2(960, 540), Vec2(300, 100));
        button = &buttonObject->Add<UiButton>();
        button->key = Key::Return;
        button->OnClick.Add([this] { ++clicks; });
    }
    // Goes straight to the object by reference, without a pointer position or an input event.
    void Tap() {
        std::string problem;
        ui->Tap(world, *buttonObject, &problem);
        Frame();
    }
    // Press and release arrive within the same frame, so the click must not depend on seeing the
    // button held across two frames.
    void Click() {
        Mouse(Vec2(960, 540));
        world.input().KeyEvent(Key::Mouse0, true);
        world.input().KeyEvent(Key::Mouse0, false);
        Frame();
    }
    void PressKey() {
        world.input().KeyEvent(Key::Return, true);
        world.input().KeyEvent(Key::Return, false);
        Frame();
    }

    Object* buttonObject;
    UiButton* button;
    int clicks = 0;
};

TEST(UiButton, ClickKeyAndTapEachClickOnce) {
    ButtonScene s;
    s.Frame();
    s.Click();
    s.PressKey();
    s.Tap();
    EXPECT_EQ(s.clicks, 3);
}

TEST(UiButton, RefusesClickAndKeyWhenHiddenBlockedOrNotInteractable) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing and
        // receive the scene as an argument.
        void (*apply)(ButtonScene&);
    };
    const Case cases[] = {
        {"not interactable", [](ButtonScene& s) { s.button->interactable = false; }},
        {"group not interactable", [](ButtonScene& s) { s.buttonObject->Add<UiGroup>().interactable = false; }},
        {"group not taking pointers", [](ButtonScene& s) { s.buttonObject->Add<UiGroup>().blocksPointer = false; }},
        {"hidden", [](ButtonScene& s) { s.buttonObject->SetActive(false); }},
        {"component disabled", [](ButtonScene& s) { s.button->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a working button, so its own change alone can explain the refusal.
        ButtonScene s;
        c.apply(s);
        s.Frame();
        s.Click();
        s.PressKey();
        EXPECT_EQ(s.clicks, 0);
    }
}

TEST(UiButton, ListenerMayRemoveItselfDuringItsClick) {
    ButtonScene s;
    int once = 0;
    uint64_t id = 0;
    // The id exists only after Add returns, so it is declared first and captured by reference; the
    // listener reads it later, during the click.
    id = s.button->OnClick.Add([&] {
        ++once;
        s.button->OnClick.Remove(id);
    });
    s.Frame();
    s.Click();
    s.Click();
    EXPECT_EQ(once, 1);
    // The scene's own listener has to survive the removal made in the middle of the first click,
    // and count both.
    EXPECT_EQ(s.clicks, 2);
}

TEST(UiHitTest, TopCanvasCoversLowerOneUnlessItsGroupLetsPointersThrough) {
    ButtonScene s;
    Object& overlay = s.MakeCanvas(10);
    // Fills the whole screen on a canvas with a higher sorting order, so no point of the button
    // stays uncovered.
    Object& sheet = s.Box(overlay, "Sheet", Vec2(960, 540), Vec2(1920, 1080));
    s.Frame();
    EXPECT_EQ(s.ui->TapProblem(s.world, *s.buttonObject), "covered by Canvas/Sheet");
    s.Click();
    EXPECT_EQ(s.clicks, 0);

    sheet.Add<UiGroup>().blocksPointer = false;
    s.Frame();
    EXPECT_EQ(s.ui->TapProblem(s.world, *s.buttonObject), "");
    s.Click();
    EXPECT_EQ(s.clicks, 1);

    // A lower sorting order draws (and hits) first, whatever the creation order.
    overlay.Get<Canvas>()->sortingOrder = -1;
    // The sheet blocks pointers again, so only the new order, -1 against the button canvas's 0,
    // can make the button reachable.
    sheet.Get<UiGroup>()->blocksPointer = true;
    s.Frame();
    EXPECT_EQ(s.ui->TapProblem(s.world, *s.buttonObject), "");
}

TEST(UiHitTest, HiddenObjectCannotBeTapped) {
    ButtonScene s;
    s.buttonObject->SetActive(false);
    EXPECT_EQ(s.ui->TapProblem(s.world, *s.buttonObject), "hidden");
}

TEST(UiPointer, PressOnUiIsNotAFirePress) {
    ButtonScene s;
    s.world.input().Bind(ButtonBinding{"Fire", Key::Mouse0, Key::None, true});
    s.Frame();
    s.Mouse(Vec2(960, 540));
    s.world.input().KeyEvent(Key::Mouse0, true);
    s.Frame();
    EXPECT_FALSE(s.world.input().GetButtonDown("Fire"));
    s.Frame();
    // The press belongs to the UI until its release: neither the hold nor the release may reach
    // the binding, though the button still gets its click.
    EXPECT_FALSE(s.world.input().GetButton("Fire"));  // held on the UI
    s.world.input().KeyEvent(Key::Mouse0, false);
    s.Frame();
    EXPECT_FALSE(s.world.input().GetButtonUp("Fire"));
    EXPECT_EQ(s.clicks, 1);

    s.Mouse(Vec2(100, 100));  // off the UI
    s.world.input().KeyEvent(Key::Mouse0, true);
    s.Frame();
    EXPECT_TRUE(s.world.input().GetButtonDown("Fire"));
}

TEST(UiPointer, EnterExitDownDragUpInOrder) {
    UiFixture s;
    Object& canvas = s.MakeCanvas();
    Object& area = s.Box(canvas, "Area", Vec2(500, 500), Vec2(200, 200));
    struct Recorder : Component, UiPointerHandler {
        std::string log;
        void OnPointerEnter(const PointerEvent&) override { log += "enter "; }
        void OnPointerExit(const PointerEvent&) override { log += "exit "; }
        void OnPointerDown(const PointerEvent&) override { log += "down "; }
        void OnPointerDrag(const PointerEvent& e) override { log += fmt::format("drag{} ", int(e.delta.x)); }
        void OnPointerUp(const PointerEvent&) override { log += "up "; }
        void OnPointerClick(const PointerEvent&) override { log += "click "; }
    };
    auto& rec = area.Add<Recorder>();
    // Finger multiplies by the screen size, so pixel positions are divided by it first.
    s.Finger(3, Touch::Phase::Began, Vec2(500, 500) / Vec2(1920, 1080));
    s.Frame();
    s.Finger(3, Touch::Phase::Moved, Vec2(530, 500) / Vec2(1920, 1080));
    s.Frame();
    s.Finger(3, Touch::Phase::Moved, Vec2(900, 500) / Vec2(1920, 1080));  // leaves, still dragging
    s.Frame();
    s.Finger(3, Touch::Phase::Ended, Vec2(900, 500) / Vec2(1920, 1080));
    s.Frame();
    // The drags are 530 - 500 = 30 and 900 - 530 = 370. The area ends at x = 600, so the second
    // one leaves it; the area still receives the release, but no click because the finger was
    // outside.
    EXPECT_EQ(rec.log, "enter down drag30 drag370 exit up ");
}

TEST(UiSlider, FollowsTheFingerAndClamps) {
    UiFixture s;
    Object& canvas = s.MakeCanvas();
    Object& o = s.Box(canvas, "Volume", Vec2(960, 540), Vec2(640, 40), false);
    auto& slider = o.Add<UiSlider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    float reported = -1;
    slider.OnValueChanged.Add([&](float v) { reported = v; });
    // The handle's centre travels between 20 units in from either end: 640 + 20 .. 1280 - 20.
    s.Finger(1, Touch::Phase::Began, Vec2(960, 540) / Vec2(1920, 1080));
    s.Frame();
    // The handle's range is 660 to 1260, so 960 is (960 - 660) / 600 = 0.5 of the way, or 5 out of
    // 10.
    EXPECT_EQ(slider.value, 5);
    // Far beyond the right end and well above the slider. The finger that began on it keeps
    // control, and the value stops at the maximum.
    s.Finger(1, Touch::Phase::Moved, Vec2(1900, 900) / Vec2(1920, 1080));
    s.Frame();
    EXPECT_EQ(slider.value, 10);
    EXPECT_EQ(reported, 10);
    // NaN compares false with any bound, so an ordinary clamp would let it through; the slider has
    // to end on a real number.
    slider.SetValue(NAN);
    EXPECT_EQ(slider.value, 0);
}

}  // namespace
}  // namespace eng::test
