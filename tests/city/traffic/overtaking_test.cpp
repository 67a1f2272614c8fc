// Passing on a road of two lanes: a car that has kept behind a road user moving slower than it for long enough
// signals, changes to the lane beside him if nobody comes up that lane, and drives past.

#include <gtest/gtest.h>

#include "city/traffic/behaviours/follow_player.h"
#include "city/traffic/behaviours/follow_vehicle.h"
#include "city/traffic/behaviours/overtake.h"
#include "city/traffic/behaviours/overtake_player.h"
#include "traffic_fixture.h"

namespace traffic_test {
namespace {

/// The loop, with a second lane beside the south side 4 m to its left, which rejoins the loop before the corner.
struct TwoLanes : TrafficFixture {
    static constexpr int kFirst = 1, kLast = 14;  // Loop waypoints with a lane beside them.
    int Beside(int loopWaypoint) const { return int(points.size()) + loopWaypoint - kFirst; }

    TwoLanes() {
        std::vector<TrafficWaypoint> lanes = data->AllTrafficWaypoints();
        for (int i = kFirst; i <= kLast; ++i) {
            TrafficWaypoint w = lanes[size_t(i)];
            w._position.z += 4;
            w._listIndex = Beside(i);
            w._name = "Left lane " + std::to_string(i);
            w._slowDown = false;
            w._neighbors = {i < kLast ? Beside(i + 1) : kLast + 1};
            w._prev = i > kFirst ? std::vector<int>{Beside(i - 1)} : std::vector<int>{};
            w._otherLanes = {i + 1};
            lanes.push_back(w);
            lanes[size_t(i - 1)]._otherLanes = {Beside(i)};
        }
        data->SetTrafficWaypoints(std::move(lanes));
    }
};

TEST(TrafficOvertaking, BehindAPlayerDrivingOnSlowlyTheCarPullsOutAfterTwoSecondsAndGoesPast) {
    TwoLanes t;
    ASSERT_TRUE(t.Start(1));
    eng::Object& rider = t.Obstacle({50, 0, 20}, true);
    t.manager().ActivateVehicle(0, 1);
    float followedFor = 0;
    bool handedOver = false, pulledOut = false;
    for (int i = 0; i < 60 * 14; ++i) {
        rider.transform().SetPosition(rider.transform().position() + eng::Vec3(4 / 60.f, 0, 0));
        t.s.Frame();
        if (t.Active(0, FollowPlayer::kName) && !handedOver) followedFor += 1 / 60.f;
        handedOver |= t.Active(0, OvertakePlayer::kName);
        pulledOut |= t.at(0).z > 23;
    }
    EXPECT_TRUE(handedOver) << "following at 4 m/s";
    EXPECT_NEAR(followedFor, 2, 0.3f) << "it follows for two seconds before it hands over";
    EXPECT_TRUE(pulledOut) << "into the lane beside";
    EXPECT_GT(t.at(0).x, rider.transform().position().x + 5) << "and past him";
}

TEST(TrafficOvertaking, BehindASlowCarTheCarWaitsFiveSecondsThenPassesItOnTheLaneBeside) {
    TwoLanes t;
    // The first car of the pool is a delivery van that never goes faster than 15 km/h.
    t.s.AddContent("cars/Van", R"({"template": "cars/Plain", "name": "Van", "components": {
        "VehicleComponent": {"minPossibleSpeed": 15, "maxPossibleSpeed": 15}}})");
    t.s.AddContent("cars/Pool", R"({"type": "VehiclePool", "trafficCars": [
        {"vehiclePrefab": "cars/Van", "percent": 50}, {"vehiclePrefab": "cars/Plain", "percent": 50}]})");
    ASSERT_TRUE(t.Start(2));
    ASSERT_EQ(t.car(0).maxPossibleSpeed, 15);
    t.manager().ActivateVehicle(0, 4);
    t.manager().ActivateVehicle(1, 1);
    float followedFor = 0;
    bool overtook = false, pulledOut = false;
    for (int i = 0; i < 60 * 20; ++i) {
        t.s.Frame();
        if (t.Active(1, FollowVehicle::kName) && !overtook) followedFor += 1 / 60.f;
        overtook |= t.Active(1, Overtake::kName);
        pulledOut |= t.at(1).z > 23;
    }
    EXPECT_TRUE(overtook);
    EXPECT_NEAR(followedFor, 5, 0.3f) << "the overtake time of a car following another";
    EXPECT_TRUE(pulledOut);
    EXPECT_GT(t.at(1).x, t.at(0).x + 5) << "past the van";
}

}  // namespace
}  // namespace traffic_test
