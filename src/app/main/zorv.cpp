// zorv: the game in a window, on the real clock.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "app/game.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"
#include "services/ads/ad_host.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The mouse looks around while captured; it is set free for the UI whenever something offers buttons, and
/// while the touch layout is in use.
void HoldPointer(eng::World& world, eng::Window& window) {
    auto* ui = world.module<eng::UiModule>();
    if (!ui) return;
    bool capture = window.focused() && !ui->touchLayout() && !ui->WantsFreePointer(world);
    if (capture != window.mouseCaptured()) window.SetMouseCaptured(capture);
    ui->SetPointerCaptured(capture);
}

/// Plays until the window closes; preferences reach the disk when focus goes and at the end.
void Play(app::Game& game, eng::Window& window) {
    eng::World& world = game.world();
    window.OnFocusChanged.Add([&world](bool gained) {
        if (!gained) world.prefs().Save();
        services::ads::ApplicationFocus().Raise(gained);  // the ads' focus handler, as a phone reports it
    });
    auto last = Clock::now();
    while (!window.quitRequested()) {
        window.PollEvents(world.input());
        auto now = Clock::now();
        game.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        HoldPointer(world, window);
    }
    world.prefs().Save();
}

}  // namespace

int main(int argc, char** argv) {
    app::GameOptions options;
    options.window = true;
    CLI::App cli("Zorv City, a superhero in an open city.", "zorv");
    app::AddGameOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::fprintf(stderr, "zorv: %s (see --help)\n", e.what());
        return 2;
    }

    // The window comes first, so that a machine that cannot show the game says so at once.
    std::string error;
    auto window = eng::Window::Open({.width = options.width, .height = options.height}, error);
    if (!window) {
        std::fprintf(stderr, "zorv: %s\n", error.c_str());
        return 1;
    }
    app::Game game(options);
    if (!game.Start()) return 2;
    if (auto* renderer = game.world().module<eng::Renderer>()) renderer->AttachWindow(window.get());
    Play(game, *window);
    return 0;
}
