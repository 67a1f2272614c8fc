// A thing in the lane that is no road user: a car stops short of anything that moves and waits for it to go, and
// backs away from anything fixed; it touches neither.

#include <gtest/gtest.h>

#include "city/traffic/behaviours/avoid_reverse.h"
#include "city/traffic/behaviours/no_waypoints.h"
#include "city/traffic/behaviours/stop_in_distance.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "traffic_fixture.h"

namespace traffic_test {
namespace {

TEST(TrafficObstacles, ACarStopsShortOfWhatMovesAndBacksAwayFromWhatIsFixed) {
    const struct {
        bool movable;
        const char* behaviour;
    } cases[] = {{true, StopInDistance::kName}, {false, AvoidReverse::kName}};
    // Each case gets its own fixture, so the car starts afresh and nothing of the first crate is
    // left for the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        TrafficFixture t;
        ASSERT_TRUE(t.Start(1));
        eng::Object& crate = t.s.Create("Crate");
        crate.SetLayer(13);
        crate.transform().SetPosition({80, 0.6f, 20});
        crate.Add<eng::BoxCollider>().size = {1.2f, 1.2f, 3};
        // The rigid body is what makes the crate count as movable. Being kinematic, it is not
        // pushed by forces or contacts and stays in its place for the whole run.
        if (c.movable) crate.Add<eng::RigidBody>().isKinematic = true;
        t.manager().ActivateVehicle(0, 2);
        bool seen = false, backed = false;
        float nearest = INFINITY;
        // Twelve seconds at 60 frames each. The flags latch, since a behaviour may start and end
        // again within that time.
        for (int i = 0; i < 60 * 12; ++i) {
            t.s.Frame();
            seen |= t.Active(0, c.behaviour);
            backed |= t.speed(0) < -0.2f;
            // The crate is 1.2 m wide around x = 80, so the face towards the car is at 79.4 and
            // this is the gap in front of the bumper.
            nearest = std::min(nearest, 79.4f - t.car(0).GetFrontPosition().x);
        }
        EXPECT_TRUE(seen);
        EXPECT_GT(nearest, 0.3f) << "never touches it";
        EXPECT_EQ(backed, !c.movable);
        if (c.movable) {
            EXPECT_NEAR(t.speed(0), 0, 0.05f) << "waits for it";
            crate.SetActive(false);
            t.s.Step(4);
            EXPECT_FALSE(t.Active(0, c.behaviour));
            // The far face of the crate was at 80.6, so beyond 82 the car has driven through the
            // place it held.
            EXPECT_GT(t.at(0).x, 82) << "and drives on once it has gone";
        }
    }
}

TEST(TrafficObstacles, WhereTheLaneEndsTheCarStopsAtItsLastWaypointAndGoesOnOnceItLeadsOnAgain) {
    TrafficFixture t;
    // The links are cut before Start, so the car finds the lane ending at waypoint 10 from the
    // beginning.
    t.data->Get(10)->_neighbors.clear();  // 100 m along the south side
    ASSERT_TRUE(t.Start(1));
    t.manager().ActivateVehicle(0, 2);
    bool seen = false;
    for (int i = 0; i < 60 * 20; ++i) {
        t.s.Frame();
        seen |= t.Active(0, NoWaypoints::kName);
    }
    EXPECT_TRUE(seen);
    EXPECT_NEAR(t.speed(0), 0, 0.05f);
    EXPECT_NEAR(t.car(0).GetFrontPosition().x, t.points[10].x, 1.5f);
    // The link is put back while the system runs: the waiting car has to notice it without being
    // activated again.
    t.data->Get(10)->_neighbors = {11};
    t.s.Step(4);
    EXPECT_FALSE(t.Active(0, NoWaypoints::kName));
    EXPECT_GT(t.at(0).x, 124) << "on its way again";
}

}  // namespace
}  // namespace traffic_test
