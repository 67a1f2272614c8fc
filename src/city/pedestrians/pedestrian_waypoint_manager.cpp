/*
 * Keeps one path per walker and moves it along the network. SetInitialWaypoint starts a path,
 * AddWaypointToPath and InsertPositionAsTarget extend it, and ChangeWaypoint drops the front
 * target, tells the intersection and the event listeners, and announces what comes next. Entry 0
 * is the current target and entry 1 the one after it. Indices from 0 up name network waypoints,
 * whose data the handler holds; negative ones are free points with no such data. Stop states
 * arrive as events and are written to the handler, where the path queries read them.
 */
#include "city/pedestrians/pedestrian_waypoint_manager.h"

#include <exception>

#include "city/pedestrians/default_pedestrian_delegates.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

using C = PedestrianSystemConstants;

// Returns the stored positions, free points included, without the spread at stops that
// GetCurrentWaypointPositionFromPath applies.
std::vector<eng::Vec3> PedestrianWaypointManager::MovementParams::GetAllPathPositions() const {
    std::vector<eng::Vec3> out;
    for (const PositionWaypoint& w : _targetWaypoints)
        out.push_back(w.WaypointPosition);
    return out;
}

// Makes one entry for each index from 0 to pedestrianCount - 1; no later call adds or drops one.
// The grid and data are kept as pointers, so both must outlive the manager.
PedestrianWaypointManager::PedestrianWaypointManager(int pedestrianCount, UrbanSystem::Internal::GridData& grid,
                                                     PedestrianWaypointsDataHandler& data)
    : _gridData(&grid), _pedestrianWaypointsDataHendler(&data) {
    for (int i = 0; i < pedestrianCount; ++i)
        _movementParams[i] = MovementParams();
    UrbanSystem::Internal::DestroyableManager::Instance().Register(this);
    registered_ = true;
    // The handler captures this, so the subscription has to be gone before the object is;
    // OnDestroy removes it.
    stopSubscription_ =
        Events::OnStopStateChanged.Add([this](int waypoint, bool stop) { StopStateChanged(waypoint, stop); });
}

PedestrianWaypointManager::~PedestrianWaypointManager() {
    // Must come before OnDestroy, which clears registered_ and would make this check skip the
    // removal. If OnDestroy has already run, the flag is false and the second call below does
    // nothing.
    if (registered_) UrbanSystem::Internal::DestroyableManager::Instance().Unregister(this);
    OnDestroy();
}

void PedestrianWaypointManager::OnDestroy() {
    if (stopSubscription_) Events::OnStopStateChanged.Remove(stopSubscription_);
    stopSubscription_ = 0;
    registered_ = false;
}

// Logs and returns false for an unknown walker. As the keys run from 0 without gaps, the map's
// size is also the upper bound: with 20 walkers, 19 passes and 20 fails.
bool PedestrianWaypointManager::IsPedestrianIndexValid(int index) const {
    if (index < 0) {
        eng::log::Error("Pedestrian index {} should be >= 0", index);
        return false;
    }
    if (index >= int(_movementParams.size())) {
        eng::log::Error("Pedestrian index {} should be < {}", index, _movementParams.size());
        return false;
    }
    if (!_movementParams.count(index)) {
        eng::log::Error("No movement parameters found for {}", index);
        return false;
    }
    return true;
}

// Null for a bad index, so callers test the result. The check comes first because operator[] would
// otherwise create an entry. Map entries don't move, so the pointer holds for the manager's life.
PedestrianWaypointManager::MovementParams* PedestrianWaypointManager::Params(int index) {
    return IsPedestrianIndexValid(index) ? &_movementParams[index] : nullptr;
}

const PedestrianWaypointManager::MovementParams* PedestrianWaypointManager::Params(int index) const {
    return IsPedestrianIndexValid(index) ? &_movementParams.at(index) : nullptr;
}

const PedestrianWaypointManager::MovementParams* PedestrianWaypointManager::GetMovementParams(int index) const {
    return Params(index);
}

// False for free points and the invalid mark as well as for indices past the end. Handler reads by
// index depend on this check.
bool PedestrianWaypointManager::IsRealWaypoint(int waypoint) const {
    return waypoint >= 0 && waypoint < _pedestrianWaypointsDataHendler->count();
}

// The offset runs from -1 at the right edge to 1 at the left, hence half the width: on a 2 m lane
// an offset of 0.5 moves the point 2 * 0.5 * 0.5 = 0.5 m to the left. The waypoint must be real.
eng::Vec3 PedestrianWaypointManager::OffsetPosition(int waypoint, float offset) const {
    const PedestrianWaypointsDataHandler& d = *_pedestrianWaypointsDataHendler;
    return d.GetPosition(waypoint) + d.GetLeftDirection(waypoint) * (d.GetLaneWidth(waypoint) * 0.5f * offset);
}

// Starts a path with the spawn waypoint and, if the walker's type may use one, a random linked
// waypoint. Links count both ways, so a walker may set off against the links' direction. With no
// usable link the path has one entry. No event is fired.
void PedestrianWaypointManager::SetInitialWaypoint(int index, int waypoint, PedestrianTypes type, float offset) {
    MovementParams* p = Params(index);
    if (!p || !IsRealWaypoint(waypoint)) return;
    p->Offset = offset;
    p->_dontRemove = false;
    p->_targetWaypoints.clear();
    p->_targetWaypoints.push_back({waypoint, OffsetPosition(waypoint, offset)});
    std::vector<int> next = _pedestrianWaypointsDataHendler->GetPossibleWaypoints(waypoint, type);
    if (!next.empty()) {
        int chosen = next[size_t(_gridData->world().random("walkers").Range(0, int(next.size())))];
        p->_targetWaypoints.push_back({chosen, OffsetPosition(chosen, offset)});
    }
}

void PedestrianWaypointManager::AddWaypointToPath(int index, int waypoint) {
    MovementParams* p = Params(index);
    if (!p) return;
    if (waypoint < 0 || !IsRealWaypoint(waypoint)) {
        eng::log::Error("Cannot add {} as target", waypoint);
        return;
    }
    p->_targetWaypoints.push_back({waypoint, OffsetPosition(waypoint, p->Offset)});
}

// Puts a free point before an existing entry and returns its negative id, which
// RemoveWaypointFromPath takes to remove it again. A pathPosition equal to the path's length is
// refused, so an empty path takes no free points.
int PedestrianWaypointManager::InsertPositionAsTarget(int index, int pathPosition, eng::Vec3 position) {
    MovementParams* p = Params(index);
    if (!p) return C::INVALID_WAYPOINT_INDEX;
    if (pathPosition < 0 || pathPosition >= int(p->_targetWaypoints.size())) {
        eng::log::Error("Cannot add target position ({}, {}, {}) on list position {}", position.x, position.y,
                        position.z, pathPosition);
        return C::INVALID_WAYPOINT_INDEX;
    }
    // -1, -2, ... down to the last number above the invalid mark, then round again.
    if (p->_negativePositionIndex <= C::INVALID_WAYPOINT_INDEX + 1) p->_negativePositionIndex = 0;
    int id = --p->_negativePositionIndex;
    // At position 0 of [4, 9] the first such point gives [-1, 4, 9] and becomes the current
    // target.
    p->_targetWaypoints.insert(p->_targetWaypoints.begin() + pathPosition, {id, position});
    return id;
}

// Takes out the first match only, so a waypoint visited twice keeps its later entry. An index that
// isn't on the path is ignored without a log.
void PedestrianWaypointManager::RemoveWaypointFromPath(int index, int waypoint) {
    MovementParams* p = Params(index);
    if (!p) return;
    for (auto it = p->_targetWaypoints.begin(); it != p->_targetWaypoints.end(); ++it)
        if (it->WaypointIndex == waypoint) {
            p->_targetWaypoints.erase(it);
            return;
        }
}

// Ends the current target and moves on to the next. Listeners are told of the waypoint while it is
// still at the front of the path; the destination events come last, when the path and flags are up
// to date.
void PedestrianWaypointManager::ChangeWaypoint(int index) {
    MovementParams* p = Params(index);
    if (!p || p->_targetWaypoints.empty()) return;
    // A copy, because a listener that changes the path can invalidate a reference into the vector.
    PositionWaypoint current = p->_targetWaypoints.front();
    if (IsRealWaypoint(current.WaypointIndex)) {
        PedestrianWaypointsDataHandler& d = *_pedestrianWaypointsDataHendler;
        if (auto* intersection = d.GetAssociatedIntersection(current.WaypointIndex))
            intersection->PedestrianPassed(index);
        if (d.IsTriggerEvent(current.WaypointIndex))
            Events::TriggerWaypointReachedEvent(index, current.WaypointIndex, d.GetEventData(current.WaypointIndex));
    }
    // Handlers above may have changed the path; take the entry out by what it was.
    p = &_movementParams[index];
    // If a listener replaced [5, 8] with [9, 10], the front is 9 and not 5, so nothing is erased
    // and 9 is the next target.
    if (!p->_targetWaypoints.empty() && p->_targetWaypoints.front().WaypointIndex == current.WaypointIndex)
        p->_targetWaypoints.erase(p->_targetWaypoints.begin());
    // A free point updates the old position but not the old waypoint: leaving -1 on [-1, 12] after
    // waypoint 7 keeps 7 as the previous waypoint, so that index stays usable for network lookups.
    if (current.WaypointIndex >= 0) p->OldWaypointIndex = current.WaypointIndex;
    p->OldPosition = current.WaypointPosition;
    // Cleared before the event, so that a listener can set either flag for the new target without
    // losing it here.
    p->CannotPass = false;
    p->IsCrossing = false;
    if (!p->_targetWaypoints.empty())
        Events::TriggerDestinationChangedEvent(index, GetCurrentWaypointPositionFromPath(index));
    else
        Events::TriggerDestinationReachedEvent(index);
}

// Replaces the whole path, current target included, and marks it as custom. Indices that aren't on
// the network are dropped without a log. If none is left, no event is fired.
void PedestrianWaypointManager::SetPath(int index, const std::vector<int>& waypoints) {
    MovementParams* p = Params(index);
    if (!p) return;
    p->_targetWaypoints.clear();
    for (int w : waypoints)
        if (IsRealWaypoint(w)) p->_targetWaypoints.push_back({w, OffsetPosition(w, p->Offset)});
    p->HasPath = true;
    if (!p->_targetWaypoints.empty())
        Events::TriggerDestinationChangedEvent(index, GetCurrentWaypointPositionFromPath(index));
}

void PedestrianWaypointManager::RemovePath(int index) {
    MovementParams* p = Params(index);
    if (!p) return;
    // The current target stays, so the walker still has somewhere to go. The size check keeps
    // resize from adding a default entry, with an invalid index, to an empty path.
    if (p->_targetWaypoints.size() > 1) p->_targetWaypoints.resize(1);
    p->CannotPass = false;
    p->HasPath = false;
}

// Offset and _dontRemove keep their values until SetInitialWaypoint sets them for the next use of
// this index.
void PedestrianWaypointManager::RemovePedestrian(int index) {
    MovementParams* p = Params(index);
    if (!p) return;
    p->_targetWaypoints.clear();
    p->CannotPass = false;
    p->OldPosition = eng::Vec3(0);
    p->OldWaypointIndex = C::INVALID_WAYPOINT_INDEX;
    // A recycled walker starts on the plain network, not on what was left of a custom path or a crossing.
    p->HasPath = false;
    p->IsCrossing = false;
}

// Checks the index itself rather than through Params, so an unknown walker counts as removable and
// nothing is logged.
bool PedestrianWaypointManager::CanBeRemoved(int index) const {
    if (index < 0 || !_movementParams.count(index)) return true;
    return !_movementParams.at(index)._dontRemove;
}

void PedestrianWaypointManager::SetDontRemove(int index, bool dontRemove) {
    if (MovementParams* p = Params(index)) p->_dontRemove = dontRemove;
}

void PedestrianWaypointManager::UpdateOffset(int index, float offset) {
    MovementParams* p = Params(index);
    if (!p) return;
    if (offset < -1 || offset > 1) {
        eng::log::Warning("Offset {} is not valid. Should be between [-1,1]", offset);
        return;
    }
    p->Offset = offset;
    // Stored positions have the old offset worked in, so each network entry is computed again from
    // its waypoint. Free points stay exactly where they were put.
    for (PositionWaypoint& w : p->_targetWaypoints)
        if (IsRealWaypoint(w.WaypointIndex)) w.WaypointPosition = OffsetPosition(w.WaypointIndex, offset);
}

int PedestrianWaypointManager::GetPathLength(int index) const {
    const MovementParams* p = Params(index);
    return p ? int(p->_targetWaypoints.size()) : 0;
}

bool PedestrianWaypointManager::HasCustomPath(int index) const {
    const MovementParams* p = Params(index);
    return p && p->HasPath;
}

bool PedestrianWaypointManager::CannotPass(int index) const {
    const MovementParams* p = Params(index);
    return p && p->CannotPass;
}

bool PedestrianWaypointManager::IsCrossing(int index) const {
    const MovementParams* p = Params(index);
    return p && p->IsCrossing;
}

void PedestrianWaypointManager::SetCrossingProperty(int index, bool value) {
    if (MovementParams* p = Params(index)) p->IsCrossing = value;
}

void PedestrianWaypointManager::SetCannotPassProperty(int index, bool value) {
    if (MovementParams* p = Params(index)) p->CannotPass = value;
}

// Reading past the end logs an error as well as returning the invalid mark: asking for position 1
// of a one-entry path does so. Callers for whom a short path is normal should check GetPathLength
// first.
int PedestrianWaypointManager::PathEntry(int index, int position) const {
    const MovementParams* p = Params(index);
    if (!p) return C::INVALID_WAYPOINT_INDEX;
    if (position < 0) {
        eng::log::Error("Path position {} should be >= 0", position);
        return C::INVALID_WAYPOINT_INDEX;
    }
    if (position >= int(p->_targetWaypoints.size())) {
        eng::log::Error("Path position {} should be < {}", position, p->_targetWaypoints.size());
        return C::INVALID_WAYPOINT_INDEX;
    }
    return p->_targetWaypoints[size_t(position)].WaypointIndex;
}

// On an empty path this asks for position -1, which PathEntry logs and answers with the invalid
// mark.
int PedestrianWaypointManager::GetLastWaypointIndexFromPath(int index) const {
    return PathEntry(index, GetPathLength(index) - 1);
}

int PedestrianWaypointManager::GetSecondToLastWaypointIndex(int index) const {
    return PathEntry(index, GetPathLength(index) - 2);
}

int PedestrianWaypointManager::GetPreviousWaypointIndexFromPath(int index) const {
    const MovementParams* p = Params(index);
    return p ? p->OldWaypointIndex : C::INVALID_WAYPOINT_INDEX;
}

eng::Vec3 PedestrianWaypointManager::GetPreviousWaypointPositionFromPath(int index) const {
    const MovementParams* p = Params(index);
    return p ? p->OldPosition : C::INVALID_WAYPOINT_POSITION;
}

// Normally the stored position. At a stop before a crossing it is worked out on each call, so it
// follows the stop state: with offset 0.5 and a 4 m crossing the walker stands 1 m to the left of
// the waypoint's centre.
eng::Vec3 PedestrianWaypointManager::GetCurrentWaypointPositionFromPath(int index) const {
    const MovementParams* p = Params(index);
    if (!p || p->_targetWaypoints.empty()) return C::INVALID_WAYPOINT_POSITION;
    if (IsCurrentWaypointAStopWaypoint(index)) {
        // Waiting at the kerb, walkers spread across the width of the crossing ahead.
        const PedestrianWaypointsDataHandler& d = *_pedestrianWaypointsDataHendler;
        // Entry 1 exists and both are real waypoints, since IsCurrentWaypointAStopWaypoint has
        // checked that.
        int current = p->_targetWaypoints[0].WaypointIndex, next = p->_targetWaypoints[1].WaypointIndex;
        return d.GetPosition(current) + d.GetLeftDirection(next) * (d.GetLaneWidth(next) * 0.5f * p->Offset);
    }
    return p->_targetWaypoints[0].WaypointPosition;
}

eng::Vec3 PedestrianWaypointManager::GetNextWaypointPositionFromPath(int index) const {
    const MovementParams* p = Params(index);
    if (!p || p->_targetWaypoints.size() < 2) return C::INVALID_WAYPOINT_POSITION;
    return p->_targetWaypoints[1].WaypointPosition;
}

// Faces from the current waypoint to the next, centre to centre, without the walker's offset.
// Height is dropped so that slopes don't tilt the walker. A free point at either place gives the
// identity.
eng::Quat PedestrianWaypointManager::GetCurrentWaypointRotation(int index) const {
    const MovementParams* p = Params(index);
    if (!p || p->_targetWaypoints.size() < 2) return eng::Identity();
    const PedestrianWaypointsDataHandler& d = *_pedestrianWaypointsDataHendler;
    int current = p->_targetWaypoints[0].WaypointIndex, next = p->_targetWaypoints[1].WaypointIndex;
    if (!IsRealWaypoint(current) || !IsRealWaypoint(next)) return eng::Identity();
    eng::Vec3 direction = d.GetPosition(next) - d.GetPosition(current);
    direction.y = 0;
    return eng::LookRotation(direction);
}

// Needs a crossing next as well as the stop, so a walker turning away from the road doesn't count.
// GetCurrentWaypointStopState looks at the stop alone.
bool PedestrianWaypointManager::IsCurrentWaypointAStopWaypoint(int index) const {
    const MovementParams* p = Params(index);
    if (!p || p->_targetWaypoints.size() < 2) return false;
    int current = p->_targetWaypoints[0].WaypointIndex, next = p->_targetWaypoints[1].WaypointIndex;
    if (!IsRealWaypoint(current) || !IsRealWaypoint(next)) return false;
    return _pedestrianWaypointsDataHendler->IsStop(current) && _pedestrianWaypointsDataHendler->IsCrossing(next);
}

bool PedestrianWaypointManager::GetCurrentWaypointStopState(int index) const {
    const MovementParams* p = Params(index);
    if (!p || p->_targetWaypoints.empty()) return false;
    int current = p->_targetWaypoints[0].WaypointIndex;
    return IsRealWaypoint(current) && _pedestrianWaypointsDataHendler->IsStop(current);
}

bool PedestrianWaypointManager::GetNextWaypointCrossingState(int index) const {
    const MovementParams* p = Params(index);
    if (!p || p->_targetWaypoints.size() < 2) return false;
    int next = p->_targetWaypoints[1].WaypointIndex;
    return IsRealWaypoint(next) && _pedestrianWaypointsDataHendler->IsCrossing(next);
}

bool PedestrianWaypointManager::IsPedestrianAtThisWaypoint(int index, int waypoint) const {
    const MovementParams* p = Params(index);
    return p && !p->_targetWaypoints.empty() && p->_targetWaypoints[0].WaypointIndex == waypoint;
}

std::vector<int> PedestrianWaypointManager::GetPathWaypoints(int index) const {
    std::vector<int> out;
    if (const MovementParams* p = Params(index))
        for (const PositionWaypoint& w : p->_targetWaypoints)
            out.push_back(w.WaypointIndex);
    return out;
}

// Offers the selector only cells that have spawn waypoints, and returns the invalid mark when
// there are none. A custom selector that throws a std::exception is logged and the default picks
// instead, so a fault there doesn't stop spawning.
int PedestrianWaypointManager::GetNeighborCellWaypoint(int row, int column, int depth, PedestrianTypes type,
                                                       eng::Vec3 position, eng::Vec3 direction, bool usePriority) {
    std::vector<UrbanSystem::Internal::CellIndex> cells;
    for (UrbanSystem::Internal::CellIndex c : _gridData->GetCellNeighbors(row, column, depth, false))
        if (_gridData->HasPedestrianSpawnWaypoints(c)) cells.push_back(c);
    if (cells.empty()) return C::INVALID_WAYPOINT_INDEX;
    if (_spawnWaypointSelector) {
        try {
            return _spawnWaypointSelector(cells, position, direction, type, usePriority);
        } catch (const std::exception& e) {
            eng::log::Error("Your neighbor selector method has the following error: {}", e.what());
        }
    }
    return DefaultPedestrianDelegates::GetRandomSpawnWaypoint(cells, position, direction, type, usePriority);
}

eng::Vec3 PedestrianWaypointManager::GetWaypointPositionWithOffset(int index, int waypoint) const {
    if (index < 0 || !_movementParams.count(index)) {
        eng::log::Error(" Waypoint index {} is not valid for pedestrian index {}", waypoint, index);
        return C::INVALID_WAYPOINT_POSITION;
    }
    if (!IsRealWaypoint(waypoint)) return C::INVALID_WAYPOINT_POSITION;
    return OffsetPosition(waypoint, _movementParams.at(index).Offset);
}

// The handler's SetStopValue indexes without a check, so an event for an unknown waypoint has to
// be dropped here.
void PedestrianWaypointManager::StopStateChanged(int waypoint, bool stop) {
    if (IsRealWaypoint(waypoint)) _pedestrianWaypointsDataHendler->SetStopValue(waypoint, stop);
}

}  // namespace Trov::PedestrianSystem::Internal
