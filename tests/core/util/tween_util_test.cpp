/*
 * Steps a scene through position and alpha tweens and checks the value at the start, midway and
 * after the end. Time scales down to zero are used to show that the tweens run on real time, and a
 * counter shows that the completion callback runs once, and only on landing.
 */
#include "core/util/tween_util.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace QM_Util {
namespace {

using eng::test::SceneFixture;

// An empty component: a tween needs one on its target, as the bare object below shows.
struct Host : eng::Component {};

TEST(TweenUtilTest, PositionMovesInRealTimeAndLandsExactlyWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.01f, 0.0f}) {
        SceneFixture s;
        s.world.time().timeScale = scale;
        eng::Object& box = s.Create("Box");
        box.Add<Host>();
        int done = 0;
        TweenUtil::TweenPosition(box, {10, 0, 0}, 1, [&] { ++done; });
        EXPECT_EQ(box.transform().position().x, 0) << "the first frame shows the start";
        s.Step(0.5);
        // Half of the way to 10; one frame of 1/60 s moves the box by about 0.17, which the
        // tolerance covers.
        EXPECT_NEAR(box.transform().position().x, 5, 0.2) << "scale " << scale;
        EXPECT_EQ(done, 0);
        s.Step(0.6);
        EXPECT_EQ(box.transform().position(), eng::Vec3(10, 0, 0));
        EXPECT_EQ(done, 1);
    }
}

TEST(TweenUtilTest, NoDurationLandsAtOnceAndATargetWithoutComponentsIsRefused) {
    SceneFixture s;
    eng::Object& box = s.Create("Box");
    box.Add<Host>();
    int done = 0;
    TweenUtil::TweenPosition(box, {0, 3, 0}, 0, [&] { ++done; });
    EXPECT_EQ(box.transform().position(), eng::Vec3(0, 3, 0));
    EXPECT_EQ(done, 1);

    eng::Object& bare = s.Create("Bare");
    eng::test::LogCapture log;
    TweenUtil::TweenPosition(bare, {0, 3, 0}, 1, [&] { ++done; });
    // Longer than the 1 s tween would take, so a late start or a late callback would show up as
    // well.
    s.Step(1.5);
    EXPECT_EQ(bare.transform().position(), eng::Vec3(0));
    EXPECT_EQ(done, 1);
}

TEST(TweenUtilTest, AlphaShowsTheImageFadesOnlyAlphaAndLeavesItShownAtZero) {
    SceneFixture s;
    s.world.time().timeScale = 0;
    eng::Object& panel = s.CreateInactive("Panel");
    auto& image = panel.Add<eng::UiImage>();
    image.color = {0.2f, 0.4f, 0.6f, 1};
    auto& host = s.Create("Host").Add<Host>();
    host.StartRoutine(TweenUtil::TweenAlphaAsync(eng::Ref<eng::UiImage>(image), 0, 0.5f));
    EXPECT_TRUE(panel.activeSelf());
    // Half of the 0.5 s fade from alpha 1 to 0, hence about 0.5; the next step passes the end at
    // 0.55 s.
    s.Step(0.25);
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
    s.Step(0.3);
    EXPECT_EQ(image.color, (eng::Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace QM_Util
