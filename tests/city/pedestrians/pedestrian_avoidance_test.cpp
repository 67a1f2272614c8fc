/*
 * Drives the walkers' avoidance behaviours by raising the trigger events directly, then reads the
 * result from the walker's path or its sideways offset. A detour shows as negative indices in
 * front of the ordinary waypoints, so path length and order tell whether one was planned. Some
 * behaviours plan as soon as the event is raised, while the moving obstacle also needs the walker
 * executed frame by frame. Positions are chosen so that the expected points can be worked out on
 * paper.
 */
#include <gtest/gtest.h>

#include "city/pedestrians/behaviours/avoid_dynamic_obstacles.h"
#include "city/pedestrians/behaviours/avoid_other_pedestrians.h"
#include "city/pedestrians/behaviours/avoid_static_obstacles.h"
#include "city/pedestrians/events.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "pedestrian_fixture.h"

namespace city_test {
namespace {

using Internal::AvoidDynamicObstacles;
using Internal::AvoidOtherPedestrians;

/// Two walkers on a straight walkway north from (10, 0, 10) to (10, 0, 50), both idle and placed by hand.
struct AvoidFixture : PedestrianFixture {
    // Waypoint 3 joins the walkway at its middle from the east. The start density is 0, so the
    // system sends nobody out and the tests decide where both walkers stand.
    AvoidFixture() : PedestrianFixture({{10, 0, 10}, {10, 0, 30}, {10, 0, 50}, {30, 0, 30}}, {{0, 1}, {1, 2}, {3, 1}}) {
        s.world.AddModule(std::make_unique<eng::Physics>());
        PedestrianSystemOptions options;
        options.InitialDensity = 0;
        EXPECT_TRUE(Start(2, options));
        Place(0, {10, 0, 12}, {0, 0, 1}, {1, 2});
    }
    Pedestrian& walker(int i) { return *pool().GetPedestrian(i); }
    // The old path is cleared first because waypoints are added at its end; the first index given
    // becomes the current target.
    void Place(int i, eng::Vec3 at, eng::Vec3 facing, std::initializer_list<int> path) {
        walker(i).transform().SetPose(at, eng::LookRotation(facing));
        paths().RemovePedestrian(i);
        for (int w : path)
            paths().AddWaypointToPath(i, w);
        walker(i).ExecuteBehaviour(0);  // walking is current
    }
    // The size is the full extent, not half of it: 2 m wide around x = 10.5 reaches from 9.5 to
    // 11.5.
    eng::BoxCollider& Box(eng::Vec3 center, eng::Vec3 size) {
        eng::Object& o = s.Create("Box");
        o.transform().SetPosition(center);
        auto& box = o.Add<eng::BoxCollider>();
        box.size = size;
        return box;
    }
    std::vector<int> Path(int i) { return paths().GetPathWaypoints(i); }
};

TEST(PedestrianAvoidance, AStaticObstacleIsWalkedRoundByItsTwoCornersAheadNearestFirst) {
    AvoidFixture f;
    // A 2 m box just right of the way ahead: the walker passes it on the left (west).
    eng::BoxCollider& box = f.Box({10.5f, 0, 16}, {2, 2, 2});
    Events::OnObjectTriggerStay.Raise(0, &box, ObstacleTypes::StaticObject);
    // Each inserted point goes in front of the target and gets the next lower index. The far
    // corner therefore went in first as -1 and the near one second as -2, which makes the near one
    // the current target.
    ASSERT_EQ(f.Path(0), (std::vector<int>{-2, -1, 1, 2}));
    eng::Vec3 first = f.paths().GetCurrentWaypointPositionFromPath(0);
    EXPECT_LT(first.x, 9.5f - 0.8f) << "west of the box, with room to spare";
    EXPECT_LT(first.z, 16) << "the near corner first";

    // Leaving the trigger doesn't take the corners out of the path, so a second report must not
    // stack another pair on top of them.
    Events::OnObjectTriggerExit.Raise(0);
    Events::OnObjectTriggerStay.Raise(0, &box, ObstacleTypes::StaticObject);
    EXPECT_EQ(f.Path(0).size(), 4u) << "reported again while its corners stand: no new ones";
    EXPECT_TRUE(API::GetPedestrianBehaviourOfType<AvoidStaticObstacles>(0)->CanRun());
}

TEST(PedestrianAvoidance, NoDetourWhenTheCornersLieBehindOrTheWalkerWaitsAtAKerb) {
    AvoidFixture f;
    // The box ends at z = 9 and the walker stands at z = 12 facing north, so no corner lies ahead.
    // The behaviour still starts; only the detour is left out.
    eng::BoxCollider& behind = f.Box({10.5f, 0, 8}, {2, 2, 2});
    Events::OnObjectTriggerStay.Raise(0, &behind, ObstacleTypes::StaticObject);
    EXPECT_EQ(f.Path(0), (std::vector<int>{1, 2}));
    EXPECT_TRUE(API::GetPedestrianBehaviourOfType<AvoidStaticObstacles>(0)->CanRun()) << "started all the same";

    Events::OnObjectTriggerExit.Raise(0);
    // With this flag set, an inserted point would become the target in place of the kerb and lead
    // the walker past it, so the path must stay as it is.
    f.paths().SetCannotPassProperty(0, true);
    eng::BoxCollider& ahead = f.Box({10.5f, 0, 16}, {2, 2, 2});
    Events::OnObjectTriggerStay.Raise(0, &ahead, ObstacleTypes::StaticObject);
    EXPECT_EQ(f.Path(0), (std::vector<int>{1, 2})) << "the kerb stays the target";
}

TEST(PedestrianAvoidance, AMovingObstacleIsRePlannedEveryFrameAndLetGoOnceHidden) {
    AvoidFixture f;
    // Covers x from 9 to 11 and z from 15 to 19, right across the walker's line.
    eng::BoxCollider& car = f.Box({10, 0, 17}, {2, 1.5f, 4});
    Events::OnObjectTriggerStay.Raise(0, &car, ObstacleTypes::DynamicObject);
    f.walker(0).ExecuteBehaviour(0);
    auto* avoid = API::GetPedestrianBehaviourOfType<AvoidDynamicObstacles>(0);
    ASSERT_EQ(f.walker(0).CurrentBehaviour, avoid);
    // The second run plans again. Were the last point not taken out first, the path would grow by
    // one entry a frame.
    f.walker(0).ExecuteBehaviour(0);
    ASSERT_EQ(f.Path(0).size(), 3u) << "one point, put in again in place of the last";
    // Worked out for corner (11, 15): it lies (1, -2) from the middle, a length of 2.236, so one
    // metre further adds (0.447, -0.894).
    eng::Vec3 point = f.paths().GetCurrentWaypointPositionFromPath(0);
    // The near corners (11, 15) and (9, 15), each 1 m further out from the middle; the first of the two wins.
    EXPECT_NEAR(point.x, 11.447f, 1e-3f);
    EXPECT_NEAR(point.z, 14.106f, 1e-3f);

    car.object().SetActive(false);  // into the scrapyard, say: no trigger exit comes
    // The behaviour notices by itself that the obstacle is inactive and ends in this run; the
    // walker changes to another behaviour only in the next one, hence two calls with a check after
    // each.
    f.walker(0).ExecuteBehaviour(0);
    EXPECT_FALSE(avoid->CanRun());
    f.walker(0).ExecuteBehaviour(0);
    EXPECT_NE(f.walker(0).CurrentBehaviour, avoid);
}

TEST(PedestrianAvoidance, SegmentsCrossOnlyWithinBothEnds) {
    // Segment a-b is tested against c-d on the ground plane. The first pair meets at (1, 0, 1),
    // half way along both; the second pair's lines would meet at (2, 0, 2), but a-b ends at (1, 0,
    // 1).
    struct Case {
        eng::Vec3 a, b, c, d;
        bool crossing;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, true},
        {{0, 0, 0}, {1, 0, 1}, {0, 0, 4}, {4, 0, 0}, false},  // would meet beyond the first one's end
        {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1}, false},  // parallel
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 3}, true},   // touching at an end
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvoidOtherPedestrians::LineSegmentsIntersect(c.a, c.b, c.c, c.d), c.crossing) << c.b.x << c.d.z;
}

TEST(PedestrianAvoidance, AWalkerCrossingTheWayIsPassedBehindItsBack) {
    AvoidFixture f;
    // Walker 1 crosses from the east towards the west, 3 m ahead of walker 0.
    f.Place(1, {11, 0, 15}, {-1, 0, 0}, {1});
    // Gives walker 1 a target due west of it. Waypoint 0 is added first because a position can't
    // be inserted into an empty path.
    f.paths().RemovePedestrian(1);
    f.paths().AddWaypointToPath(1, 0);
    f.paths().InsertPositionAsTarget(1, 0, eng::Vec3(0, 0, 15));
    // The side is drawn by chance, so one round could pass by luck. Stopping the behaviour and
    // placing walker 0 anew gives each round the same start.
    for (int round = 0; round < 8; ++round) {
        API::GetPedestrianBehaviourOfType<AvoidOtherPedestrians>(0)->Stop();
        f.Place(0, {10, 0, 12}, {0, 0, 1}, {1, 2});
        Events::OnPedestrianTriggerEnter.Raise(0, &f.walker(1));
        ASSERT_EQ(f.Path(0).size(), 3u);
        eng::Vec3 aside = f.paths().GetCurrentWaypointPositionFromPath(0);
        // Walker 1 stands at x = 11 and heads west, so its back is to the east: one metre behind
        // it is x = 12, on its own line z = 15.
        EXPECT_NEAR(aside.x, 12, 1e-3f) << "east, behind the other walker, whichever side was drawn";
        EXPECT_NEAR(aside.z, 15, 1e-3f);
    }
}

TEST(PedestrianAvoidance, AWalkerWaitingAtAKerbDoesNotStepAside) {
    AvoidFixture f;
    // The target is a stop waypoint and the one after it a crossing, which together make walker 0
    // one that waits at the kerb. Another walker close by must not add a point to its path then.
    f.data->AllPedestrianWaypoints()[1]._stop = true;
    f.data->AllPedestrianWaypoints()[2]._crossing = true;
    f.Place(0, {10, 0, 28}, {0, 0, 1}, {1, 2});
    f.Place(1, {11, 0, 30}, {-1, 0, 0}, {0});
    Events::OnPedestrianTriggerEnter.Raise(0, &f.walker(1));
    EXPECT_EQ(f.Path(0), (std::vector<int>{1, 2}));
}

TEST(PedestrianAvoidance, AFasterWalkerOvertakesASlowerOneOnceBesideIt) {
    AvoidFixture f;
    // Two metres ahead on the same way and slower, 0.4 against 0.6. Its offset of -0.8 puts walker
    // 0 at -0.3, half a unit nearer the middle.
    f.Place(1, {10, 0, 14}, {0, 0, 1}, {1, 2});
    f.walker(0).WalkSpeed = 0.6f;
    f.walker(1).WalkSpeed = 0.4f;
    f.walker(1).Offset = -0.8f;
    Events::OnPedestrianTriggerEnter.Raise(0, &f.walker(1));
    EXPECT_NEAR(f.walker(0).Offset, -0.3f, 1e-5f) << "beside the slower one, nearer the middle";
    // The slower walker is moved so that a new calculation would give another value; an unchanged
    // -0.3 shows that the second meeting was ignored.
    f.walker(1).Offset = 0.2f;
    Events::OnPedestrianTriggerEnter.Raise(0, &f.walker(1));
    EXPECT_NEAR(f.walker(0).Offset, -0.3f, 1e-5f) << "the same walker met again changes nothing";

    // The same meeting from the other side: walker 1 is the slower of the two, so it doesn't
    // overtake and its offset stays exactly as set.
    Events::OnPedestrianTriggerEnter.Raise(1, &f.walker(0));
    EXPECT_EQ(f.walker(1).Offset, 0.2f) << "the slower one keeps its place";
}

}  // namespace
}  // namespace city_test
