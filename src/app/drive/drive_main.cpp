/*
 * Parses the command line, opens the script, starts the game and hands both to a Driver, whose
 * result becomes the exit code. Bad options, an unreadable script and a failed start return 2
 * before any command runs. Without a profile option the game uses a temporary folder.
 */
#include "app/drive/drive_main.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/drive/driver.h"
#include "app/game.h"

namespace app {
namespace {

/// A new profile folder for this run, removed at exit.
class TemporaryProfile {
public:
    TemporaryProfile() {
        // mkdtemp writes the final name over the X's, so this must be a writable array; if it
        // fails, path_ stays empty and the destructor removes nothing.
        char folder[] = "/tmp/zorv-profile-XXXXXX";
        if (mkdtemp(folder)) path_ = folder;
    }
    ~TemporaryProfile() {
        // With an error code, a failed removal is ignored instead of throwing from a destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int DriveMain(int argc, char** argv, const std::filesystem::path& contentFolder) {
    GameOptions options;
    options.contentFolder = contentFolder;
    options.fixedClock = true;
    int fps = 60;
    std::string script;
    CLI::App cli(
        "Plays Zorv City from a script, one command a line. Exits 0 when the script ends, 1 when a check "
        "fails, 2 for a bad script, option or content file.",
        "zorv-drive");
    AddGameOptions(cli, options);
    cli.add_option("--seed", options.seed, "Seed of the random source")->capture_default_str();
    cli.add_option("--fps", fps, "Frames a simulated second")->check(CLI::Range(1, 1000))->capture_default_str();
    std::string failureShot;
    cli.add_option("--failure-shot", failureShot, "A picture of the game when a check fails (FILE.png)");
    cli.add_option("script", script, "The script file, or - for standard input")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives as a ParseError, with code 0. Other errors return 2 rather
        // than CLI11's own codes, which keeps 1 for failed checks.
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::fprintf(stderr, "zorv-drive: %s (see --help)\n", e.what());
        return 2;
    }

    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "zorv-drive: cannot read the script %s\n", script.c_str());
            return 2;
        }
    }
    // Declared before the game so that it is destroyed after it: the folder goes only once the
    // game has let go of it.
    TemporaryProfile temporary;
    if (options.profile.empty()) options.profile = temporary.path();

    Game game(options);
    if (!game.Start()) return 2;
    Driver driver(game, fps);
    driver.SetFailureShot(failureShot);
    return driver.Run(script == "-" ? std::cin : file, script == "-" ? "stdin" : script);
}

}  // namespace app
