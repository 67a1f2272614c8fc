/*
 * Matches one obstacle action against a scan through successive refusals: depth class, tag,
 * height, then distance to the far edge. The facing and the match point are stored before the last
 * tests run, so a refused action can still hold values from the scan that refused it. Only a true
 * result gives them meaning, and the next test of the same asset may overwrite them.
 */
#include "traversal/parkour/parkour_action.h"

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_ParkourSystem {
namespace {
eng::AssetRegistration<ParkourAction> registration("ParkourAction");
}

void ParkourAction::Describe(eng::Fields& f) {
    f("animName", animName);
    f("minHeight", minHeight, {.unit = "m"});
    f("maxHeight", maxHeight, {.unit = "m"});
    f("useHands", useHands);
    f("rotateToObstacle", rotateToObstacle);
    f("vaultType", vaultType);
    f("obstacleTag", obstacleTag);
    f("postActionDelay", postActionDelay, {.unit = "s", .min = 0});
    f("enableTargetMatching", enableTargetMatching);
    f("matchBodyPart", matchBodyPart);
    f("matchStartTime", matchStartTime, {.min = 0, .max = 1});
    f("matchTargetTime", matchTargetTime, {.min = 0, .max = 1});
    f("matchPosWeight", matchPosWeight);
    f("clip", clip);
    f("minimumObstacleHorizontalDistance", minimumObstacleHorizontalDistance, {.unit = "m"});
    f("movementThreshold", movementThreshold);
    f("MatchPos", MatchPos, {.unit = "m"});
    f("Mirror", Mirror);
}

bool ParkourAction::CheckIfPossible(const QM_ThirdPerson::ObstacleHitData& hitData, const eng::Transform& player) {
    if (vaultType == VaultType::VaultOver && minimumObstacleHorizontalDistance == 0 && hitData.hasSpaceToVault)
        return false;
    if (vaultType == VaultType::VaultOn && !hitData.hasSpaceToVault) return false;
    // An empty tag accepts an obstacle of whatever tag; with a tag set, a scan without a collider
    // is refused.
    if (!obstacleTag.empty()) {
        eng::Collider* obstacle = hitData.forwardHit.collider;
        if (!obstacle || obstacle->object().tag() != obstacleTag) return false;
    }
    // Both bounds are inclusive. A top at y 2.4 with the player at y 1.0 gives 1.4 m, which fits a
    // range of 1.0 to 1.5.
    float height = hitData.heightHit.point.y - player.position().y;
    if (height < minHeight || height > maxHeight) return false;
    if (rotateToObstacle) TargetRotation = eng::LookRotation(eng::Flat(hitData.heightHit.point - player.position()));
    if (enableTargetMatching) MatchPos = hitData.heightHit.point;
    // Zero or less switches the far-edge test off, and the match point stays where the top was
    // hit.
    if (minimumObstacleHorizontalDistance <= 0) return true;
    if (!hitData.ledgeHitFound) return false;
    if (eng::Distance(hitData.heightHit.point, hitData.ledgeHit.point) > minimumObstacleHorizontalDistance)
        return false;
    // The far edge replaces the point stored above, so the body part is pinned there.
    if (enableTargetMatching) MatchPos = hitData.ledgeHit.point;
    return true;
}

}  // namespace QM_ParkourSystem
