/*
 * Runs scripts over a small scene to check that they can read an animator's state: its name, its
 * length, a transition under way and the state that comes next. The fixture first writes the
 * content, whose files refer to one another: the scene names the controller and the clip table,
 * and the table names the clips that the states play.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include "drive_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/drive/drive_main.h"

namespace app {
namespace {

namespace fs = std::filesystem;

/// A scene with one animated object, and a script run over it.
class DriveAnimatorState : public test::DriveFixture {
protected:
    DriveAnimatorState() {
        Write("content/anim/Idle.json", R"({"type": "Clip", "name": "Idle", "loop": true, "length": 2, "keys": [{}]})");
        Write("content/anim/Wave.json", R"({"type": "Clip", "name": "Wave", "length": 1, "keys": [{}]})");
        Write("content/anim/Clips.json",
              R"({"type": "ClipTable", "clips": [{"clip": "anim/Idle"}, {"clip": "anim/Wave"}]})");
        Write("content/anim/Animator.json", R"({"type": "AnimatorController", "layers": [{"name": "Base", "states": [
            {"name": "Idle", "motion": {"clip": "Idle"},
             "transitions": [{"to": "Wave", "duration": 0.5, "hasExitTime": true, "exitTime": 0.5}]},
            {"name": "Wave", "motion": {"clip": "Wave"}}]}]})");
        Write("content/scenes/Stage.json", R"({"objects": [{"name": "Actor", "children": [{"name": "Body",
            "components": {"Animator": {"controller": "anim/Animator", "clips": "anim/Clips"}}}]}]})");
    }
    int Drive(const std::string& script) { return DriveFixture::Drive({"--scene", "Stage"}, script); }
};

TEST_F(DriveAnimatorState, ScriptsReadTheAnimatorsState) {
    // The order matters: Idle is checked before its timed transition starts, and the next state
    // only once the transition has been seen.
    EXPECT_EQ(Drive("wait 0.1\n"
                    "expect Actor.state == Idle\n"
                    "expect Actor.state.length ~ 2 0.001\n"
                    "until Actor.state.transition == true within 1.5\n"
                    "expect Actor.state.next == Wave\n"
                    "until Actor.state == Wave within 1\n"),
              0)
        << errors;
    // An unknown part must end the run with 2 and be named in the message, so a misspelt check
    // cannot pass unnoticed.
    EXPECT_EQ(Drive("expect Actor.state.speed == 1\n"), 2);
    EXPECT_THAT(errors, ::testing::HasSubstr("state has no part 'speed'"));
}

}  // namespace
}  // namespace app
