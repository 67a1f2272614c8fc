/*
 * Registers the walkway path and the connection pool as scene components, names their fields and
 * those of a curve through Describe, and answers small questions about the two roads a curve
 * joins.
 */
#include "city/pedestrians/pedestrian_connection_curve.h"

#include "city/pedestrians/pedestrian_waypoint_settings.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem::Internal {

namespace {
eng::ComponentRegistration<PedestrianPath> path("PedestrianPath");
eng::ComponentRegistration<PedestrianConnectionPool> pool("PedestrianConnectionPool");
}  // namespace

void PedestrianPath::Describe(eng::Fields& f) {
    f("positionOffset", positionOffset, {.unit = "m"});
}

void PedestrianConnectionCurve::Describe(eng::Fields& f) {
    f("name", _name);
    f("holder", _holder);
    f("curve", _curve);
    f("fromPath", _fromPath);
    f("toPath", _toPath);
    f("fromWaypoint", _fromWaypoint);
    f("toWaypoint", _toWaypoint);
}

// Says nothing of the curve's shape or name, only that the five references are set.
bool PedestrianConnectionCurve::VerifyAssignments() const {
    return _holder && _fromWaypoint && _toWaypoint && _fromPath && _toPath;
}

// The null check comes first because an unset road would otherwise match a null path.
bool PedestrianConnectionCurve::ContainsRoad(const PedestrianPath* path) const {
    return path && (_fromPath.Get() == path || _toPath.Get() == path);
}

eng::Transform* PedestrianConnectionCurve::GetOriginRoad() const {
    return _fromPath ? &_fromPath->transform() : nullptr;
}

// Zero stands for an unset starting road, so the result can be added to a position without a
// check.
eng::Vec3 PedestrianConnectionCurve::GetOffset() const {
    return _fromPath ? _fromPath->positionOffset : eng::Vec3(0);
}

void PedestrianConnectionPool::Describe(eng::Fields& f) {
    f("connectionCurves", connectionCurves);
}

}  // namespace Trov::PedestrianSystem::Internal
