/*
 * Fills in the reward labels, then pays and highlights at most one tier of a successful mission.
 * ShowLabels runs first on both paths, so a highlight left from an earlier result is gone before a
 * new one is lit.
 */
#include "missions/session/mission_result_panel.h"

#include <algorithm>
#include <string>

#include "common/economy/player_economy_manager.h"
#include "common/game_debug_zorv.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_text.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MissionResultPanel> registration("MissionResultPanel");
}

void RewardTier::Describe(eng::Fields& f) {
    f("TimeThresholdSeconds", TimeThresholdSeconds, {.unit = "s", .min = 0});
    f("RewardAmount", RewardAmount, {.min = 0});
    f("RewardLabel", RewardLabel);
    f("Highlighter", Highlighter);
}

void MissionResultPanel::Describe(eng::Fields& f) {
    f("rewardTiers", rewardTiers);
}

// Labels and highlighters are optional for each tier: a missing label is logged, a missing
// highlighter is passed over.
void MissionResultPanel::ShowLabels(bool success) {
    for (RewardTier& tier : rewardTiers) {
        if (tier.RewardLabel)
            tier.RewardLabel->text = success ? std::to_string(tier.RewardAmount) : "0";
        else
            GameDebugZorv::LogWarning("[MissionResultPanel] A reward label reference is null.");
    }
    for (RewardTier& tier : rewardTiers)
        if (tier.Highlighter) tier.Highlighter->SetActive(false);
}

void MissionResultPanel::ShowMissionResult(bool success, float completionTimeSeconds) {
    ShowLabels(success);
    if (!success) return;
    // The search below takes the first match, so it needs ascending thresholds. The sort reorders
    // the member list itself, and tiers with equal thresholds keep their order.
    std::stable_sort(rewardTiers.begin(), rewardTiers.end(), [](const RewardTier& a, const RewardTier& b) {
        return a.TimeThresholdSeconds < b.TimeThresholdSeconds;
    });
    for (size_t i = 0; i < rewardTiers.size(); ++i) {
        RewardTier& tier = rewardTiers[i];
        // The comparison is strict. With thresholds 60, 120 and 180, a time of 90 earns the second
        // tier, exactly 120 earns the third, and 200 earns nothing.
        if (completionTimeSeconds >= tier.TimeThresholdSeconds) continue;
        PlayerEconomyManager::UpdateCash(world(), tier.RewardAmount);
        if (tier.Highlighter) tier.Highlighter->SetActive(true);
        return;
    }
}

}  // namespace OpenWorldZorv
