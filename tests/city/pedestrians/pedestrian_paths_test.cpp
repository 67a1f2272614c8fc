#include <gtest/gtest.h>

#include "city/pedestrians/pedestrian_ai.h"
#include "engine/platform/log.h"
#include "pedestrian_fixture.h"

namespace city_test {
namespace {

/// Puts walker 0 on these waypoints, first one current, as if it had walked there.
void PutOnPath(PedestrianFixture& f, std::initializer_list<int> waypoints) {
    f.paths().RemovePedestrian(0);
    for (int w : waypoints)
        f.paths().AddWaypointToPath(0, w);
}

TEST(PedestrianPaths, AtAForkTakesEitherWayOnwardAndAtADeadEndTurnsBack) {
    // 0 -> 1, then 1 forks to 2 and 3; 4 hangs off 2 alone.
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}, {20, 0, 30}, {0, 0, 30}, {30, 0, 40}},
                        {{0, 1}, {1, 2}, {1, 3}, {2, 4}});
    ASSERT_TRUE(f.Start(1));
    PedestrianAI& ai = *f.manager().GetPedestrianAI();
    int counts[5] = {};
    for (int i = 0; i < 400; ++i) {
        PutOnPath(f, {0, 1});
        counts[ai.GetNewWaypointIndex(1, 0, PedestrianTypes::Normal)]++;
    }
    EXPECT_EQ(counts[0], 0) << "never straight back where it came from";
    EXPECT_GT(counts[2], 150);
    EXPECT_GT(counts[3], 150);

    PutOnPath(f, {2, 4});
    EXPECT_EQ(ai.GetNewWaypointIndex(4, 0, PedestrianTypes::Normal), 2);
}

TEST(PedestrianPaths, ASharpBendIsPassedAtOnceWhileARightAngleIsWalkedRound) {
    struct Case {
        eng::Vec3 bend, after;
        bool skipped;
    } cases[] = {
        {{12, 0, 13}, {14, 0, 6}, true},    // back on itself: about 165 degrees
        {{20, 0, 20}, {30, 0, 20}, false},  // exactly 90 degrees
    };
    for (const Case& c : cases) {
        // 0 -> 1 north, then 1 -> 2 the bend, then on to 3.
        PedestrianFixture f({{10, 0, 10}, {10, 0, 20}, c.bend, c.after}, {{0, 1}, {1, 2}, {2, 3}});
        ASSERT_TRUE(f.Start(1));
        PutOnPath(f, {0, 1, 2});
        f.manager().GetPedestrianAI()->RequestWaypoint(0, false);
        EXPECT_EQ(f.paths().GetCurrentWaypointIndexFromPath(0), c.skipped ? 2 : 1) << c.bend.x;
    }
}

TEST(PedestrianPaths, ALoopOfNothingButSharpBendsStillEndsTheRequest) {
    // An equilateral triangle: every bend turns by 120 degrees, so each new target is skipped at once, round and
    // round. (A flat triangle has one bend under 90 degrees, where the request stops anyway.)
    PedestrianFixture f({{10, 0, 10}, {30, 0, 10}, {20, 0, 27.32f}}, {{0, 1}, {1, 2}, {2, 0}});
    ASSERT_TRUE(f.Start(1));
    PutOnPath(f, {0, 1, 2});
    f.manager().GetPedestrianAI()->RequestWaypoint(0, false);
    EXPECT_GE(f.paths().GetPathLength(0), 1);
}

TEST(PedestrianPaths, ATakenBackWalkerForgetsItsCustomPathAndCrossing) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}, {10, 0, 30}}, {{0, 1}, {1, 2}});
    ASSERT_TRUE(f.Start(1));
    f.paths().SetPath(0, {1, 2});
    f.paths().SetCrossingProperty(0, true);
    f.paths().SetCannotPassProperty(0, true);
    f.paths().RemovePedestrian(0);
    EXPECT_FALSE(f.paths().HasCustomPath(0));
    EXPECT_FALSE(f.paths().IsCrossing(0));
    EXPECT_FALSE(f.paths().CannotPass(0));
    EXPECT_EQ(f.paths().GetPathLength(0), 0);
}

TEST(PedestrianPaths, InsertedPositionsGoBeforeTheTargetAndCountDown) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}}, {{0, 1}});
    ASSERT_TRUE(f.Start(1));
    f.paths().RemovePedestrian(0);
    EXPECT_EQ(f.paths().InsertPositionAsTarget(0, 0, eng::Vec3(1)), PedestrianSystemConstants::INVALID_WAYPOINT_INDEX)
        << "an empty path has no place to insert at";
    f.paths().AddWaypointToPath(0, 1);
    EXPECT_EQ(f.paths().InsertPositionAsTarget(0, 0, eng::Vec3(5, 0, 5)), -1);
    EXPECT_EQ(f.paths().InsertPositionAsTarget(0, 0, eng::Vec3(6, 0, 6)), -2);
    EXPECT_EQ(f.paths().GetPathWaypoints(0), (std::vector<int>{-2, -1, 1}));
    // An inserted target is passed without extending the path.
    f.manager().GetPedestrianAI()->RequestWaypoint(0, false);
    EXPECT_EQ(f.paths().GetPathWaypoints(0), (std::vector<int>{-1, 1}));
}

TEST(PedestrianPaths, OffsetsOutsideTheWalkwayAreRefusedAndOthersMoveThePath) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}}, {{0, 1}});
    ASSERT_TRUE(f.Start(1));
    PutOnPath(f, {0, 1});
    f.paths().UpdateOffset(0, 1.5f);
    EXPECT_EQ(f.paths().GetMovementParams(0)->Offset, 0);
    f.paths().UpdateOffset(0, 1);
    // Lane width 2, left is -x: the left edge of the walkway lies 1 m west.
    EXPECT_NEAR(f.paths().GetCurrentWaypointPositionFromPath(0).x, 9, 1e-4f);
}

TEST(PedestrianPaths, AWalkerSentSomewhereTakesTheShortestWalkOpenToIt) {
    // 0 to 2 by the short way through 3 or the long way round by 1; 4 stands alone.
    std::vector<eng::Vec3> points{{10, 0, 10}, {10, 0, 30}, {30, 0, 30}, {20, 0, 20}, {45, 0, 45}};
    std::vector<Link> links{{0, 1}, {1, 2}, {0, 3}, {3, 2}};
    {
        PedestrianFixture off(points, links);
        int errors = eng::log::Count(eng::log::Level::Error);
        ASSERT_TRUE(off.Start(1));
        EXPECT_TRUE(API::GetPath({9, 0, 9}, {31, 0, 31}, PedestrianTypes::Normal).empty()) << "path finding is off";
        EXPECT_GT(eng::log::Count(eng::log::Level::Error), errors);
    }
    PedestrianFixture g(points, links);
    g.s.world.Find("PedestrianSystem/PlayModeData")->Get<PedestrianModules>()->SetModules(true);
    PedestrianSystemOptions options;
    options.InitialDensity = 0;
    ASSERT_TRUE(g.Start(1, options));
    EXPECT_EQ(API::GetPath({9, 0, 9}, {31, 0, 31}, PedestrianTypes::Normal), (std::vector<int>{0, 3, 2}));
    EXPECT_EQ(API::GetPath({31, 0, 31}, {9, 0, 9}, PedestrianTypes::Normal), (std::vector<int>{2, 3, 0}))
        << "links are walked both ways";
    EXPECT_TRUE(API::GetPath({9, 0, 9}, {46, 0, 46}, PedestrianTypes::Normal).empty()) << "nothing leads there";
    API::DisableAreaWaypoints({20, 0, 20}, 2);
    EXPECT_EQ(API::GetPath({9, 0, 9}, {31, 0, 31}, PedestrianTypes::Normal), (std::vector<int>{0, 1, 2}));

    API::SetDestination(0, {31, 0, 31});
    EXPECT_TRUE(g.paths().HasCustomPath(0));
    EXPECT_EQ(API::GetWaypointList(0), (std::vector<int>{0, 1, 2})) << "from the walker, at the origin, to the point";
}

}  // namespace
}  // namespace city_test
