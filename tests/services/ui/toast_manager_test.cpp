/*
 * Follows short on-screen messages from the manager that hands them out to the bars that show
 * them. The manager fills a pool from an inactive template, takes a bar for each message, pushes
 * the older ones up and takes the bar back once its two seconds are over. The bars move on game
 * time, so the tests step the world and compare heights with the easing formula.
 */
#include "services/ui/toast_manager_zorv.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "services/ui/toast_bar.h"
#include "support/services_fixture.h"

namespace {

// The manager's references are given as names of its children, and "." stands for the bar's own
// object. The template is inactive so that it is never seen itself.
constexpr const char* kManager = R"({
    "name": "Toasts",
    "components": {"UiRect": {}, "ToastManagerZorv": {"toastTemplate": "Bar", "toastContainer": "Container"}},
    "children": [
        {"name": "Container", "components": {"UiRect": {}}},
        {"name": "Bar", "active": false, "components": {
            "UiRect": {}, "UiGroup": {}, "ToastBar": {"text": "Label", "canvasGroup": ".", "background": "Background"}},
         "children": [
            {"name": "Background", "components": {"UiRect": {"size": [10, 68]}}},
            {"name": "Label", "components": {"UiRect": {}, "UiText": {"size": 32, "wrap": false}}}]}]})";

float Y(const eng::Ref<ToastBar>& bar) {
    return bar->Get<eng::UiRect>()->anchoredPosition.y;
}
float Alpha(const eng::Ref<ToastBar>& bar) {
    return bar->Get<eng::UiGroup>()->alpha;
}

struct ToastFixture : services::test::ServicesFixture {
    ToastFixture() { manager = Build(kManager)->Get<ToastManagerZorv>(); }
    ToastManagerZorv* manager = nullptr;
};

TEST(Toasts, OneRisesAHundredUnitsFastThenSlowWhileFadingAndGoesBackToThePool) {
    ToastFixture s;
    ASSERT_NE(s.manager, nullptr);
    EXPECT_EQ(ToastManagerZorv::instance(), s.manager);
    // The pool is filled during the build, before a frame has run.
    EXPECT_EQ(s.manager->pooled(), 5u);
    s.manager->ShowToast("No internet Connection !", {1, 1, 1, 1});
    ASSERT_EQ(s.manager->activeToasts().size(), 1u);
    eng::Ref<ToastBar> bar = s.manager->activeToasts()[0];
    EXPECT_EQ(bar->text->text, "No internet Connection !");
    // The background's width follows the text with 50 units to spare, while the height stays at
    // the template's 68.
    EXPECT_FLOAT_EQ(bar->background->size.x, bar->text->preferredWidth() + 50);
    EXPECT_EQ(bar->background->size.y, 68);
    EXPECT_FLOAT_EQ(Y(bar), -100);
    EXPECT_EQ(Alpha(bar), 1);

    s.Step(0.5);
    float quarter = Y(bar);
    // 0.5 s is a quarter of 2 s: 1 - 0.75 * 0.75 = 0.4375, so the bar stands near -56. The alpha
    // falls evenly and is at 0.75.
    EXPECT_NEAR(quarter, -100 + 100 * (1 - 0.75f * 0.75f), 2);  // Ease-out: 44 of 100 in the first quarter.
    EXPECT_NEAR(Alpha(bar), 0.75f, 0.02f);
    s.Step(1.0);
    EXPECT_NEAR(Y(bar), -100 + 100 * (1 - 0.25f * 0.25f), 2);
    s.Step(0.55);
    EXPECT_FALSE(bar->object().activeSelf());
    EXPECT_TRUE(s.manager->activeToasts().empty());
    EXPECT_EQ(s.manager->pooled(), 5u);
}

TEST(Toasts, ASecondPushesTheFirstUpThirtyOnTopOfItsRise) {
    ToastFixture s;
    s.manager->ShowToast("first");
    s.Step(1.0);
    eng::Ref<ToastBar> first = s.manager->activeToasts()[0];
    float before = Y(first);
    s.manager->ShowToast("second");
    s.Step(0.25);
    // The first bar goes from 1.0 s to 1.25 s of its 2 s: from 75 to about 85.9 units, a rise of
    // 10.9. With the push of 30 it moves about 40.9.
    float rise = 100 * (1 - 0.375f * 0.375f) - 100 * (1 - 0.5f * 0.5f);
    EXPECT_NEAR(Y(first) - before, rise + 30, 2);
    eng::Ref<ToastBar> second = s.manager->activeToasts()[1];
    EXPECT_LT(Y(second), Y(first));  // Newest below.
}

TEST(Toasts, ABurstGrowsThePoolForGood) {
    ToastFixture s;
    for (int i = 0; i < 6; ++i)
        s.manager->ShowToast("toast " + std::to_string(i));
    // Five bars are waiting, so the sixth message needs a new one, which then stays in the pool
    // for the next burst.
    EXPECT_EQ(s.manager->created(), 6u);
    s.Step(2.2);
    EXPECT_EQ(s.manager->pooled(), 6u);
    for (int i = 0; i < 6; ++i)
        s.manager->ShowToast("again");
    EXPECT_EQ(s.manager->created(), 6u);
}

TEST(Toasts, RunOnGameTimeAndStayFrozenWhileTimeIsStopped) {
    ToastFixture s;
    s.manager->ShowToast("Test Toast");
    eng::Ref<ToastBar> bar = s.manager->activeToasts()[0];
    s.world.time().timeScale = 0;
    s.Step(5);
    // Five seconds of frames would outlast a toast, yet at speed 0 it has not left its starting
    // height.
    EXPECT_FLOAT_EQ(Y(bar), -100);
    EXPECT_TRUE(bar->object().activeSelf());
    s.world.time().timeScale = 1;
    s.Step(2.1);
    EXPECT_FALSE(bar->object().activeSelf());
}

TEST(Toasts, ALaterManagerTakesOverAndBothKeepTheirBars) {
    ToastFixture s;
    auto* second = s.Build(kManager)->Get<ToastManagerZorv>();
    EXPECT_EQ(ToastManagerZorv::instance(), second);
    // The newcomer takes over only the shared instance; the first manager's bars stay in its own
    // pool.
    EXPECT_EQ(s.manager->pooled(), 5u);
    EXPECT_EQ(second->pooled(), 5u);
    second->TestToast();
    EXPECT_EQ(second->activeToasts()[0]->text->text, "Test Toast");
}

}  // namespace
