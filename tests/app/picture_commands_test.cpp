// The driver's pictures: `shot` writes this frame at the --size asked for, `stats` gives its draw calls and
// triangles, and `sheet` says why it cannot draw when there is nobody to draw.

#include <gtest/gtest.h>

#include <unistd.h>
#include "drive_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/drive_main.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace app {
namespace {

namespace fs = std::filesystem;

// The camera and the red billboard share x 0 and height 2, so the billboard covers the middle of
// the picture, where the shot test reads its pixel. There is no hero in the scene, which the sheet
// test relies on.
class PictureCommands : public test::DriveFixture {
protected:
    PictureCommands() {
        Write("content/scenes/Street.json", R"({"objects": [
            {"name": "Camera", "position": [0, 2, -6], "components": {"Camera": {}}},
            {"name": "Sun", "rotation": [50, 30, 0], "components": {"Sun": {}}},
            {"name": "Glow", "position": [0, 2, 0], "components": {"Billboard": {"size": [2, 2], "color": [1, 0, 0, 1]}}}
        ]})");
    }

    /// A whole number of the stats line; -1 when it has none.
    long Figure(const std::string& name) const {
        // The quotes and the colon are part of the search, so a name cannot match inside a longer
        // key. The 3 added below skips them: for draw_calls the number starts 10 + 3 characters
        // after the match. The first match counts, so a script should print its stats once.
        size_t at = output.find("\"" + name + "\":");
        return at == std::string::npos ? -1 : std::strtol(output.c_str() + at + name.size() + 3, nullptr, 10);
    }
};

TEST_F(PictureCommands, AFailedCheckLeavesAPictureWhenOneIsAskedFor) {
    std::string file = (root_ / "failed.png").string();
    EXPECT_EQ(
        Drive({"--scene", "Street", "--size", "160x90", "--failure-shot", file}, "wait 0.1\nexpect scene == Yard\n"),
        1);
    EXPECT_TRUE(fs::exists(file)) << errors;
    // Without this the picture of the failed run would still be there, and the check after the
    // next run would find it.
    fs::remove(file);
    EXPECT_EQ(Drive({"--scene", "Street", "--size", "160x90", "--failure-shot", file}, "wait 0.1\n"), 0) << errors;
    EXPECT_FALSE(fs::exists(file)) << "a script that holds leaves no picture";
}

TEST_F(PictureCommands, ShotWritesThisFrameAtTheSizeAskedForAndStatsCountIt) {
    std::string file = (root_ / "street.png").string();
    ASSERT_EQ(Drive({"--scene", "Street", "--size", "320x180"}, "wait 0.1\nshot " + file + "\nstats\n"), 0) << errors;
    int w = 0, h = 0, n = 0;
    // The last argument makes stb return three bytes a pixel whatever the file holds; the file's
    // own channel count goes to n.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(pixels) << "no picture at " << file;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // Row 90, column 160: (90 * 320 + 160) * 3 = 86880 bytes in.
    const unsigned char* middle = pixels + (size_t(90) * 320 + 160) * 3;
    EXPECT_GT(middle[0], 200) << "the red billboard in the middle";
    EXPECT_LT(middle[1], 60);
    // The checks since the null test are EXPECTs, which carry on after a failure, so the buffer is
    // still freed.
    stbi_image_free(pixels);

    EXPECT_GE(Figure("draw_calls"), 2) << "the sky and the billboard: " << output;
    EXPECT_GE(Figure("triangles"), 3) << output;
}

TEST_F(PictureCommands, BadNamesAreBadScriptsAndASheetWithoutAHeroFails) {
    EXPECT_EQ(Drive({"--scene", "Street"}, "shot picture.jpg\n"), 2);
    EXPECT_EQ(Drive({"--scene", "Street"}, "sheet Run\n"), 2);
    // This line is well formed, so it gets as far as running and gives 1, where the two above are
    // refused with 2.
    EXPECT_EQ(Drive({"--scene", "Street"}, "sheet Run " + (root_ / "sheet.png").string() + "\n"), 1);
    EXPECT_NE((output + errors).find("no hero"), std::string::npos) << output << errors;
}

}  // namespace
}  // namespace app
