#pragma once
// The menu's calendar of seven daily cash rewards. One reward can be claimed per day, in calendar order; each
// claim opens the next one 24 hours later. While the next reward is not due a countdown shows the time left, and a
// reward video pays a bonus. All clock arithmetic is in UTC.
//
// Stored: "CurrentRewardDay" (the next day to claim, 0..6; 7 once all are claimed) and "LastClaimTime", which
// despite its name holds the time of the next allowed claim, written as "2026-12-29 03:04:05" in UTC.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
class UiText;
}  // namespace eng

class DailyReward final : public eng::Component {
public:
    static constexpr const char* CurrentDayKey = "CurrentRewardDay";
    static constexpr const char* LastClaimTimeKey = "LastClaimTime";
    static constexpr double kClaimIntervalSeconds = 24 * 3600;
    static constexpr int kBonusCash = 500;
    static constexpr float kPanelOffSeconds = 1;  ///< Game s from a claim or a bonus to the panel hiding.

    eng::Ref<eng::Object> dalyrewardPanel;
    eng::Ref<eng::Object> CoinsEffects;
    eng::Ref<eng::UiButton> claimButton;
    eng::Ref<eng::UiButton> watchAdButton;
    eng::Ref<eng::UiText> timerText;
    /// In calendar order. Of each button's children, the first is the claimed mark and the fourth covers a day
    /// that is neither claimed nor the active one.
    std::vector<eng::Ref<eng::UiButton>> dayButtons;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    void ClaimReward();
    void double_reward_Ad();
    void doublexreward();
    void LoadProgress();
    void SaveProgress();
    void UpdateUI();
    void SetDayButtonsInteractable(int activeIndex);
    void offpanel();
    void HighlightDayButtons();

    /// Cash of the reward claimed on that day (0..6); 0 outside.
    static int RewardFor(int day);
    /// "2026-12-29 03:04:05", UTC, whole seconds.
    static std::string FormatUtc(double utcSeconds);
    /// The inverse of FormatUtc; false for text it cannot read.
    static bool ParseUtc(const std::string& text, double& utcSeconds);

    int currentDay = 0;
    double nextClaimTime = 0;  ///< UTC s; the earliest time there is when nothing is stored.

private:
    double Now() const;
    int DayCount() const { return int(dayButtons.size()); }
};
