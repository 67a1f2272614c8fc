/*
 * Drives scene loads through LoadingScreen frame by frame and checks when the screen shows, what
 * progress it reports and which scene is in play afterwards. The tests cover a normal load in both
 * modes, a scene that does not exist, and a screen supplied by the scene's own content. Each
 * starts a load, steps the fixture's frames past the minimum time and then looks at the world.
 */
#include <gtest/gtest.h>

#include "engine/ui/loading_screen.h"
#include "engine/ui/ui_fixture.h"
#include "support/log_capture.h"

namespace eng::test {
namespace {

// Starts with First in play and Next only registered as content, so that a test can request it by
// name.
struct LoadingScene : UiFixture {
    LoadingScene() {
        AddContent("scenes/Next", R"({"objects": [{"name": "NextThing"}]})");
        EXPECT_TRUE(LoadScene("First", R"({"objects": [{"name": "FirstThing"}]})"));
    }
    // Looks the screen up anew on each call instead of holding a reference across a scene change.
    bool Shown() {
        LoadingScreen& screen = LoadingScreen::Of(world);
        return screen.object().activeInHierarchy();
    }
};

TEST(LoadingScreen, StaysForItsMinimumRealTimeInEitherModeAndIgnoresASecondRequest) {
    for (auto mode : {LoadingScreen::Mode::Reading, LoadingScreen::Mode::Timed}) {
        SCOPED_TRACE(NameOf(mode));
        LoadingScene s;
        s.world.time().timeScale = 0;  // a paused game still loads: the minimum is real time
        ASSERT_TRUE(LoadingScreen::LoadScene(s.world, "Next", 2, mode));
        std::vector<float> progress;
        // 118 frames stop just short of the 2 second minimum, and the 0.1 second step further down
        // crosses it.
        for (int frame = 0; frame < 118; ++frame) {  // 1.97 s
            s.Frame();
            progress.push_back(LoadingScreen::Of(s.world).progress());
        }
        EXPECT_TRUE(s.Shown());
        EXPECT_FALSE(LoadingScreen::LoadScene(s.world, "First", 0));
        EXPECT_LT(progress.back(), 1);
        // Progress may pause but must not run backwards.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        s.Step(0.1);
        EXPECT_FALSE(s.Shown());
        EXPECT_EQ(s.world.sceneName(), "Next");
        EXPECT_NE(s.world.Find("NextThing"), nullptr);
        EXPECT_EQ(s.world.Find("FirstThing"), nullptr);
        EXPECT_EQ(LoadingScreen::Of(s.world).progress(), 1);
        // Free again for the next load.
        EXPECT_TRUE(LoadingScreen::LoadScene(s.world, "First", 0, mode));
        s.Step(0.2);
        EXPECT_EQ(s.world.sceneName(), "First");
    }
}

TEST(LoadingScreen, AnUnknownSceneEndsTheScreenAndKeepsTheSceneInPlay) {
    LoadingScene s;
    LogCapture log;
    // The request itself is accepted; the failure comes out only while the frames run, as logged
    // errors.
    ASSERT_TRUE(LoadingScreen::LoadScene(s.world, "Nowhere", 0.5f));
    s.Step(1);
    // An assertion, since the next line indexes the second error.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("Scene Nowhere did not load"), std::string::npos);
    EXPECT_FALSE(s.Shown());
    EXPECT_NE(s.world.Find("FirstThing"), nullptr);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(LoadingScreen, ContentsOwnScreenIsUsedAndKeptAcrossTheLoad) {
    UiFixture s;
    s.AddContent("scenes/Next", R"({"objects": [{"name": "NextThing"}]})");
    // The loader is authored inactive, so starting the load has to find it and switch it on.
    ASSERT_TRUE(s.LoadScene("First", R"({"objects": [
        {"name": "Loader", "active": false, "components": {"Canvas": {}, "LoadingScreen": {"bar": "Loader/Bar"}},
         "children": [{"name": "Bar", "components": {"UiRect": {}, "UiImage": {"fill": "Horizontal"}}}]}]})"));
    ASSERT_TRUE(LoadingScreen::LoadScene(s.world, "Next", 1));
    Object* loader = s.world.Find("Loader");
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->activeInHierarchy());
    s.Step(0.5);
    EXPECT_EQ(s.world.sceneName(), "Next");  // read in the first frames, shown on until the minimum is up
    // Compares the pointer, not just the name: the very object from First must outlive First.
    ASSERT_EQ(s.world.Find("Loader"), loader);
    // The bar tracks the minimum time, not the reading: 0.5 of 1 second gives about half, though
    // Next is already in play.
    float half = loader->Find("Bar")->Get<UiImage>()->fillAmount;
    EXPECT_NEAR(half, 0.5f, 0.05f);
    s.Step(0.6);
    EXPECT_FALSE(loader->activeInHierarchy());
    EXPECT_EQ(&LoadingScreen::Of(s.world), loader->Get<LoadingScreen>());
}

}  // namespace
}  // namespace eng::test
