/*
 * Converts the city builder's layout into the waypoints and junctions that the traffic reads. At
 * start the component finds the builder and fills each traffic data component in the world from
 * the same layout. Waypoint i is made from lane i, so the indices held in neighbours, stops and
 * kerbs carry over without being remapped.
 */
#include "app/traffic_networks.h"

#include <algorithm>
#include <cmath>

#include "art/city/city_builder.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace app {

namespace {
eng::ComponentRegistration<TrafficNetworks> registration("TrafficNetworks");

using namespace Trov::TrafficSystem;
using Internal::TrafficJunction;

constexpr int kVehicleTypes = 3;     // Values of VehicleTypes.
constexpr float kJunctionReach = 1;  // m beyond a junction's road edge that still count as inside it.

// Bit t of the mask allows the vehicle type of value t: a mask of 5 gives the types 0 and 2. Bits
// from kVehicleTypes up are ignored.
std::vector<VehicleTypes> VehicleTypesOf(uint32_t allowed) {
    std::vector<VehicleTypes> out;
    for (int t = 0; t < kVehicleTypes; ++t)
        if (allowed & (1u << t)) out.push_back(VehicleTypes(t));
    return out;
}

BlinkType BlinkOf(int blink) {
    switch (blink) {
        case 1:
            return BlinkType::Left;
        case 2:
            return BlinkType::Right;
        default:
            return BlinkType::None;
    }
}

/// Whether a point near a junction lies on its north or south arm rather than its east or west one.
bool OnNorthSouthArm(eng::Vec3 point, eng::Vec3 center) {
    // A tie counts as east-west. An offset of 2 m in x and -9 m in z is on the north-south arm.
    return std::fabs(point.z - center.z) > std::fabs(point.x - center.x);
}
}  // namespace

// Before the traffic's entry, which reads what this writes at its own start.
TrafficNetworks::TrafficNetworks() {
    SetOrder(-50);
}

void TrafficNetworks::Describe(eng::Fields& f) {
    f("laneWidth", laneWidth, {.unit = "m", .min = 2, .max = 8});
    f("junctionSpeed", junctionSpeed, {.unit = "km/h", .min = 5, .max = 90});
}

// Replaces what `data` held, waypoints and junctions alike, so filling it again does not add
// duplicates.
void TrafficNetworks::FillTrafficWaypoints(const art::CityLayout& layout, float laneWidth, float junctionSpeed,
                                           Internal::TrafficWaypointsData& data) {
    std::vector<TrafficWaypoint> waypoints(layout.lanes.size());
    for (size_t i = 0; i < layout.lanes.size(); ++i) {
        const art::LaneWaypoint& l = layout.lanes[i];
        TrafficWaypoint& w = waypoints[i];
        w._neighbors = l.neighbors;
        w._prev = l.prevs;
        w._position = l.position;
        w._name = l.name;
        w._listIndex = int(i);
        w._otherLanes = l.otherLanes;
        w._allowedVehicles = VehicleTypesOf(l.allowed);
        // The cap never raises a speed: with a junction speed of 25, a lane of 50 drops to 25 and
        // one of 20 stays at 20.
        w._maxSpeed = l.slowDown || l.junction >= 0 ? std::min(l.speed, junctionSpeed) : l.speed;
        w._giveWay = l.giveWay;
        w._slowDown = l.slowDown;
        w._laneWidth = laneWidth;
        w._blinkType = BlinkOf(l.blink);
        w._junction = l.junction;
    }
    data.SetTrafficWaypoints(std::move(waypoints));
    data.junctions.clear();
    for (const art::Junction& j : layout.junctions) {
        TrafficJunction t;
        t.center = j.center;
        t.lit = j.lit;
        t.cycleSeconds = j.cycleSeconds;
        t.amberSeconds = j.amberSeconds;
        // Lanes of 4 m give a radius of 5 m.
        t.radius = laneWidth + kJunctionReach;
        for (int stop : j.stopLanes)
            (OnNorthSouthArm(layout.lanes[size_t(stop)].position, j.center) ? t.northSouthStops : t.eastWestStops)
                .push_back(stop);
        for (int c : j.crossings) {
            const art::Crossing& crossing = layout.crossings[size_t(c)];
            // Both ends are needed below, one for each kerb.
            if (crossing.waypoints.size() < 2) continue;
            // Even approaches belong to the north-south arms, odd ones to the east-west arms. The
            // two kerbs of a crossing are pushed next to each other.
            auto& kerbs = crossing.approach % 2 == 0 ? t.northSouthKerbs : t.eastWestKerbs;
            kerbs.push_back(crossing.waypoints.front());
            kerbs.push_back(crossing.waypoints.back());
        }
        data.junctions.push_back(std::move(t));
    }
}

void TrafficNetworks::OnStart() {
    auto* builder = world().FindComponent<art::CityBuilder>(true);
    // Without a builder the traffic data is left as it was.
    if (!builder) {
        eng::log::Error("[TrafficNetworks] No city in the scene: the traffic has no lanes");
        return;
    }
    std::vector<Internal::TrafficWaypointsData*> all;
    world().FindComponents(all, true);
    for (Internal::TrafficWaypointsData* d : all)
        FillTrafficWaypoints(builder->layout(), laneWidth, junctionSpeed, *d);
}

}  // namespace app
