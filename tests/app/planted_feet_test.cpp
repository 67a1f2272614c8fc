// The hero's feet on the shipped island, walked and run through the driver by the keys a player presses: a foot on
// the ground stays where it was put down while he moves at the pace the controller gives him.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/drive_main.h"
#include "engine/math/math.h"
#include "support/temp_folder.h"

namespace app {
namespace {

const char* const kToes[2] = {"Hero/root/Hips/LeftThigh/LeftShin/LeftFoot/LeftToes",
                              "Hero/root/Hips/RightThigh/RightShin/RightFoot/RightToes"};
// At 60 frames a second: two strides of the walk, and two of the run before holding the stick turns it into a
// sprint.
constexpr int kWalkFrames = 96, kRunFrames = 72;

/// Printed each frame for `frames` frames: both toes' world positions.
std::string Sample(int frames) {
    std::string lines;
    for (int f = 0; f < frames; ++f) {
        lines += "wait 0.0166667\n";
        for (const char* toes : kToes)
            lines += std::string("print ") + toes + ".position\n";
    }
    return lines;
}

struct Toes {
    std::vector<eng::Vec3> at[2];
};

/// The printed positions: the first `first` of each toe, then the rest.
std::vector<Toes> Read(const std::string& output, int first) {
    std::vector<Toes> out(2);
    std::istringstream lines(output);
    int count[2] = {0, 0};
    for (std::string line; std::getline(lines, line);)
        for (int side = 0; side < 2; ++side) {
            std::string head = std::string(kToes[side]) + ".position = [";
            if (line.rfind(head, 0) != 0) continue;
            eng::Vec3 p;
            std::sscanf(line.c_str() + head.size(), "%f,%f,%f", &p.x, &p.y, &p.z);
            out[count[side]++ < first ? 0 : 1].at[side].push_back(p);
        }
    return out;
}

/// The furthest a toe moves over the ground while it is down (within 1 cm of the lowest it goes), and how many
/// times it was put down.
float WorstSlide(const std::vector<eng::Vec3>& path, int& plants) {
    float floor = INFINITY;
    for (eng::Vec3 p : path)
        floor = std::min(floor, p.y);
    float worst = 0;
    bool down = false;
    eng::Vec3 start(0);
    plants = 0;
    for (eng::Vec3 p : path) {
        bool now = p.y < floor + 0.01f;
        if (now && !down) start = p, ++plants;
        if (now) worst = std::max(worst, std::hypot(p.x - start.x, p.z - start.z));
        down = now;
    }
    return worst;
}

TEST(PlantedFeet, SlideLessThanFiveCentimetresInTheWalkAndTheRun) {
    // On the apron's level ground, once up to speed: Tab turns the run into a walk and back.
    std::string script = "wait 1\ngoto flat\nwait 0.5\nkey Tab tap\nwait 0.2\nkey W down\nwait 1.5\n" +
                         Sample(kWalkFrames) +
                         "key W up\nwait 1.5\nkey Tab tap\nwait 0.2\nkey W down\nwait 0.7\nexpect hero.speed > 4.4\n" +
                         Sample(kRunFrames) + "expect hero.speed < 4.6\n";
    eng::test::TempFolder temp("feet");
    std::filesystem::path file = temp.path() / "run.play";
    std::ofstream(file) << script;
    std::vector<std::string> args = {"zorv-drive", "--scene", "GamePlayZorv", file.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = DriveMain(int(argv.size()), argv.data(), std::filesystem::absolute("content"));
    std::string output = ::testing::internal::GetCapturedStdout();
    std::string errors = ::testing::internal::GetCapturedStderr();
    size_t failed = errors.find("run.play:");
    ASSERT_EQ(code, 0) << (failed == std::string::npos ? errors
                                                       : errors.substr(failed, errors.find('\n', failed) - failed));

    std::vector<Toes> runs = Read(output, kWalkFrames);
    const char* names[2] = {"walk", "run"};
    const int frames[2] = {kWalkFrames, kRunFrames};
    for (int run = 0; run < 2; ++run)
        for (int side = 0; side < 2; ++side) {
            const auto& path = runs[size_t(run)].at[side];
            ASSERT_EQ(path.size(), size_t(frames[run])) << names[run];
            int plants = 0;
            float slide = WorstSlide(path, plants);
            EXPECT_GE(plants, 2) << names[run] << " " << kToes[side];
            EXPECT_LT(slide, 0.05f) << names[run] << " " << kToes[side];
        }
}

}  // namespace
}  // namespace app
