#pragma once
// One obstacle action of the parkour system (a step up, a vault, a climb onto a box): the animator state it plays,
// the obstacle heights and depth it suits, and how the clip is pinned to the obstacle. CheckIfPossible tests a scan
// of the obstacle ahead and writes the facing and the match point into the asset, which the action played on the
// same step reads.

#include <string>

#include "core/sensing/scan_records.h"
#include "engine/animation/skeleton.h"
#include "engine/data/asset.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"

namespace eng {
class Transform;
}

namespace QM_ParkourSystem {

/// Which obstacle depth an action accepts.
enum class VaultType : int32_t { Any = 0, VaultOver = 1, VaultOn = 2 };
constexpr auto EnumNames(VaultType) {
    return eng::NameList("Any", "VaultOver", "VaultOn");
}

class ParkourAction : public eng::Asset {
public:
    std::string animName;
    float minHeight = 0;   ///< m of the obstacle's top above the feet.
    float maxHeight = 0;   ///< m
    bool useHands = true;  ///< The held item is put away for the action.
    bool rotateToObstacle = false;
    VaultType vaultType = VaultType::Any;
    std::string obstacleTag;    ///< When set, the obstacle must carry this tag.
    float postActionDelay = 0;  ///< s after the clip before control returns.
    bool enableTargetMatching = true;
    eng::AvatarTarget matchBodyPart = eng::AvatarTarget::Root;
    float matchStartTime = 0;  ///< Normalised clip time.
    float matchTargetTime = 0;
    eng::Vec3 matchPosWeight{0, 1, 0};
    std::string clip;  ///< The clip the state plays; for reference only.
    /// When above 0 (m), the top must end within this distance of where it was hit.
    float minimumObstacleHorizontalDistance = 0;
    float movementThreshold = 0;  ///< The animator's "moveAmount" from which this action is preferred.

    // Written by CheckIfPossible.
    eng::Quat TargetRotation{0, 0, 0, 0};
    eng::Vec3 MatchPos{0};
    bool Mirror = false;

    void Describe(eng::Fields& f) override;
    virtual bool CheckIfPossible(const QM_ThirdPerson::ObstacleHitData& hitData, const eng::Transform& player);
};

}  // namespace QM_ParkourSystem
