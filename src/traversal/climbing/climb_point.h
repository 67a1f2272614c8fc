#pragma once
// A hand-hold on a climbable ledge. Points sit on child objects of a ledge object whose collider lies on the
// scanner's ledge layer; a point's forward axis points away from the wall, toward where the climber hangs, so a
// hanging climber faces along its -forward. The climbing system finds points by searching around itself; the
// neighbour links are scene data that the searches leave alone.

#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_ParkourSystem {

class ClimbPoint;

enum class ConnectionType : int32_t { Move = 0, Jump = 1, None = 2 };
constexpr auto EnumNames(ConnectionType) {
    return eng::NameList("Move", "Jump", "None");
}

/// A link from one point to another.
struct Neighbour {
    eng::Ref<ClimbPoint> point;
    eng::Vec2 direction{0};  ///< By which GetNeighbour finds the link.
    ConnectionType connectionType = ConnectionType::Move;
    bool isBothWay = true;

    void Describe(eng::Fields& f);
};

class ClimbPoint : public eng::Component {
public:
    bool useManualOptions = false;  ///< The point's own options below replace the automatic ones.
    bool mountPoint = false;        ///< With manual options: the climber may climb up onto the ledge from here.
    float handSpacing = 0;          ///< m; with manual options, replaces the climbing system's spacing.

    void Describe(eng::Fields& f) override;
    /// Points switch themselves off: they are data for the searches, which find them enabled or not.
    void OnCreate() override;

    bool MountPoint() const { return mountPoint; }
    void SetMountPoint(bool value) { mountPoint = value; }
    /// A climber hangs from this point now.
    bool hasOwner() const { return hasOwner_; }
    void SetHasOwner(bool value) { hasOwner_ = value; }
    const std::vector<Neighbour>& Neighbours() const { return neighbours_; }

    /// The first link, in list order, whose direction equals `direction` exactly; nullptr when none does.
    const Neighbour* GetNeighbour(eng::Vec2 direction) const;
    /// Adds a link, unless one to the same point in nearly the same direction is there already.
    void CreateConnection(ClimbPoint& point, eng::Vec2 direction, ConnectionType connectionType, bool isBothWay);

private:
    bool hasOwner_ = false;
    std::vector<Neighbour> neighbours_;
};

}  // namespace QM_ParkourSystem
