/*
 * Forwards the game's static calls to the parts of the one PedestrianManager: density, waypoints,
 * AI, crossings and the pool. Initialize has to come first, as it is what brings the manager up.
 * Until the manager reports itself initialized, the other calls do nothing and the queries return
 * an empty, false, null or invalid value without logging. A query's neutral answer can therefore
 * mean that the system is not ready, which IsInitialized tells.
 */
#include "city/pedestrians/api.h"

#include "city/pedestrians/all_crossings.h"
#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_ai.h"
#include "city/pedestrians/pedestrian_density_manager.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "city/pedestrians/pedestrian_waypoint_manager.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "city/pedestrians/waypoint_activator.h"
#include "engine/platform/log.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem {

using Internal::PedestrianManager;
using C = Internal::PedestrianSystemConstants;

namespace {
/// The manager when it is ready for calls.
PedestrianManager* Ready() {
    // Looks the manager up on each call and keeps no pointer, so a manager that is gone or not yet
    // initialized is noticed at the next call.
    PedestrianManager* m = PedestrianManager::Existing();
    return m && m->initialized() ? m : nullptr;
}
}  // namespace

// Fills in default options; this and the single-camera form both end in the overload that takes a
// list.
void API::Initialize(eng::Transform* camera, int maxNumberOfPedestrians, const PedestrianPool* pool) {
    Initialize(camera, maxNumberOfPedestrians, pool, PedestrianSystemOptions());
}

void API::Initialize(eng::Transform* camera, int maxNumberOfPedestrians, const PedestrianPool* pool,
                     PedestrianSystemOptions options) {
    std::vector<eng::Ref<eng::Transform>> cameras;
    // A null camera still makes a list of one empty reference, which the list overload then
    // reports as having no camera.
    cameras.emplace_back(camera);
    Initialize(std::move(cameras), maxNumberOfPedestrians, pool, std::move(options));
}

void API::Initialize(std::vector<eng::Ref<eng::Transform>> cameras, int maxNumberOfPedestrians,
                     const PedestrianPool* pool, PedestrianSystemOptions options) {
    // The world is taken from the cameras, as a static call has none of its own. Empty references
    // are passed over, and the last live camera decides, so all of them should belong to one
    // world.
    eng::World* world = nullptr;
    for (const auto& c : cameras)
        if (c) world = &c->world();
    if (!world) {
        eng::log::Error("[PedestrianSystem] No camera to work around; {}",
                        Internal::PedestrianSystemErrors::FatalError);
        return;
    }
    // Goes through Instance with the world instead of Ready, which would refuse a manager that has
    // not been initialized yet.
    if (PedestrianManager* m = PedestrianManager::Instance(*world))
        m->Initialize(std::move(cameras), maxNumberOfPedestrians, pool, options);
}

bool API::IsInitialized() {
    return Ready() != nullptr;
}

void API::SetCamera(eng::Transform* camera) {
    std::vector<eng::Ref<eng::Transform>> cameras;
    cameras.emplace_back(camera);
    SetCameras(std::move(cameras));
}

void API::SetCameras(std::vector<eng::Ref<eng::Transform>> cameras) {
    if (PedestrianManager* m = Ready()) m->UpdateCamera(std::move(cameras));
}

void API::SetDensity(int n) {
    if (PedestrianManager* m = Ready()) m->GetDensityManager()->SetPedestrianDensity(n);
}

// The null destination and the invalid index mark the request as open: no goal and no particular
// walker. If the system is not ready the request is dropped and completeMethod is not called from
// here, so a caller should not wait on it without checking IsInitialized.
void API::AddPedestrian(eng::Vec3 position, PedestrianTypes type, CompleteMethod completeMethod) {
    if (PedestrianManager* m = Ready())
        m->AddPedestrianAtPosition(position, type, std::move(completeMethod), nullptr, C::INVALID_PEDESTRIAN_INDEX);
}

// pedestrianIndex is a pool index, not a place in the idle list. Normal merely fills the type
// argument, whatever type that walker has.
void API::AddSpecificPedestrian(eng::Vec3 position, int pedestrianIndex, CompleteMethod completeMethod) {
    if (PedestrianManager* m = Ready())
        m->AddPedestrianAtPosition(position, PedestrianTypes::Normal, std::move(completeMethod), nullptr,
                                   pedestrianIndex);
}

// The manager is given the address of this function's own parameter, which ends with the call.
// Anything that needs the destination later must hold the value, not the pointer.
void API::AddPedestrianWithDestination(eng::Vec3 position, eng::Vec3 destination, PedestrianTypes type,
                                       CompleteMethod completeMethod) {
    if (PedestrianManager* m = Ready())
        m->AddPedestrianAtPosition(position, type, std::move(completeMethod), &destination,
                                   C::INVALID_PEDESTRIAN_INDEX);
}

// Combines both forms: a definite pool index and a destination, under the same limit on the
// pointer's life.
void API::AddSpecificPedestrianWithDestination(eng::Vec3 position, eng::Vec3 destination, int pedestrianIndex,
                                               CompleteMethod completeMethod) {
    if (PedestrianManager* m = Ready())
        m->AddPedestrianAtPosition(position, PedestrianTypes::Normal, std::move(completeMethod), &destination,
                                   pedestrianIndex);
}

void API::RemovePedestrian(int index) {
    if (PedestrianManager* m = Ready()) m->RemovePedestrian(index, true);
}

void API::DontRemovePedestrian(int index, bool dontRemove) {
    if (PedestrianManager* m = Ready()) m->GetWaypointManager()->SetDontRemove(index, dontRemove);
}

void API::SetPedestrianOffset(int index, float offset) {
    if (PedestrianManager* m = Ready()) m->GetDensityManager()->UpdateOffset(index, offset);
}

void API::SetDestination(int index, eng::Vec3 position) {
    if (PedestrianManager* m = Ready()) m->SetDestination(index, position);
}

void API::SetPath(int index, const std::vector<int>& path) {
    if (PedestrianManager* m = Ready()) m->GetWaypointManager()->SetPath(index, path);
}

// Works from positions and a type alone, so no walker needs to exist, and it assigns the path to
// nobody. SetPath takes a list of the same kind.
std::vector<int> API::GetPath(eng::Vec3 from, eng::Vec3 to, PedestrianTypes type) {
    PedestrianManager* m = Ready();
    return m ? m->GetPath(from, to, type) : std::vector<int>();
}

void API::RemovePath(int index) {
    if (PedestrianManager* m = Ready()) m->GetWaypointManager()->RemovePath(index);
}

std::vector<int> API::GetWaypointList(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointManager()->GetPathWaypoints(index) : std::vector<int>();
}

// Zero is also returned before the system is ready, so it does not by itself prove that a walker
// has no path.
int API::GetPathLength(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointManager()->GetPathLength(index) : 0;
}

int API::GetCurrentWaypointIndex(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointManager()->GetCurrentWaypointIndexFromPath(index) : C::INVALID_WAYPOINT_INDEX;
}

int API::GetPreviousWaypointIndex(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointManager()->GetPreviousWaypointIndexFromPath(index) : C::INVALID_WAYPOINT_INDEX;
}

// Compare the result with INVALID_WAYPOINT_POSITION before steering by it; that value stands for
// no answer, not for a place in the city.
eng::Vec3 API::GetCurrentWaypointPosition(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointManager()->GetCurrentWaypointPositionFromPath(index) : C::INVALID_WAYPOINT_POSITION;
}

eng::Vec3 API::GetNextWaypointPosition(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointManager()->GetNextWaypointPositionFromPath(index) : C::INVALID_WAYPOINT_POSITION;
}

bool API::IsPedestrianAtThisWaypoint(int index, int waypoint) {
    PedestrianManager* m = Ready();
    return m && m->GetWaypointManager()->IsPedestrianAtThisWaypoint(index, waypoint);
}

bool API::IsCurrentWaypointAStopWaypoint(int index) {
    PedestrianManager* m = Ready();
    return m && m->GetWaypointManager()->IsCurrentWaypointAStopWaypoint(index);
}

// Before the system is ready nothing is inserted and INVALID_WAYPOINT_INDEX comes back, so check
// the result before using it as a waypoint.
int API::InsertPositionAsTarget(int index, int pathPosition, eng::Vec3 position) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointManager()->InsertPositionAsTarget(index, pathPosition, position)
             : C::INVALID_WAYPOINT_INDEX;
}

void API::RemoveWaypointFromPath(int index, int waypoint) {
    if (PedestrianManager* m = Ready()) m->GetWaypointManager()->RemoveWaypointFromPath(index, waypoint);
}

void API::DoNotChangeWaypoint(int index, bool value) {
    if (PedestrianManager* m = Ready()) m->GetWaypointManager()->SetCannotPassProperty(index, value);
}

void API::RequestNewWaypoint(int index, bool forceSkip) {
    if (PedestrianManager* m = Ready()) m->GetPedestrianAI()->RequestWaypoint(index, forceSkip);
}

Internal::PedestrianWaypoint* API::GetWaypointFromIndex(int waypointIndex) {
    PedestrianManager* m = Ready();
    return m ? m->GetWaypointsDataHandler()->GetWaypointWithValidation(waypointIndex) : nullptr;
}

UrbanSystem::Internal::GridData* API::GetGridDataHandler() {
    PedestrianManager* m = Ready();
    return m ? m->GetGridData() : nullptr;
}

// Acts on every crossing sharing the name. Once the system is ready, an unknown name is logged as
// an error and changes nothing.
void API::SetCrossingState(const std::string& crossingName, bool stop) {
    if (PedestrianManager* m = Ready()) m->GetAllCrossings()->SetStopWaypointState(crossingName, stop);
}

// False covers more than an open crossing: it is also the answer for an unknown name and before
// the system is ready.
bool API::GetCrossingState(const std::string& crossingName) {
    PedestrianManager* m = Ready();
    return m && m->GetAllCrossings()->GetstopWaypointState(crossingName);
}

void API::DisableAreaWaypoints(eng::Vec3 center, float radius) {
    if (PedestrianManager* m = Ready()) m->GetWaypointActivator()->DisableAreaWaypoints(Area(center, radius));
}

// Takes no area, so it cannot be used to undo a single DisableAreaWaypoints call and leave others
// standing.
void API::EnableAllWaypoints() {
    if (PedestrianManager* m = Ready()) m->GetWaypointActivator()->EnableAllWaypoints();
}

// Null comes back silently before the system is ready, but with a log entry for an index outside
// the pool or a destroyed walker.
Pedestrian* API::GetPedestrian(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetAllPedestrians()->GetPedestrianWithValidation(index) : nullptr;
}

void API::ExcludePedestrianFromSystem(int index) {
    if (PedestrianManager* m = Ready()) m->GetAllPedestrians()->ExcludePedestrianFromSystem(index);
}

void API::AddExcludedPedestrianToSystem(int index) {
    if (PedestrianManager* m = Ready()) m->GetAllPedestrians()->AddExcludedPedestrianToSystem(index);
}

// The list is built afresh on each call, so later exclusions do not show in it, and its pointers
// do not keep the walkers alive.
std::vector<Pedestrian*> API::GetExcludedPedestrianList() {
    PedestrianManager* m = Ready();
    return m ? m->GetAllPedestrians()->GetExcludedPedestrianList() : std::vector<Pedestrian*>();
}

// The provider is used only during this call: it is asked for one set, which is moved to the
// walker. With a bad index that set is simply discarded.
void API::SetPedestrianBehaviours(int index, IBehaviourList& provider) {
    if (PedestrianManager* m = Ready())
        m->GetAllPedestrians()->SetPedestrianBehaviours(index, provider.GetBehaviours());
}

// Unlike the single-walker form, the provider is asked once per living walker. It is not retained
// for later, and a null one is logged and ignored.
void API::SetAllPedestriansBehaviours(std::shared_ptr<IBehaviourList> provider) {
    if (PedestrianManager* m = Ready()) m->GetAllPedestrians()->SetAllPedestriansBehaviours(std::move(provider));
}

PedestrianBehaviour* API::GetCurrentBehaviour(int index) {
    PedestrianManager* m = Ready();
    return m ? m->GetAllPedestrians()->GetCurrentBehaviour(index) : nullptr;
}

// Wraps the collider in a list so that one removal and many take the same route to the walkers.
void API::TriggerColliderRemovedEvent(eng::Collider* collider) {
    TriggerColliderRemovedEvent(std::vector<eng::Collider*>{collider});
}

void API::TriggerColliderRemovedEvent(const std::vector<eng::Collider*>& colliders) {
    if (PedestrianManager* m = Ready()) m->GetAllPedestrians()->TriggerColliderRemovedEvent(colliders);
}

void API::StartBehavior(int index, const std::string& name) {
    if (PedestrianManager* m = Ready()) m->GetAllPedestrians()->StartBehavior(index, name);
}

// The pointer is borrowed: the behaviour belongs to the walker's side, so do not delete it, and
// fetch it again after the behaviours have been replaced.
PedestrianBehaviour* API::GetPedestrianBehaviour(int index, const std::string& name) {
    PedestrianManager* m = Ready();
    return m ? m->GetAllPedestrians()->GetPedestrianBehaviour(index, name) : nullptr;
}

}  // namespace Trov::PedestrianSystem
