/*
 * Puts control of the walkers behind static calls and keeps no data member of its own, so callers
 * need no manager object in hand. A walker is named by an int index, and its route is a list of
 * waypoint indices into which behaviours may put points of their own. An avoiding behaviour reads
 * the route with GetWaypointList, adds a point with InsertPositionAsTarget, and then announces
 * GetCurrentWaypointPosition through Events.
 */
#pragma once
// The pedestrian system's front door. Every call goes to the scene's pedestrian manager; before it has been
// initialised the calls do nothing and the queries answer neutrally.

#include <functional>
#include <string>
#include <vector>

#include "city/pedestrians/pedestrian_system_constants.h"
#include "city/pedestrians/pedestrian_system_options.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace Trov::UrbanSystem::Internal {
class GridData;
}

namespace Trov::PedestrianSystem {

// Forward declarations are enough here because the interface only passes pointers and references
// to these types; code that reads their members includes the full headers.
class Pedestrian;
class PedestrianBehaviour;
class PedestrianPool;
namespace Internal {
struct PedestrianWaypoint;
}

class API {
public:
    using CompleteMethod = std::function<void(Pedestrian*, int)>;

    // Returns nothing even when initialising fails, so IsInitialized is the way to learn the
    // outcome.
    static void Initialize(eng::Transform* camera, int maxNumberOfPedestrians, const PedestrianPool* pool);
    static void Initialize(eng::Transform* camera, int maxNumberOfPedestrians, const PedestrianPool* pool,
                           PedestrianSystemOptions options);
    static void Initialize(std::vector<eng::Ref<eng::Transform>> cameras, int maxNumberOfPedestrians,
                           const PedestrianPool* pool, PedestrianSystemOptions options);
    /// True once a manager has been initialised successfully.
    static bool IsInitialized();

    static void SetCamera(eng::Transform* camera);
    static void SetCameras(std::vector<eng::Ref<eng::Transform>> cameras);
    static void SetDensity(int n);
    // Leaving completeMethod out passes an empty std::function, which throws when called, so it
    // has to be tested before use.
    static void AddPedestrian(eng::Vec3 position, PedestrianTypes type, CompleteMethod completeMethod = {});
    static void AddSpecificPedestrian(eng::Vec3 position, int pedestrianIndex, CompleteMethod completeMethod = {});
    static void AddPedestrianWithDestination(eng::Vec3 position, eng::Vec3 destination, PedestrianTypes type,
                                             CompleteMethod completeMethod = {});
    static void AddSpecificPedestrianWithDestination(eng::Vec3 position, eng::Vec3 destination, int pedestrianIndex,
                                                     CompleteMethod completeMethod = {});
    static void RemovePedestrian(int index);
    static void DontRemovePedestrian(int index, bool dontRemove);
    static void SetPedestrianOffset(int index, float offset);

    static void SetDestination(int index, eng::Vec3 position);
    static void SetPath(int index, const std::vector<int>& path);
    /// The shortest walk between two points over the walkers' network; empty when there is none.
    static std::vector<int> GetPath(eng::Vec3 from, eng::Vec3 to, PedestrianTypes type);
    static void RemovePath(int index);
    // The list can mix network waypoints with inserted points, so check an index before handing it
    // to GetWaypointFromIndex; Crossing passes on only those of 0 or more.
    static std::vector<int> GetWaypointList(int index);
    static int GetPathLength(int index);
    static int GetCurrentWaypointIndex(int index);
    static int GetPreviousWaypointIndex(int index);
    // AvoidOtherPedestrians tests this position with IsFinite before doing geometry with it.
    static eng::Vec3 GetCurrentWaypointPosition(int index);
    static eng::Vec3 GetNextWaypointPosition(int index);
    static bool IsPedestrianAtThisWaypoint(int index, int waypoint);
    static bool IsCurrentWaypointAStopWaypoint(int index);
    // Keep the returned index: it finds the point in GetWaypointList later and takes it out
    // through RemoveWaypointFromPath. Position 0 lies before the current target, so of two points
    // inserted there in turn, the second is walked to first.
    static int InsertPositionAsTarget(int index, int pathPosition, eng::Vec3 position);
    static void RemoveWaypointFromPath(int index, int waypoint);
    static void DoNotChangeWaypoint(int index, bool value);
    static void RequestNewWaypoint(int index, bool forceSkip);
    static Internal::PedestrianWaypoint* GetWaypointFromIndex(int waypointIndex);
    static UrbanSystem::Internal::GridData* GetGridDataHandler();

    /// Opens (false) or closes every hand-placed crossing of that name.
    static void SetCrossingState(const std::string& crossingName, bool stop);
    static bool GetCrossingState(const std::string& crossingName);

    static void DisableAreaWaypoints(eng::Vec3 center, float radius);
    static void EnableAllWaypoints();

    static Pedestrian* GetPedestrian(int index);
    static void ExcludePedestrianFromSystem(int index);
    static void AddExcludedPedestrianToSystem(int index);
    static std::vector<Pedestrian*> GetExcludedPedestrianList();
    // A plain reference hands over no ownership, while the call for all walkers below takes a
    // shared_ptr and so can share it.
    static void SetPedestrianBehaviours(int index, IBehaviourList& provider);
    static void SetAllPedestriansBehaviours(std::shared_ptr<IBehaviourList> provider);
    // Test the result for null before reading it, as AvoidOtherPedestrians does ahead of comparing
    // priorities.
    static PedestrianBehaviour* GetCurrentBehaviour(int index);
    static void TriggerColliderRemovedEvent(eng::Collider* collider);
    static void TriggerColliderRemovedEvent(const std::vector<eng::Collider*>& colliders);

    static void StartBehavior(int index, const std::string& name);
    static PedestrianBehaviour* GetPedestrianBehaviour(int index, const std::string& name);
    /// Start, or fetch, the behaviour named after the class T (its kName).
    template <class T>
    static void StartBehavior(int index) {
        // Only the text of kName is passed on, so it must equal the name the behaviour gave its
        // base class constructor.
        StartBehavior(index, T::kName);
    }
    template <class T>
    static T* GetPedestrianBehaviourOfType(int index) {
        // Gives null both when nothing is found and when the behaviour found under that name is
        // not a T. Callers need the full definitions of T and PedestrianBehaviour, as the cast
        // cannot work on forward declarations.
        return dynamic_cast<T*>(GetPedestrianBehaviour(index, T::kName));
    }
};

}  // namespace Trov::PedestrianSystem
