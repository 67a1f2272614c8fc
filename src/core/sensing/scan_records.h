#pragma once
// What the environment scanner answers: plain records, every field zero or false until a check fills it. A hit
// record is the engine's cast result (point, normal, distance, collider), all zero for a miss.

#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics.h"

namespace eng {
class Transform;
}

namespace QM_ThirdPerson {

/// An obstacle ahead: its face, its top, and the far end of the top at the same height.
struct ObstacleHitData {
    bool forwardHitFound = false;
    bool heightHitFound = false;
    bool ledgeHitFound = false;
    eng::RaycastHit forwardHit;
    eng::RaycastHit heightHit;
    eng::RaycastHit ledgeHit;
    bool hasSpaceToVault = false;  ///< Ground lies beyond the top to land on.
    bool hasSpace = false;         ///< Room to stand on the top.
};

/// A drop ahead of the feet.
struct LedgeData {
    float height = 0;    ///< m from the probe at the threshold height down to the ground beyond; 0 when none.
    float angle = 0;     ///< deg between the facing and the edge's face.
    float distance = 0;  ///< m to the edge, horizontal, along the face's normal.
    eng::RaycastHit surfaceHit;
    bool surfaceHitFound = false;
};

struct ClimbLedgeData {
    eng::RaycastHit ledgeHit;
};

/// Where a jump in a given direction would land.
struct JumpData {
    eng::Vec3 rootPosition{0};
    eng::Vec3 footPosition{0};  ///< Equal to rootPosition.
    bool hasSpaceToLand = false;
    bool hasLedge = false;  ///< The arc leaves the starting level over a drop.
    bool jumpPointFound = false;
    bool isClimbable = false;  ///< A ledge surface was met along the arc.
    eng::RaycastHit climbHitData;
    eng::Vec3 pointBeforeledge{0};  ///< The last ground point at the starting level under the arc.
};

/// A rope anchor ahead and above.
struct SwingData {
    eng::Vec3 hookPosition{0};
    bool hasLedge = false;
    eng::Vec3 directionToHook{0};   ///< Unit, from the character.
    eng::Vec3 forwardDirection{0};  ///< Unit, the same flattened.
    float distance = 0;             ///< m from the rope hold point.
};

/// A grappling anchor; the same fields as a swing anchor.
struct GrapplingData {
    eng::Vec3 hookPosition{0};
    bool hasLedge = false;
    eng::Vec3 directionToHook{0};
    eng::Vec3 forwardDirection{0};
    float distance = 0;
};

}  // namespace QM_ThirdPerson
