// The lanes the traffic gets from the shipped city: right-hand driving, lights split by the arms they face, and the
// zebras the lights open.

#include <gtest/gtest.h>

#include <cmath>

#include "app/traffic_networks.h"
#include "art/city/city_layout.h"
#include "art/city/city_plan.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "engine/scene/world.h"

namespace app {
namespace {

using namespace Trov::TrafficSystem;
using namespace Trov::TrafficSystem::Internal;

TEST(TrafficNetworks, CarsDriveOnTheRightOfEveryStreet) {
    art::CityLayout layout = art::LayOutCity(art::CityPlan{});
    // Every stretch of a street has its twin going the other way; seen along a stretch, the twin lies on the left.
    int checked = 0;
    for (const art::LaneWaypoint& a : layout.lanes) {
        if (a.junction >= 0 || a.neighbors.size() != 1) continue;
        const art::LaneWaypoint& b = layout.lanes[size_t(a.neighbors[0])];
        if (b.name != a.name) continue;
        eng::Vec3 along = eng::Normalized(eng::Flat(b.position - a.position));
        eng::Vec3 right = eng::Cross(eng::kUp, along);
        float nearest = INFINITY, side = 0;
        for (const art::LaneWaypoint& o : layout.lanes) {
            if (o.junction >= 0 || o.neighbors.size() != 1) continue;
            eng::Vec3 dir = eng::Flat(layout.lanes[size_t(o.neighbors[0])].position - o.position);
            if (eng::Dot(eng::Normalized(dir), along) > -0.9f) continue;
            eng::Vec3 to = eng::Flat(o.position - a.position);
            if (std::fabs(eng::Dot(to, along)) > 6) continue;
            if (eng::Length(to) < nearest) nearest = eng::Length(to), side = eng::Dot(to, right);
        }
        if (nearest > 6) continue;  // The twin's waypoints are spaced from the other end.
        EXPECT_LT(side, 0) << a.name << " keeps left";
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(TrafficNetworks, LightsHoldTheStopLinesOfTheArmsTheyFace) {
    art::CityLayout layout = art::LayOutCity(art::CityPlan{});
    eng::World world;
    auto& data = world.CreateObject("Lanes").Add<TrafficWaypointsData>();
    TrafficNetworks::FillTrafficWaypoints(layout, 4, 25, data);
    ASSERT_EQ(data.count(), int(layout.lanes.size()));
    ASSERT_EQ(data.junctions.size(), layout.junctions.size());
    int lit = 0;
    for (const TrafficJunction& j : data.junctions) {
        if (!j.lit) continue;
        ++lit;
        EXPECT_EQ(j.northSouthStops.size(), 2u);
        EXPECT_EQ(j.eastWestStops.size(), 2u);
        for (int w : j.northSouthStops)
            EXPECT_GT(std::fabs(data.Get(w)->_position.z - j.center.z),
                      std::fabs(data.Get(w)->_position.x - j.center.x));
        EXPECT_EQ(j.northSouthKerbs.size() % 2, 0u) << "both kerbs of each zebra";
    }
    EXPECT_GT(lit, 4);
    bool turnSignal = false, slow = false;
    for (const TrafficWaypoint& w : data.AllTrafficWaypoints()) {
        turnSignal |= w._blinkType == BlinkType::Left;
        if (!w._slowDown) continue;
        slow = true;
        EXPECT_LE(w._maxSpeed, 25);
    }
    EXPECT_TRUE(turnSignal && slow);
}

}  // namespace
}  // namespace app
