#pragma once
// Distances and sweeps between two convex shapes, exact to a few micrometres, with no collision margin added.
// Included only by this folder's .cpp files.

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

namespace eng {

/// How far apart two convex shapes are; negative when they overlap (depth known only with Penetrate).
struct Separation {
    bool valid = false;  ///< False when the shapes overlap beyond their rounding (the cores meet).
    float distance = 0;
    btVector3 onA{0, 0, 0}, onB{0, 0, 0};
    btVector3 normal{0, 0, 0};  ///< Unit, from B toward A.
};

Separation Measure(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);
/// Depth and the direction that moves A out of B; false if they do not overlap.
bool Penetrate(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
               float& depth, btVector3& outOfB);
bool Overlaps(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);

struct SweepHit {
    float distance = 0;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};  ///< Of B's surface, toward the probe.
};

enum class SweepOutcome { Miss, Hit, StartsInside };

/// Moves `probe` from `from` along the unit `direction` up to `maxDistance` against `target`. A probe that starts
/// touching hits at 0 only while moving in.
SweepOutcome Sweep(const btConvexShape& probe, const btTransform& from, const btVector3& direction, float maxDistance,
                   const btConvexShape& target, const btTransform& targetPose, SweepHit& hit);

/// The box, in the space of `pose`, around the world box lo..hi.
void ToLocalBox(const btTransform& pose, const btVector3& lo, const btVector3& hi, btVector3& localLo,
                btVector3& localHi);
/// A very large box cut down to the part within reach of the world box lo..hi, so that distances against it keep
/// their precision. False when the shape is not such a box; `outOfReach` when nothing of it is within reach.
bool CutToReach(const btCollisionShape& shape, const btTransform& pose, const btVector3& lo, const btVector3& hi,
                btBoxShape& cut, btTransform& cutPose, bool& outOfReach);

/// Zero margins, so that boxes and hulls are exact.
void MakeExact(btConvexShape& shape);

}  // namespace eng
