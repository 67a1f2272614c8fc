#pragma once
// What the game and the driver share: their options, and starting a world with the profile, the seed, the content
// and the engine modules, in the start-up scene.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/enum_names.h"

namespace CLI {
class App;
}
namespace eng {
class ContentLibrary;
class World;
}  // namespace eng

namespace app {

enum class Tier { Low, Medium, High };
constexpr auto EnumNames(Tier) {
    return eng::NameList("low", "medium", "high");
}

struct GameOptions {
    std::string scene;         ///< Straight to this scene, through the start-up scene, consent accepted.
    std::string profile;       ///< The player's folder; empty: the platform's.
    std::string remoteConfig;  ///< A file or URL that stands in for the remote configuration service.
    Tier tier = Tier::High;    ///< Of the pictures, and of the device the system information reports.
    int width = 1280;
    int height = 720;
    bool touch = false;  ///< Touch controls on a desktop.
    uint64_t seed = 1;
    bool window = false;                  ///< The game opens one; the driver draws only when asked.
    std::filesystem::path contentFolder;  ///< Empty: content/ beside the program or above it.
    /// Frames of a set length, as fast as they run (the script driver): the calendar moves with the simulated
    /// time, and what the outside services answer on other threads is taken in the same frame on every run.
    bool fixedClock = false;
};

/// Adds the options both programs take (--scene, --profile, --remote-config, --tier, --size, --touch).
void AddGameOptions(CLI::App& cli, GameOptions& options);

class Game {
public:
    /// The first scene of the game.
    static constexpr const char* kStartUpScene = "StartUp";

    explicit Game(GameOptions options);
    ~Game();
    Game(const Game&) = delete;

    /// The world, its preferences, content and modules, and the first scene (with --scene, the named scene
    /// replaces it at once). False, logged, when there is no content folder or the start-up scene is bad.
    bool Start();
    /// One frame of `seconds`.
    void Frame(double seconds);
    /// Quits and starts again on the same profile, from the start-up scene, as a player coming back: the world and
    /// everything in it go (preferences reach the disk first), and a new one starts. False as for Start.
    bool Restart();

    eng::World& world() { return *world_; }
    eng::ContentLibrary& content() { return *content_; }
    const GameOptions& options() const { return options_; }

private:
    void OpenProfile();
    /// Hands the options to the stand-ins of the outside services that the start-up scene brings.
    void SetUpLocalServices();

    /// On a fixed clock, the calendar follows the simulated time from the first start on.
    void UseSimulatedCalendar();

    GameOptions options_;
    std::unique_ptr<eng::World> world_;
    double calendarStart_ = -1;     ///< UTC seconds at the first start, on a fixed clock.
    double earlierWorldsTime_ = 0;  ///< Real seconds simulated by the worlds before a restart.
    eng::ContentLibrary* content_ = nullptr;
};

}  // namespace app
