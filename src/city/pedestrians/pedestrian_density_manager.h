/*
 * Declares the request queue and the counters behind it. Explicit requests enter through
 * AddPedestrianAtPosition and leave through StartAddingPedestrian, which also does the automatic
 * filling, so both share one count. The other managers are held as plain pointers and are not
 * owned here.
 */
#pragma once
// Keeps the number of walkers at its target: places the first ones at start, then at most one a frame on a spawn
// waypoint round the camera where no near camera sees it, serves explicit requests first, and takes walkers back.

#include <deque>
#include <functional>
#include <vector>

#include "city/grid_data.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
class Random;
}  // namespace eng

namespace Trov::PedestrianSystem {
class Pedestrian;
}

namespace Trov::PedestrianSystem::Internal {

class AllPedestrians;
class PedestrianPositionValidator;
class PedestrianWaypointManager;
class PedestrianWaypointsDataHandler;

class PedestrianDensityManager {
public:
    // Idle with no walker set lets StartAddingPedestrian look for one by type; Exlcuded marks a
    // request that already names its walker.
    enum class Category { Idle = 0, Exlcuded = 1 };
    using CompleteMethod = std::function<void(Pedestrian*, int)>;

    struct PedestrianRequest {
        PedestrianTypes Type = PedestrianTypes::Normal;
        int WaypointIndex = PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
        Category category = Category::Idle;
        Pedestrian* pedestrian = nullptr;
        CompleteMethod completeMethod;
        // Read only when hasPath is true, which tells an empty path from none at all.
        std::vector<int> Path;
        bool hasPath = false;

        bool IsValid() const;
    };

    PedestrianDensityManager(AllPedestrians& pedestrians, PedestrianWaypointManager& waypoints,
                             UrbanSystem::Internal::GridData& grid, PedestrianPositionValidator& validator,
                             PedestrianWaypointsDataHandler& data, eng::Random& random,
                             const std::vector<eng::Vec3>& cameraPositions, eng::Vec3 position, eng::Vec3 direction,
                             int maxNumberOfPedestrians, int activeSquaresLevel, bool useWaypointPriority,
                             int initialDensity, bool debugDensity);

    void UpdatePedestrianDensity(eng::Vec3 playerPosition, eng::Vec3 playerDirection, eng::Vec3 activeCameraPosition);
    void StartAddingPedestrian(eng::Vec3 position, eng::Vec3 direction, UrbanSystem::Internal::CellIndex cell,
                               bool ignoreLineOfSight);
    // A null path means none was asked for; otherwise it is copied, so the caller's vector may go
    // once this returns. INVALID_PEDESTRIAN_INDEX asks for an idle walker of the given type.
    void AddPedestrianAtPosition(eng::Vec3 position, PedestrianTypes type, CompleteMethod completeMethod,
                                 const std::vector<int>* path, int pedestrianIndex);
    // With force the waypoint manager's CanBeRemoved is not asked, but a walker that is not active
    // is left alone either way.
    void RemovePedestrian(int index, bool force);
    // Lowering the target takes nobody back: from 50 to 30, adding stops until removals bring the
    // count below 30.
    void SetPedestrianDensity(int n) { _maxNumberOfPedestrians = n; }
    void UpdateActiveSquares(int level) { _activeSquaresLevel = level; }
    void UpdateCameraPositions(std::vector<eng::Ref<eng::Transform>> cameras);
    void UpdateOffset(int index, float offset);

    int currentNrOfPedestrians() const { return _currentNrOfPedestrians; }
    int maxNumberOfPedestrians() const { return _maxNumberOfPedestrians; }
    size_t queuedRequests() const { return _requestedPedestrians.size(); }

private:
    // When it returns false, out is untouched, as it is filled only after the last check has
    // passed.
    bool CreateRequest(eng::Vec3 position, eng::Vec3 direction, UrbanSystem::Internal::CellIndex cell,
                       bool ignoreLineOfSight, PedestrianRequest& out);
    void InstantiatePedestrian(PedestrianRequest& request);
    void Debug(const char* line) const;

    std::deque<PedestrianRequest> _requestedPedestrians;
    AllPedestrians* _allPedestrians;
    PedestrianWaypointManager* _waypointManager;
    UrbanSystem::Internal::GridData* _gridData;
    PedestrianPositionValidator* _positionValidator;
    PedestrianWaypointsDataHandler* _pedestrianWaypointsDatahandler;
    eng::Random* random_;
    int _maxNumberOfPedestrians;
    // Raised only in InstantiatePedestrian and lowered only in RemovePedestrian, so a walker shown
    // or hidden by other means is not counted.
    int _currentNrOfPedestrians = 0;
    int _activeSquaresLevel;
    bool _useWaypointPriority;
    bool _debugDensity;
};

}  // namespace Trov::PedestrianSystem::Internal
