/*
 * Decides whether a landing found by a jump search suits this jump, and stores the facing and
 * match point in the asset itself. The asset therefore holds the result of its last check, and a
 * later check for another character or landing can overwrite it.
 */
#include "traversal/parkour/predictive_action.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_ParkourSystem {
namespace {
eng::AssetRegistration<PredictiveAction> registration("PredictiveAction");
}

void PredictiveAction::Describe(eng::Fields& f) {
    f("animName", animName);
    f("minHeight", minHeight, {.unit = "m"});
    f("maxHeight", maxHeight, {.unit = "m"});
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

bool PredictiveAction::CheckIfPossible(const QM_ThirdPerson::JumpData& hitData, const eng::Transform& player) {
    // Both limits are inclusive: with minHeight 0.5 and maxHeight 1.5, a landing 1.5 m above the
    // player passes and one at 1.6 m fails.
    float dy = hitData.rootPosition.y - player.position().y;
    if (dy < minHeight || dy > maxHeight) return false;
    // This and MatchPos are written before the distance test, so they can change even when the
    // result is false.
    if (rotateToObstacle) TargetRotation = eng::LookRotation(eng::Flat(hitData.rootPosition - player.position()));
    if (enableTargetMatching) MatchPos = hitData.rootPosition;
    // Zero or less switches the distance limit off.
    if (minimumObstacleHorizontalDistance <= 0) return true;
    return eng::Distance(player.position(), hitData.rootPosition) <= minimumObstacleHorizontalDistance;
}

}  // namespace QM_ParkourSystem
