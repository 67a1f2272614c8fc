#pragma once
// zorv-drive's whole run, from its command line to its exit code.

#include <filesystem>

namespace app {

/// Options, profile, game and script; returns 0, 1 or 2. `contentFolder` replaces the one found beside the
/// program (tests bring their own).
int DriveMain(int argc, char** argv, const std::filesystem::path& contentFolder = {});

}  // namespace app
