/*
 * Plays a small cutscene by stepping the world's time and checks where the tracks put their
 * targets and in which order the callbacks ran. Markers, code calls and the finish event all
 * append to one log string, so a single comparison covers order, omissions and repeats. The
 * timeline starts when its object is activated, which lets each test change it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/transform.h"
#include "engine/ui/timeline.h"
#include "support/scene_fixture.h"

namespace eng::test {
namespace {

// The cutscene object is created inactive, so nothing plays before the test activates it. The
// callbacks write into this struct's log through a captured this, so it must stay where it was
// built.
struct Shot : SceneFixture {
    Shot() {
        camera = &Create("ShotCamera");
        boss = &Create("Boss");
        Object& o = CreateInactive("Cutscene");
        timeline = &o.Add<Timeline>();
        timeline->duration = 2;
        timeline->camera.target = Ref<Transform>(&camera->transform());
        timeline->camera.smooth = false;
        // The camera's x goes from 0 to 4 in two seconds, or two units a second.
        timeline->camera.keys = {{0, Vec3(0, 2, -6), Vec3(0)}, {2, Vec3(4, 2, -6), Vec3(0, 90, 0)}};
        TimelineTrack walk;
        walk.target = Ref<Transform>(&boss->transform());
        walk.keys = {{1, Vec3(0, 0, 5), Vec3(0)}};
        timeline->actors.push_back(std::move(walk));
        // Listed out of time order on purpose, so the log proves that they run by time and not by
        // position in the list.
        timeline->markers = {{1.5f, "roar"}, {0.5f, "step"}, {0, "start"}};
        timeline->OnMarker.Add([this](std::string name) { log += name + " "; });
        timeline->OnFinished.Add([this] { log += "end "; });
    }
    Object* camera;
    Object* boss;
    Timeline* timeline;
    std::string log;
};

TEST(Timeline, MovesItsTracksAndRunsItsCallsInTimeOrderOnce) {
    Shot s;
    s.timeline->AddCall(1.0f, [&] { s.log += "code "; });
    s.timeline->object().SetActive(true);  // plays on enable
    EXPECT_EQ(s.log, "start ");
    // At 1.05 s the camera is at 1.05 / 2 * 4 = 2.1. The calls at 0, 0.5 and 1.0 are due, the one
    // at 1.5 is not.
    s.Step(1.05);
    EXPECT_NEAR(s.camera->transform().position().x, 2.1f, 0.05f);
    EXPECT_NEAR(s.boss->transform().position().z, 5, 1e-4f);  // one key holds
    EXPECT_EQ(s.log, "start step code ");
    // The total of 2.25 s runs past the duration of 2, so the targets must rest on their last
    // keys.
    s.Step(1.2);
    EXPECT_FALSE(s.timeline->playing());
    EXPECT_NEAR(s.camera->transform().position().x, 4, 1e-4f);
    EXPECT_NEAR(s.camera->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(s.log, "start step code roar end ");
}

TEST(Timeline, SkipJumpsToTheEndWithoutTheCallsLeft) {
    Shot s;
    s.timeline->object().SetActive(true);
    s.Step(0.6);
    // "roar" at 1.5 s is dropped, yet the finish event still runs and the camera still takes its
    // last key.
    s.timeline->Skip();
    EXPECT_EQ(s.log, "start step end ");
    EXPECT_NEAR(s.camera->transform().position().x, 4, 1e-4f);
    s.timeline->Skip();  // not playing: nothing
    s.Step(2);
    EXPECT_EQ(s.log, "start step end ");
}

TEST(Timeline, ACallMayStopOrRestartIt) {
    Shot s;
    // Play is called from inside the timeline's own call, while it is still advancing.
    s.timeline->AddCall(0.5f, [&] { s.timeline->Play(); });
    s.timeline->markers.clear();
    s.timeline->object().SetActive(true);
    s.Step(0.55);
    EXPECT_TRUE(s.timeline->playing());
    EXPECT_LT(s.timeline->time(), 0.1f);  // started over from the call
}

TEST(Timeline, LoadsFromContent) {
    SceneFixture s;
    s.Build(R"({"name": "Cam"})");
    s.Build(R"({"name": "Cut", "components": {"Timeline": {"duration": 1,
        "camera": {"target": "Cam", "smooth": false,
                   "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "position": [0, 10, 0]}]}}}})");
    s.Step(0.5);
    // Halfway between 0 and 10. At ten units a second, the tolerance of 0.2 allows 0.02 s of frame
    // rounding.
    EXPECT_NEAR(s.world.Find("Cam")->transform().position().y, 5, 0.2f);
    EXPECT_EQ(s.ContentErrorCount(), 0);
}

}  // namespace
}  // namespace eng::test
