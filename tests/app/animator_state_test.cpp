#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/drive/drive_main.h"

namespace app {
namespace {

namespace fs = std::filesystem;

/// A scene with one animated object, and a script run over it.
class DriveAnimatorState : public ::testing::Test {
protected:
    DriveAnimatorState() {
        char folder[] = "/tmp/zorv-anim-drive-XXXXXX";
        root_ = mkdtemp(folder);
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
    ~DriveAnimatorState() override { fs::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }

    int Drive(const std::string& script) {
        Write("run.play", script);
        std::vector<std::string> args = {"zorv-drive", "--scene", "Stage", (root_ / "run.play").string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        int code = DriveMain(int(argv.size()), argv.data(), root_ / "content");
        errors = ::testing::internal::GetCapturedStderr();
        return code;
    }

    fs::path root_;
    std::string errors;
};

TEST_F(DriveAnimatorState, ScriptsReadTheAnimatorsState) {
    EXPECT_EQ(Drive("wait 0.1\n"
                    "expect Actor.state == Idle\n"
                    "expect Actor.state.length ~ 2 0.001\n"
                    "until Actor.state.transition == true within 1.5\n"
                    "expect Actor.state.next == Wave\n"
                    "until Actor.state == Wave within 1\n"),
              0)
        << errors;
    EXPECT_EQ(Drive("expect Actor.state.speed == 1\n"), 2);
    EXPECT_THAT(errors, ::testing::HasSubstr("state has no part 'speed'"));
}

}  // namespace
}  // namespace app
