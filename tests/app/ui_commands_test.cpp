/*
 * Runs short scripts of click, touch and whenever lines on a scene where one canvas covers
 * another, and checks what the driver returns and prints. A return of 0 means the script held, 1
 * that a line failed while running, and 2 that a line was malformed. Each run leaves its text in
 * the fixture's output and errors, so these have to be checked before the next run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include "drive_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/drive_main.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// A button under a sheet on a higher canvas, and a hidden one.
constexpr const char* kScene = R"({"objects": [
    {"name": "Low", "components": {"Canvas": {}}, "children": [
        {"name": "Under", "components": {"UiRect": {"size": [300, 100]}, "UiImage": {}, "UiButton": {}}},
        {"name": "Gone", "active": false, "components": {"UiRect": {"size": [300, 100]}, "UiButton": {}}}]},
    {"name": "High", "components": {"Canvas": {"sortingOrder": 5}}, "children": [
        {"name": "Sheet", "components": {"UiRect": {"size": [600, 300]}, "UiImage": {}}}]}
]})";

class UiCommands : public test::DriveFixture {
protected:
    UiCommands() { Write("content/scenes/Buttons.json", kScene); }
    // This hides the base's Drive, so the call names the base class; unqualified, it would not
    // compile with two arguments.
    int Drive(const std::string& script) { return DriveFixture::Drive({"--scene", "Buttons"}, script); }
};

TEST_F(UiCommands, ClickFailsOnACoveredOrHiddenObject) {
    EXPECT_EQ(Drive("click Under\n"), 1);
    EXPECT_THAT(errors, HasSubstr("run.play:1: click Under"));
    EXPECT_THAT(errors, HasSubstr("covered by High/Sheet"));
    // Sheet has no UiButton, yet the click on it passes: the error is about the second line.
    EXPECT_EQ(Drive("click Sheet\nclick Nobody\n"), 1);
    EXPECT_THAT(errors, HasSubstr("no object Nobody"));
    EXPECT_EQ(Drive("set Sheet.active false\nclick Under\nset Under.active false\nclick Under\n"), 1);
    EXPECT_THAT(errors, HasSubstr("run.play:4"));
    EXPECT_THAT(errors, HasSubstr("hidden"));
}

TEST_F(UiCommands, BadTouchLinesStopTheScriptBeforeItRuns) {
    // In turn: a missing y, an unknown action, an x above 1, a finger that is no number, and a
    // click without a name.
    for (const char* line : {"touch 1 down 0.5\n", "touch 1 press 0.5 0.5\n", "touch 1 down 1.5 0.5\n",
                             "touch one down 0.5 0.5\n", "click\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Drive(line), 2);
    }
    EXPECT_EQ(Drive("touch 3 down 0.5 0.5\nwait 0.1\ntouch 3 move 0.6 0.5\ntouch 3 up 0.6 0.5\nwait 0.1\n"), 0)
        << errors;
}

TEST_F(UiCommands, WheneverClicksEachTimeItsConditionComesToHoldAndWaitsTillAClickReachesTheObject) {
    // Under the sheet the first click cannot reach the button; it lands once the sheet goes, and only once while
    // the button stays shown; shown again after being hidden, it is clicked again.
    EXPECT_EQ(Drive("whenever Under.active == true click Under\nwait 0.2\nset Sheet.active false\nwait 0.2\n"
                    "set Under.active false\nwait 0.1\nset Under.active true\nwait 0.2\n"),
              0)
        << errors;
    EXPECT_THAT(output, HasSubstr("run.play:1: clicked Under (1)\n"));
    EXPECT_THAT(output, HasSubstr("run.play:1: clicked Under (2)\n"));
    // The waits span many frames with the condition true, so a click on each of them would soon
    // reach 3.
    EXPECT_THAT(output, Not(HasSubstr("(3)")));
    // In turn: no action, no condition, no comparison sign, and an action other than click.
    for (const char* line : {"whenever Under.active == true\n", "whenever click Under\n",
                             "whenever Under.active true click Under\n", "whenever Under.active == true tap Under\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Drive(line), 2);
    }
}

}  // namespace
}  // namespace app
