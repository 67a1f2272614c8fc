// The traffic on the shipped island: cars keep to the lanes the city draws, go on driving, and stay as many as the
// tier allows. (Queues behind the cars parked in the avenue's lanes by the spawn can stand for minutes.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/shipped_city_fixture.h"
#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/player_component_big_vehicles.h"
#include "city/traffic/player_waypoints_manager.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace app {
namespace {

using namespace Trov::TrafficSystem;
using namespace Trov::TrafficSystem::Internal;

struct CityTraffic : test::ShippedCity {};

TEST_F(CityTraffic, CarsDriveTheLanesOfTheShippedCityAndKeepGoing) {
    TrafficManager* manager = TrafficManager::Existing();
    ASSERT_TRUE(manager && manager->IsInitialized());
    const auto& network = manager->trafficWaypointsData()->AllTrafficWaypoints();
    AllVehiclesData& cars = *manager->allVehiclesData();
    ASSERT_EQ(cars.count(), 20) << "the tests run as the High tier";

    // Half a lane is 2 m; a turn swings a little wider. Beyond that a car is on the kerb.
    constexpr float kOffLane = 3.5f;
    // A car stands on the road a few centimetres either way of its lane's height; a metre above it, it is in the air.
    float highestLane = -INFINITY;
    for (const auto& w : network)
        highestLane = std::max(highestLane, w._position.y);
    std::map<int, std::pair<eng::Vec3, int>> lastMoved;
    int driving = 0;
    // Five minutes of game time round the hero.
    for (int second = 1; second <= 300; ++second) {
        RunSeconds(1);
        for (int v = 0; v < cars.count(); ++v) {
            if (!cars.Drive(v).inTraffic) {
                lastMoved.erase(v);
                continue;
            }
            eng::Vec3 at = cars.Vehicle(v)->transform().position();
            ASSERT_LT(test::DistanceToNetwork(at, network), kOffLane)
                << "car " << v << " left the road at " << at.x << ", " << at.z << " after " << second << " s";
            ASSERT_GT(at.y, -0.3f) << "car " << v << " sank into the road";
            ASSERT_LT(at.y, highestLane + 1)
                << "car " << v << " rose off the road to " << at.y << " after " << second << " s";
            auto it = lastMoved.find(v);
            if (it == lastMoved.end() || eng::Distance(it->second.first, at) > 3) {
                lastMoved[v] = {at, second};
                ++driving;
            }
        }
        int onRoad = 0;
        for (int v = 0; v < cars.count(); ++v)
            onRoad += cars.Drive(v).inTraffic;
        if (second > 5) {
            EXPECT_GE(onRoad, 15) << "the pool refills round the player, after " << second << " s";
        }
    }
    EXPECT_GT(driving, 1500);
}

TEST_F(CityTraffic, TheTankHoldsTheLanePointAheadOfItsNoseAndNoCarMayPullOntoIt) {
    RunSeconds(1);
    TrafficManager* manager = TrafficManager::Existing();
    ASSERT_TRUE(manager && manager->IsInitialized());
    eng::Object* tank = world.Find("Tank");
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(tank->Get<PlayerComponentBigVehicles>(), nullptr) << "the long vehicle tells the traffic where it is";
    std::vector<int> held = manager->playerWaypointsManager()->GetPlayerTarget(tank->InstanceId());
    ASSERT_FALSE(held.empty());
    for (int w : held) {
        EXPECT_GE(w, 0) << "a lane point, not the place holder it registers with";
        EXPECT_TRUE(manager->playerWaypointsManager()->IsThisWaypointIndexATarget(w));
        for (int v = 0; v < manager->allVehiclesData()->count(); ++v)
            EXPECT_FALSE(API::AllPreviousWaypointsAreFree(w, v, true)) << "car " << v << " onto lane point " << w;
    }
}

}  // namespace
}  // namespace app
