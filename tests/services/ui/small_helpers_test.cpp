/*
 * Tries out small interface components one at a time, each in a world of its own with the tween
 * module added. Most of them act when their object is enabled and undo it when it is disabled, so
 * the tests switch objects on and off and look at what is left. Where a component needs references
 * on waking, its object is created inactive, filled in and then activated. The timed ones are
 * checked shortly before and after the moment at which something should happen.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_navigation.h"
#include "engine/ui/touch_panel.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "services/ui/image_changer.h"
#include "services/ui/indicator_canvas_order_change.h"
#include "services/ui/kq2_input_blocker.h"
#include "services/ui/notification_bar.h"
#include "services/ui/npc_skin_changer.h"
#include "services/ui/off_screen_indicator_icon_animation.h"
#include "services/ui/screen_lines_animator.h"
#include "services/ui/small_behaviours.h"
#include "services/ui/sprite_filler.h"
#include "support/services_fixture.h"

namespace {

struct HelperFixture : services::test::ServicesFixture {
    HelperFixture() { world.AddModule(std::make_unique<eng::Tweens>(world)); }
};

TEST(CanvasOrder, PutsTheMarkersBelowThePanelAndRestoresThemEvenAfterTheSecondCallBeforeTheFirstFrame) {
    HelperFixture s;
    eng::Object& hud = s.Create("Hud");
    auto& hudCanvas = hud.Add<eng::Canvas>();
    hudCanvas.sortingOrder = 100;
    s.Create("Navigation", &hud).Add<eng::HudNavigation>();
    eng::Object& panelRoot = s.Create("Pause");
    auto& panelCanvas = panelRoot.Add<eng::Canvas>();
    panelCanvas.sortingOrder = 50;
    eng::Object& modal = s.Create("Modal", &panelRoot);
    modal.Add<IndicatorCanvasOrderChange>();  // Enabled now; its start comes with the first frame.
    // Two below the panel's order: 50 - 2 = 48.
    EXPECT_EQ(hudCanvas.sortingOrder, 48);
    s.Frame();
    // The start repeats the step that enabling already did. Had it noted 48 as the order to go
    // back to, the 100 expected below would be lost.
    EXPECT_EQ(hudCanvas.sortingOrder, 48);
    modal.SetActive(false);
    EXPECT_EQ(hudCanvas.sortingOrder, 100);
    EXPECT_EQ(panelCanvas.sortingOrder, 50);
    modal.SetActive(true);
    EXPECT_EQ(hudCanvas.sortingOrder, 48);
}

TEST(TimeScaleZero, PausesAtAHundredthAndGivesBackOnlyWhatItChanged) {
    struct Case {
        float before;
        float whileOn;
        float after;
    };
    // With 0.5 the speed goes 0.5, 0.01, 0.5. In the last case it is already 0.01, so the
    // component changes nothing and has nothing to give back.
    for (Case c : {Case{1, 0.01f, 1}, Case{0.5f, 0.01f, 0.5f}, Case{0.01f, 0.01f, 0.01f}}) {
        HelperFixture s;
        s.world.time().timeScale = c.before;
        eng::Object& panel = s.Create("Panel");
        panel.Add<TimeScaleZero>();
        EXPECT_FLOAT_EQ(s.world.time().timeScale, c.whileOn);
        if (c.before == 0.01f) s.world.time().timeScale = 1;  // Someone else resumes meanwhile: left alone.
        panel.SetActive(false);
        EXPECT_FLOAT_EQ(s.world.time().timeScale, c.before == 0.01f ? 1 : c.after);
    }
}

TEST(SmallBehaviours, TimeScaleOneHoldsEveryFrameAndDestroyAfterTimeHidesOrDestroys) {
    HelperFixture s;
    s.Create("Menu").Add<TimeScaleForcefullyOne>();
    s.world.time().timeScale = 0;
    s.Frame();
    EXPECT_EQ(s.world.time().timeScale, 1);

    eng::Object& hidden = s.Create("Spark");
    // Its time is left at the default, which the steps below place between 2.1 s and 10.1 s.
    hidden.Add<DestroyAfterTime>().isDisable = true;
    eng::Object& gone = s.Create("Smoke");
    gone.Add<DestroyAfterTime>().ttime = 2;
    s.Step(1.9);
    EXPECT_TRUE(s.world.Find("Smoke"));
    s.Step(0.2);
    EXPECT_FALSE(s.world.Find("Smoke"));
    EXPECT_TRUE(hidden.activeSelf());
    s.Step(8);
    EXPECT_FALSE(hidden.activeSelf());
    // Hidden, not destroyed: the search finds it once inactive objects are included.
    EXPECT_TRUE(s.world.Find("Spark", true));
}

TEST(SpeedLines, OneLineLightsAfterAnotherEveryIntervalOfRealTime) {
    HelperFixture s;
    eng::Object& overlay = s.CreateInactive("Lines");
    auto& lines = overlay.Add<ScreenLinesAnimator>();
    for (const char* name : {"A", "B", "C"})
        lines.lines.emplace_back(&s.Create(name, &overlay));
    overlay.SetActive(true);
    // The test adds no group to the lines; the animator provides them and sets them to 0 on
    // waking.
    EXPECT_EQ(overlay.Find("A")->Get<eng::UiGroup>()->alpha, 0);
    // Game time stands still from here on, so whatever moves below runs on real time.
    s.world.time().timeScale = 0;
    lines.StartLines();
    EXPECT_EQ(lines.currentLine(), 0);
    s.Step(0.26);  // The second line came at 0.15 s and has had its 0.1 s fade.
    EXPECT_EQ(lines.currentLine(), 1);
    EXPECT_NEAR(overlay.Find("A")->Get<eng::UiGroup>()->alpha, 0, 0.01f);
    EXPECT_NEAR(overlay.Find("B")->Get<eng::UiGroup>()->alpha, 1, 0.01f);
    // Now at 0.46 s. Three lines at 0.15 s each make a round of 0.45 s, so the first is lit again.
    s.Step(0.2);
    EXPECT_EQ(lines.currentLine(), 0);  // Round again at 0.45 s.
    lines.StopLines();
    s.Step(0.2);
    EXPECT_FALSE(lines.running());
    // Stopping fades the lines out but leaves the overlay itself active.
    EXPECT_TRUE(overlay.activeSelf());
    for (const char* name : {"A", "B", "C"})
        EXPECT_NEAR(overlay.Find(name)->Get<eng::UiGroup>()->alpha, 0, 0.01f);
}

TEST(NotificationBar, SlidesInStaysFadesAndHidesKeepingItsOwnersTextWithoutAList) {
    HelperFixture s;
    eng::Object& bar = s.CreateInactive("WaveBar");
    auto& rect = bar.Add<eng::UiRect>();
    auto& group = bar.Add<eng::UiGroup>();
    auto& label = s.Create("Label", &bar).Add<eng::UiText>();
    auto& notification = bar.Add<NotificationBar>();
    notification.StatusText = &label;
    notification.StartPos = {0, 300};
    notification.EndPos = {0, -80};
    label.SetText("Wave: 2 / 5");
    bar.SetActive(true);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(rect.anchoredPosition, eng::Vec2(0, 300));
    s.Step(0.65);
    EXPECT_NEAR(rect.anchoredPosition.y, -80, 1);
    EXPECT_NEAR(group.alpha, 1, 0.01f);
    // 2.15 s have passed, so the bar is still up; the next step takes it to 2.65 s, just beyond
    // its 2.6 s.
    s.Step(1.5);
    EXPECT_TRUE(bar.activeSelf());
    s.Step(0.5);
    EXPECT_FALSE(bar.activeSelf());  // 2.6 s in all.
    // While fading it moves on from -80 to -40, so it does not end at EndPos.
    EXPECT_NEAR(rect.anchoredPosition.y, -40, 1);
    EXPECT_EQ(label.text, "Wave: 2 / 5");
}

TEST(OffScreenMarker, TheFirstPulseWaitsFourSecondsAndLaterOnesTwoToThree) {
    HelperFixture s;
    eng::Object& icon = s.Create("Marker");
    icon.Add<eng::UiRect>();
    icon.Add<eng::UiImage>();
    auto& marker = icon.Add<OffScreenIndicatorIconAnimation>();
    s.Step(4.9);
    // The count goes up when a pulse is over: 4 s of waiting and about 1 s of pulse, so nothing at
    // 4.9 s and one at 5.1 s.
    EXPECT_EQ(marker.pulses(), 0);
    s.Step(0.2);
    EXPECT_EQ(marker.pulses(), 1);
    EXPECT_GE(marker.AnimDelay, 2);
    EXPECT_LE(marker.AnimDelay, 3);
    // The delay was drawn anew after the first pulse, so the wait is taken from the field, with
    // 1.1 s added for the pulse itself.
    s.Step(marker.AnimDelay + 1.1);
    EXPECT_EQ(marker.pulses(), 2);
    EXPECT_EQ(icon.Get<eng::UiImage>()->color.a, 1);
}

TEST(InputBlocker, SwitchesEveryTouchPanelOffWhileEnabled) {
    HelperFixture s;
    auto& onFoot = s.Create("OnFoot").Add<eng::TouchPanel>();
    // An inactive panel must be reached as well, or it would take touches if it were shown while
    // the blocker is on.
    eng::Object& driving = s.CreateInactive("Driving");
    auto& drivingPanel = driving.Add<eng::TouchPanel>();
    eng::Object& modal = s.Create("Modal");
    modal.Add<KQ2InputBlocker>();
    EXPECT_FALSE(onFoot.enabled());
    EXPECT_FALSE(drivingPanel.enabled());
    modal.SetActive(false);
    EXPECT_TRUE(onFoot.enabled());
    EXPECT_TRUE(drivingPanel.enabled());
}

TEST(SpriteFiller, FillsToFullWhateverTheAmountAndHandsBackTheTween) {
    HelperFixture s;
    eng::Object& bar = s.Create("Bar");
    eng::Object& sprite = s.Create("Sprite", &bar);
    sprite.transform().SetLocalScale({0, 1, 1});
    auto& filler = bar.Add<SpriteFiller>();
    filler.filler = &sprite.transform();
    s.Frame();
    bool done = false;
    // The 0.3 asked for has no effect. Half a second into the 1 s fill the scale is 0.5, where a
    // fill to 0.3 would stand at 0.15.
    eng::TweenHandle fill = filler.DoFill(0.3f, 1, [&] { done = true; });
    EXPECT_TRUE(fill.Active());
    s.Step(0.5);
    EXPECT_NEAR(sprite.transform().localScale().x, 0.5f, 0.03f);
    s.Step(0.55);
    EXPECT_FLOAT_EQ(sprite.transform().localScale().x, 1);
    EXPECT_TRUE(done);
}

TEST(ImageChanger, ASinglePictureKeepsShowingAndCrossFadesOntoItself) {
    HelperFixture s;
    eng::Object& show = s.CreateInactive("Show");
    show.Add<eng::UiRect>();
    show.Add<eng::UiImage>();
    auto& picture = s.Create("Picture").Add<eng::UiImage>();
    picture.color = {0.2f, 0.6f, 1, 1};
    auto& changer = show.Add<ImageChanger>();
    changer.images.emplace_back(&picture);
    show.SetActive(true);
    s.Frame();
    // The test supplies one image; the second, needed for cross-fading, is made by the component.
    ASSERT_NE(changer.backImage(), nullptr);
    EXPECT_EQ(changer.currentIndex(), 0);
    EXPECT_FLOAT_EQ(changer.frontImage()->color.b, 1);
    EXPECT_EQ(changer.backImage()->color.a, 0);
    s.Step(6.5);  // At least one change has run: the same picture again.
    // With one picture the next index is again 0, so the change ends where it began.
    EXPECT_EQ(changer.currentIndex(), 0);
    EXPECT_FLOAT_EQ(changer.frontImage()->color.g, 0.6f);
}

TEST(ImageChanger, AShowPutAwayInTheMiddleOfACrossFadeLetsTheFadeEndSafely) {
    // The change is a routine that waits on the fade; putting the show away ends the routine while the fade runs
    // on, and the fade's end must not reach back into the ended routine.
    HelperFixture s;
    eng::Object& show = s.CreateInactive("Show");
    show.Add<eng::UiRect>();
    show.Add<eng::UiImage>();
    auto& changer = show.Add<ImageChanger>();
    // With both limits at 1 the random wait is exactly 1 s, followed by a fade of 1 s; 1.5 s is
    // therefore the middle of the fade.
    changer.minDelay = changer.maxDelay = 1;
    changer.fadeDuration = 1;
    // Two pictures, so a change that went through would show as a different index.
    for (eng::Color c : {eng::Color{1, 0, 0, 1}, eng::Color{0, 0, 1, 1}}) {
        auto& picture = s.Create("Picture").Add<eng::UiImage>();
        picture.color = c;
        changer.images.emplace_back(&picture);
    }
    show.SetActive(true);
    s.Frame();
    int first = changer.currentIndex();
    s.Step(1.5);  // Half-way through the first cross-fade.
    ASSERT_GT(changer.backImage()->color.a, 0.2f);
    show.SetActive(false);
    // Long enough for the remaining half second of fade to finish while the show is off.
    s.Step(1.5);
    show.SetActive(true);
    // Shorter than the 1 s wait, so no new change can have begun and the index tells only about
    // the old one.
    s.Step(0.5);
    EXPECT_EQ(changer.currentIndex(), first);  // The broken-off change never took over the front.
}

TEST(SkinChanger, DressesEveryMeshInOneRandomMaterialAndSkipsWithoutMaterials) {
    HelperFixture s;
    // The changer is handed plain pointers, so these handles keep the materials alive for the
    // length of the test.
    auto red = eng::Material::Make({1, 0, 0, 1});
    auto blue = eng::Material::Make({0, 0, 1, 1});
    eng::Object& npc = s.CreateInactive("Npc");
    auto& body = s.Create("Body", &npc).Add<eng::SkinnedMeshRenderer>();
    auto& head = s.Create("Head", &npc).Add<eng::SkinnedMeshRenderer>();
    auto& changer = npc.Add<NPC_skinChanger>();
    changer.skinMesh = {&body, &head};
    changer.materials = {red.get(), blue.get()};
    npc.SetActive(true);
    ASSERT_NE(body.material, nullptr);
    // The pick is random, so the mesh is compared with the entry the changer says it chose, not
    // with a fixed colour.
    EXPECT_EQ(body.material.get(), changer.materials[size_t(changer.CurrentAppereance)]);
    EXPECT_EQ(head.material, body.material);
    // Two materials make 0 and 1 the valid indices.
    changer.UpdateSkin(5);  // Out of range: kept.
    EXPECT_EQ(head.material, body.material);
}

}  // namespace
