/*
 * Runs panels and tweens through short time steps and checks values both midway and after the end,
 * since a jump straight to the end would otherwise pass. Panel state is seen through its group's
 * alpha, its object's active flag, its two events and whether the UI asks for a free pointer. A
 * last test checks which canvases' buttons ask for that pointer.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"

namespace eng::test {
namespace {

TEST(UiPanel, OpensAndClosesInRealTimeEvenWhenPaused) {
    UiFixture s;
    Object& canvas = s.MakeCanvas();
    Object& o = s.Box(canvas, "Pause", Vec2(960, 540), Vec2(600, 400));
    // Switched off before the panel is added, so the panel starts out closed.
    o.SetActive(false);
    auto& panel = o.Add<UiPanel>();
    int opened = 0, closed = 0;
    panel.OnOpened.Add([&] { ++opened; });
    panel.OnClosed.Add([&] { ++closed; });
    // Game time stands still from here on, so the panel can only move if it runs on real time.
    s.world.time().timeScale = 0;

    panel.Open();
    EXPECT_TRUE(o.activeInHierarchy());
    s.Step(0.1);
    float alpha = o.Get<UiGroup>()->alpha;
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    EXPECT_TRUE(s.ui->WantsFreePointer(s.world));
    panel.Open();  // opening already: no restart
    s.Step(0.2);
    EXPECT_EQ(o.Get<UiGroup>()->alpha, 1);
    EXPECT_EQ(o.Get<UiRect>()->scale, Vec2(1));
    EXPECT_EQ(opened, 1);

    panel.Close();
    s.Step(0.1);
    EXPECT_TRUE(o.activeInHierarchy());
    // The pointer is given back as soon as closing starts, while the panel is still visible and
    // active.
    EXPECT_FALSE(s.ui->WantsFreePointer(s.world));
    s.Step(0.1);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(closed, 1);
    panel.Close();  // already closed
    s.Step(0.2);
    EXPECT_EQ(closed, 1);

    // Shown by other means, it opens just the same.
    o.SetActive(true);
    s.Step(0.3);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(o.Get<UiGroup>()->alpha, 1);

    // Closing when its canvas goes away, it is closed when the canvas comes back.
    panel.Close();
    s.Step(0.05);
    // This interrupts the closing at 0.05 s, before it is done. The panel must neither stay half
    // closed nor open again, and OnClosed still has to run exactly once.
    canvas.SetActive(false);
    canvas.SetActive(true);
    s.Step(0.3);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(closed, 2);
}

TEST(UiTweens, FadeFillTypeAndMoveReachTheirEnds) {
    UiFixture s;
    Object& canvas = s.MakeCanvas();
    Object& o = s.Box(canvas, "Bar", Vec2(500, 500), Vec2(400, 40));
    auto& image = *o.Get<UiImage>();
    image.fill = FillMethod::Horizontal;
    image.fillAmount = 0;
    Object& label = s.Box(canvas, "Line", Vec2(500, 400), Vec2(800, 60), false);
    auto& text = label.Add<UiText>();
    // Tags do not count: 6 letters, a space and 10 letters make 17.
    text.text = "<b>Twenty</b> characters";  // 17 shown characters

    s.tweens->Fill(image, 1, 0.5f);
    s.tweens->Fade(image, 0.25f, 0.5f);
    s.tweens->Type(text, 0.5f);
    MoveAnchored(*s.tweens, *o.Get<UiRect>(), Vec2(500, 800), 0.5f);
    // Half of the 0.5 s has passed. The bounds are wide around the middle (8.5 of 17 characters),
    // so they do not demand exactly linear progress.
    s.Step(0.25);
    EXPECT_GT(image.fillAmount, 0.3f);
    EXPECT_LT(image.fillAmount, 0.7f);
    EXPECT_GT(text.visibleCharacters, 4);
    EXPECT_LT(text.visibleCharacters, 13);
    // At 0.55 s all tweens are past their end and must have landed on the exact target values.
    s.Step(0.3);
    EXPECT_EQ(image.fillAmount, 1);
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_EQ(text.visibleCharacters, 17);
    EXPECT_EQ(o.Get<UiRect>()->anchoredPosition, Vec2(500, 800));
}

}  // namespace
}  // namespace eng::test

#include "engine/ui/ui_button.h"

namespace eng::test {
namespace {

TEST(UiPointerCapture, ButtonsOutsideTheHudFreeThePointer) {
    UiFixture s;
    Object& hud = s.MakeCanvas();
    // Buttons on a canvas marked as hud leave the pointer captured, however many can be pressed.
    hud.Get<Canvas>()->hud = true;
    s.Box(hud, "Pause", Vec2(100, 1000), Vec2(80, 80)).Add<UiButton>();
    s.Frame();
    EXPECT_FALSE(s.ui->WantsFreePointer(s.world));

    Object& menu = s.MakeCanvas(5);
    Object& play = s.Box(menu, "Play", Vec2(960, 540), Vec2(300, 90));
    auto& button = play.Add<UiButton>();
    s.Frame();
    EXPECT_TRUE(s.ui->WantsFreePointer(s.world));
    // A button that cannot be pressed is no reason to free the pointer, even though it is still
    // shown.
    button.interactable = false;
    s.Frame();
    EXPECT_FALSE(s.ui->WantsFreePointer(s.world));
}

}  // namespace
}  // namespace eng::test
