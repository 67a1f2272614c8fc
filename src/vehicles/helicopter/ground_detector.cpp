/*
 * Measures the ground below the craft on each physics step and keeps the result for the getters
 * until the next measurement. The nearest hit sets the distance and point, while the slope comes
 * from the mean of the normals hit.
 */
#include "vehicles/helicopter/ground_detector.h"

#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<GroundDetector> registration("GroundDetector");
}

void GroundDetector::Describe(eng::Fields& f) {
    f("GroundMask", GroundMask);
    f("MaxRayDistance", MaxRayDistance, {.unit = "m", .min = 0});
    f("GroundedThreshold", GroundedThreshold, {.unit = "m", .min = 0});
    f("SideOffset", SideOffset, {.unit = "m"});
    f("FrontOffset", FrontOffset, {.unit = "m"});
    f("DistanceToGround", distanceToGround_, {.unit = "m"});
    f("GroundPoint", groundPoint_);
    f("GroundNormal", groundNormal_);
    f("SlopeAngle", slopeAngle_, {.unit = "deg"});
    f("IsGrounded", isGrounded_);
}

void GroundDetector::OnFixedStep() {
    Detect();
}

void GroundDetector::Detect() {
    eng::Physics* physics = world().module<eng::Physics>();
    const eng::Transform& t = transform();
    const eng::Vec3 centre = t.position();
    const eng::Vec3 down{0, -1, 0};
    // The offsets follow the craft's own axes but the rays drop along world down, so on a banked
    // craft the side rays start at different heights.
    const eng::Vec3 origins[5] = {centre, centre + t.forward() * FrontOffset, centre - t.forward() * FrontOffset,
                                  centre + t.right() * SideOffset, centre - t.right() * SideOffset};
    // These starting values stand when nothing is hit: the full ray length, and a point that far
    // below the centre.
    float nearest = MaxRayDistance;
    eng::Vec3 point = centre + down * MaxRayDistance;
    eng::Vec3 normalSum{0};
    int hits = 0;
    for (const eng::Vec3& origin : origins) {
        eng::RaycastHit hit;
        if (!physics || !physics->Raycast(origin, down, hit, MaxRayDistance, GroundMask)) continue;
        normalSum += hit.normal;
        ++hits;
        if (hit.distance < nearest) {
            nearest = hit.distance;
            point = hit.point;
        }
    }
    distanceToGround_ = nearest;
    groundPoint_ = point;
    // Only rays that hit count, so three hits out of five divide by three; with none the ground is
    // taken as level.
    groundNormal_ = hits > 0 ? eng::Normalized(normalSum / float(hits)) : eng::kUp;
    slopeAngle_ = hits > 0 ? eng::Angle(groundNormal_, eng::kUp) : 0;
    // A miss leaves the distance at MaxRayDistance, so GroundedThreshold must stay below that or
    // open air counts as ground.
    isGrounded_ = GroundedThreshold >= distanceToGround_;
}

}  // namespace Skarn
