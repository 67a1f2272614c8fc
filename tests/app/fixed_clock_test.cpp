// A game on a fixed clock (the script driver) must play the same on a busy machine as on an idle one: its calendar
// moves with the simulated time, restarts included, and an answer from another thread arrives in the same frame
// however long that thread takes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/game.h"
#include "engine/scene/world.h"
#include "services/local/service_events.h"
#include "support/temp_folder.h"

namespace app {
namespace {

struct FixedClockGame : ::testing::Test {
    FixedClockGame() {
        std::filesystem::create_directories(temp.path() / "content/scenes");
        std::ofstream(temp.path() / "content/scenes/Yard.json") << R"({"objects": []})";
        options.contentFolder = temp.path() / "content";
        options.profile = (temp.path() / "profile").string();
        options.scene = "Yard";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            game->Frame(1.0 / 60);
    }

    eng::test::TempFolder temp{"fixed-clock"};
    GameOptions options;
    std::unique_ptr<Game> game;
};

TEST_F(FixedClockGame, TheCalendarMovesWithTheSimulatedTimeAcrossARestart) {
    options.fixedClock = true;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Start());
    const double start = game->world().calendar().UtcSeconds();
    // Slow frames in wall time; the calendar counts only the 1/60 s each one simulates.
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Frames(1);
    }
    Frames(57);
    EXPECT_NEAR(game->world().calendar().UtcSeconds() - start, 1.0, 1e-6);
    ASSERT_TRUE(game->Restart());
    Frames(30);
    EXPECT_NEAR(game->world().calendar().UtcSeconds() - start, 1.5, 1e-6);
}

TEST_F(FixedClockGame, AnAnswerFromAnotherThreadArrivesInTheFirstFrameHoweverLongItTakes) {
    for (bool fixed : {true, false}) {
        options.fixedClock = fixed;
        game = std::make_unique<Game>(options);
        ASSERT_TRUE(game->Start());
        auto ready = std::make_shared<std::atomic<bool>>(false);
        std::thread([ready] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ready->store(true);
        }).detach();
        int delivered = 0;
        services::local::ServiceEvents::Of(game->world())
            .WhenReady([ready] { return ready->load(); }, [&delivered] { ++delivered; });
        Frames(1);
        EXPECT_EQ(delivered, fixed ? 1 : 0) << (fixed ? "on a fixed clock" : "on the wall clock");
        while (!ready->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
        EXPECT_EQ(delivered, 1);
    }
}

}  // namespace
}  // namespace app
