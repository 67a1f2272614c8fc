/*
 * Keeps each point's links to other points in a flat list and searches it from front to back.
 * Links arrive with the scene data through the described field, or from CreateConnection, which
 * drops near duplicates. Lookup compares directions exactly, so GetNeighbour must be given the
 * very value that was stored.
 */
#include "traversal/climbing/climb_point.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_ParkourSystem {
namespace {
eng::ComponentRegistration<ClimbPoint> registration("ClimbPoint");

/// Two directions closer than this (squared difference) count as one.
constexpr float kSameDirectionSqr = 1e-10f;
}  // namespace

void Neighbour::Describe(eng::Fields& f) {
    f("point", point);
    f("direction", direction);
    f("connectionType", connectionType);
    f("isBothWay", isBothWay);
}

void ClimbPoint::Describe(eng::Fields& f) {
    f("useManualOptions", useManualOptions);
    f("mountPoint", mountPoint);
    f("handSpacing", handSpacing, {.unit = "m"});
    f("neighbours", neighbours_);
    f("hasOwner", hasOwner_);
}

void ClimbPoint::OnCreate() {
    SetEnabled(false);
}

// The result points into the vector's storage. Adding a link can move that storage, so use the
// pointer before the list changes.
const Neighbour* ClimbPoint::GetNeighbour(eng::Vec2 direction) const {
    for (const Neighbour& n : neighbours_)
        if (n.direction.x == direction.x && n.direction.y == direction.y) return &n;
    return nullptr;
}

void ClimbPoint::CreateConnection(ClimbPoint& point, eng::Vec2 direction, ConnectionType connectionType,
                                  bool isBothWay) {
    // Both the point and the direction must match: a second link to the same point in another
    // direction is still added. For example, (1, 0) and (1.000001, 0) differ by about 1e-6,
    // squared 1e-12, and count as one.
    for (const Neighbour& n : neighbours_) {
        eng::Vec2 d = n.direction - direction;
        if (n.point.Get() == &point && d.x * d.x + d.y * d.y < kSameDirectionSqr) return;
    }
    Neighbour link;
    link.point.Reset(&point);
    link.direction = direction;
    link.connectionType = connectionType;
    // Only stored: the other point's list gets no link back from here.
    link.isBothWay = isBothWay;
    neighbours_.push_back(link);
}

}  // namespace QM_ParkourSystem
