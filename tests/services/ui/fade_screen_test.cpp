/*
 * Checks the full-screen fade, which drives the alpha of one image through tweens and calls back
 * after each half. The first screen to wake becomes the shared instance and persists, while a
 * later one is destroyed. The tween module must be in the world before a fade is made.
 */
#include "services/ui/fade_screen_zorv.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "support/services_fixture.h"

namespace {

struct FadeFixture : services::test::ServicesFixture {
    FadeFixture() {
        world.AddModule(std::make_unique<eng::Tweens>(world));
        fade = Make("Fade");
    }
    FadeScreenZorv* Make(const char* name) {
        eng::Object& root = CreateInactive(name);
        eng::Object& image = Create("Image", &root);
        auto& screen = root.Add<FadeScreenZorv>();
        screen.fadeImage = &image.Add<eng::UiImage>();
        // Half visible on purpose, so an alpha of 0 after waking proves that the screen cleared
        // it.
        screen.fadeImage->color.a = 0.5f;
        root.SetActive(true);
        return &screen;
    }
    float Alpha() const { return fade->fadeImage->color.a; }
    bool Shown() const { return fade->fadeImage->object().activeSelf(); }
    FadeScreenZorv* fade = nullptr;
};

TEST(FadeScreen, StartsHiddenAndClearAndASecondOneGivesWay) {
    FadeFixture s;
    EXPECT_EQ(FadeScreenZorv::Instance(), s.fade);
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.Alpha(), 0);
    EXPECT_TRUE(s.fade->object().persistent());
    FadeScreenZorv* second = s.Make("Second");
    eng::Ref<eng::Object> secondObject(second->object());  // Freed at the end of the frame.
    s.Frame();
    EXPECT_FALSE(secondObject) << "the later copy is gone";
    EXPECT_EQ(FadeScreenZorv::Instance(), s.fade);
}

TEST(FadeScreen, InAndOutWithTheArenasTimesCallsBothStepsAndHidesTheImage) {
    FadeFixture s;
    double inAt = -1, outAt = -1;
    s.fade->FadeInOut(
        0.2f, [&] { inAt = s.world.time().time; }, 0.5f, [&] { outAt = s.world.time().time; });
    EXPECT_TRUE(s.Shown());
    s.Step(0.1);
    EXPECT_NEAR(s.Alpha(), 0.5f, 0.08f);  // Halfway on the sine ease.
    s.Step(0.12);
    EXPECT_NEAR(inAt, 0.2, 0.02);
    s.Step(0.55);
    // The fade out begins when the fade in ends, so its callback is due at 0.2 + 0.5 = 0.7 s.
    EXPECT_NEAR(outAt, 0.7, 0.02);
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(s.Alpha(), 0);
}

TEST(FadeScreen, FadingOutAHiddenImageEndsHiddenAndStillCalls) {
    FadeFixture s;
    bool done = false;
    // No time is given, so the default applies; it has run out by 1.1 s.
    s.fade->FadeOut([&] { done = true; });
    EXPECT_FALSE(s.Shown());
    s.Step(1.1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.Shown());
}

TEST(FadeScreen, WithoutAnImageTheCallsStillCome) {
    services::test::ServicesFixture s;
    s.world.AddModule(std::make_unique<eng::Tweens>(s.world));
    auto& fade = s.Create("Fade").Add<FadeScreenZorv>();
    int calls = 0;
    fade.FadeInOut(
        0.2f, [&] { ++calls; }, 0.5f, [&] { ++calls; });
    // No frame was stepped: with nothing to fade, both callbacks come inside the call itself, so
    // callers waiting on them never hang.
    EXPECT_EQ(calls, 2);
}

}  // namespace
