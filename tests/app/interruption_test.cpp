// The hero cut off in the middle of each of his actions, by each thing that can cut one, on the shipped island
// through the driver: afterwards he must walk, jump, attack, take up an item and be hurt, at the normal time scale.
// Each run of the game plays one kind of cut over a part of the actions in turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "drive_fixture.h"
#include "support/temp_folder.h"

namespace app {
namespace {

struct Action {
    std::string name;
    std::string start;    ///< From the plaza, until he is in the middle of it.
    std::string release;  ///< After the cut, what lets go of an action that outlasts it.
};

std::string Times(int n, const std::string& lines) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += lines;
    return out;
}

// A gun or a grenade in hand for an action, and the hero's own items and bare fists again after it.
std::string HoldingFistsAnd(const std::string& item) {
    return "set hero.QuickSwitchHandler.quickSwitchItems [\"melee/melee_fighter/weapons/Fists\",\"" + item +
           "\"]\nkey 4 tap\nuntil hero.ItemEquipper.EquippedItem == \"" + item +
           "\" within 3\n"
           "until hero.ItemEquipper.IsEquippingItem == false within 3\nwait 0.3\n";
}
// A cut may leave the gun in hand or put it away (a teleport does); either way the next item is the fists.
const std::string kBackToFists =
    "until hero.FighterCore.Action == None within 4\n"
    "tap 4 every 1.5 until hero.ItemEquipper.EquippedItem == \"melee/melee_fighter/weapons/Fists\" within 6\n"
    "set hero.QuickSwitchHandler.quickSwitchItems [\"melee/melee_fighter/weapons/Fists\",\"core/items/Sword\","
    "\"shooter/weapons/FragGrenade\",\"core/items/SwingHook\"]\n";

const std::vector<Action> kActions = {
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
    {"dodge", "key V tap\nuntil hero.PlayerStuntController.isDodging == true within 0.3\n", ""},
    {"grapple",
     "goto yard\nset hero.position [-96, 0.2, 4]\nset hero.rotation [0, 0, 0]\nwait 0.5\n" +
         Times(6, "look -2600 0\nwait 0.03\n") + Times(12, "look 0 3000\nwait 0.03\n") +
         "until hero.GrapplingHookController.hasLedge == true within 2\nkey M down\n"
         "until hero.GrapplingHookController.InAction == true within 2\nkey M up\n"
         "until hero.state == \"Grappling Hook\" within 3\n",
     ""},
    {"cover",
     "goto yard\nset hero.position [-82, 0.2, 4.5]\nset hero.rotation [0, 0, 0]\nwait 0.3\n" +
         Times(6, "look -2600 0\nwait 0.03\n") +
         "wait 0.3\nkey Z tap\nuntil hero.CoverHandler.InCover == true within 3\n",
     "key Z tap\nwait 0.3\n"},
    {"reload",
     HoldingFistsAnd("shooter/weapons/Pistol") +
         "mouse right down\nwait 0.4\nmouse left tap\nwait 0.3\nmouse right up\nwait 0.3\n"
         "key R tap\nuntil hero.FighterCore.Action == Reloading within 0.5\n",
     kBackToFists},
    {"throw",
     HoldingFistsAnd("shooter/weapons/FragGrenade") +
         "mouse left down\nwait 0.6\nmouse left up\nuntil hero.FighterCore.Action == ThrowingObject within 0.5\n",
     kBackToFists},
};

struct Cut {
    const char* name;
    const char* lines;
};

const Cut kCuts[] = {
    {"pause", "key Escape tap\nwait 0.3\nkey Escape tap\nwait 0.3\n"},
    {"teleport", "goto flat\nwait 0.3\n"},
    // A car put down beside him; where he cannot get in, the key does nothing.
    {"vehicle_entry",
     "spawn vehicles/car/Sedan 3 0 0\nwait 0.2\nkey G tap\nwait 1.5\nkey E tap\nwait 1\nset Sedan.active false\n"},
    // The low-health offer of a video, taken and closed.
    {"ad",
     "set Hud/LowHealthPanel.active true\nwait 0.2\nclick Hud/LowHealthPanel/Buttons/Revive\n"
     "until Ads/AdPanel.active == true within 2\nwait 0.5\nclick Ads/AdPanel/Close\nwait 0.5\n"},
    // To the main menu and back into the city.
    {"scene_change",
     "key Escape tap\nwait 0.3\nclick Hud/PausePanel/Buttons/Home\nuntil scene == MainMenuZorv within 15\n"
     "until LoadingScreen.active == false within 8\nwait 0.5\nclick Menu/Home/Play\nwait 0.5\n"
     "click Menu/Modes/Cards/FreeRoam/Play\nuntil scene == GamePlayZorv within 15\n"
     "until LoadingScreen.active == false within 8\nwait 0.5\n"},
};

// Each run of the game plays half of the actions, to keep a run short enough under the sanitizers.
constexpr int kParts = 2;

// Away from where the actions leave things, on open ground without traffic (a car stopped where he jumps leaves
// him standing on its roof): he walks, jumps, strikes a target, takes up the next item (a sword in hand is
// sheathed first), and nothing keeps hits off him.
const char* kAfterwards =
    "until hero.PlayerController.CurrentSystemState == Locomotion within 8\n"
    "expect timeScale == 1\n"
    "goto flat\nwait 1\nkey W down\nwait 1.5\nexpect hero.speed > 1\nkey W up\nwait 1\n"
    "key Space tap\nuntil hero.PlayerController.IsInAir == true within 1\n"
    "until hero.PlayerController.IsInAir == false within 3\nwait 0.5\n"
    "spawn shooter/projectiles/RangeTarget 0 0 1.4\nwait 1\n"
    "tap Mouse0 every 0.3 until hero.FighterCore.Action == Attacking within 2\n"
    "until hero.FighterCore.Action == None within 3\nset RangeTarget.active false\n"
    "key 4 tap\nuntil hero.ItemEquipper.IsEquippingItem == true within 1.2\n"
    "until hero.ItemEquipper.IsEquippingItem == false within 2\n"
    "expect hero.Damagable.CanTakeHit == true\n"
    "expect timeScale == 1\n";

void PrintTo(const Cut& cut, std::ostream* out) {
    *out << cut.name;
}

int LineCount(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

using CutAndPart = std::tuple<Cut, int>;

class HeroInterruptions : public ::testing::TestWithParam<CutAndPart> {};

TEST_P(HeroInterruptions, LeaveHimWholeAfterEveryAction) {
    const auto& [cut, part] = GetParam();
    std::string script = "wait 0.5\n# The city's welcome note.\nkey Return tap\n";
    // The first script line of each case, to name the case a failing line belongs to.
    std::vector<std::pair<int, std::string>> cases;
    const size_t perPart = (kActions.size() + kParts - 1) / kParts;
    for (size_t i = size_t(part) * perPart; i < std::min(kActions.size(), size_t(part + 1) * perPart); ++i) {
        const Action& action = kActions[i];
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

    test::DriveResult run =
        test::RunDrive({"--scene", "GamePlayZorv", file.string()}, std::filesystem::absolute("content"));
    const std::string& errors = run.errors;

    std::string failed;
    if (size_t at = errors.find("run.play:"); at != std::string::npos) {
        int line = std::atoi(errors.c_str() + at + 9);
        for (const auto& [first, name] : cases)
            if (first <= line) failed = name;
        failed += ": " + errors.substr(at, errors.find('\n', at) - at);
    }
    EXPECT_EQ(run.code, 0) << failed;
}

INSTANTIATE_TEST_SUITE_P(EachCut, HeroInterruptions,
                         ::testing::Combine(::testing::ValuesIn(kCuts), ::testing::Range(0, kParts)),
                         [](const ::testing::TestParamInfo<CutAndPart>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace app
