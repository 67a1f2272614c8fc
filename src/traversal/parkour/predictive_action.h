#pragma once
// A predictive jump of the parkour system as content: the jump heights it suits, its clip and how the clip is
// pinned to the landing. CheckIfPossible tests a jump search's landing and writes the facing and the match point
// into the asset. The controller keeps such assets in its list; jumps from a hang are chosen by the climbing
// system and do not consult them.

#include <string>

#include "core/sensing/scan_records.h"
#include "engine/animation/skeleton.h"
#include "engine/data/asset.h"
#include "engine/math/math.h"
#include "traversal/parkour/parkour_action.h"

namespace eng {
class Transform;
}

namespace QM_ParkourSystem {

class PredictiveAction : public eng::Asset {
public:
    std::string animName;
    float minHeight = 0;  ///< m of the landing above the feet.
    float maxHeight = 0;  ///< m
    bool rotateToObstacle = false;
    VaultType vaultType = VaultType::Any;
    std::string obstacleTag;
    float postActionDelay = 0;  ///< s
    bool enableTargetMatching = true;
    eng::AvatarTarget matchBodyPart = eng::AvatarTarget::Root;
    float matchStartTime = 0;  ///< Normalised clip time.
    float matchTargetTime = 0;
    eng::Vec3 matchPosWeight{0, 1, 0};
    std::string clip;  ///< For reference only.
    /// When above 0 (m), the landing must lie within this distance of the character.
    float minimumObstacleHorizontalDistance = 0;
    float movementThreshold = 0;

    // Written by CheckIfPossible.
    eng::Quat TargetRotation{0, 0, 0, 0};
    eng::Vec3 MatchPos{0};
    bool Mirror = false;

    void Describe(eng::Fields& f) override;
    virtual bool CheckIfPossible(const QM_ThirdPerson::JumpData& hitData, const eng::Transform& player);
};

}  // namespace QM_ParkourSystem
