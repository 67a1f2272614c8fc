/*
 * Runs the walkers of a scene: Initialize gathers the grid, the waypoint data and the layers and
 * builds the helpers, which the engine's update callbacks then drive. OnFixedStep copies positions
 * into arrays, lets WalkJob work on them and gets new waypoints for the walkers it flagged.
 * OnUpdate passes on the turn angles, takes back at most one walker and lets the density manager
 * add one. The arrays share one index, the walker's place in AllPedestrians, and destination
 * events write the targets that the next step reads. Until Initialize has succeeded, both update
 * callbacks do nothing.
 */
#include "city/pedestrians/pedestrian_manager.h"

#include <algorithm>
#include <thread>

#include "city/destroyable_manager.h"
#include "city/grid_data.h"
#include "city/pedestrians/all_crossings.h"
#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/job_workers.h"
#include "city/pedestrians/layer_setup.h"
#include "city/pedestrians/path_finding_manager.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_ai.h"
#include "city/pedestrians/pedestrian_modules.h"
#include "city/pedestrians/pedestrian_position_validator.h"
#include "city/pedestrians/pedestrian_waypoint_manager.h"
#include "city/pedestrians/pedestrian_waypoint_settings.h"
#include "city/pedestrians/pedestrian_waypoints_data.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "city/pedestrians/walk_job.h"
#include "city/pedestrians/waypoint_activator.h"
#include "city/pedestrians/waypoint_extension_methods.h"
#include "engine/data/content_library.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

using C = PedestrianSystemConstants;

namespace {

constexpr const char* kLayerSetupPath = "city/pedestrians/PedestrianLayerSetupData";
constexpr int kMaxHelperThreads = 3;  // The step is tiny; more threads only cost their wake-up.

/// The one component of this class in the scene; nullptr, with the reason, for none or several.
template <class T>
T* FindSingle(eng::World& world, const char* what) {
    std::vector<T*> found;
    world.FindComponents(found, true);
    if (found.empty()) {
        eng::log::Error("[PedestrianManager] No {} found in the scene", what);
        return nullptr;
    }
    if (found.size() > 1) {
        eng::log::Error("[PedestrianManager] {} {} found in the scene; there must be one", found.size(), what);
        return nullptr;
    }
    return found[0];
}

/// A network laid out as waypoint objects in the scene, with no records given, becomes the records, in scene order.
void ConvertLaidOutWaypoints(eng::World& world, PedestrianWaypointsData& data) {
    std::vector<PedestrianWaypointSettings*> all;
    world.FindComponents(all, true);
    if (!all.empty()) data.SetPedestrianWaypoints(WaypointExtensionMethods::ToPlayWaypoints(all, all));
}

void WalkBatch(const void* context, int begin, int end) {
    const auto& job = *static_cast<const WalkJob*>(context);
    for (int i = begin; i < end; ++i)
        job.Execute(i);
}

}  // namespace

PedestrianManager::PedestrianManager() = default;
PedestrianManager::~PedestrianManager() = default;

// The manager is created on first use, on the object that holds the waypoint data, so a scene with
// none or several of those gets nullptr. The result is not yet running: Initialize must follow.
PedestrianManager* PedestrianManager::Instance(eng::World& world) {
    if (PedestrianManager* m = _instance.Get()) return m;
    auto* data = FindSingle<PedestrianWaypointsData>(world, "PedestrianWaypointsData");
    if (!data) {
        eng::log::Error("{}", PedestrianSystemErrors::FatalError);
        return nullptr;
    }
    _instance.Reset(&data->object().Add<PedestrianManager>());
    return _instance.Get();
}

// Checks come first and building after: every return of false lies before the event subscriptions,
// so a failed call leaves no listener behind, and _initialized is set only at the very end.
bool PedestrianManager::Initialize(std::vector<eng::Ref<eng::Transform>> cameras, int maxNumberOfPedestrians,
                                   const PedestrianPool* pool, PedestrianSystemOptions& options) {
    eng::World& w = world();
    eng::ContentLibrary* content = eng::ContentLibrary::Of(w);
    LayerSetup* layers = content ? content->Load<LayerSetup>(kLayerSetupPath) : nullptr;
    if (!layers) {
        eng::log::Error("{}", PedestrianSystemErrors::LayersNotConfigured);
        return false;
    }
    if (maxNumberOfPedestrians <= 0) {
        eng::log::Error("{}", PedestrianSystemErrors::NoPedestrians);
        return false;
    }
    std::string error;
    _gridData = FindSingle<UrbanSystem::Internal::GridData>(w, "GridData");
    if (!_gridData) return false;
    if (!_gridData->IsValid(error)) {
        eng::log::Error("{}", error);
        return false;
    }
    auto* data = FindSingle<PedestrianWaypointsData>(w, "PedestrianWaypointsData");
    if (!data) return false;
    // Laid-out waypoints are converted before IsValid, so the new records pass the same check as
    // given ones. Records that are already set stay as they are.
    if (!data->IsSet()) ConvertLaidOutWaypoints(w, *data);
    if (!data->IsValid(error)) {
        eng::log::Error("{}", error);
        return false;
    }
    _pedestrianWaypointsDataHandler = std::make_unique<PedestrianWaypointsDataHandler>(*data);

    eng::Object* holder = w.Find(C::PlayHolder, true);
    _pedestrianModules = holder ? holder->Get<PedestrianModules>() : nullptr;
    if (!_pedestrianModules) {
        eng::log::Error("Object {} not found", C::PlayHolder);
        return false;
    }
    // Without the path finding module this stays null, and GetPath answers with an error and an
    // empty path.
    if (_pedestrianModules->PathFinding())
        _pathFindingManager = std::make_unique<PathFindingManager>(*_pedestrianWaypointsDataHandler);

    // Subscribed before the density manager is built, whose constructor already places walkers and
    // fires added events; any later and their first targets would be missed.
    destinationSubscription_ =
        Events::OnDestinationChanged.Add([this](int i, eng::Vec3 p) { DestinationChanged(i, p); }, this);
    addedSubscription_ = Events::OnPedestrianAdded.Add([this](int i, eng::Vec3 p) { PedestrianAdded(i, p); }, this);

    size_t n = size_t(maxNumberOfPedestrians);
    // Sized before the density manager exists, because the handlers ignore an index beyond the
    // arrays, and a later assign would wipe the first targets.
    _allPositions.assign(n, eng::Vec3(0));
    _forwardDirections.assign(n, eng::Vec3(0));
    _targetPosition.assign(n, eng::Vec3(0));
    _turnAngle.assign(n, 0);
    // Plain bool arrays, since a vector of bool packs its bits and cannot give the job a span of
    // bool. make_unique starts them at false.
    _needsWaypoint = std::make_unique<bool[]>(n);
    _pedestrianReadyToRemove = std::make_unique<bool[]>(n);
    _pedestrianTypes.assign(n, PedestrianTypes::Normal);
    _pedestrianListIndex.assign(n, 0);
    _pedestrianRigidbody.assign(n, eng::Ref<eng::RigidBody>());
    _activeCameras = cameras;
    _up = eng::Vec3(0, 1, 0);
    _maxNumberOfPedestrians = maxNumberOfPedestrians;
    _activeSquaresLevel = options.ActiveSquaresLevel;

    _allPedestrians = std::make_unique<AllPedestrians>(transform(), pool, maxNumberOfPedestrians,
                                                       layers->BuildingsLayers(w), layers->ObstaclesLayers(w),
                                                       layers->PlayerLayers(w), options.PedestrianBehaviours());
    // Must run before the density manager is built: with no camera positions it would place no
    // walkers at start.
    RefreshCameraPositions();

    float cell = float(_gridData->_gridCellSize);
    // A negative distance asks for a default taken from the cell size, which is written back into
    // the caller's options: cells of 50 give 125 for removal and 75 for adding.
    if (options.DistanceToRemove < 0) options.DistanceToRemove = 2.5f * cell;
    if (options.MinDistanceToAdd < 0) options.MinDistanceToAdd = 1.5f * cell;
    _minDistanceToAdd = options.MinDistanceToAdd;
    // Kept as a square, so 125 becomes 15625; whatever reads it must compare it with a squared
    // distance.
    _distanceToRemove = options.DistanceToRemove * options.DistanceToRemove;

    _positionValidator =
        std::make_unique<PedestrianPositionValidator>(w, cameras, layers->PedestrianLayers(w), layers->PlayerLayers(w),
                                                      layers->BuildingsLayers(w), options.MinDistanceToAdd, false);
    _waypointManager = std::make_unique<PedestrianWaypointManager>(maxNumberOfPedestrians, *_gridData,
                                                                   *_pedestrianWaypointsDataHandler);
    _waypointManager->SetSpawnWaypointSelector(options.SpawnWaypointSelector());
    _waypointActivator =
        std::make_unique<WaypointActivator>(options.DisableWaypointsArea, *_pedestrianWaypointsDataHandler, *_gridData);

    eng::Vec3 firstPosition(0), firstForward(0, 0, 1);
    if (!cameras.empty() && cameras[0]) {
        firstPosition = cameras[0]->position();
        firstForward = cameras[0]->forward();
    }
    _densityManager = std::make_unique<PedestrianDensityManager>(
        *_allPedestrians, *_waypointManager, *_gridData, *_positionValidator, *_pedestrianWaypointsDataHandler,
        w.random("walkers"), _activeCameraPositions, firstPosition, firstForward, maxNumberOfPedestrians,
        options.ActiveSquaresLevel, options.UseWaypointPriority, options.InitialDensity, false);
    _pedestrianAI = std::make_unique<PedestrianAI>(*_waypointManager, *_pedestrianWaypointsDataHandler,
                                                   *_allPedestrians, options.DefaultPathLength, w.random("walkers"));
    _allCrossings = std::make_unique<AllCrossings>(w, *_pedestrianWaypointsDataHandler);

    for (int i = 0; i < _allPedestrians->count() && i < maxNumberOfPedestrians; ++i) {
        Pedestrian* p = _allPedestrians->GetPedestrian(i);
        _pedestrianTypes[size_t(i)] = p->_type;
        _pedestrianRigidbody[size_t(i)].Reset(p->GetRigidBody());
        _pedestrianListIndex[size_t(i)] = p->PedestrianIndex;
        p->SetGroundLayers(layers->GroundLayers(w));
    }
    // hardware_concurrency may answer 0 when the number is unknown, hence the second formula. With
    // 100 walkers and 8 cores the first gives 100 / 8 + 1 = 13.
    int cores = int(std::thread::hardware_concurrency());
    _nrOfJobs = cores > 0 ? maxNumberOfPedestrians / cores + 1 : maxNumberOfPedestrians / 4;
    // One core is left for the calling thread: 8 cores give 7, clamped to 3 helpers, while 1 core
    // or an unknown number gives none.
    workers_ = std::make_unique<JobWorkers>(std::clamp(cores - 1, 0, kMaxHelperThreads));
    _initialized = true;
    return true;
}

// The bounds check also covers an event that arrives after ReleaseArrays, when the size is 0.
void PedestrianManager::DestinationChanged(int index, eng::Vec3 position) {
    if (index >= 0 && size_t(index) < _targetPosition.size()) _targetPosition[size_t(index)] = position;
}

void PedestrianManager::PedestrianAdded(int index, eng::Vec3 position) {
    if (index < 0 || size_t(index) >= _targetPosition.size()) return;
    _targetPosition[size_t(index)] = position;
    // A walker sent out again would otherwise start with the turn angle of its last outing.
    _turnAngle[size_t(index)] = 0;
}

// Missing cameras are left out, so this list can be shorter than _activeCameras, and an index into
// one does not fit the other.
void PedestrianManager::RefreshCameraPositions() {
    _activeCameraPositions.clear();
    for (const auto& camera : _activeCameras)
        if (camera) _activeCameraPositions.push_back(camera->position());
}

void PedestrianManager::UpdateCamera(std::vector<eng::Ref<eng::Transform>> cameras) {
    if (!_initialized) return;
    _activeCameras = cameras;
    RefreshCameraPositions();
    _densityManager->UpdateCameraPositions(std::move(cameras));
}

// Can be called before Initialize, but Initialize then takes the level from its options.
void PedestrianManager::SetActiveSquaresLevel(int level) {
    _activeSquaresLevel = level;
    if (_densityManager) _densityManager->UpdateActiveSquares(level);
}

void PedestrianManager::OnUpdate() {
    if (!_initialized) return;
    _pedestrianAI->UpdatePedestrians(_turnAngle);
    // One walker is looked at per frame, so with 100 of them a walker flagged for removal may wait
    // up to 100 frames.
    if (++_indexToRemove >= _maxNumberOfPedestrians) _indexToRemove = 0;
    _activeCameraIndex = _activeCameras.empty() ? 0 : world().random("walkers").Range(0, int(_activeCameras.size()));
    int i = _indexToRemove;
    // The flag may be old: the walker could have been taken back by a direct call since the job
    // set it, so its state is asked again.
    if (_pedestrianReadyToRemove[size_t(i)] && _allPedestrians->IsActive(i) && _allPedestrians->CanBeRemoved(i)) {
        _densityManager->RemovePedestrian(i, false);
        _pedestrianReadyToRemove[size_t(i)] = false;
    }
    // Done before the return below, so the next fixed step gets current positions even when the
    // camera drawn for this frame is missing.
    RefreshCameraPositions();
    if (_activeCameras.empty() || !_activeCameras[size_t(_activeCameraIndex)]) return;
    eng::Transform& camera = *_activeCameras[size_t(_activeCameraIndex)];
    _densityManager->UpdatePedestrianDensity(camera.position(), camera.forward(), camera.position());
}

// Scene objects are read here, on the calling thread, so that the job's threads can work on plain
// arrays.
void PedestrianManager::CopyPositions() {
    for (int i = 0; i < _allPedestrians->count() && i < _maxNumberOfPedestrians; ++i) {
        _allPositions[size_t(i)] = _allPedestrians->GetPosition(i);
        _forwardDirections[size_t(i)] = _allPedestrians->GetForwardVector(i);
    }
}

// The job only views the arrays and itself lives on this stack, so Run must not return before
// every batch is finished; OnFixedStep also reads the flags right afterwards.
void PedestrianManager::RunWalkStep() {
    size_t n = size_t(_maxNumberOfPedestrians);
    WalkJob job;
    job.TargetWaypointPosition = _targetPosition;
    job.AllBotsPosition = _allPositions;
    job.ForwardDirection = _forwardDirections;
    job.CameraPositions = _activeCameraPositions;
    job.WorldUp = _up;
    job.FixedDeltaTime = world().time().fixedDeltaTime;
    job.DistanceToRemove = _distanceToRemove;
    job.CurrentAngle = _turnAngle;
    job.NeedsWaypoint = std::span<bool>(_needsWaypoint.get(), n);
    job.ReadyToRemove = std::span<bool>(_pedestrianReadyToRemove.get(), n);
    workers_->Run(int(n), _nrOfJobs, &WalkBatch, &job);
}

void PedestrianManager::OnFixedStep() {
    if (!_initialized) return;
    CopyPositions();
    RunWalkStep();
    for (int i = 0; i < _allPedestrians->count() && i < _maxNumberOfPedestrians; ++i) {
        if (!_needsWaypoint[size_t(i)]) continue;
        Pedestrian* p = _allPedestrians->GetPedestrian(i);
        // A hidden walker keeps its flag, as the reset below is not reached.
        if (!p->object().activeInHierarchy()) continue;
        _pedestrianAI->RequestWaypoint(i, false);
        _needsWaypoint[size_t(i)] = false;
    }
}

void PedestrianManager::RemovePedestrian(int index, bool force) {
    if (_initialized) _densityManager->RemovePedestrian(index, force);
}

// With a destination the path is sought at once, from the position given, and a failure drops the
// request before it is queued. The density manager copies the path, so a local vector may be
// passed by address.
void PedestrianManager::AddPedestrianAtPosition(eng::Vec3 position, PedestrianTypes type,
                                                PedestrianDensityManager::CompleteMethod completeMethod,
                                                const eng::Vec3* destination, int pedestrianIndex) {
    if (!_initialized) return;
    if (!destination) {
        _densityManager->AddPedestrianAtPosition(position, type, std::move(completeMethod), nullptr, pedestrianIndex);
        return;
    }
    std::vector<int> path = GetPath(position, *destination, type);
    if (path.empty()) {
        eng::log::Warning("Path not found from ({}, {}, {}) to ({}, {}, {}) for {}. This request will be ignored",
                          position.x, position.y, position.z, destination->x, destination->y, destination->z,
                          eng::NameOf(type));
        return;
    }
    _densityManager->AddPedestrianAtPosition(position, type, std::move(completeMethod), &path, pedestrianIndex);
}

// Callers take an empty result as not found, whether path finding is absent or gave no path.
std::vector<int> PedestrianManager::GetPath(eng::Vec3 from, eng::Vec3 to, PedestrianTypes type) const {
    if (!_pathFindingManager) {
        eng::log::Error("{}", PedestrianSystemErrors::NoPathFindingWaypoints);
        return {};
    }
    return _pathFindingManager->GetPath(from, to, type);
}

// The path starts where the walker stands now. SetPath is reached only with a path found, so a
// failure leaves the walker on its present one.
void PedestrianManager::SetDestination(int index, eng::Vec3 position) {
    if (!_initialized || !_allPedestrians->GetPedestrianWithValidation(index)) return;
    std::vector<int> path =
        GetPath(_allPedestrians->GetPosition(index), position, _allPedestrians->GetPedestrianType(index));
    if (path.empty()) {
        eng::log::Warning("Path not found from pedestrian {} to ({}, {}, {}). This request will be ignored", index,
                          position.x, position.y, position.z);
        return;
    }
    _waypointManager->SetPath(index, path);
}

void PedestrianManager::ReleaseArrays() {
    _allPositions.clear();
    _forwardDirections.clear();
    _targetPosition.clear();
    _turnAngle.clear();
    _needsWaypoint.reset();
    _pedestrianReadyToRemove.reset();
    _pedestrianTypes.clear();
    _pedestrianListIndex.clear();
    _pedestrianRigidbody.clear();
}

void PedestrianManager::OnDestroy() {
    _initialized = false;
    if (destinationSubscription_) Events::OnDestinationChanged.Remove(destinationSubscription_);
    if (addedSubscription_) Events::OnPedestrianAdded.Remove(addedSubscription_);
    destinationSubscription_ = addedSubscription_ = 0;
    ReleaseArrays();
    workers_.reset();
    UrbanSystem::Internal::DestroyableManager::Instance().DestroyAll();
    // Users go before what they point to: the AI and the density manager hold plain pointers to
    // the waypoint manager and AllPedestrians, so they are released earlier, and the data handler
    // they also point to goes last.
    _allCrossings.reset();
    _pathFindingManager.reset();
    _pedestrianAI.reset();
    _densityManager.reset();
    _waypointActivator.reset();
    _positionValidator.reset();
    _waypointManager.reset();
    _allPedestrians.reset();
    _pedestrianWaypointsDataHandler.reset();
    // Only the manager that Instance hands out clears the reference; another one being destroyed
    // leaves it in place.
    if (_instance.Get() == this) _instance.Reset();
    Events::Clear();
}

}  // namespace Trov::PedestrianSystem::Internal
