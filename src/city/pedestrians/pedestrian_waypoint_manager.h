/*
 * Declares the store of walker paths and the calls that start, change, query and clear them. Each
 * walker has one MovementParams, found by its pool index, and the private Params lookup checks
 * that index for most calls. A path is a queue: the front entry is the current target, and
 * ChangeWaypoint moves it into the Old fields as it goes on to the next. Network data stays in the
 * handler; paths hold only indices and computed positions.
 */
#pragma once
// The path of every walker, by pool index: the target it heads for, the ones after it, and points put in by
// avoidance. Paths hold positions moved sideways by the walker's offset across the walkway.

#include <cstdint>
#include <map>
#include <vector>

#include "city/destroyable_manager.h"
#include "city/grid_data.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "city/pedestrians/pedestrian_system_options.h"

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointsDataHandler;

class PedestrianWaypointManager : public UrbanSystem::Internal::IDestroyable {
public:
    // One path entry. An index below 0 marks a free point, for which the position is the only
    // data.
    struct PositionWaypoint {
        int WaypointIndex = PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
        // World position with the walker's offset worked in; UpdateOffset must refresh it when the
        // offset changes.
        eng::Vec3 WaypointPosition{0};
    };

    struct MovementParams {
        std::vector<PositionWaypoint> _targetWaypoints;
        // Last id given to a free point; counts down, and each walker has its own count.
        int _negativePositionIndex = 0;
        // While true, CanBeRemoved answers false.
        bool _dontRemove = false;
        // Where the last target was, free point or waypoint.
        eng::Vec3 OldPosition{0};
        // Last network waypoint left behind; free points don't change it, so it can be older than
        // OldPosition.
        int OldWaypointIndex = PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
        // True from SetPath until RemovePath or RemovePedestrian, even once the path has run out.
        bool HasPath = false;
        // Share of half the lane width, from -1 at the right edge to 1 at the left.
        float Offset = 0;
        // Set from outside; ChangeWaypoint clears it at each target, as it does CannotPass.
        bool IsCrossing = false;
        bool CannotPass = false;

        std::vector<eng::Vec3> GetAllPathPositions() const;
    };

    PedestrianWaypointManager(int pedestrianCount, UrbanSystem::Internal::GridData& grid,
                              PedestrianWaypointsDataHandler& data);
    ~PedestrianWaypointManager() override;

    // An empty selector is allowed and means the default choice.
    void SetSpawnWaypointSelector(PedestrianSpawnWaypointSelector selector) { _spawnWaypointSelector = selector; }

    void SetInitialWaypoint(int index, int waypoint, PedestrianTypes type, float offset);
    void AddWaypointToPath(int index, int waypoint);
    int InsertPositionAsTarget(int index, int pathPosition, eng::Vec3 position);
    void RemoveWaypointFromPath(int index, int waypoint);
    void ChangeWaypoint(int index);
    void SetPath(int index, const std::vector<int>& waypoints);
    void RemovePath(int index);
    void RemovePedestrian(int index);
    bool CanBeRemoved(int index) const;
    void SetDontRemove(int index, bool dontRemove);
    void UpdateOffset(int index, float offset);

    int GetPathLength(int index) const;
    bool HasCustomPath(int index) const;
    bool CannotPass(int index) const;
    bool IsCrossing(int index) const;
    void SetCrossingProperty(int index, bool value);
    void SetCannotPassProperty(int index, bool value);

    int GetCurrentWaypointIndexFromPath(int index) const { return PathEntry(index, 0); }
    int GetNextWaypointIndexFromPath(int index) const { return PathEntry(index, 1); }
    int GetLastWaypointIndexFromPath(int index) const;
    int GetSecondToLastWaypointIndex(int index) const;
    int GetPreviousWaypointIndexFromPath(int index) const;
    eng::Vec3 GetPreviousWaypointPositionFromPath(int index) const;
    eng::Vec3 GetCurrentWaypointPositionFromPath(int index) const;
    eng::Vec3 GetNextWaypointPositionFromPath(int index) const;
    eng::Quat GetCurrentWaypointRotation(int index) const;
    bool IsCurrentWaypointAStopWaypoint(int index) const;
    bool GetCurrentWaypointStopState(int index) const;
    bool GetNextWaypointCrossingState(int index) const;
    bool IsPedestrianAtThisWaypoint(int index, int waypoint) const;
    std::vector<int> GetPathWaypoints(int index) const;
    const MovementParams* GetMovementParams(int index) const;

    int GetNeighborCellWaypoint(int row, int column, int depth, PedestrianTypes type, eng::Vec3 position,
                                eng::Vec3 direction, bool usePriority);
    eng::Vec3 GetWaypointPositionWithOffset(int index, int waypoint) const;
    void StopStateChanged(int waypoint, bool stop);

    void OnDestroy() override;

private:
    bool IsPedestrianIndexValid(int index) const;
    MovementParams* Params(int index);
    const MovementParams* Params(int index) const;
    int PathEntry(int index, int position) const;
    eng::Vec3 OffsetPosition(int waypoint, float offset) const;
    bool IsRealWaypoint(int waypoint) const;

    // Keys are fixed by the constructor, which lets Params hand out lasting pointers.
    std::map<int, MovementParams> _movementParams;
    UrbanSystem::Internal::GridData* _gridData;
    PedestrianWaypointsDataHandler* _pedestrianWaypointsDataHendler;
    PedestrianSpawnWaypointSelector _spawnWaypointSelector;
    // Handle for the stop event; 0 means not subscribed.
    uint64_t stopSubscription_ = 0;
    // True until OnDestroy, so the destructor knows whether to unregister.
    bool registered_ = false;
};

}  // namespace Trov::PedestrianSystem::Internal
