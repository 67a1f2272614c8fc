/*
 * Decides when pooled cars enter and leave the traffic around the player, and leaves the switching
 * itself to the TrafficManager. The initial placement retries random spots without regard to the
 * view. Each later update first takes back distant cars, then makes at most one attempt to add one
 * if the count is below the maximum. An attempt draws an idle car, a nearby grid cell and a
 * waypoint in it, and gives up on the first check that fails, so a failed frame simply leaves the
 * work to the next.
 */
#include "city/traffic/traffic_density.h"

#include <cmath>
#include <vector>

#include "city/grid_data.h"
#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/traffic_manager.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem::Internal {

namespace {
constexpr float kSpacing = 14;      // m from any car at which a new one may appear.
constexpr int kInitialTries = 30;   // Spots tried for each car placed at the start.
constexpr float kFarEnough = 1.6f;  // Of the removal distance: beyond it a car is taken back even if in view.
constexpr float kEyeHeight = 1.6f;  // m
// Half extents; the overlap test doubles them to a box of 2.4 by 1.6 by 5.6 m.
const eng::Vec3 kCarHalfSize{1.2f, 0.8f, 2.8f};
}  // namespace

TrafficDensity::TrafficDensity(TrafficManager& manager, const TrafficOptions& options, int maxNumberOfVehicles)
    : _manager(&manager), _options(options), _maxNumberOfVehicles(maxNumberOfVehicles) {
    const eng::Layers& layers = manager.world().layers();
    _buildings = layers.Mask({"Building"});
    _blockers = layers.Mask({"Player", "Enemy", "Pedestrian", "Vehicle"});
}

// Without a player the world origin stands in, so distances and the grid cell are still defined.
eng::Vec3 TrafficDensity::PlayerPosition() const {
    eng::Transform* player = _manager->player();
    return player ? player->position() : eng::Vec3(0);
}

int TrafficDensity::ActiveVehicles() const {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    int n = 0;
    for (int v = 0; v < vehicles.count(); ++v)
        n += vehicles.Drive(v).inTraffic;
    return n;
}

// A negative initial count means the maximum, and a larger one is cut to it: with a maximum of 20,
// both -1 and 50 give 20. A car that fails all its tries is left out, and Update fills the gap
// later, as it does for a smaller initial count.
void TrafficDensity::PlaceInitialVehicles() {
    int n = _options.initialActiveVehicles >= 0 ? std::min(_options.initialActiveVehicles, _maxNumberOfVehicles)
                                                : _maxNumberOfVehicles;
    for (int i = 0; i < n; ++i)
        for (int t = 0; t < kInitialTries; ++t)
            if (AddVehicle(true)) break;
}

// A position counts as unseen when it lies behind the camera's plane or when a building blocks the
// line to the eye. Cars and people do not block it. Without a camera the eye is put above the
// player and only the buildings count; without physics everything in front is treated as seen.
bool TrafficDensity::Unseen(eng::Vec3 position) const {
    eng::World& world = _manager->world();
    eng::Camera* camera = eng::Camera::Main(world);
    eng::Vec3 eye = camera ? camera->transform().position() : PlayerPosition() + eng::kUp * kEyeHeight;
    if (camera && eng::Dot(camera->transform().forward(), position - eye) < 0) return true;
    eng::Physics* physics = world.module<eng::Physics>();
    eng::RaycastHit hit;
    // Starts above the position, so the line does not begin at road level.
    return physics && physics->Linecast(position + eng::kUp, eye, hit, _buildings, eng::QueryTriggers::Ignore);
}

void TrafficDensity::Update() {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    eng::Vec3 player = PlayerPosition();
    float remove = _options.distanceToRemove;
    for (int v = 0; v < vehicles.count(); ++v) {
        if (!vehicles.Drive(v).inTraffic || vehicles.excludedVehicles[size_t(v)]) continue;
        VehicleComponent* car = vehicles.Vehicle(v);
        if (!car) continue;
        float distance = eng::Distance(eng::Flat(car->transform().position()), eng::Flat(player));
        // The second limit keeps a car in plain view from holding its place for ever. With a
        // removal distance of 100 m, a car at 90 stays, one at 130 goes only if unseen, and one at
        // 170 goes in any case.
        if (distance > remove && (distance > remove * kFarEnough || Unseen(car->transform().position())))
            _manager->DeactivateVehicle(v);
    }
    // Counted after the removals, so a car taken back in this frame already makes room.
    if (ActiveVehicles() < _maxNumberOfVehicles) AddVehicle(false);
}

// Idle means out of traffic, not excluded and switched off; a car whose object is still active is
// not handed out. Returns -1 when there is none.
int TrafficDensity::IdleVehicle() const {
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    std::vector<int> idle;
    for (int v = 0; v < vehicles.count(); ++v) {
        VehicleComponent* car = vehicles.Vehicle(v);
        if (car && !vehicles.Drive(v).inTraffic && !vehicles.excludedVehicles[size_t(v)] && !car->object().activeSelf())
            idle.push_back(v);
    }
    if (idle.empty()) return -1;
    return idle[size_t(_manager->world().random("traffic").Range(0, int(idle.size())))];
}

// The distance tests come first and the physics query last, so most refused spots cost little.
bool TrafficDensity::IsValidSpot(eng::Vec3 position, bool ignoreLineOfSight) const {
    eng::Vec3 player = PlayerPosition();
    float distance = eng::Distance(eng::Flat(position), eng::Flat(player));
    // Further out, Update could take the car back straight away.
    if (distance > _options.distanceToRemove) return false;
    // Visibility matters only close by. With a minimum of 60 m, a spot at 40 m passes only if
    // unseen, while one at 70 m passes even in view.
    if (!ignoreLineOfSight && distance < _options.minDistanceToAdd && !Unseen(position)) return false;
    AllVehiclesData& vehicles = *_manager->allVehiclesData();
    for (int v = 0; v < vehicles.count(); ++v) {
        VehicleComponent* car = vehicles.Vehicle(v);
        // Tests for an active object, not for being in traffic, so an active car that is out of
        // traffic keeps its space too.
        if (car && car->object().activeInHierarchy() && eng::Distance(car->transform().position(), position) < kSpacing)
            return false;
    }
    eng::Physics* physics = _manager->world().module<eng::Physics>();
    std::vector<eng::Collider*> found;
    // The box is raised by half its height to stand on the waypoint. It must touch no player,
    // enemy, pedestrian or vehicle; without physics this test is skipped.
    return !physics || physics->OverlapBox(position + eng::Vec3(0, kCarHalfSize.y, 0), kCarHalfSize * 2.0f, found,
                                           eng::Identity(), _blockers, eng::QueryTriggers::Ignore) == 0;
}

bool TrafficDensity::AddVehicle(bool ignoreLineOfSight) {
    int v = IdleVehicle();
    if (v < 0) return false;
    UrbanSystem::Internal::GridData& grid = *_manager->gridData();
    TrafficWaypointsData& waypoints = *_manager->trafficWaypointsData();
    if (grid.rowCount() == 0) return false;
    UrbanSystem::Internal::CellIndex here = grid.GetCell(PlayerPosition());
    std::vector<UrbanSystem::Internal::CellIndex> cells;
    // Searches one level wider than the active squares. Cells without waypoints are dropped here,
    // because the draw below needs a list that is not empty.
    for (auto c : grid.GetCellNeighbors(here.x, here.y, _options.activeSquaresLevel + 1, false))
        if (!grid.GetAllTrafficWaypointsInCell(c).empty()) cells.push_back(c);
    if (cells.empty()) return false;
    eng::Random& random = _manager->world().random("traffic");
    const std::vector<int>& lanes =
        grid.GetAllTrafficWaypointsInCell(cells[size_t(random.Range(0, int(cells.size())))]);
    // The cell is drawn first and the waypoint second, so every kept cell is equally likely: a
    // waypoint in a cell of 2 comes up ten times as often as one in a cell of 20.
    int w = lanes[size_t(random.Range(0, int(lanes.size())))];
    const TrafficWaypoint* point = waypoints.Get(w);
    VehicleComponent* car = _manager->allVehiclesData()->Vehicle(v);
    // Not inside a junction, where the lanes cross: on the straight between two.
    if (!point || !car || point->_temporaryDisabled || point->_junction >= 0 || !point->Allows(car->vehicleType) ||
        point->_neighbors.empty())
        return false;
    // Runs after the waypoint's own checks, since it loops over the cars and queries physics.
    if (!IsValidSpot(point->_position, ignoreLineOfSight)) return false;
    _manager->ActivateVehicle(v, w);
    return true;
}

}  // namespace Trov::TrafficSystem::Internal
