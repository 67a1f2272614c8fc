// The hero cut off in the middle of each of his actions, by each thing that can cut one, on the shipped island
// through the driver: afterwards he must walk, jump, attack, take up an item and be hurt, at the normal time scale.
// One run of the game for each kind of cut plays every action in turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/drive_main.h"
#include "support/temp_folder.h"

namespace app {
namespace {

struct Action {
    const char* name;
    const char* start;    ///< From the plaza, until he is in the middle of it.
    const char* release;  ///< After the cut, what lets go of an action that outlasts it.
};

const Action kActions[] = {
    {"equip", "key 4 tap\nuntil hero.ItemEquipper.IsEquippingItem == true within 0.5\n", ""},
    {"attack",
     "spawn shooter/projectiles/RangeTarget 0 0 1.4\nwait 1\n"
     "tap Mouse0 every 0.3 until hero.FighterCore.Action == Attacking within 2\n",
     ""},
    {"vault",
     "set hero.position [59.2, 0.3, -206]\nset camera.CameraController.rotationY 90\n"
     "set camera.CameraController.targetRotationY 90\nwait 0.5\nkey W down\n"
     "until hero.scan.obstacle.forwardHitFound == true within 3\nkey Space down\n"
     "until hero.PlayerController.CurrentSystemState == Parkour within 0.5\nkey W up\nkey Space up\n",
     ""},
    {"hang",
     "goto yard\nset hero.position [-67.25, 0.3, 7.8]\nwait 0.3\nkey A down\nwait 0.15\nkey A up\nwait 0.4\n"
     "key Space down\nuntil hero.PlayerController.CurrentSystemState == Climbing within 2\nkey Space up\n"
     "until hero.state == HangIdles within 2\n",
     "key E down\nwait 0.1\nkey E up\n"},
    {"swing",
     "goto avenue\nkey W down\nwait 0.8\nkey Space tap\nuntil hero.PlayerController.IsInAir == true within 1\n"
     "wait 0.2\nkey F tap\nuntil hero.PlayerController.CurrentSystemState == Swing within 1\nkey W up\n",
     ""},
    {"power-up", "key Alpha5 tap\nwait 0.6\n", ""},
};

struct Cut {
    const char* name;
    const char* lines;
};

const Cut kCuts[] = {
    {"pause", "key Escape tap\nwait 0.3\nkey Escape tap\nwait 0.3\n"},
    {"teleport", "goto flat\nwait 0.3\n"},
};

// Away from where the actions leave things: he walks, jumps, strikes a target, takes up the next item, and
// nothing keeps hits off him.
const char* kAfterwards =
    "until hero.PlayerController.CurrentSystemState == Locomotion within 8\n"
    "expect timeScale == 1\n"
    "goto avenue\nwait 1\nkey W down\nwait 1.5\nexpect hero.speed > 1\nkey W up\nwait 1\n"
    "key Space tap\nuntil hero.PlayerController.IsInAir == true within 1\n"
    "until hero.PlayerController.IsInAir == false within 3\nwait 0.5\n"
    "spawn shooter/projectiles/RangeTarget 0 0 1.4\nwait 1\n"
    "tap Mouse0 every 0.3 until hero.FighterCore.Action == Attacking within 2\n"
    "until hero.FighterCore.Action == None within 3\nset RangeTarget.active false\n"
    "key 4 tap\nuntil hero.ItemEquipper.IsEquippingItem == true within 0.5\n"
    "until hero.ItemEquipper.IsEquippingItem == false within 2\n"
    "expect hero.Damagable.CanTakeHit == true\n"
    "expect timeScale == 1\n";

void PrintTo(const Cut& cut, std::ostream* out) {
    *out << cut.name;
}

int LineCount(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

class HeroInterruptions : public ::testing::TestWithParam<Cut> {};

TEST_P(HeroInterruptions, LeaveHimWholeAfterEveryAction) {
    const Cut& cut = GetParam();
    std::string script = "wait 0.5\n# The city's welcome note.\nkey Return tap\n";
    // The first script line of each case, to name the case a failing line belongs to.
    std::vector<std::pair<int, std::string>> cases;
    for (const Action& action : kActions) {
        cases.emplace_back(LineCount(script) + 1, std::string(action.name) + " cut by " + cut.name);
        script += "goto plaza\nwait 0.5\n";
        script += action.start;
        script += cut.lines;
        script += action.release;
        script += kAfterwards;
    }
    eng::test::TempFolder temp("interruptions");
    std::filesystem::path file = temp.path() / "run.play";
    std::ofstream(file) << script;

    std::vector<std::string> args = {"zorv-drive", "--scene", "GamePlayZorv", file.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    int code = DriveMain(int(argv.size()), argv.data(), std::filesystem::absolute("content"));
    std::string errors = ::testing::internal::GetCapturedStderr();

    std::string failed;
    if (size_t at = errors.find("run.play:"); at != std::string::npos) {
        int line = std::atoi(errors.c_str() + at + 9);
        for (const auto& [first, name] : cases)
            if (first <= line) failed = name;
        failed += ": " + errors.substr(at, errors.find('\n', at) - at);
    }
    EXPECT_EQ(code, 0) << failed;
}

INSTANTIATE_TEST_SUITE_P(EachCut, HeroInterruptions, ::testing::ValuesIn(kCuts),
                         [](const ::testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
