#include "app/game.h"

#include <malloc.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <system_error>

#include "app/input_table.h"
#include "app/layer_table.h"
#include "engine/data/content_library.h"
#include "engine/modules.h"
#include "engine/navigation/navigation.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/profile_folder.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "services/local/local_platform.h"
#include "services/local/service_events.h"

namespace app {
namespace fs = std::filesystem;
namespace {

/// The calendar of a game on a fixed clock: it starts at the system's time and then moves with the simulated real
/// time, so that what waits for the time of day waits as long on a busy machine as on an idle one.
class SimulatedCalendar final : public eng::CalendarClock {
public:
    SimulatedCalendar(const eng::World& world, double startUtc, int localOffset)
        : world_(world), startUtc_(startUtc), localOffset_(localOffset) {}
    double UtcSeconds() const override { return startUtc_ + world_.time().unscaledTime; }
    int LocalOffsetSeconds() const override { return localOffset_; }

private:
    const eng::World& world_;
    double startUtc_;
    int localOffset_;
};

/// Large blocks (sound renders, the navigation bake's tiles, content being read) get mappings of their own, which
/// go back to the system when freed. Left to itself the allocator raises that bar to the largest block freed so
/// far, and from then on the load's large blocks stay resident in its heaps once freed: about 70 MB for the city.
void KeepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

void AddGameOptions(CLI::App& cli, GameOptions& options) {
    cli.add_option("--scene", options.scene, "Go straight to this scene (consent accepted)");
    cli.add_option("--profile", options.profile, "The player's folder (preferences)");
    cli.add_option("--remote-config", options.remoteConfig, "A file or URL in place of the remote configuration");
    cli.add_option_function<std::string>(
           "--tier", [&options](const std::string& tier) { eng::ParseEnum(tier, options.tier); },
           "Quality tier: low, medium or high")
        ->check(CLI::IsMember({"low", "medium", "high"}))
        ->type_name("TIER");
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& size) {
               int w = 0, h = 0;
               char extra = 0;
               if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 1 || h < 1 || w > 16384 ||
                   h > 16384)
                   throw CLI::ValidationError("--size", "wanted WIDTHxHEIGHT, like 1280x720, not '" + size + "'");
               options.width = w;
               options.height = h;
           },
           "Window or picture size, WxH")
        ->type_name("WxH");
    cli.add_flag("--touch", options.touch, "Touch controls");
}

Game::Game(GameOptions options) : options_(std::move(options)) {}

Game::~Game() = default;

bool Game::Start() {
    KeepLargeBlocksApart();
    world_ = std::make_unique<eng::World>();
    world_->SeedRandom(options_.seed);
    if (options_.fixedClock) UseSimulatedCalendar();
    OpenProfile();

    fs::path root = options_.contentFolder.empty() ? eng::ContentLibrary::FindContentFolder() : options_.contentFolder;
    if (root.empty()) {
        eng::log::Error("[Game] no content folder beside the program or in a folder above it");
        return false;
    }
    content_ = &world_->AddModule(std::make_unique<eng::ContentLibrary>(*world_, root));
    world_->SetSceneLoader(content_);
    eng::AddEngineModules(
        *world_,
        {.window = options_.window, .width = options_.width, .height = options_.height, .tier = int(options_.tier)});
    // In a window the loading screen keeps moving while a scene's walkable mesh is baked; on a fixed clock every
    // run must see the mesh at the same frame.
    if (auto* navigation = world_->module<eng::Navigation>()) navigation->bakeInBackground = !options_.fixedClock;
    if (fs::exists(root / (std::string(kLayerTablePath) + ".json"))) ApplyLayerTable(*world_, *content_);
    if (fs::exists(root / (std::string(kInputTablePath) + ".json"))) ApplyInputTable(*world_, *content_);
    if (options_.touch)
        if (auto* ui = world_->module<eng::UiModule>()) ui->SetTouchLayout(true);
    // Added now, not on first use: a click inside the UI's frame step may be the first to post an answer.
    services::local::ServiceEvents::Of(*world_).waitForAnswers = options_.fixedClock;

    std::error_code ec;
    if (fs::exists(root / "scenes" / (std::string(kStartUpScene) + ".json"), ec)) {
        // A named scene is entered as a returning player: the privacy notice answered, the city's welcome seen.
        if (!options_.scene.empty()) {
            world_->prefs().SetInt("ConsentAd", 1);
            world_->prefs().SetInt(OpenWorldZorv::GameUiManagerZorv::kInfoPanelKey, 1);
        }
        if (!content_->Load(*world_, kStartUpScene)) return false;
        SetUpLocalServices();
    }
    if (options_.scene.empty()) return true;
    // What the start-up scene keeps (its persistent services) stays; the rest gives way to the named scene.
    world_->UnloadScene();
    return content_->Load(*world_, options_.scene);
}

bool Game::Restart() {
    earlierWorldsTime_ += world_->time().unscaledTime;
    world_.reset();
    content_ = nullptr;
    options_.scene.clear();
    return Start();
}

void Game::Frame(double seconds) {
    world_->Frame(seconds);
}

void Game::UseSimulatedCalendar() {
    eng::SystemCalendarClock system;
    if (calendarStart_ < 0) calendarStart_ = system.UtcSeconds();
    world_->SetCalendar(
        std::make_unique<SimulatedCalendar>(*world_, calendarStart_ + earlierWorldsTime_, system.LocalOffsetSeconds()));
}

void Game::SetUpLocalServices() {
    auto* local = world_->FindComponent<services::local::LocalPlatform>(true);
    if (!local) return;
    if (!options_.remoteConfig.empty()) local->remoteConfigSource = options_.remoteConfig;
    // The tier plays a phone of that size: a desktop's processor is on no list, so its memory decides.
    static constexpr int kMemoryOfTier[] = {3072, 6144, 16384};
    local->systemMemorySize = kMemoryOfTier[int(options_.tier)];
}

void Game::OpenProfile() {
    std::string folder = options_.profile.empty() ? eng::DefaultProfileFolder("Zorv", "ZorvCity") : options_.profile;
    if (folder.empty()) {
        eng::log::Warning("[Game] no profile folder; preferences are kept in memory only");
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (::access(folder.c_str(), W_OK) != 0)
        eng::log::Warning("[Game] profile folder {} cannot be written; play goes on, preferences may not be saved",
                          folder);
    world_->prefs() = eng::Prefs(folder);
}

}  // namespace app
