#pragma once
// A small town for the traffic: flat ground, a loop of lane running anticlockwise round a 160 m by 140 m block
// (seen from above: east along the south side, north, west, south again), a waypoint every 10 m, slow corners,
// 50 m grid cells, and a pool of plain cars. Enough to run the traffic system as the city does.

#include <memory>
#include <string>
#include <vector>

#include "city/grid_data.h"
#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/api.h"
#include "city/traffic/traffic_component.h"
#include "city/traffic/traffic_density.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_options.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"
#include "city/traffic/vehicle_pool.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "support/scene_fixture.h"

namespace traffic_test {

using namespace Trov::TrafficSystem;
using namespace Trov::TrafficSystem::Internal;
using Trov::UrbanSystem::Internal::GridData;

class TrafficFixture {
public:
    eng::test::SceneFixture s;
    eng::Physics* physics = nullptr;
    GridData* grid = nullptr;
    TrafficWaypointsData* data = nullptr;
    TrafficComponent* entry = nullptr;
    eng::Object* player = nullptr;
    std::vector<eng::Vec3> points;

    TrafficFixture() {
        eng::Layers& layers = s.world.layers();
        layers.SetName(6, "Player");
        layers.SetName(7, "Enemy");
        layers.SetName(8, "Building");
        layers.SetName(13, "Obstacle");
        layers.SetName(20, "Pedestrian");
        layers.SetName(21, "Vehicle");
        physics = &s.world.AddModule(std::make_unique<eng::Physics>());
        s.AddContent("cars/Plain", R"({"name": "Car", "layer": "Vehicle", "components": {
            "RigidBody": {"mass": 1000, "isKinematic": true},
            "BoxCollider": {"center": [0, 0.9, 0], "size": [1.8, 1.2, 4.4]},
            "VehicleComponent": {"frontTrigger": "Front", "minPossibleSpeed": 36, "maxPossibleSpeed": 36,
                                 "distanceToStop": 2.5}},
            "children": [{"name": "Front", "position": [0, 0.8, 2.2]}]})");
        s.AddContent("cars/Pool", R"({"type": "VehiclePool", "trafficCars": [
            {"vehiclePrefab": "cars/Plain", "percent": 100}]})");
        eng::Object& ground = s.Create("Ground");
        ground.transform().SetPosition({100, -0.5f, 100});
        ground.Add<eng::BoxCollider>().size = {240, 1, 240};
        BuildLoop();
        player = &s.Create("Player");
        player->transform().SetPosition({100, 0, 100});
    }

    /// The loop's waypoints, each to the next and the last back to the first.
    void BuildLoop() {
        const eng::Vec3 corners[4] = {{20, 0, 20}, {180, 0, 20}, {180, 0, 160}, {20, 0, 160}};
        std::vector<bool> corner;
        for (int side = 0; side < 4; ++side) {
            eng::Vec3 a = corners[side], b = corners[(side + 1) % 4];
            int steps = int(eng::Distance(a, b) / 10);
            for (int t = 0; t < steps; ++t) {
                points.push_back(eng::Lerp(a, b, float(t) / float(steps)));
                corner.push_back(t == 0);
            }
        }
        std::vector<TrafficWaypoint> lanes(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            lanes[i]._position = points[i];
            lanes[i]._listIndex = int(i);
            lanes[i]._name = "Loop " + std::to_string(i);
            lanes[i]._allowedVehicles = {VehicleTypes::Car, VehicleTypes::Bike, VehicleTypes::Bus};
            // As at the city's junctions: the corners are taken slowly.
            lanes[i]._maxSpeed = corner[i] ? 20 : 36;
            lanes[i]._slowDown = corner[i];
            lanes[i]._neighbors = {int((i + 1) % points.size())};
            lanes[i]._prev = {int((i + points.size() - 1) % points.size())};
        }
        eng::Object& urban = s.Create("UrbanSystem");
        grid = &s.Create("PlayModeData", &urban).Add<GridData>();
        grid->_gridCellSize = 50;
        grid->_grid.assign(4, {});
        for (int r = 0; r < 4; ++r) {
            grid->_grid[size_t(r)]._row.resize(4);
            for (int c = 0; c < 4; ++c)
                grid->_grid[size_t(r)]._row[size_t(c)]._cellProperties = {eng::Vec3(25 + 50 * c, 0, 25 + 50 * r), r, c};
        }
        for (size_t i = 0; i < points.size(); ++i) {
            auto& cell = grid->GetCell(grid->GetCell(points[i]))._trafficWaypointsData;
            cell._waypoints.push_back(int(i));
            cell._hasWaypoints = true;
        }
        eng::Object& system = s.Create("TrafficSystem");
        entry = &system.Add<TrafficComponent>();
        data = &s.Create("PlayModeData", &system).Add<TrafficWaypointsData>();
        data->SetTrafficWaypoints(std::move(lanes));
    }

    /// Starts the system with `count` cars in the pool and none on the road.
    bool Start(int count, TrafficOptions options = {}) {
        options.initialActiveVehicles = 0;
        entry->vehiclePool = s.Content().Load<VehiclePool>("cars/Pool");
        API::Initialize(&player->transform(), count, entry->vehiclePool, options);
        if (!API::IsInitialized()) return false;
        manager().density()->SetDensity(0);  // Only the cars a test places.
        return true;
    }

    TrafficManager& manager() { return *TrafficManager::Existing(); }
    AllVehiclesData& vehicles() { return *manager().allVehiclesData(); }
    VehicleComponent& car(int v) { return *vehicles().Vehicle(v); }
    eng::Vec3 at(int v) { return car(v).transform().position(); }
    float speed(int v) { return vehicles().Drive(v).speed; }
    bool Active(int v, const char* behaviour) {
        VehicleBehaviour* b = vehicles().Behaviours(v).Find(behaviour);
        return b && b->IsActive();
    }

    /// The distance from a point to the nearest stretch of the loop, on the ground.
    float OffLane(eng::Vec3 p) const {
        float best = INFINITY;
        for (size_t i = 0; i < points.size(); ++i) {
            eng::Vec3 a = eng::Flat(points[i]), b = eng::Flat(points[(i + 1) % points.size()]);
            eng::Vec3 ab = b - a;
            float t = eng::Clamp01(eng::Dot(eng::Flat(p) - a, ab) / eng::Dot(ab, ab));
            best = std::min(best, eng::Distance(eng::Flat(p), a + ab * t));
        }
        return best;
    }

    /// A standing road user in the lane: a box on the player's layer that reports itself a participant.
    eng::Object& Obstacle(eng::Vec3 position, bool participant) {
        eng::Object& o = s.Create("Standing");
        o.SetLayer(6);
        o.transform().SetPosition(position);
        auto& box = o.Add<eng::BoxCollider>();
        box.size = {0.8f, 1.8f, 0.8f};
        box.center = {0, 0.9f, 0};
        if (participant) o.AddByName("TrafficParticipant");
        return o;
    }
};

}  // namespace traffic_test
