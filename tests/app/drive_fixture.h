#pragma once
// A content folder and a script in a temporary folder of their own, and zorv-drive's run over them, in this
// process:
//
//   struct MyTest : DriveFixture {};
//   TEST_F(MyTest, Runs) {
//       Write("content/scenes/Yard.json", R"({"objects": []})");
//       EXPECT_EQ(Drive({"--scene", "Yard"}, "wait 1\n"), 0) << errors;
//   }
//
// A test whose small scene is made of the shipped templates (a hero, a car) calls UseShippedContent() first.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/drive_main.h"
#include "engine/data/content_library.h"
#include "support/temp_folder.h"

namespace app::test {

/// What a run of zorv-drive in this process left: its exit code and what went to standard output and error.
struct DriveResult {
    int code = 0;
    std::string output, errors;
};

/// Runs zorv-drive over the content folder with these arguments (the script's path among them).
inline DriveResult RunDrive(std::vector<std::string> args, const std::filesystem::path& content) {
    args.insert(args.begin(), "zorv-drive");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    DriveResult run;
    run.code = DriveMain(int(argv.size()), argv.data(), content);
    run.output = ::testing::internal::GetCapturedStdout();
    run.errors = ::testing::internal::GetCapturedStderr();
    return run;
}

class DriveFixture : public ::testing::Test {
protected:
    /// The shipped content's folders and scene folders, linked into this content folder, so that scenes written
    /// here can use the shipped templates, settings and includes.
    void UseShippedContent() {
        const std::filesystem::path shipped = eng::ContentLibrary::FindContentFolder();
        std::filesystem::create_directories(root_ / "content/scenes");
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "scenes")
                std::filesystem::create_directory_symlink(entry.path(), root_ / "content" / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "scenes"))
            if (entry.is_directory())
                std::filesystem::create_directory_symlink(entry.path(),
                                                          root_ / "content/scenes" / entry.path().filename());
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }

    /// Runs with these arguments and the script; keeps what went to standard output and error.
    int Drive(std::vector<std::string> args, const std::string& script) {
        Write("run.play", script);
        args.push_back((root_ / "run.play").string());
        DriveResult run = RunDrive(std::move(args), root_ / "content");
        output = std::move(run.output);
        errors = std::move(run.errors);
        errorLines.clear();
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line);)
            errorLines.push_back(line);
        return run.code;
    }

    eng::test::TempFolder temp_{"drive"};
    std::filesystem::path root_ = temp_.path();
    std::string output, errors;
    std::vector<std::string> errorLines;
};

}  // namespace app::test
