/*
 * Casts probe rays and turns their hits into one answer. ThreeRayCasts fires three parallel rays
 * and reduces them to a verdict, while ValidatePosition asks GroundBelow about four points around
 * a hit and picks a position from the replies. Neither keeps state between calls; both take the
 * physics module from the world and return false or a zero vector when there is none.
 */
#include "core/util/physics_util.h"

#include "core/util/debug_lines.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kBlack{0, 0, 0, 1};
constexpr float kProbeLift = 0.2f;    ///< m above the hit point.
constexpr float kProbeLength = 0.3f;  ///< m down.

// Callers lift start by kProbeLift, so a probe finds ground down to 0.1 m below the hit: for a hit
// at y = 2 it runs from 2.2 to 1.9.
bool GroundBelow(eng::World& world, eng::Physics& physics, eng::Vec3 start, uint32_t mask) {
    DebugLines::Draw(world, start, start - eng::kUp * kProbeLength, kBlack);
    eng::RaycastHit ignored;
    return physics.Raycast(start, -eng::kUp, ignored, kProbeLength, mask);
}

}  // namespace

bool PhysicsUtil::ThreeRayCasts(eng::World& world, eng::Vec3 origin, eng::Vec3 dir, float spacing, eng::Vec3 right,
                                std::vector<eng::RaycastHit>& hitInfo, float distance, uint32_t layer, bool allHit,
                                bool debugDraw) {
    // Reset before the module check, so the caller finds three entries even after a false return,
    // none of them left from an earlier call.
    hitInfo.assign(3, eng::RaycastHit{});
    auto* physics = world.module<eng::Physics>();
    if (!physics) return false;
    const eng::Vec3 origins[3] = {origin, origin - right * spacing, origin + right * spacing};
    int hits = 0;
    for (int i = 0; i < 3; ++i)
        hits += physics->Raycast(origins[i], dir, hitInfo[size_t(i)], distance, layer) ? 1 : 0;
    // Two hits of three pass with allHit off and fail with it on. The loop doesn't stop early,
    // because hitInfo needs a result for each ray.
    bool result = allHit ? hits == 3 : hits > 0;
    if (result && debugDraw)
        for (int i = 0; i < 3; ++i)
            DebugLines::Draw(world, origins[i], hitInfo[size_t(i)].point, hitInfo[size_t(i)] ? kRed : kWhite);
    return result;
}

eng::Vec3 PhysicsUtil::ValidatePosition(eng::World& world, const eng::RaycastHit& hit, float padding,
                                        uint32_t obstacleLayer) {
    auto* physics = world.module<eng::Physics>();
    eng::Transform* t = hit.transform();
    // Must stay ahead of the hit.collider dereference below.
    if (!t || !physics) return eng::Vec3(0);
    const eng::Vec3 start = hit.point + eng::kUp * kProbeLift;
    const eng::Vec3 right = t->right() * padding, forward = t->forward() * padding;
    const bool onRight = GroundBelow(world, *physics, start + right, obstacleLayer);
    const bool onLeft = GroundBelow(world, *physics, start - right, obstacleLayer);
    const bool inFront = GroundBelow(world, *physics, start + forward, obstacleLayer);
    const bool behind = GroundBelow(world, *physics, start - forward, obstacleLayer);
    const eng::Vec3 centre = hit.collider->bounds().center();

    eng::Vec3 result(0);
    if (onRight && !onLeft)
        result = hit.point + right;
    else if (onLeft && !onRight)
        result = hit.point - right;
    else if (!onLeft && !onRight)
        result.x = centre.x;

    if (inFront && !behind)
        result = hit.point + forward;
    else if (behind && !inFront)
        result = hit.point - forward;
    else if (!inFront && !behind)
        result.z = centre.z;
    return result;
}

}  // namespace QM_ThirdPerson
