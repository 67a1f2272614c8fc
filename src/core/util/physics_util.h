#pragma once
// Ray probes shared by the traversal systems: three parallel rays, and nudging a hit point back onto ground.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics.h"

namespace eng {
class World;
}

namespace QM_ThirdPerson {

class PhysicsUtil {
public:
    /// Rays along dir from origin, from origin - right × spacing and from origin + right × spacing, in that order
    /// in hitInfo. True when all hit (allHit) or any hits; then, with debugDraw, a line from each ray's origin to
    /// its hit point, red for a hit and white for a miss.
    static bool ThreeRayCasts(eng::World& world, eng::Vec3 origin, eng::Vec3 dir, float spacing, eng::Vec3 right,
                              std::vector<eng::RaycastHit>& hitInfo, float distance, uint32_t layer, bool allHit,
                              bool debugDraw);
    /// Probes for ground padding metres to each side and to the front and back of the hit, along the hit
    /// object's axes, and moves the point toward the side where ground is (to the object's centre where neither
    /// side has any). Zero for a hit on nothing.
    static eng::Vec3 ValidatePosition(eng::World& world, const eng::RaycastHit& hit, float padding,
                                      uint32_t obstacleLayer);
};

}  // namespace QM_ThirdPerson
