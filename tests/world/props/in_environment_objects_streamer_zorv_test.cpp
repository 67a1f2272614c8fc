/*
 * Tests the streamer that keeps pooled objects at the spawn points near the player. The scene
 * registers three tiny templates and a player manager, and holds the streamer inactive until
 * points and templates are set. The usual order is Points, Start, BuildPools and then MoveHero,
 * since a pass needs both finished pools and enough movement. Results come from the streamer's own
 * queries and from the lines it logs.
 */
#include "world/props/in_environment_objects_streamer_zorv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "world/player/player_manager.h"

namespace OpenWorldZorv {
namespace {

using eng::Object;

/// Counts the log lines that contain a text.
struct LogLines {
    std::vector<std::string> lines;
    int id = 0;
    LogLines() {
        // The callback keeps a pointer to this object, so it must stay where it is until the
        // destructor removes the sink. The text is copied because a string_view does not own it.
        id = eng::log::AddSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { eng::log::RemoveSink(id); }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(text) != std::string::npos;
        return n;
    }
};

struct StreamScene : eng::test::SceneFixture {
    PlayerManager* players = nullptr;
    Object* hero = nullptr;
    InEnvironmentObjectsStreamerZorv* streamer = nullptr;
    Object* streamerObject = nullptr;

    StreamScene() {
        // Each template's object is named by its letter, so a copy's name tells which template it
        // came from.
        for (const char* kind : {"A", "B", "C"})
            AddContent(std::string("streamed/") + kind, std::string(R"({"name": ")") + kind + R"("})");
        players = &Create("Players").Add<PlayerManager>();
        hero = &Create("Hero");
        hero->transform().SetPosition({0, 0, 0});
        players->SetCurrentPlayer(hero);
        streamerObject = &CreateInactive("Streamer");
        streamer = &streamerObject->Add<InEnvironmentObjectsStreamerZorv>();
        streamer->playerManager.Reset(players);
    }
    // Call before Start. The order given here is the index that BoundPrefab and ShownAt take.
    void Points(std::vector<eng::Vec3> places) {
        for (eng::Vec3 p : places) {
            Object& point = Create("Point");
            point.transform().SetPosition(p);
            streamer->objectsSpawnPoints.emplace_back(&point.transform());
        }
    }
    void Start(std::vector<std::string> prefabs) {
        streamer->objectsPrefabs = std::move(prefabs);
        streamerObject->SetActive(true);
        Frame();
    }
    /// Past the pool delay, with every pool of up to three templates built.
    void BuildPools() { Step(3.0 + 3 * 10 * 4 / 60.0 + 0.2); }
    // The quarter second after the move gives the streamer time to notice it and run a pass.
    void MoveHero(eng::Vec3 to) {
        hero->transform().SetPosition(to);
        Step(0.25);
    }
};

TEST(InEnvironmentObjectsStreamerZorv, TemplatesAreDealtToThePointsRoundRobinByIndexSkippingMissingOnes) {
    StreamScene s;
    s.Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    s.streamer->objectsSpawnPoints[4].Reset();
    s.Start({"streamed/A", "streamed/B", ""});
    // Point i takes template i modulo 3: points 0, 3 and 6 get A, 1 gets B, and 2 and 5 fall on
    // the empty entry. Point 4 would get B but was reset, and its turn is not passed on to point
    // 5.
    const std::vector<std::string> bound = {"streamed/A", "streamed/B", "", "streamed/A", "", "", "streamed/A"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.streamer->BoundPrefab(i), bound[size_t(i)]) << "point " << i;
}

TEST(InEnvironmentObjectsStreamerZorv, WithoutPointsItReportsAndStreamsNothing) {
    // Made before the scene, so errors reported while the streamer starts are caught.
    eng::test::LogCapture log;
    StreamScene s;
    s.Start({"streamed/A"});
    s.BuildPools();
    s.MoveHero({20, 0, 0});
    EXPECT_EQ(s.streamer->ShownCount(), 0u);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("[Streamer] No spawn points assigned!"), std::string::npos);
}

TEST(InEnvironmentObjectsStreamerZorv, APointExactlyAtTheRadiusHoldsAnObjectAndOneJustBeyondDoesNot) {
    StreamScene s;
    // Seen from (10, 0, 0) these lie 50, 50.01 and 30 m away, around a radius of 50 that counts as
    // inside.
    s.Points({{10, 0, 50}, {10, 0, 50.01f}, {10, 0, -30}});
    s.Start({"streamed/A"});
    // Steps 3 + 120 / 60 + 0.2 = 5.2 s: the delay before pooling, the building of three pools and
    // a little over.
    s.BuildPools();
    s.MoveHero({10, 0, 0});
    ASSERT_NE(s.streamer->ShownAt(0), nullptr);
    EXPECT_TRUE(s.streamer->ShownAt(0)->activeSelf());
    EXPECT_EQ(s.streamer->ShownAt(1), nullptr);
    Object* near = s.streamer->ShownAt(2);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->parent(), s.streamerObject);
    EXPECT_EQ(near->transform().position(), eng::Vec3(10, 0, -30));

    // The distances are now 10, 9.99 and 90 m. The pointer to the near copy stays valid because
    // the copy is switched off and kept.
    s.MoveHero({10, 0, 60});  // the far point comes in, the near one goes out and back to its pool
    EXPECT_NE(s.streamer->ShownAt(1), nullptr);
    EXPECT_EQ(s.streamer->ShownAt(2), nullptr);
    EXPECT_FALSE(near->activeSelf());
}

TEST(InEnvironmentObjectsStreamerZorv, APassRunsOnlyAfterThePlayerHasMovedEightMetres) {
    StreamScene s;
    s.Points({{0, 0, 60}});
    s.Start({"streamed/A"});
    s.BuildPools();
    // The point at z 60 is 51 m away, so this pass shows nothing but sets the place from which the
    // next 8 m are measured.
    s.MoveHero({0, 0, 9});  // the first pass, still out of range
    EXPECT_EQ(s.streamer->ShownCount(), 0u);
    s.MoveHero({0, 0, 16.9f});  // 7.9 m on: in range, but no pass
    EXPECT_EQ(s.streamer->ShownCount(), 0u);
    s.Step(2);
    EXPECT_EQ(s.streamer->ShownCount(), 0u) << "standing still never runs a pass";
    // Exactly 8 m from z 9, so the limit itself is enough; the point is then 43 m away.
    s.MoveHero({0, 0, 17});
    EXPECT_EQ(s.streamer->ShownCount(), 1u);
}

TEST(InEnvironmentObjectsStreamerZorv, MorePointsInRangeThanPooledCopiesHealThePoolWhichKeepsTheExtraCopy) {
    LogLines log;
    StreamScene s;
    std::vector<eng::Vec3> points;
    // Eleven points in a row from x 0 to 10. From (0, 0, 10) the farthest is about 14 m away, so
    // all want a copy at once while the pool holds ten.
    for (int i = 0; i < 11; ++i)
        points.push_back({float(i), 0, 20});
    s.Points(points);
    s.Start({"streamed/A"});
    s.BuildPools();
    EXPECT_EQ(s.streamer->PoolCount("streamed/A"), 10);
    s.MoveHero({0, 0, 10});
    EXPECT_EQ(s.streamer->ShownCount(), 11u);
    EXPECT_EQ(log.Count("[Streamer] Self-healing pool for: streamed/A"), 1);
    // Everything goes out of range, so all eleven copies return, the one made on demand included.
    s.MoveHero({0, 0, 200});
    EXPECT_EQ(s.streamer->ShownCount(), 0u);
    EXPECT_EQ(s.streamer->PoolCount("streamed/A"), 11);
    EXPECT_EQ(s.streamerObject->children().size(), 11u);
}

TEST(InEnvironmentObjectsStreamerZorv, PassesBeforeThePoolsExistWarnAndFillOnlyAfterAFurtherMove) {
    LogLines log;
    StreamScene s;
    s.Points({{0, 0, 20}, {5, 0, 20}});
    s.Start({"streamed/A", "streamed/B"});
    // Only about a quarter of a second in, long before the pools exist. The pass finds none, yet
    // it still uses up this movement.
    s.MoveHero({0, 0, 10});
    EXPECT_EQ(log.Count("[Streamer] No pool found for: streamed/A"), 1);
    EXPECT_EQ(log.Count("[Streamer] No pool found for: streamed/B"), 1);
    s.BuildPools();
    EXPECT_EQ(s.streamer->ShownCount(), 0u);
    // Building the pools does not run a pass by itself; 8 m more from z 10 are needed.
    s.MoveHero({0, 0, 18});
    EXPECT_EQ(s.streamer->ShownCount(), 2u);
    EXPECT_EQ(s.streamer->ShownAt(1)->name(), "B");
}

TEST(InEnvironmentObjectsStreamerZorv, TheStreamedPlayerBecomesTheVehicleOnTheFrameAfterTheHeroGetsIn) {
    StreamScene s;
    s.Points({{100, 0, 0}});
    s.Start({"streamed/A"});
    s.BuildPools();
    Object& car = s.Create("Car");
    car.transform().SetPosition({95, 0, 0});
    // The car is 5 m from the point and the hero 100 m, so an object shows only if the car is
    // measured.
    s.players->SetCurrentPlayer(&car);
    s.Step(0.25);
    EXPECT_EQ(s.streamer->ShownCount(), 1u) << "the car, not the hero left at the origin, is measured";
}

TEST(InEnvironmentObjectsStreamerZorv, ACopyDestroyedElsewhereIsForgottenAndReplaced) {
    StreamScene s;
    s.Points({{0, 0, 20}});
    s.Start({"streamed/A"});
    s.BuildPools();
    s.MoveHero({0, 0, 10});
    Object* first = s.streamer->ShownAt(0);
    ASSERT_NE(first, nullptr);
    s.world.Destroy(*first);
    // Destruction takes effect at the end of a frame, so the copy has to be gone before the next
    // pass looks at the point.
    s.Frame();  // gone at the frame's end
    // 9 m on from z 10, enough for a new pass, with the point still in range.
    s.MoveHero({0, 0, 19});
    Object* second = s.streamer->ShownAt(0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

}  // namespace
}  // namespace OpenWorldZorv
