#pragma once
// The walkers' roads as laid out in a scene, and the curves that join the end of one to the start of the next.

#include <string>

#include "city/connection_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointSettings;

/// One stretch of walkway; its waypoints hang under it.
class PedestrianPath : public eng::Component {
public:
    eng::Vec3 positionOffset{0};  ///< m, by which its waypoints stand off the drawn line.

    void Describe(eng::Fields& f) override;
};

struct PedestrianConnectionCurve : UrbanSystem::Internal::ConnectionCurveBase {
    std::string _name;  ///< The holder's.
    eng::Ref<eng::Transform> _holder;
    UrbanSystem::Internal::Path _curve;
    eng::Ref<PedestrianPath> _fromPath, _toPath;
    eng::Ref<PedestrianWaypointSettings> _fromWaypoint, _toWaypoint;

    void Describe(eng::Fields& f);

    /// Holder, both waypoints and both roads are there.
    bool VerifyAssignments() const;
    bool ContainsRoad(const PedestrianPath* path) const;
    eng::Transform* GetOriginRoad() const;
    eng::Vec3 GetOffset() const;
};

/// The scene's walkers' connection curves.
class PedestrianConnectionPool : public eng::Component,
                                 public UrbanSystem::Internal::GenericConnectionPool<PedestrianConnectionCurve> {
public:
    void Describe(eng::Fields& f) override;
};

}  // namespace Trov::PedestrianSystem::Internal
