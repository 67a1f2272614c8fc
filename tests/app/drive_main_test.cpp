/*
 * Runs the script driver in this process over small JSON scenes written into a temporary content
 * folder, then checks its exit code and the text it left on standard output and error. The codes
 * tested are 0 when the script holds, 1 when a check or command fails during play, and 2 when the
 * script, an option or a content file is malformed. Drive replaces output, errors and errorLines
 * on each call, so a test with several runs has to check one before it starts the next.
 */
#include "app/drive/drive_main.h"

#include "engine/data/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include "drive_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

/// A content folder and a script in a temporary folder, and zorv-drive's run over them.
class DriveRun : public test::DriveFixture {
protected:
    // GoogleTest builds a fixture for each test, so Yard is written afresh every time. Runner
    // starts at the origin and drifts 1 unit a second along x, which makes its x equal to the
    // simulated seconds: after "wait 0.5" it stands at 0.5.
    DriveRun() {
        Write("content/scenes/Yard.json",
              R"({"objects": [{"name": "Runner", "components": {"Drift": {"velocity": [1, 0, 0]}}}]})");
    }
};

TEST_F(DriveRun, AScriptThatHoldsExitsZero) {
    EXPECT_EQ(Drive({"--scene", "Yard"}, "wait 1\nexpect Runner.position.x ~ 1 0.001\n"), 0) << errors;
    EXPECT_TRUE(errorLines.empty()) << errors;
}

// The two stats commands follow each other with no wait between them, so the second has no frames
// left to report.
TEST_F(DriveRun, PrintAndStatsWriteToStandardOutput) {
    EXPECT_EQ(Drive({"--scene", "Yard", "--fps", "50"}, "wait 0.5\nprint Runner.position\nstats\nstats\n"), 0)
        << errors;
    std::istringstream lines(output);
    std::string print, first, second;
    std::getline(lines, print);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_THAT(print, HasSubstr("Runner.position = [0.5"));
    eng::Value stats;
    eng::JsonError error;
    ASSERT_TRUE(eng::ParseJson(first, stats, error)) << first;
    // Half a second at 50 frames a second: 0.5 * 50 = 25.
    EXPECT_EQ(stats.Find("frames")->AsNumber(), 25);
    EXPECT_EQ(stats.Find("objects")->AsNumber(), 1);
    for (const char* key : {"cpu_ms", "physics_ms", "p50_ms", "p99_ms", "max_ms", "rss_mb"})
        EXPECT_TRUE(stats.Find(key) && stats.Find(key)->IsNumber()) << key;
    EXPECT_LE(stats.Find("physics_ms")->AsNumber(), stats.Find("cpu_ms")->AsNumber());
    // For these keys presence is enough; unlike the timings above, their values are not required
    // to be numbers.
    for (const char* key : {"allocations", "draw_calls", "triangles"})
        EXPECT_NE(stats.Find(key), nullptr) << key;
    ASSERT_TRUE(eng::ParseJson(second, stats, error)) << second;
    EXPECT_EQ(stats.Find("frames")->AsNumber(), 0);  // Counted since the last stats.
}

// Nothing moves, as the script never waits and no Drift here is given a velocity, so each figure
// follows from the positions in the JSON.
TEST_F(DriveRun, NearestAheadAndBehindMeasureToTheClosestActiveOneOfAKindInTheirCone) {
    // The eye looks north; drifting things stand ahead, behind, beside it and far ahead, and one is switched off.
    Write("content/scenes/Lane.json", R"({"objects": [
        {"name": "Eye", "rotation": [0, 0, 0], "children": [{"name": "Own", "components": {"Drift": {}}}]},
        {"name": "Ahead", "position": [3, 0, 10], "components": {"Drift": {}}},
        {"name": "FarAhead", "position": [0, 5, 30], "components": {"Drift": {}}},
        {"name": "Behind", "position": [0, 0, -7], "components": {"Drift": {}}},
        {"name": "Beside", "position": [5, 0, 0.5], "components": {"Drift": {}}},
        {"name": "Off", "active": false, "position": [0, 0, 2], "components": {"Drift": {}}}
    ]})");
    ASSERT_EQ(Drive({"--scene", "Lane"},
                    "print Eye.nearest.Drift\nprint Eye.ahead.Drift\nprint Eye.behind.Drift\n"
                    "print Ahead.behind.Drift\nprint FarAhead.ahead.Drift\n"),
              0)
        << errors;
    std::istringstream lines(output);
    std::vector<double> figures;
    for (std::string line; std::getline(lines, line);)
        figures.push_back(std::stod(line.substr(line.find(" = ") + 3)));
    ASSERT_EQ(figures.size(), 5u) << output;
    // Beside is at (5, 0, 0.5), and sqrt(25 + 0.25) = 5.02. Off would give 2 and Own, which sits
    // on the Eye, 0, so either one counted by mistake would show here.
    EXPECT_NEAR(figures[0], 5.02, 0.01) << "the one beside, its own child and the switched-off one left out";
    // Ahead at (3, 0, 10) gives sqrt(9 + 100) = 10.44. Beside is nearer but about 84 degrees off
    // north, outside the cone.
    EXPECT_NEAR(figures[1], 10.44, 0.01) << "beside is not ahead";
    EXPECT_NEAR(figures[2], 7, 0.01);
    // From Ahead to Beside is (2, 0, -9.5), so sqrt(4 + 90.25) = 9.71.
    EXPECT_NEAR(figures[3], 9.71, 0.01) << "Ahead faces north too: Beside is behind it, 12 degrees off straight";
    // With no match the figure is 1000 rather than an error; a class name that does not exist is
    // bad input, as the next run shows.
    EXPECT_NEAR(figures[4], 1000, 0.01) << "nothing ahead of the farthest";
    EXPECT_EQ(Drive({"--scene", "Lane"}, "print Eye.ahead.Nothing\n"), 2);
    EXPECT_THAT(errors, HasSubstr("no component class named 'Nothing'"));
}

TEST_F(DriveRun, TheMonkeyFailsOnAHeroOutsideTheWorld) {
    // The Player tag makes Rocket the hero. At 1e5 units a second it is thousands of units out
    // within a few frames, well before the monkey's one second is over.
    Write("content/scenes/Runaway.json",
          R"({"objects": [{"name": "Rocket", "tag": "Player", "components": {"Drift": {"velocity": [0, 0, 1e5]}}}]})");
    EXPECT_EQ(Drive({"--scene", "Runaway"}, "monkey 1\n"), 1);
    ASSERT_EQ(errorLines.size(), 1u) << errors;
    EXPECT_THAT(errorLines[0], HasSubstr("run.play:1: monkey 1: the hero left the world, at (0.0, 0.0, 2"));
    // Yard has no object tagged Player, and the monkey still passes there.
    EXPECT_EQ(Drive({"--scene", "Yard", "--seed", "7"}, "monkey 2\n"), 0) << errors;
}

TEST_F(DriveRun, AFailedCheckExitsOneWithTheLineTheWantedAndTheActualValue) {
    EXPECT_EQ(Drive({"--scene", "Yard"}, "# comment\nwait 0.5\nexpect Runner.position.x > 2\n"), 1);
    ASSERT_EQ(errorLines.size(), 1u) << errors;
    EXPECT_THAT(errorLines[0],
                HasSubstr("run.play:3: expect Runner.position.x > 2: wanted Runner.position.x > 2, got 0.5"));

    // One second takes Runner only to about 1, far short of 3. The expected text ends at 0.99, so
    // further digits may follow.
    EXPECT_EQ(Drive({"--scene", "Yard"}, "until Runner.position.x >= 3 within 1\n"), 1);
    ASSERT_EQ(errorLines.size(), 1u) << errors;
    EXPECT_THAT(errorLines[0], HasSubstr("wanted Runner.position.x >= 3, got 0.99"));
}

TEST_F(DriveRun, SpawnPlacesFromTheHeroOrFromAnObjectNamed) {
    // A template is named by its path under the content folder without .json, so this one is plain
    // "Marker".
    Write("content/Marker.json", R"({"name": "Marker"})");
    // The three numbers are an offset from Runner, which has drifted to x = 1: (1, 0, 0) + (0,
    // 0.5, 2) = (1, 0.5, 2).
    EXPECT_EQ(Drive({"--scene", "Yard"},
                    "wait 1\nspawn Marker 0 0.5 2 from Runner\nexpect Marker.position.x ~ 1 0.001\n"
                    "expect Marker.position.y ~ 0.5 0.001\nexpect Marker.position.z ~ 2 0.001\n"),
              0)
        << errors;
    // A missing object counts as a failure during play, so the code is 1, not 2.
    EXPECT_EQ(Drive({"--scene", "Yard"}, "spawn Marker 0 0 0 from Nobody\n"), 1);
    ASSERT_EQ(errorLines.size(), 1u) << errors;
    EXPECT_THAT(errorLines[0], HasSubstr("run.play:1: spawn Marker 0 0 0 from Nobody: no object named 'Nobody'"));
}

TEST_F(DriveRun, BadInputExitsTwoWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        const char* line;
    };
    // Broken is valid JSON with a wrong value in its second object, reported by its path from
    // objects[1]; Cut ends too early to parse, so it is reported by line and column.
    Write("content/scenes/Broken.json", R"({"objects": [{"name": "A"}, {"components": {"Drift": {"velocity": 1}}}]})");
    Write("content/scenes/Cut.json", R"({"objects": [{"name": "A")");
    const Case cases[] = {
        {{"--scene", "Yard"}, "wait 1\nwiat 1\n", "run.play:2: wiat 1: unknown command 'wiat'"},
        {{"--scene", "Yard"}, "expect Runner.position.x ~ 1\n", "run.play:1: expect Runner.position.x ~ 1: wanted"},
        {{"--scene", "Yard"}, "print Runner.Drift.speed\n", "run.play:1: print Runner.Drift.speed: Drift: no field"},
        {{"--scene", "Yard"}, "set Runner.Drift.velocity fast\n", "Drift.velocity: wanted a list of 3 numbers"},
        {{"--scene", "Yard"}, "goto nowhere\n", "run.play:1: goto nowhere: no place named 'nowhere'"},
        {{"--scene", "Yard"}, "key Banana tap\n", "unknown key 'Banana'"},
        {{"--scene", "Yard"}, "wait 1e300\n", "run.play:1: wait 1e300: wanted seconds, 0 to 1000000"},
        {{"--scene", "Yard"},
         "set prefs.Lives 3\nset prefs.Lives 2.5\n",
         "run.play:2: set prefs.Lives 2.5: Lives holds whole"},
        {{"--scene", "Yard"}, "print Runner.Drift.velocity.99999999999999999\n", "no field '99999999999999999'"},
        {{"--tier", "ultra"}, "wait 1\n", "--tier: ultra not in {low,medium,high}"},
        {{"--size", "wide"}, "wait 1\n", "--size: wanted WIDTHxHEIGHT"},
        {{"--fps", "0"}, "wait 1\n", "--fps"},
        {{"--scene", "Broken"}, "wait 1\n", "scenes/Broken.json: objects[1].components.Drift.velocity: wanted a list"},
        {{"--scene", "Cut"}, "wait 1\n", "scenes/Cut.json: line 1, column"},
        {{"--scene", "Yard"}, "spawn scenes/Cut 0 0 0\n", "scenes/Cut.json: line 1, column"},
        {{"--scene", "Yard"}, "spawn scenes/Cut 0 0 0 near Runner\n", "wanted TEMPLATE X Y Z [from OBJECT]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Drive(c.args, c.script), 2) << c.script;
        // Stops the whole test unless there is exactly one line, which also keeps errorLines[0]
        // below valid.
        ASSERT_EQ(errorLines.size(), 1u) << c.script << "\n" << errors;
        EXPECT_THAT(errorLines[0], HasSubstr(c.line));
    }
}

TEST_F(DriveRun, AnUnwritableProfileIsLoggedAndPlayGoesOn) {
    // A plain file takes the place of the parent folder, so the profile folder inside it cannot be
    // created, whatever rights the user has.
    Write("locked", "a file where a folder should be");
    std::string profile = (root_ / "locked" / "profile").string();
    EXPECT_EQ(Drive({"--scene", "Yard", "--profile", profile}, "set prefs.Volume 0.5\nwait 1.5\n"), 0);
    ASSERT_GE(errorLines.size(), 2u) << errors;
    EXPECT_THAT(errorLines[0], HasSubstr("profile folder " + profile + " cannot be written"));
    // How many writes fail is left open, but after the first line nothing other than failed writes
    // may be logged.
    for (size_t i = 1; i < errorLines.size(); ++i)
        EXPECT_THAT(errorLines[i], HasSubstr("could not write"));
}

}  // namespace
}  // namespace app
