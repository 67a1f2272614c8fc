/*
 * Checks that stored preferences survive restarts, damaged files, a folder that cannot be written
 * and a process killed while saving. Most tests write through one Prefs and read through a second
 * one opened on the same folder, so what they see has come from disk. The fixture gives each test
 * its own folder, and Warnings counts the log lines that a load produces.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/platform/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct PrefsTest : ::testing::Test {
    fs::path folder;

    void SetUp() override {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folders.
        folder = fs::path(::testing::TempDir()) / ("prefs-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const char* file, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / file) << text;
    }
};

/// Counts warning lines while it lives.
struct Warnings {
    int count = 0;
    // The sink's lambda holds this object's address, so a Warnings must stay where it was made
    // until its destructor removes the sink.
    int sink = log::AddSink([this](log::Level level, std::string_view) { count += level == log::Level::Warning; });
    ~Warnings() { log::RemoveSink(sink); }
};

TEST_F(PrefsTest, ValuesComeBackAfterARestart) {
    {
        Prefs prefs(folder.string());
        prefs.SetInt("level", -7);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("name", "Zorv \"the\" ünbroken\n");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.Save());
    }
    Prefs prefs(folder.string());
    EXPECT_EQ(prefs.GetInt("level"), -7);
    // Compared exactly, since the text in the file must bring back the very same float, even for
    // 0.1 which has no exact binary form.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("name"), "Zorv \"the\" ünbroken\n");
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.GetInt("volume", 5), 5);  // another type reads as the fallback
}

TEST_F(PrefsTest, ChangesReachTheDiskWithinASecondAndAtExit) {
    Prefs prefs(folder.string());
    // Gives the store a time before the change, so the second is counted from 10.0: still unsaved
    // at 10.5, written at 11.0.
    prefs.Tick(10.0);
    prefs.SetInt("a", 1);
    prefs.Tick(10.5);
    EXPECT_TRUE(prefs.dirty());
    prefs.Tick(11.0);
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(Prefs(folder.string()).GetInt("a"), 1);

    {
        // Neither Save nor Tick is called on this one, so the value can only reach the disk
        // through its destructor.
        Prefs leaving(folder.string());
        leaving.SetInt("a", 2);
    }
    EXPECT_EQ(Prefs(folder.string()).GetInt("a"), 2);
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
    {
        Prefs prefs(folder.string());
        prefs.SetInt("coins", 40);
        prefs.Save();
    }
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c :
         {Case{"truncated", R"({"coins": {"type": "int", "val)"},
          Case{"wrong type", R"({"coins": {"type": "int", "value": "many"}})"},
          Case{"int out of range", R"({"coins": {"type": "int", "value": 1e300}})"}, Case{"not an object", "[1, 2]"}}) {
        // Only the main file is damaged; the last good copy still holds 40, and the one warning is
        // for the main file.
        Write("prefs.json", c.text);
        Warnings warnings;
        Prefs prefs(folder.string());
        EXPECT_EQ(prefs.GetInt("coins"), 40) << c.name;
        EXPECT_EQ(warnings.count, 1) << c.name;
        EXPECT_TRUE(fs::exists(folder / "prefs.json.damaged")) << c.name;
        EXPECT_TRUE(prefs.Save()) << c.name;  // restores the main file
        // Otherwise the next case would find this file and pass its check without setting anything
        // aside.
        fs::remove(folder / "prefs.json.damaged");
    }

    // With both copies damaged there is nothing to fall back on: one warning for each and an empty
    // store.
    Write("prefs.json", "{");
    Write("prefs.last.json", "{");
    Warnings warnings;
    Prefs prefs(folder.string());
    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_EQ(warnings.count, 2);
}

TEST_F(PrefsTest, AnUnwritableFolderIsLoggedAndPlayGoesOn) {
    Write("file", "");
    // A regular file stands where a folder is needed, so the profile folder cannot be created.
    Prefs prefs((folder / "file" / "profile").string());
    prefs.SetInt("a", 3);
    int errors = log::Count(log::Level::Error);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log::Count(log::Level::Error), errors + 1);
    EXPECT_EQ(prefs.GetInt("a"), 3);
    // Later attempts fail as well but add no error line, and the values stay marked as unsaved.
    for (double t = 0; t < 5; t += 0.5)
        prefs.Tick(t);  // retries go on quietly
    EXPECT_EQ(log::Count(log::Level::Error), errors + 1);
    EXPECT_TRUE(prefs.dirty());
}

TEST_F(PrefsTest, AProcessKilledWhileSavingRestartsWithTheOldOrTheNewValues) {
    constexpr int kKeys = 40;
    auto text = [](int generation) { return std::string(200, char('a' + generation % 26)); };
    // Writes the same generation into all the keys, and a text derived from it, so a file mixing
    // two saves shows up as values that disagree.
    auto saveGeneration = [&](Prefs& prefs, int generation) {
        for (int k = 0; k < kKeys; ++k)
            prefs.SetInt("key" + std::to_string(k), generation);
        prefs.SetString("text", text(generation));
        prefs.SetInt("generation", generation);
        prefs.Save();
    };
    {
        Prefs first(folder.string());
        saveGeneration(first, 0);
    }
    std::mt19937 random(12345);  // the same kill times on every run
    int last = 0;
    for (int round = 0; round < 30; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so only the kill ends it and it cannot run on into the
        // rest of the test.
        if (child == 0) {
            log::SetConsoleLevel(log::Level::Error);
            Prefs prefs(folder.string());
            for (int generation = prefs.GetInt("generation") + 1;; ++generation)
                saveGeneration(prefs, generation);
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(200, 20000)(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it is gone before the parent opens the folder it
        // was writing to.
        int status = 0;
        ::waitpid(child, &status, 0);

        Warnings warnings;
        Prefs prefs(folder.string());
        int generation = prefs.GetInt("generation");
        // Equal is allowed, as the kill may come before the child's first save is finished; going
        // back would mean that a finished save was lost.
        ASSERT_GE(generation, last) << "round " << round;
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(prefs.GetInt("key" + std::to_string(k), -1), generation) << "round " << round;
        ASSERT_EQ(prefs.GetString("text"), text(generation)) << "round " << round;
        // A warning here would mean that the kill left a damaged file, even if the fallback copy
        // then hid it.
        ASSERT_EQ(warnings.count, 0) << "round " << round;
        last = generation;
    }
    EXPECT_GT(last, 0);  // the children did get some saves through
}

}  // namespace
}  // namespace eng
