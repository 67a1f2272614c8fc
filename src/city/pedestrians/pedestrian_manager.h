#pragma once
// The pedestrian system's hub, on the walkers' network object: builds every part at initialisation, runs the
// behaviours, the removal check and the density once a frame, and the parallel walk step once a physics step.

#include <memory>
#include <vector>

#include "city/pedestrians/pedestrian_density_manager.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "city/pedestrians/pedestrian_system_options.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class RigidBody;
class Transform;
}  // namespace eng

namespace Trov::UrbanSystem::Internal {
class GridData;
}

namespace Trov::PedestrianSystem {
class Pedestrian;
class PedestrianPool;
}  // namespace Trov::PedestrianSystem

namespace Trov::PedestrianSystem::Internal {

class AllCrossings;
class AllPedestrians;
class JobWorkers;
class PathFindingManager;
class PedestrianAI;
class PedestrianModules;
class PedestrianPositionValidator;
class PedestrianWaypointManager;
class PedestrianWaypointsDataHandler;
class WaypointActivator;
struct WalkJob;

class PedestrianManager : public eng::Component {
public:
    PedestrianManager();
    ~PedestrianManager() override;

    /// The manager, made on the walkers' network object at first use; nullptr (logged) when the scene has none.
    static PedestrianManager* Instance(eng::World& world);
    /// The manager if there is one.
    static PedestrianManager* Existing() { return _instance.Get(); }
    static bool Exists() { return static_cast<bool>(_instance); }

    void OnUpdate() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    /// False, logged, when a part is missing; the system then stays inert.
    bool Initialize(std::vector<eng::Ref<eng::Transform>> cameras, int maxNumberOfPedestrians,
                    const PedestrianPool* pool, PedestrianSystemOptions& options);
    bool initialized() const { return _initialized; }
    void UpdateCamera(std::vector<eng::Ref<eng::Transform>> cameras);
    void SetActiveSquaresLevel(int level);
    void RemovePedestrian(int index, bool force);
    void AddPedestrianAtPosition(eng::Vec3 position, PedestrianTypes type,
                                 PedestrianDensityManager::CompleteMethod completeMethod, const eng::Vec3* destination,
                                 int pedestrianIndex);
    /// Sends the walker along the shortest walk to the position, as its own path; logged when none is found.
    void SetDestination(int index, eng::Vec3 position);
    /// The shortest walk between two points; empty, logged, while path finding is switched off.
    std::vector<int> GetPath(eng::Vec3 from, eng::Vec3 to, PedestrianTypes type) const;

    PedestrianDensityManager* GetDensityManager() const { return _densityManager.get(); }
    AllPedestrians* GetAllPedestrians() const { return _allPedestrians.get(); }
    PedestrianWaypointManager* GetWaypointManager() const { return _waypointManager.get(); }
    PedestrianWaypointsDataHandler* GetWaypointsDataHandler() const { return _pedestrianWaypointsDataHandler.get(); }
    PedestrianAI* GetPedestrianAI() const { return _pedestrianAI.get(); }
    AllCrossings* GetAllCrossings() const { return _allCrossings.get(); }
    WaypointActivator* GetWaypointActivator() const { return _waypointActivator.get(); }
    PathFindingManager* GetPathFindingManager() const { return _pathFindingManager.get(); }
    UrbanSystem::Internal::GridData* GetGridData() const { return _gridData; }
    int maxNumberOfPedestrians() const { return _maxNumberOfPedestrians; }
    int nrOfJobs() const { return _nrOfJobs; }
    float distanceToRemove() const { return _distanceToRemove; }  ///< m², squared.
    float minDistanceToAdd() const { return _minDistanceToAdd; }  ///< m
    const std::vector<float>& turnAngles() const { return _turnAngle; }
    const std::vector<eng::Vec3>& targetPositions() const { return _targetPosition; }

    /// The walk step over every pool index, as a physics step runs it (positions read first).
    void RunWalkStep();

private:
    void CopyPositions();
    void RefreshCameraPositions();
    void ReleaseArrays();
    void DestinationChanged(int index, eng::Vec3 position);
    void PedestrianAdded(int index, eng::Vec3 position);

    static inline eng::Ref<PedestrianManager> _instance;

    std::vector<eng::Ref<eng::Transform>> _activeCameras;
    std::vector<eng::Vec3> _activeCameraPositions;
    int _activeCameraIndex = 0;

    std::vector<eng::Vec3> _allPositions, _forwardDirections, _targetPosition;
    std::vector<float> _turnAngle;
    std::unique_ptr<bool[]> _needsWaypoint, _pedestrianReadyToRemove;
    std::vector<PedestrianTypes> _pedestrianTypes;
    std::vector<int> _pedestrianListIndex;
    std::vector<eng::Ref<eng::RigidBody>> _pedestrianRigidbody;

    eng::Vec3 _up{0, 1, 0};
    float _distanceToRemove = 0;
    float _minDistanceToAdd = 0;
    int _maxNumberOfPedestrians = 0;
    int _indexToRemove = 0;
    int _activeSquaresLevel = 1;
    int _nrOfJobs = 1;
    bool _initialized = false;

    std::unique_ptr<AllPedestrians> _allPedestrians;
    std::unique_ptr<PedestrianWaypointsDataHandler> _pedestrianWaypointsDataHandler;
    std::unique_ptr<PedestrianWaypointManager> _waypointManager;
    std::unique_ptr<PedestrianPositionValidator> _positionValidator;
    std::unique_ptr<WaypointActivator> _waypointActivator;
    std::unique_ptr<PedestrianDensityManager> _densityManager;
    std::unique_ptr<PedestrianAI> _pedestrianAI;
    std::unique_ptr<AllCrossings> _allCrossings;
    std::unique_ptr<PathFindingManager> _pathFindingManager;
    std::unique_ptr<JobWorkers> workers_;
    UrbanSystem::Internal::GridData* _gridData = nullptr;
    PedestrianModules* _pedestrianModules = nullptr;
    uint64_t destinationSubscription_ = 0, addedSubscription_ = 0;
};

}  // namespace Trov::PedestrianSystem::Internal
