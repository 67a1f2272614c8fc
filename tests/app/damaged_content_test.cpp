// Shipped content files damaged in the ways a bad edit or a broken disk damages them: the game must name the file
// and the place in it (or the missing file a reference names) and stop at the load, or go on with a safe default,
// and never crash; the player's saved cash is untouched either way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "drive_fixture.h"
#include "engine/platform/prefs.h"
#include "support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

struct Damage {
    const char* name;
    const char* file;  ///< Under content/.
    const char* find;  ///< Empty: the whole file is replaced.
    std::string_view with;
    const char* message;  ///< What the content's log line must say, from the file or reference it names on.
};

const Damage kDamages[] = {
    {"cut_off_halfway", "scenes/gameplay/Hud.json", nullptr, "", "scenes/gameplay/Hud.json: line "},
    {"emptied", "scenes/gameplay/Thugs.json", "", "", "scenes/gameplay/Thugs.json: "},
    {"binary_noise", "settings/Layers.json", "", "\x7f\x01\xfe\xff garbage \0"sv, "settings/Layers.json: "},
    {"number_out_of_range", "city/traffic/Pool.json", "\"percent\": 35", "\"percent\": -35",
     "city/traffic/Pool.json: trafficCars[0].percent: -35 is out of range 0 .. 100"},
    {"number_beyond_double", "city/traffic/Pool.json", "\"percent\": 35", "\"percent\": 1e999",
     "city/traffic/Pool.json: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
    {"text_for_a_number", "city/traffic/Pool.json", "\"percent\": 35", "\"percent\": \"many\"",
     "city/traffic/Pool.json: trafficCars[0].percent: wanted a whole number, found a string \"many\""},
    {"missing_template", "city/traffic/Pool.json", "\"city/traffic/cars/Sedan\"", "\"city/traffic/cars/Nowhere\"",
     "(instantiate): template: city/traffic/cars/Nowhere.json: no such file"},
    {"unknown_key", "settings/Input.json", "{", "{\"bogus\": 1,", "settings/Input.json: bogus: unknown key"},
    {"wrong_type_in_the_hero", "cast/heroes/Gangster.json", "\"height\": 1.8", "\"height\": [1.8]",
     "cast/heroes/Gangster.json: "},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DamagedContent : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedContent, IsNamedOrPassedOverAndTheCashIsKept) {
    const Damage& damage = GetParam();
    eng::test::TempFolder temp("damaged-content");
    fs::copy("content", temp.path() / "content", fs::copy_options::recursive);
    fs::path file = temp.path() / "content" / damage.file;
    std::string text = Read(file);
    if (!damage.find) {
        text.resize(text.size() / 2);
    } else if (*damage.find == 0) {
        text = damage.with;
    } else {
        size_t at = text.find(damage.find);
        ASSERT_NE(at, std::string::npos) << damage.file << " no longer holds " << damage.find;
        text.replace(at, std::string_view(damage.find).size(), damage.with);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    fs::path profile = temp.path() / "profile";
    fs::create_directories(profile);
    {
        eng::Prefs prefs(profile.string());
        prefs.SetInt("TotalCash", 777);
        ASSERT_TRUE(prefs.Save());
    }
    std::ofstream(temp.path() / "run.play") << "wait 2\nexpect prefs.TotalCash == 777\n";
    test::DriveResult run =
        test::RunDrive({"--scene", "GamePlayZorv", "--profile", profile.string(), (temp.path() / "run.play").string()},
                       temp.path() / "content");
    const int code = run.code;
    const std::string& errors = run.errors;

    // Stopped at the load with the file named (2), or played on with the default and the fault logged (0).
    EXPECT_TRUE(code == 2 || code == 0) << "exit " << code << "\n" << errors;
    EXPECT_NE(errors.find(std::string("[Content] ") + damage.message), std::string::npos) << errors;
    EXPECT_EQ(eng::Prefs(profile.string()).GetInt("TotalCash"), 777);
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, DamagedContent, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
