#pragma once
// The result of a finished mission: the reward of each time tier, and the first tier whose threshold the
// completion time beats paid and highlighted. A failure shows nothing but zeros.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiText;
}

namespace OpenWorldZorv {

struct RewardTier {
    float TimeThresholdSeconds = 0;  ///< s: a completion faster than this earns the tier.
    int RewardAmount = 0;            ///< Cash.
    eng::Ref<eng::UiText> RewardLabel;
    eng::Ref<eng::Object> Highlighter;

    void Describe(eng::Fields& f);
};

class MissionResultPanel final : public eng::Component {
public:
    std::vector<RewardTier> rewardTiers;

    void Describe(eng::Fields& f) override;

    void ShowMissionResult(bool success, float completionTimeSeconds);

private:
    void ShowLabels(bool success);
};

}  // namespace OpenWorldZorv
