/*
 * Places walkers on spawn waypoints and takes them back, keeping count of those out walking.
 * StartAddingPedestrian first tries the front of the request queue, then falls back on a random
 * idle walker through CreateRequest; both ways end in InstantiatePedestrian, which raises the
 * count that RemovePedestrian lowers. AddPedestrianAtPosition only queues, so its walker waits for
 * a later StartAddingPedestrian, which UpdatePedestrianDensity calls only while the count is below
 * the target.
 */
#include "city/pedestrians/pedestrian_density_manager.h"

#include <limits>

#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_position_validator.h"
#include "city/pedestrians/pedestrian_waypoint_manager.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem::Internal {

using C = PedestrianSystemConstants;
using UrbanSystem::Internal::CellIndex;

// The walker must be there and still switched off; a request for one that is out walking is not
// ready until it has been taken back.
bool PedestrianDensityManager::PedestrianRequest::IsValid() const {
    return WaypointIndex >= 0 && pedestrian && !pedestrian->object().activeSelf();
}

// Keeps plain pointers, so the managers passed in must outlive this object. An initialDensity of 0
// or more replaces the maximum as the target: with 20 and a maximum of 100 the target is 20, with
// -1 it is 100.
PedestrianDensityManager::PedestrianDensityManager(
    AllPedestrians& pedestrians, PedestrianWaypointManager& waypoints, UrbanSystem::Internal::GridData& grid,
    PedestrianPositionValidator& validator, PedestrianWaypointsDataHandler& data, eng::Random& random,
    const std::vector<eng::Vec3>& cameraPositions, eng::Vec3 position, eng::Vec3 direction, int maxNumberOfPedestrians,
    int activeSquaresLevel, bool useWaypointPriority, int initialDensity, bool debugDensity)
    : _allPedestrians(&pedestrians),
      _waypointManager(&waypoints),
      _gridData(&grid),
      _positionValidator(&validator),
      _pedestrianWaypointsDatahandler(&data),
      random_(&random),
      _maxNumberOfPedestrians(initialDensity >= 0 ? initialDensity : maxNumberOfPedestrians),
      _activeSquaresLevel(activeSquaresLevel),
      _useWaypointPriority(useWaypointPriority),
      _debugDensity(debugDensity) {
    std::vector<CellIndex> cells;
    for (eng::Vec3 camera : cameraPositions)
        cells.push_back(_gridData->GetCell(camera));
    if (cells.empty()) return;
    // These are attempts, one for each walker wanted: a try that finds no waypoint or no idle
    // walker is not repeated here, and UpdatePedestrianDensity makes up the shortfall later, then
    // with line of sight respected.
    for (int i = 0; i < _maxNumberOfPedestrians; ++i)
        StartAddingPedestrian(position, direction, cells[size_t(random_->Range(0, int(cells.size())))], true);
}

void PedestrianDensityManager::Debug(const char* line) const {
    if (_debugDensity) eng::log::Info("{}", line);
}

void PedestrianDensityManager::UpdatePedestrianDensity(eng::Vec3 playerPosition, eng::Vec3 playerDirection,
                                                       eng::Vec3 activeCameraPosition) {
    if (_currentNrOfPedestrians < _maxNumberOfPedestrians)
        StartAddingPedestrian(playerPosition, playerDirection, _gridData->GetCell(activeCameraPosition), false);
}

void PedestrianDensityManager::StartAddingPedestrian(eng::Vec3 position, eng::Vec3 direction, CellIndex cell,
                                                     bool ignoreLineOfSight) {
    if (!_requestedPedestrians.empty()) {
        PedestrianRequest& head = _requestedPedestrians.front();
        // A request by type gets its walker only here, at the front of the queue. When none of
        // that type is idle it stays in place, the requests behind it wait, and this call goes on
        // to a random walker instead.
        if (head.category == Category::Idle && !head.pedestrian) {
            head.pedestrian = _allPedestrians->GetIdlePedestrianOfType(head.Type);
            if (head.pedestrian)
                _allPedestrians->RemoveIdlePedestrian(head.pedestrian);
            else if (_debugDensity)
                eng::log::Info("Density: No pedestrian of type {} is idle", eng::NameOf(head.Type));
        }
        if (head.IsValid()) {
            // Moved out before pop_front, which destroys the element that head refers to. Popping
            // first also settles the queue before completeMethod runs, which may add a further
            // request.
            PedestrianRequest request = std::move(head);
            _requestedPedestrians.pop_front();
            InstantiatePedestrian(request);
            return;
        }
    }
    PedestrianRequest request;
    if (CreateRequest(position, direction, cell, ignoreLineOfSight, request) && request.IsValid())
        InstantiatePedestrian(request);
}

bool PedestrianDensityManager::CreateRequest(eng::Vec3 position, eng::Vec3 direction, CellIndex cell,
                                             bool ignoreLineOfSight, PedestrianRequest& out) {
    int idleIndex = _allPedestrians->GetRandomIdlePedestrianIndex();
    if (idleIndex == C::INVALID_PEDESTRIAN_INDEX) {
        Debug("Density: No idle pedestrians found");
        return false;
    }
    Pedestrian* idle = _allPedestrians->GetIdlePedestrian(idleIndex);
    PedestrianTypes type = idle->_type;
    int waypoint = _waypointManager->GetNeighborCellWaypoint(cell.x, cell.y, _activeSquaresLevel, type, position,
                                                             direction, _useWaypointPriority);
    if (waypoint < 0 || waypoint >= _pedestrianWaypointsDatahandler->count()) {
        Debug("Density: No free waypoint found");
        return false;
    }
    if (_pedestrianWaypointsDatahandler->IsTemporaryDisabled(waypoint)) {
        Debug("Density: waypoint is disabled");
        return false;
    }
    const PedestrianWaypointsDataHandler& d = *_pedestrianWaypointsDatahandler;
    // Tests the spot beside the middle of the lane, not the waypoint itself: a lane width of 2 and
    // an Offset of 0.5 give 0.5 to the left, a negative Offset goes to the right.
    eng::Vec3 candidate =
        d.GetPosition(waypoint) + d.GetLeftDirection(waypoint) * (d.GetLaneWidth(waypoint) * 0.5f * idle->Offset);
    if (!_positionValidator->IsValid(candidate, ignoreLineOfSight)) return false;
    out.WaypointIndex = waypoint;
    out.pedestrian = idle;
    out.Type = type;
    out.category = Category::Idle;
    return true;
}

void PedestrianDensityManager::InstantiatePedestrian(PedestrianRequest& request) {
    Pedestrian& p = *request.pedestrian;
    int index = p.PedestrianIndex;
    _currentNrOfPedestrians += 1;
    _allPedestrians->RemoveIdlePedestrian(&p);
    // Has to come before the position and rotation are read, as both are taken from the path it
    // sets up.
    _waypointManager->SetInitialWaypoint(index, request.WaypointIndex, request.Type, p.Offset);
    eng::Vec3 position = _waypointManager->GetCurrentWaypointPositionFromPath(index);
    eng::Quat rotation = _waypointManager->GetCurrentWaypointRotation(index);
    _allPedestrians->ActivatePedestrian(p, position, rotation);
    if (request.completeMethod) request.completeMethod(&p, request.WaypointIndex);
    if (request.hasPath) _waypointManager->SetPath(index, request.Path);
    // The position is read anew, because the callback or SetPath may have changed the path since
    // the walker was activated.
    Events::TriggerPedestrianAddedEvent(index, _waypointManager->GetCurrentWaypointPositionFromPath(index));
}

void PedestrianDensityManager::AddPedestrianAtPosition(eng::Vec3 position, PedestrianTypes type,
                                                       CompleteMethod completeMethod, const std::vector<int>* path,
                                                       int pedestrianIndex) {
    PedestrianRequest request;
    request.category = Category::Idle;
    if (pedestrianIndex != C::INVALID_PEDESTRIAN_INDEX) {
        Pedestrian* p = pedestrianIndex >= 0 && pedestrianIndex < _allPedestrians->count()
                            ? _allPedestrians->GetPedestrian(pedestrianIndex)
                            : nullptr;
        if (!p) {
            eng::log::Warning("No pedestrian found with index {}. This request will be ignored", pedestrianIndex);
            return;
        }
        // A walker named by index brings its own type, which overrides the argument so that the
        // spawn waypoint suits it. If it is still out walking, the request waits at the front of
        // the queue until it is switched off.
        request.pedestrian = p;
        type = p->_type;
        request.category = Category::Exlcuded;
    }
    float best = std::numeric_limits<float>::infinity();
    int waypoint = C::INVALID_WAYPOINT_INDEX;
    // The nearest waypoint wins. Squared distances order the same way as distances and spare the
    // root; on a tie the first one found stays.
    for (const auto& s : _gridData->GetPedestrianSpawnWaypoipointsAroundPosition(position, int(type))) {
        float d = eng::SqrLength(_pedestrianWaypointsDatahandler->GetPosition(s._waypointIndex) - position);
        if (d < best) {
            best = d;
            waypoint = s._waypointIndex;
        }
    }
    if (waypoint == C::INVALID_WAYPOINT_INDEX) {
        eng::log::Warning("There are no free waypoints in the current cell");
        return;
    }
    request.WaypointIndex = waypoint;
    request.Type = type;
    request.completeMethod = std::move(completeMethod);
    if (path) {
        request.Path = *path;
        request.hasPath = true;
    }
    _requestedPedestrians.push_back(std::move(request));
}

void PedestrianDensityManager::RemovePedestrian(int index, bool force) {
    if (!force && !_waypointManager->CanBeRemoved(index)) return;
    // Only a walker that is out walking counts; taking back an idle or hidden one would lower the count twice.
    if (!_allPedestrians->IsActive(index)) return;
    // The count falls before the removed event, so a listener that reads it gets the new value,
    // while the walker itself is disabled only after the event.
    _currentNrOfPedestrians -= 1;
    _waypointManager->RemovePedestrian(index);
    Events::TriggerPedestrianRemovedEvent(index);
    _allPedestrians->DisablePedestrian(index);
}

void PedestrianDensityManager::UpdateCameraPositions(std::vector<eng::Ref<eng::Transform>> cameras) {
    _positionValidator->UpdateCamera(std::move(cameras));
}

// The waypoint manager got the offset as a number in SetInitialWaypoint, so it has to be told of a
// change separately.
void PedestrianDensityManager::UpdateOffset(int index, float offset) {
    _allPedestrians->UpdateOffset(index, offset);
    _waypointManager->UpdateOffset(index, offset);
}

}  // namespace Trov::PedestrianSystem::Internal
