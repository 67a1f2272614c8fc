/*
 * Joins an agent to the Navigation module while it is enabled and turns its calls into requests on
 * the crowd. SetDestination only snaps the point and marks the path pending; no path is found
 * here. Warping, moving, clearing and link completion go straight to the crowd, and without a
 * module they do nothing or return false.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/data/fields.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/navigation.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {
ComponentRegistration<NavAgent> registration("NavAgent");
}

void NavAgent::Describe(Fields& f) {
    f("speed", speed, {.unit = "m/s", .min = 0});
    f("angularSpeed", angularSpeed, {.unit = "deg/s", .min = 0});
    f("acceleration", acceleration, {.unit = "m/s²", .min = 0});
    f("stoppingDistance", stoppingDistance, {.unit = "m", .min = 0});
    f("radius", radius, {.unit = "m", .min = 0.05, .max = 2});
    f("height", height, {.unit = "m", .min = 0.1});
    f("avoidancePriority", avoidancePriority, {.min = 0, .max = 99});
    f("stopped", stopped);
    f("movesBody", movesBody);
    f("turnsBody", turnsBody);
    f("crossesLinksAlone", crossesLinksAlone);
}

void NavAgent::OnEnable() {
    // Both start at the body's position, so the placement before enabling is not taken for an
    // outside move.
    meshPosition_ = lastBodyPosition_ = transform().position();
    navigation_ = world().module<Navigation>();
    if (!navigation_) {
        log::Warning("[NavAgent] {}: the world has no Navigation module; the agent stands", name());
        return;
    }
    navigation_->Add(*this);
}

void NavAgent::OnDisable() {
    if (navigation_) navigation_->Remove(*this);
    navigation_ = nullptr;
    pending_ = hasPath_ = resting_ = onLink_ = false;
    velocity_ = desiredVelocity_ = Vec3(0);
}

bool NavAgent::SetDestination(Vec3 point) {
    if (!IsFinite(point)) {
        log::Error("[NavAgent] {}: destination ({}, {}, {}) is not finite; refused", name(), point.x, point.y, point.z);
        return false;
    }
    if (!navigation_) {
        // Warns once per agent, since callers may ask again every frame.
        if (!warnedDisabled_) log::Warning("[NavAgent] {}: a destination for a disabled agent is ignored", name());
        warnedDisabled_ = true;
        return false;
    }
    Vec3 snapped;
    // Nothing has been written yet, so a failed snap leaves the current path and destination as
    // they were.
    if (!navigation_->crowd_->Snap(point, snapped)) return false;
    // Compares snapped points, so two different targets off the mesh that snap to the same edge
    // point count as one. Without a path, found or pending, the same point starts a new request.
    if ((hasPath_ || pending_) && Distance(snapped, requested_) <= kSameDestination) return true;
    requested_ = end_ = snapped;
    pending_ = true;
    resting_ = false;
    // The cached distance belongs to the old path.
    distanceCached_ = false;
    return true;
}

float NavAgent::RemainingDistance() const {
    return navigation_ ? navigation_->crowd_->RemainingDistance(*this) : kNoDistance;
}

bool NavAgent::IsOnMesh() const {
    return navigation_ && navigation_->crowd_->IsOnMesh(*this);
}

bool NavAgent::Warp(Vec3 position) {
    if (!IsFinite(position)) {
        log::Error("[NavAgent] {}: warp to a position that is not finite; refused", name());
        return false;
    }
    return navigation_ && navigation_->crowd_->Warp(*this, position);
}

void NavAgent::Move(Vec3 offset) {
    if (!IsFinite(offset)) {
        log::Error("[NavAgent] {}: a move that is not finite; refused", name());
        return;
    }
    if (navigation_) navigation_->crowd_->Move(*this, offset);
}

void NavAgent::ClearPath() {
    if (navigation_) navigation_->crowd_->ClearPath(*this);
}

bool NavAgent::Raycast(Vec3 target, NavHit& hit) const {
    hit = {};
    if (!IsFinite(target) || !navigation_ || !IsOnMesh()) {
        // A ray that cannot be walked counts as blocked on the spot, at the agent's own mesh
        // position, so callers never take it for a clear way.
        hit = {meshPosition_, Vec3(0), 0, true};
        return true;
    }
    return navigation_->Raycast(meshPosition_, target, hit);
}

void NavAgent::CompleteLink() {
    if (navigation_) navigation_->crowd_->CompleteLink(*this);
}

}  // namespace eng
