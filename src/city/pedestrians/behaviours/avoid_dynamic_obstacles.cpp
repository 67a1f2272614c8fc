/*
 * Steers one walker round a moving obstacle by keeping a single extra point in its path. Trigger
 * reports start the behaviour and remember the collider; Execute then walks and recomputes the
 * point from the collider's present bounds. A trigger exit, or a collider that has gone or been
 * switched off, stops it.
 */
#include "city/pedestrians/behaviours/avoid_dynamic_obstacles.h"

#include <algorithm>

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

// The handlers capture this, so they must be removed before the object dies; the destructor sees
// to that through OnDestroy.
AvoidDynamicObstacles::AvoidDynamicObstacles() : PedestrianBehaviour(kName) {
    staySubscription_ = Events::OnObjectTriggerStay.Add(
        [this](int index, eng::Collider* c, ObstacleTypes type) { SomethingInTrigger(index, c, type); });
    exitSubscription_ = Events::OnObjectTriggerExit.Add([this](int index) { NothingInTrigger(index); });
}

void AvoidDynamicObstacles::OnDestroy() {
    if (staySubscription_) Events::OnObjectTriggerStay.Remove(staySubscription_);
    if (exitSubscription_) Events::OnObjectTriggerExit.Remove(exitSubscription_);
    // Zero marks no subscription, which makes a second OnDestroy harmless.
    staySubscription_ = exitSubscription_ = 0;
}

void AvoidDynamicObstacles::SomethingInTrigger(int pedestrianIndex, eng::Collider* collider,
                                               ObstacleTypes obstacleType) {
    // The events reach the behaviours of every walker, so each one picks out its own index.
    if (pedestrianIndex != PedestrianIndex || !collider) return;
    if (obstacleType != ObstacleTypes::Player && obstacleType != ObstacleTypes::DynamicObject) return;
    // Stay reports repeat, so Start is skipped while the behaviour can already run; the collider
    // is still refreshed.
    if (!CanRun()) Start();
    _oldObstacle.Reset(collider);
}

void AvoidDynamicObstacles::NothingInTrigger(int pedestrianIndex) {
    if (pedestrianIndex == PedestrianIndex) Stop();
}

void AvoidDynamicObstacles::Execute(float turnAngle, float moveSpeed) {
    animatorMethods->FreeWalk(turnAngle, moveSpeed);
    eng::Collider* obstacle = _oldObstacle.Get();
    // Gone without a word (the hero into a car, a car blown up): that is a leaving, and it is not read again.
    if (!obstacle || !obstacle->enabled() || !obstacle->object().activeInHierarchy()) {
        _oldObstacle.Reset();
        Stop();
        return;
    }
    SetAvoidingPoint(*obstacle);
}

void AvoidDynamicObstacles::SetAvoidingPoint(eng::Collider& collider) {
    std::vector<int> path = API::GetWaypointList(PedestrianIndex);
    // The last point goes before a new one is chosen, or a point would pile up in the path with
    // each call.
    if (std::find(path.begin(), path.end(), _addedWaypoint) != path.end())
        API::RemoveWaypointFromPath(PedestrianIndex, _addedWaypoint);
    eng::Transform* t = PedestrianTransform();
    eng::Physics* physics = t ? t->world().module<eng::Physics>() : nullptr;
    if (!physics) return;
    eng::Bounds bounds = collider.bounds();
    eng::Vec3 c = bounds.center(), e = bounds.extents();
    eng::Vec3 corners[] = {{c.x + e.x, c.y, c.z + e.z},
                           {c.x + e.x, c.y, c.z - e.z},
                           {c.x - e.x, c.y, c.z - e.z},
                           {c.x - e.x, c.y, c.z + e.z}};
    // Start and corners share the obstacle's middle height, which keeps the line tests level.
    eng::Vec3 from(t->position().x, c.y, t->position().z);
    // Tests only the obstacle's layer: a corner hidden behind the obstacle itself is refused,
    // while things on other layers do not count. Layer 8 gives the mask 256.
    uint32_t ownLayer = 1u << uint32_t(collider.object().layer());
    bool found = false, chosenAhead = false;
    eng::Vec3 chosen(0);
    float best = 0;
    for (eng::Vec3 corner : corners) {
        eng::Vec3 out = corner - c;
        if (eng::Length(out) > 1e-5f) corner += eng::Normalized(out) * kCornerClearance;
        eng::RaycastHit hit;
        if (physics->Linecast(from, corner, hit, ownLayer)) continue;
        float d = eng::SqrLength(corner - from);
        eng::Vec3 toCorner = corner - from;
        bool ahead = eng::SqrLength(toCorner) == 0 || eng::Angle(t->forward(), toCorner) <= 90;
        // The first clear corner is taken wherever it lies; after that only corners ahead can
        // replace it. With clear corners behind at 1 m, ahead at 5 m and ahead at 3 m, the choice
        // moves through all three and ends at 3 m.
        if (!found || (ahead && (!chosenAhead || d < best))) {
            chosen = corner;
            best = d;
            chosenAhead = ahead;
            found = true;
        }
    }
    if (!found) return;
    _addedWaypoint = API::InsertPositionAsTarget(PedestrianIndex, 0, eng::Vec3(chosen.x, t->position().y, chosen.z));
    // Read after the insertion, so the position announced takes the new point into account.
    Events::TriggerDestinationChangedEvent(PedestrianIndex, API::GetCurrentWaypointPosition(PedestrianIndex));
}

}  // namespace Trov::PedestrianSystem::Internal
