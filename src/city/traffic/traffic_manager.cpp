/*
 * Runs traffic from one table of cars, in which a car's index is its place and the key to its
 * path, behaviours, blinkers and drive state. Initialize builds the tables and the hidden pool;
 * until it succeeds the two updates return at once. ActivateVehicle takes a pooled car onto the
 * road and DeactivateVehicle puts it back. The frame update senses and stores a request in the
 * drive state, and the physics step hands the same cars to the driver. The inTraffic and
 * excludedVehicles flags decide which cars take part, both in the updates and in the searches for
 * neighbours.
 */
#include "city/traffic/traffic_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "city/destroyable_manager.h"
#include "city/grid_data.h"
#include "city/traffic/all_vehicles_data.h"
#include "city/traffic/blinkers_controller.h"
#include "city/traffic/default_behaviour_implementation.h"
#include "city/traffic/default_vehicle_behaviours.h"
#include "city/traffic/disabled_waypoints_manager.h"
#include "city/traffic/events.h"
#include "city/traffic/obstacle_sensor.h"
#include "city/traffic/player_waypoints_manager.h"
#include "city/traffic/traffic_component.h"
#include "city/traffic/traffic_density.h"
#include "city/traffic/traffic_intersections.h"
#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/vehicle_component.h"
#include "city/traffic/vehicle_driver.h"
#include "city/traffic/vehicle_lights_component.h"
#include "city/traffic/vehicle_pool.h"
#include "city/traffic/waypoint_selector.h"
#include "common/ports/port.h"
#include "engine/data/content_library.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/switching/i_drive_source.h"

namespace Trov::TrafficSystem::Internal {

namespace {
eng::ComponentRegistration<TrafficManager> registration("TrafficManager");

// Initialize also gives this number to the behaviours and keeps the path at least one longer, so
// the shortest path length a car can be given is 4.
constexpr int kKnownWaypoints = 3;       // A full path knows more; a dead end fewer.
constexpr float kLookBack = 30;          // m of lane before a waypoint searched for cars that would reach it first.
constexpr float kAbreast = 8;            // m within which a car on the lane beside counts as level with us.
constexpr float kMargin = 1;             // s a car must be ahead of another to take the waypoint first.
constexpr float kApproach = 20;          // m from a junction within which a car coming in counts as crossing.
constexpr float kOncomingAhead = 30;     // m
constexpr float kOncomingBeside = 6;     // m to the left
constexpr float kOncomingMoving = 0.5f;  // m/s
constexpr float kPassingStretch = 14;    // m ahead that a pass round a standing car takes up.
constexpr float kCrashSpeed = 1;         // m/s of closing speed at which a touch is a crash.
}  // namespace

TrafficManager::TrafficManager() = default;

TrafficManager::~TrafficManager() = default;

// Tries the cached reference first, then the entry's own instance, then a search of the world. The
// manager is added to the object that carries the entry, so callers in a scene without one must be
// ready for null.
TrafficManager* TrafficManager::Instance(eng::World& world) {
    if (TrafficManager* m = _instance.Get()) return m;
    TrafficComponent* entry = TrafficComponent::Instance();
    if (!entry) entry = world.FindComponent<TrafficComponent>(true);
    if (!entry) {
        eng::log::Error("No TrafficComponent found in the scene");
        eng::log::Error("Traffic System will not work");
        return nullptr;
    }
    TrafficManager& m = entry->object().Add<TrafficManager>();
    _instance.Reset(&m);
    return &m;
}

// The order counts: loading the cars needs the vehicle table, the lane data and the holder, and
// the first cars are placed last, once sensor and driver exist. A second call returns true and
// ignores its arguments, so a new player has to come through SetPlayer.
bool TrafficManager::Initialize(eng::Transform* player, int nrOfVehicles, const VehiclePool* pool,
                                const TrafficOptions& options) {
    if (_initialized) return true;
    _instance.Reset(this);
    _player.Reset(player);
    _trafficWaypointsData.Reset(world().FindComponent<TrafficWaypointsData>(true));
    _gridData.Reset(world().FindComponent<UrbanSystem::Internal::GridData>(true));
    // Failing here leaves _initialized false, so a later call can try again.
    if (!_trafficWaypointsData || !_gridData) {
        eng::log::Error("[Traffic] The scene needs a TrafficWaypointsData and a GridData; no cars will drive");
        return false;
    }
    if (_trafficWaypointsData->count() == 0) {
        eng::log::Error("[Traffic] The lane network is empty; no cars will drive");
        return false;
    }
    _options = options;
    float cell = float(_gridData->_gridCellSize);
    // With 50 m cells the defaults are 75 m and 125 m. Zero counts as a given distance; just
    // negative values are replaced.
    if (_options.minDistanceToAdd < 0) _options.minDistanceToAdd = 1.5f * cell;
    if (_options.distanceToRemove < 0) _options.distanceToRemove = 2.5f * cell;
    // A length of 2 is raised to 4, while 5 stays 5.
    _options.defaultPathLength = std::max(kKnownWaypoints + 1, _options.defaultPathLength);

    _allVehiclesData = std::make_unique<AllVehiclesData>();
    // Borrowed from the world by address. Top speeds and branches are drawn from the same named
    // stream, so an extra draw shifts the results after it.
    _allVehiclesData->random = &world().random("traffic");
    _playerWaypointsManager = std::make_unique<PlayerWaypointsManager>();
    _waypointSelector = std::make_unique<WaypointSelector>(*_gridData, *_trafficWaypointsData);
    _disabledWaypointsManager = std::make_unique<DisabledWaypointsManager>(*_trafficWaypointsData, *_waypointSelector,
                                                                           _options.disableWaypointsArea);
    _intersections = std::make_unique<TrafficIntersections>(*_trafficWaypointsData, _options);
    eng::Object& holder = world().CreateObject(TrafficSystemConstants::VehicleHolderName, &object());
    _holder.Reset(&holder);
    // Needed just while the pool loads, as each car's behaviour list is moved into that car's own
    // manager.
    DefaultVehicleBehaviours behaviours;
    LoadVehicles(pool, nrOfVehicles, behaviours);
    _behaviourImplementation = std::make_unique<DefaultBehaviourImplementation>();
    _behaviourImplementation->Initialize(*_allVehiclesData, kKnownWaypoints);
    _sensor = std::make_unique<ObstacleSensor>(*this);
    _driver = std::make_unique<VehicleDriver>(*this);
    _density = std::make_unique<TrafficDensity>(*this, _options, nrOfVehicles);
    _initialized = true;
    // Opened to callers after the tables exist, because they may ask for a vehicle at once.
    Port<ITrafficVehicles>::Register(*this);
    _density->PlaceInitialVehicles();
    return true;
}

// Turns prefabs into hidden cars with their table entries. A prefab that fails uses up no index:
// if the second of three fails, the other two become cars 0 and 1.
void TrafficManager::LoadVehicles(const VehiclePool* pool, int count, IBehaviourList& behaviours) {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    // Initialisation carries on with an empty table, and the loops over the cars then have nothing
    // to do.
    if (!pool || !content) {
        eng::log::Error("[Traffic] No vehicle pool: the streets stay empty");
        return;
    }
    for (const std::string& prefab : pool->Fill(count)) {
        eng::Object* copy = content->Instantiate(prefab, eng::Vec3(0), eng::Identity(), _holder.Get());
        if (!copy) continue;
        auto* vehicle = copy->Get<VehicleComponent>();
        if (!vehicle) {
            eng::log::Error("{} has no VehicleComponent and cannot drive in traffic", prefab);
            // The copy is already in the scene under the holder, so skipping it without this would
            // leave it there.
            world().Destroy(*copy);
            continue;
        }
        // Stays hidden until ActivateVehicle has given it a waypoint and a pose.
        copy->SetActive(false);
        // The count before Add is the slot Add fills. Movement, behaviours and listIndex share
        // this number, so no other car may be added in between.
        int index = _allVehiclesData->count();
        // Named by its place in the table, as the walkers are, so that each car can be told apart.
        copy->SetName(copy->name() + std::to_string(index));
        // Moving the unique_ptr into the table later does not move the object itself, so the
        // reference handed to the blinkers below stays valid.
        auto movement = std::make_unique<MovementInfo>(index, _trafficWaypointsData.Get());
        auto blinkers = std::make_unique<BlinkersController>(*movement, *_trafficWaypointsData, vehicle->lights.Get());
        auto list = behaviours.GetBehaviours();
        for (auto& b : list)
            b->Initialize(index, vehicle, _trafficWaypointsData.Get(), _allVehiclesData.get());
        auto manager = std::make_unique<BehaviourManager>(index, std::move(list));
        _allVehiclesData->Add(*vehicle, std::move(movement), std::move(manager), std::move(blinkers));
        vehicle->listIndex = index;
        // Where the maximum is below the minimum, max() closes the range instead of turning it
        // round: 40 and 30 give 40 to 40.
        float kmh = world().random("traffic").Range(
            float(vehicle->minPossibleSpeed), float(std::max(vehicle->minPossibleSpeed, vehicle->maxPossibleSpeed)));
        vehicle->SetMaxSpeed(kmh);
    }
    if (_allVehiclesData->count() == 0 && count > 0)
        eng::log::Error("The vehicle pool is empty: add at least one valid traffic car template to the pool");
}

void TrafficManager::SetPlayer(eng::Transform* player) {
    _player.Reset(player);
}

// The port closes before the tables go, so that no caller reaches into them. _instance is cleared
// just when it points here, which leaves another manager's entry alone.
void TrafficManager::OnDestroy() {
    Port<ITrafficVehicles>::Unregister(*this);
    if (_instance.Get() == this) _instance.Reset();
    // The pedestrian system goes down with the traffic, and the traffic with it.
    UrbanSystem::Internal::DestroyableManager::Instance().DestroyAll();
    // Released ahead of the table it was initialised with.
    _behaviourImplementation.reset();
    _allVehiclesData.reset();
    Events::Clear();
    _initialized = false;
}

// Gives -1 while there is no vehicle table, before Initialize and after OnDestroy.
int TrafficManager::GetVehicleIndex(eng::Object* vehicle) {
    return _allVehiclesData ? _allVehiclesData->GetVehicleIndex(vehicle) : -1;
}

// Unlike DeactivateVehicle this leaves the car visible, since somebody else goes on using it. The
// two flags take it out of the updates and the neighbour searches until ReclaimPutAwayVehicles
// clears the exclusion.
void TrafficManager::ExcludeVehicleFromSystem(int index) {
    if (!_allVehiclesData || !_allVehiclesData->IsValid(index)) {
        eng::log::Error("Vehicle index {} is invalid. It should be between 0 and {}", index,
                        _allVehiclesData ? _allVehiclesData->count() : 0);
        return;
    }
    _allVehiclesData->excludedVehicles[size_t(index)] = true;
    VehicleDriveState& drive = _allVehiclesData->Drive(index);
    _allVehiclesData->Behaviours(index).StopAll();
    _allVehiclesData->Blinkers(index).UpdateBlinkers(BlinkType::Stop);
    // UpdateVehicle no longer runs for this car, so its component is told directly as well.
    if (VehicleComponent* v = _allVehiclesData->Vehicle(index)) v->SetBlinker(BlinkType::Stop);
    drive.inTraffic = false;
    drive.speed = 0;
    if (_density) _density->VehicleLeft(index);
}

// Clears what the last trip left, builds a path, then poses and shows the car. The path has to
// come before the pose, because the car faces its second waypoint. A bad waypoint leaves the car
// as it was.
void TrafficManager::ActivateVehicle(int v, int waypointIndex) {
    VehicleComponent* vehicle = _allVehiclesData->Vehicle(v);
    const TrafficWaypoint* w = _trafficWaypointsData->Get(waypointIndex);
    if (!vehicle || !w) return;
    MovementInfo& info = _allVehiclesData->Movement(v);
    // The path needs a waypoint to have come from: the first predecessor stands in for it, or -1
    // where the lane begins.
    info.ResetPath(waypointIndex, w->_prev.empty() ? -1 : w->_prev.front());
    info.ForgetRules();
    info.ResetObstacle();
    info.offset = info.originalOffset = 0;
    info.correctionPercent = 1;
    info.ignoreRuls = false;
    info.NoWaypoints = false;
    info._hasPath = false;
    ExtendPath(v);
    // With no second waypoint there is nothing to aim at, and the car faces the world's forward.
    // Flattening the direction keeps a sloping lane from tilting the car.
    eng::Vec3 ahead = info.GetAngleLength() > 1 ? info.GetPosition(1) - w->_position : eng::kForward;
    eng::Quat facing = eng::LookRotation(eng::Flat(ahead));
    eng::Object& car = vehicle->object();
    if (vehicle->standCollider) vehicle->standCollider->SetActive(false);
    // Forces and collisions do not move a kinematic body, so the traffic alone decides where the
    // car goes.
    if (eng::RigidBody* body = vehicle->body()) body->isKinematic = true;
    // Posed before it is shown, so that it does not flash up where it was put away.
    car.transform().SetPose(w->_position, facing);
    vehicle->SetEnabled(true);
    car.SetActive(true);
    VehicleDriveState& drive = _allVehiclesData->Drive(v);
    drive = VehicleDriveState();
    drive.inTraffic = true;
    // Half the lower of lane limit and car limit: 14 and 12 m/s give a start at 6 m/s. It must
    // follow the reset above, which would wipe it.
    drive.speed = std::min(w->SpeedMs(), vehicle->GetMaxSpeedMS()) * 0.5f;
    if (_sensor) _sensor->Forget(v);
    if (_driver) _driver->Place(v);
    _allVehiclesData->Blinkers(v).UpdateBlinkers(BlinkType::Stop);
    Events::TriggerVehicleActivatedEvent(v, waypointIndex);
    info.PathChanged();
}

// Clearing inTraffic along with hiding the car matters: ReclaimPutAwayVehicles would otherwise
// take it for one hidden from outside. The density is not told here, so that is left to the
// caller.
void TrafficManager::DeactivateVehicle(int v) {
    VehicleComponent* vehicle = _allVehiclesData->Vehicle(v);
    _allVehiclesData->Behaviours(v).StopAll();
    VehicleDriveState& drive = _allVehiclesData->Drive(v);
    drive.inTraffic = false;
    drive.speed = 0;
    if (_sensor) _sensor->Forget(v);
    MovementInfo& info = _allVehiclesData->Movement(v);
    info.ResetPath(-1, -1);
    info.ResetObstacle();
    if (vehicle) vehicle->object().SetActive(false);
}

// Filters first and draws afterwards, so the open branches share the chance evenly: with one of
// three closed, the other two get half each. At most eight take part, the size of the array.
int TrafficManager::ChooseNext(int waypointIndex, int v) {
    const TrafficWaypoint* w = _trafficWaypointsData->Get(waypointIndex);
    VehicleComponent* vehicle = _allVehiclesData->Vehicle(v);
    if (!w || !vehicle) return -1;
    int options[8];
    int n = 0;
    for (int next : w->_neighbors) {
        const TrafficWaypoint* candidate = _trafficWaypointsData->Get(next);
        if (!candidate || candidate->_temporaryDisabled || !candidate->Allows(vehicle->vehicleType)) continue;
        if (n < 8) options[n++] = next;
    }
    if (n == 0) return -1;
    return options[world().random("traffic").Range(0, n)];
}

// Grows the path from its last waypoint, so a path of 1 with a length of 5 gains four. An empty
// path has no end to grow from and stays empty; a dead end leaves it short.
void TrafficManager::ExtendPath(int v) {
    MovementInfo& info = _allVehiclesData->Movement(v);
    bool signalled = false;
    while (!info.path().empty() && int(info.path().size()) < _options.defaultPathLength) {
        int next = ChooseNext(info.path().back(), v);
        if (next < 0) break;
        info.AddWaypoint(next);
        const TrafficWaypoint* w = _trafficWaypointsData->Get(next);
        if (w && w->_blinkType != BlinkType::None) signalled = true;
    }
    // Signalled once after the loop, when the path is complete, however many new waypoints carry a
    // blink type.
    if (signalled) _allVehiclesData->Blinkers(v).UpdateBlinkers(BlinkType::Start);
}

// Drops the planned route and starts again from the given waypoint, keeping the one the car came
// from. PathChanged waits until the new path is filled.
void TrafficManager::AddWaypointAndClear(int waypointIndex, int v) {
    if (!_allVehiclesData->IsValid(v) || !_trafficWaypointsData->IsValid(waypointIndex)) return;
    MovementInfo& info = _allVehiclesData->Movement(v);
    info.ResetPath(waypointIndex, info.previousWaypoint());
    info._hasPath = false;
    ExtendPath(v);
    info.PathChanged();
}

// Collects the waypoints that lead to the target, then looks for cars heading to one of them and
// compares arrival times. A waypoint the player is making for counts as taken.
bool TrafficManager::AllPreviousWaypointsAreFree(int waypointIndex, int v, bool ignoreTime) {
    const TrafficWaypoint* target = _trafficWaypointsData->Get(waypointIndex);
    VehicleComponent* self = _allVehiclesData->Vehicle(v);
    if (!target || !self) return false;
    if (_playerWaypointsManager->IsThisWaypointIndexATarget(waypointIndex)) return false;
    // The lane leading to the waypoint, back to a car's worth of warning.
    std::vector<int> leading{waypointIndex};
    // The list grows while it is walked, hence the index instead of an iterator. The find keeps
    // looping lanes from being added twice. The limit of 16 is tested before a waypoint's
    // predecessors are added, so the list can end slightly above it.
    for (size_t i = 0; i < leading.size() && leading.size() < 16; ++i)
        if (const TrafficWaypoint* w = _trafficWaypointsData->Get(leading[i]))
            for (int p : w->_prev)
                if (const TrafficWaypoint* q = _trafficWaypointsData->Get(p);
                    q && eng::Distance(q->_position, target->_position) < kLookBack &&
                    std::find(leading.begin(), leading.end(), p) == leading.end())
                    leading.push_back(p);
    // The floor of 0.5 m/s avoids dividing by zero: a standing car 10 m away counts as 20 s away.
    float ownSpeed = std::max(0.5f, std::fabs(_allVehiclesData->Drive(v).speed));
    float ownTime = eng::Distance(self->transform().position(), target->_position) / ownSpeed;
    for (int u = 0; u < _allVehiclesData->count(); ++u) {
        if (u == v || !_allVehiclesData->Drive(u).inTraffic) continue;
        const MovementInfo& other = _allVehiclesData->Movement(u);
        int heading = other.GetWaypointIndex(0);
        if (std::find(leading.begin(), leading.end(), heading) == leading.end()) continue;
        VehicleComponent* car = _allVehiclesData->Vehicle(u);
        if (!car) continue;
        float distance = eng::Distance(car->transform().position(), target->_position);
        // Speeds do not matter in this mode: a car heading this way blocks when it is within 8 m
        // of the target waypoint.
        if (ignoreTime) {
            if (distance < kAbreast) return false;
            continue;
        }
        float time = distance / std::max(0.5f, std::fabs(_allVehiclesData->Drive(u).speed));
        // At 10 m/s and 20 m we need 2 s. Another car at that speed blocks from 28 m (2.8 s,
        // within 2 + 1) but not from 35 m (3.5 s).
        if (time <= ownTime + kMargin) return false;
    }
    return true;
}

// The stored steer is a share of the car's own maximum: 0.5 with a maxSteer of 30 gives 15.
float TrafficManager::GetSteeringAngle(int v) const {
    if (!_allVehiclesData || !_allVehiclesData->IsValid(v)) return 0;
    VehicleComponent* vehicle = _allVehiclesData->Vehicle(v);
    return vehicle ? _allVehiclesData->Drive(v).steer * vehicle->maxSteer : 0;
}

// An index outside the table, such as -1, counts as clear. A car within the radius blocks whatever
// its heading or speed; one outside must be approaching with right of way.
bool TrafficManager::IsJunctionClear(int junction, int v) const {
    if (junction < 0 || junction >= int(_trafficWaypointsData->junctions.size())) return true;
    const TrafficJunction& j = _trafficWaypointsData->junctions[size_t(junction)];
    for (int u = 0; u < _allVehiclesData->count(); ++u) {
        if (u == v || !_allVehiclesData->Drive(u).inTraffic) continue;
        VehicleComponent* car = _allVehiclesData->Vehicle(u);
        if (!car) continue;
        float distance = eng::Distance(eng::Flat(car->transform().position()), eng::Flat(j.center));
        if (distance < j.radius) return false;
        const TrafficWaypoint* heading = _trafficWaypointsData->Get(_allVehiclesData->Movement(u).GetWaypointIndex(0));
        // Cars on lanes that give way are passed over, so two of them waiting do not block each
        // other from here.
        if (!heading || heading->_junction != junction || heading->_giveWay) continue;
        // A car 15 m off at 5 m/s blocks, while one standing at its line does not.
        if (distance < kApproach && std::fabs(_allVehiclesData->Drive(u).speed) > 1) return false;
    }
    return true;
}

bool TrafficManager::HasOncomingVehicle(int v) const {
    VehicleComponent* self = _allVehiclesData->Vehicle(v);
    if (!self) return false;
    eng::Vec3 forward = eng::Flat(self->GetForwardVector());
    // Up crossed with forward points right, so a negative side below means the car is on our left.
    eng::Vec3 right = eng::Cross(eng::kUp, forward);
    for (int u = 0; u < _allVehiclesData->count(); ++u) {
        if (u == v || !_allVehiclesData->Drive(u).inTraffic) continue;
        VehicleComponent* car = _allVehiclesData->Vehicle(u);
        if (!car) continue;
        eng::Vec3 to = eng::Flat(car->transform().position() - self->transform().position());
        float ahead = eng::Dot(to, forward), side = eng::Dot(to, right);
        // A car on its way toward us, or one standing in the stretch the pass needs.
        bool moving = std::fabs(_allVehiclesData->Drive(u).speed) > kOncomingMoving;
        // A standing car 20 m ahead is beyond the 14 m and does not count; the same car moving
        // does, up to 30 m.
        float reach = moving ? kOncomingAhead : kPassingStretch;
        if (ahead > 0 && ahead < reach && side < 0 && side > -kOncomingBeside &&
            eng::Dot(eng::Flat(car->GetForwardVector()), forward) < -0.5f)
            return true;
    }
    return false;
}

bool TrafficManager::HasVehicleBehind(int v, float distance) const {
    VehicleComponent* self = _allVehiclesData->Vehicle(v);
    if (!self) return false;
    eng::Vec3 forward = eng::Flat(self->GetForwardVector());
    eng::Vec3 right = eng::Cross(eng::kUp, forward);
    for (int u = 0; u < _allVehiclesData->count(); ++u) {
        if (u == v || !_allVehiclesData->Drive(u).inTraffic) continue;
        VehicleComponent* car = _allVehiclesData->Vehicle(u);
        if (!car) continue;
        eng::Vec3 to = eng::Flat(car->transform().position() - self->transform().position());
        float behind = -eng::Dot(to, forward);
        // The width is allowed to either side of the middle: a car 2 m wide looks at a strip 4 m
        // across.
        if (behind > 0 && behind < distance && std::fabs(eng::Dot(to, right)) < self->width) return true;
    }
    return false;
}

void TrafficManager::VehicleContact(VehicleComponent& vehicle, const eng::Contact& contact) {
    int v = vehicle.listIndex;
    if (!_initialized || !_allVehiclesData->IsValid(v) || _allVehiclesData->excludedVehicles[size_t(v)] ||
        !_allVehiclesData->Drive(v).inTraffic || !contact.otherCollider)
        return;
    // The whole relative speed is measured, so scraping along at 1 m/s counts as much as a head-on
    // touch.
    if (eng::Length(contact.relativeVelocity) < kCrashSpeed) return;
    Events::TriggerVehicleCrashEvent(v, _sensor->Classify(*contact.otherCollider), contact.otherCollider);
}

// Brings the flags back in line with what is visible, as objects can be hidden or shown without
// the manager being called.
void TrafficManager::ReclaimPutAwayVehicles() {
    for (int v = 0; v < _allVehiclesData->count(); ++v) {
        VehicleComponent* vehicle = _allVehiclesData->Vehicle(v);
        if (!vehicle) continue;
        bool shown = vehicle->object().activeSelf();
        VehicleDriveState& drive = _allVehiclesData->Drive(v);
        if (_allVehiclesData->excludedVehicles[size_t(v)]) {
            // A car the hero drove is ours again once it has been put away; one wrecked under him (hidden with
            // him in it) is still his until he gets out.
            const IDriveSource* source = vehicle->object().Get<IDriveSource>();
            // Being hidden is not enough while the player is still driving the car. Once the flag
            // is cleared, the car is an ordinary pooled one again.
            if (!shown && !(source && source->IsDrivenByPlayer()))
                _allVehiclesData->excludedVehicles[size_t(v)] = false;
            continue;
        }
        // Hidden from outside in mid-drive: the car leaves the traffic here, and the density is
        // told.
        if (drive.inTraffic && !shown) {
            _allVehiclesData->Behaviours(v).StopAll();
            drive.inTraffic = false;
            _density->VehicleLeft(v);
        } else if (!drive.inTraffic && shown) {
            // Shown but neither in traffic nor excluded, so it goes back out of sight.
            vehicle->object().SetActive(false);
        }
    }
}

// Reclaiming comes first, so that cars hidden since the last frame are not updated. The lights are
// set before the cars decide, and the density adjusts numbers after they have.
void TrafficManager::OnUpdate() {
    if (!_initialized) return;
    _allVehiclesData->deltaTime = world().time().deltaTime;
    ReclaimPutAwayVehicles();
    _intersections->Update(float(world().time().time));
    for (int v = 0; v < _allVehiclesData->count(); ++v)
        if (_allVehiclesData->Drive(v).inTraffic && !_allVehiclesData->excludedVehicles[size_t(v)]) UpdateVehicle(v);
    _density->Update();
}

void TrafficManager::UpdateVehicle(int v) {
    VehicleComponent* vehicle = _allVehiclesData->Vehicle(v);
    if (!vehicle) return;
    MovementInfo& info = _allVehiclesData->Movement(v);
    // The sensor and the rules run before the behaviours, which then decide on this frame's view
    // of the road.
    _sensor->Sense(v);
    info.RefreshRules();
    VehicleDriveState& drive = _allVehiclesData->Drive(v);
    drive.request =
        _allVehiclesData->Behaviours(v).ExecuteBehaviour(info, drive.requiredBrake, drive.stopTargetReached,
                                                         drive.stopPosition, drive.gear, vehicle->GetFrontPosition());
    vehicle->ShowMotion(drive.speed, drive.steer * vehicle->maxSteer, _allVehiclesData->deltaTime);
}

// Uses the same test as OnUpdate, so a car is driven just while its behaviours run too.
void TrafficManager::OnFixedStep() {
    if (!_initialized) return;
    float dt = world().time().deltaTime;
    for (int v = 0; v < _allVehiclesData->count(); ++v)
        if (_allVehiclesData->Drive(v).inTraffic && !_allVehiclesData->excludedVehicles[size_t(v)])
            _driver->Step(v, dt);
}

}  // namespace Trov::TrafficSystem::Internal
