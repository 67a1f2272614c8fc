/*
 * Leads one walker round a fixed obstacle by a detour worked out when the trigger report arrives,
 * not on each Execute. The report starts the behaviour, finds which side the obstacle lies on, and
 * puts up to two pushed-out corners of its bounds into the path. Execute then simply walks the
 * path. The added indices are remembered so that later reports about the same obstacle leave an
 * unfinished detour alone.
 */
#include "city/pedestrians/behaviours/avoid_static_obstacles.h"

#include <algorithm>

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "city/pedestrians/pedestrian_waypoint_manager.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem {

// Reversed on purpose: the farther point compares as smaller and sorts to the front, which the
// insertion order in AddAvoidanceWaypoints relies on.
int AvoidStaticObstacles::DistanceComparer::Compare(eng::Vec3 a, eng::Vec3 b) const {
    float da = eng::SqrLength(a - referencePosition), db = eng::SqrLength(b - referencePosition);
    if (da < db) return 1;
    if (da > db) return -1;
    return 0;
}

// Both handlers hold this, so OnDestroy has to remove them before the object goes; the destructor
// calls it.
AvoidStaticObstacles::AvoidStaticObstacles() : PedestrianBehaviour(kName) {
    staySubscription_ = Events::OnObjectTriggerStay.Add(
        [this](int index, eng::Collider* c, ObstacleTypes type) { SomethingInTrigger(index, c, type); });
    exitSubscription_ = Events::OnObjectTriggerExit.Add([this](int index) { NothingInTrigger(index); });
}

void AvoidStaticObstacles::OnDestroy() {
    if (staySubscription_) Events::OnObjectTriggerStay.Remove(staySubscription_);
    if (exitSubscription_) Events::OnObjectTriggerExit.Remove(exitSubscription_);
    staySubscription_ = exitSubscription_ = 0;
}

void AvoidStaticObstacles::SomethingInTrigger(int pedestrianIndex, eng::Collider* collider,
                                              ObstacleTypes obstacleType) {
    if (pedestrianIndex != PedestrianIndex || obstacleType != ObstacleTypes::StaticObject || !collider) return;
    // Stay reports repeat, so only the first one after a stop gets past this line.
    if (CanRun()) return;
    Start();
    // Waiting at a kerb, the kerb must stay the target, or the crossing's opening is never heard.
    auto* manager = Internal::PedestrianManager::Existing();
    if (manager && manager->GetWaypointManager()->CannotPass(PedestrianIndex)) return;
    // With any corner of this obstacle's detour still in the path, adding more would only lengthen
    // it. Once they are all gone, a fresh detour is made.
    if (_oldObstacle.Get() == collider) {
        std::vector<int> path = API::GetWaypointList(PedestrianIndex);
        for (int added : _addedWaypoints)
            if (std::find(path.begin(), path.end(), added) != path.end()) return;
    }
    eng::Transform* t = PedestrianTransform();
    if (!t) return;
    eng::Vec3 toObstacle = collider->transform().position() - t->position();
    // 1 means the obstacle lies to the right of the walker's facing, or dead ahead; -1 means to
    // the left.
    int side = eng::SignedAngle(t->forward(), toObstacle, eng::kUp) >= 0 ? 1 : -1;
    AddAvoidanceWaypoints(*collider, side);
}

void AvoidStaticObstacles::AddAvoidanceWaypoints(eng::Collider& collider, int side) {
    _oldObstacle.Reset(&collider);
    eng::Transform* t = PedestrianTransform();
    eng::Vec3 target;
    if (!t || !CurrentTarget(target)) return;
    eng::Bounds bounds = collider.bounds();
    eng::Vec3 c = bounds.center(), e = bounds.extents();
    float y = t->position().y;
    // Corners take the walker's height instead of the obstacle's, so they can serve as walking
    // targets.
    std::vector<eng::Vec3> corners = {
        {c.x + e.x, y, c.z + e.z}, {c.x + e.x, y, c.z - e.z}, {c.x - e.x, y, c.z - e.z}, {c.x - e.x, y, c.z + e.z}};
    std::vector<eng::Vec3> taken = GetCornersInMovingDirection(corners, side, target, eng::Vec3(c.x, y, c.z));
    DistanceComparer comparer{t->position()};
    std::stable_sort(taken.begin(), taken.end(),
                     [&comparer](eng::Vec3 a, eng::Vec3 b) { return comparer.Compare(a, b) < 0; });
    _addedWaypoints.clear();
    // Each corner goes in at position 0 and pushes the earlier ones back, so farthest-first input
    // leaves the nearest in front. Corners at 7 m and 3 m give the path 3 m, 7 m, old target.
    for (eng::Vec3 corner : taken)
        _addedWaypoints.push_back(API::InsertPositionAsTarget(PedestrianIndex, 0, corner));
    // With no corner taken the path is unchanged and there is nothing to announce.
    if (!taken.empty())
        Events::TriggerDestinationChangedEvent(PedestrianIndex, API::GetCurrentWaypointPosition(PedestrianIndex));
}

std::vector<eng::Vec3> AvoidStaticObstacles::GetCornersInMovingDirection(const std::vector<eng::Vec3>& corners,
                                                                         int side, eng::Vec3 currentTarget,
                                                                         eng::Vec3 center) {
    std::vector<eng::Vec3> taken;
    // Read without a null check, so callers must have made sure of the transform, as
    // AddAvoidanceWaypoints does.
    eng::Vec3 position = PedestrianTransform()->position();
    for (eng::Vec3 corner : corners) {
        // If more than two corners would pass, list order decides which are kept, not distance.
        if (taken.size() >= 2) break;
        eng::Vec3 out = corner - center;
        if (eng::Length(out) > 1e-5f) corner += eng::Normalized(out) * kCornerClearance;
        float h = eng::SignedAngle(currentTarget - position, corner - position, eng::kUp);
        int sign = h >= 0 ? 1 : -1;
        // Angles are measured from the line to the current target, and a corner must lie within 90
        // degrees of it on the side away from the obstacle. With side 1, a corner at -40 is taken,
        // while 40 and -120 are not.
        if (std::fabs(h) < 90 && sign != side) taken.push_back(corner);
    }
    return taken;
}

void AvoidStaticObstacles::NothingInTrigger(int pedestrianIndex) {
    if (pedestrianIndex == PedestrianIndex) Stop();
}

void AvoidStaticObstacles::Execute(float turnAngle, float moveSpeed) {
    animatorMethods->FreeWalk(turnAngle, moveSpeed);
}

}  // namespace Trov::PedestrianSystem
