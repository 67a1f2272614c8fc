/*
 * Pays a cash reward per calendar day and keeps the claim and video buttons in step with the
 * clock. Progress is loaded at start, and from then on OnUpdate compares the current UTC time with
 * nextClaimTime and redraws the state. A claim pays, advances currentDay, sets the next time,
 * saves and schedules the panel to hide. The video path pays a fixed bonus through a callback and
 * leaves nextClaimTime as it was.
 */
#include "world/menus/daily_reward.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "common/economy/player_economy_manager.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "services/ads/ads_manager.h"
#include "world/menus/main_menu_manager_zorv.h"

namespace {
eng::ComponentRegistration<DailyReward> registration("DailyReward");

// Day 3 pays one hundred, as the calendar was drawn.
constexpr std::array<int, 7> kRewards = {250, 500, 100, 1500, 2000, 2500, 5000};
// Compares below any clock reading, so the reward is due at once when no time is stored.
constexpr double kEarliest = -std::numeric_limits<double>::infinity();
constexpr size_t kClaimedMark = 0;
constexpr size_t kLockMark = 3;

const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const eng::Color kWhite{1, 1, 1, 1};

void Show(eng::UiButton* button, bool shown) {
    if (button) button->object().SetActive(shown);
}

void SetInteractable(eng::UiButton* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void Tint(eng::UiButton* button, eng::Color color) {
    if (!button) return;
    if (auto* image = button->object().Get<eng::UiImage>()) image->color = color;
}

}  // namespace

void DailyReward::Describe(eng::Fields& f) {
    f("dalyrewardPanel", dalyrewardPanel);
    f("CoinsEffects", CoinsEffects);
    f("claimButton", claimButton);
    f("watchAdButton", watchAdButton);
    f("timerText", timerText);
    f("dayButtons", dayButtons);
    f.Method("ClaimReward", &DailyReward::ClaimReward);
    f.Method("double_reward_Ad", &DailyReward::double_reward_Ad);
    f.Method("offpanel", &DailyReward::offpanel);
    f.Method("HighlightDayButtons", &DailyReward::HighlightDayButtons);
}

int DailyReward::RewardFor(int day) {
    return day >= 0 && day < int(kRewards.size()) ? kRewards[size_t(day)] : 0;
}

std::string DailyReward::FormatUtc(double utcSeconds) {
    // Rounds down rather than toward zero, which matters before 1970: -0.5 becomes -1, the last
    // second of 1969, and not 0.
    const std::time_t seconds = std::time_t(std::floor(utcSeconds));
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

bool DailyReward::ParseUtc(const std::string& text, double& utcSeconds) {
    std::tm parts{};
    int consumed = 0;
    // %n records how many characters were read, and comparing that with the length rejects
    // trailing text: "2026-12-29 03:04:05Z" fills six fields but has 20 characters against 19
    // consumed.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &consumed) != 6 ||
        size_t(consumed) != text.size())
        return false;
    if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 59)
        return false;
    // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. timegm then
    // reads the fields as UTC, where mktime would apply the local time zone.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    utcSeconds = double(timegm(&parts));
    return true;
}

double DailyReward::Now() const {
    return world().calendar().UtcSeconds();
}

void DailyReward::OnStart() {
    LoadProgress();
    if (claimButton) claimButton->OnClick.Add(this, &DailyReward::ClaimReward);
    if (watchAdButton) watchAdButton->OnClick.Add(this, &DailyReward::double_reward_Ad);
    UpdateUI();
}

void DailyReward::LoadProgress() {
    eng::Prefs& prefs = world().prefs();
    // A damaged day reads as the first; one past the calendar as all claimed.
    currentDay = std::max(prefs.GetInt(CurrentDayKey, 0), 0);
    const std::string stored = prefs.GetString(LastClaimTimeKey, "");
    nextClaimTime = kEarliest;
    if (!stored.empty() && !ParseUtc(stored, nextClaimTime)) {
        eng::log::Warning("[DailyReward] Unreadable next claim time '{}'; the reward is due now", stored);
        nextClaimTime = kEarliest;
    }
}

void DailyReward::SaveProgress() {
    eng::Prefs& prefs = world().prefs();
    prefs.SetInt(CurrentDayKey, currentDay);
    // FormatUtc converts to time_t and so needs a finite time; ClaimReward sets one before it
    // saves. The fraction of a second is dropped, so after a reload the claim can open up to a
    // second earlier.
    prefs.SetString(LastClaimTimeKey, FormatUtc(nextClaimTime));
    prefs.Save();
}

void DailyReward::UpdateUI() {
    SetInteractable(claimButton.Get(), Now() >= nextClaimTime && currentDay < DayCount());
    // -1 matches no button, so once the calendar is finished no day is treated as active.
    SetDayButtonsInteractable(currentDay < DayCount() ? currentDay : -1);
}

void DailyReward::OnUpdate() {
    // An empty button list also ends here, since DayCount is then 0.
    if (currentDay >= DayCount()) {
        if (timerText) timerText->SetText("All rewards claimed!");
        SetInteractable(claimButton.Get(), false);
        Show(claimButton.Get(), false);
        Show(watchAdButton.Get(), true);
        SetDayButtonsInteractable(-1);
        return;
    }
    // With 90061 s left the text reads 01:01:01, the 25 hours dropping to 1. The cap at 1e15 keeps
    // the conversion to int64_t in range.
    const double remaining = nextClaimTime - Now();
    if (remaining > 0) {
        // Whole seconds left; the hours drop whole days, as a clock set back can leave more than a day.
        const int64_t total = int64_t(std::min(remaining, 1e15));
        if (timerText)
            timerText->SetText(
                fmt::format("Next reward in: {:02}:{:02}:{:02}", (total / 3600) % 24, (total / 60) % 60, total % 60));
        SetInteractable(claimButton.Get(), false);
        // The claim and video buttons trade places: the video is offered while the countdown runs,
        // the claim once it has ended.
        Show(claimButton.Get(), false);
        Show(watchAdButton.Get(), true);
    } else {
        if (timerText) timerText->SetText(fmt::format("Day {} reward available!", currentDay + 1));
        Show(claimButton.Get(), true);
        SetInteractable(claimButton.Get(), true);
        Show(watchAdButton.Get(), false);
    }
    SetDayButtonsInteractable(currentDay);
}

void DailyReward::SetDayButtonsInteractable(int activeIndex) {
    for (int i = 0; i < DayCount(); ++i) {
        eng::UiButton* button = dayButtons[size_t(i)].Get();
        if (!button) continue;
        const auto& marks = button->object().children();
        // A button with fewer than four children is left untouched, as the indexing below would
        // run past its list.
        if (marks.size() <= kLockMark) continue;
        // With currentDay and activeIndex both 2, days 0 and 1 show the claimed mark without the
        // cover, day 2 has no cover, and days 3 to 6 are covered.
        marks[kLockMark]->SetActive(i != activeIndex);
        if (i < currentDay) {
            marks[kClaimedMark]->SetActive(true);
            marks[kLockMark]->SetActive(false);
        }
    }
}

void DailyReward::ClaimReward() {
    // The time is checked again here because the button's state dates from the last redraw. The
    // limit of 6 keeps the day inside the reward table even if more than seven buttons are set up.
    if (Now() < nextClaimTime || currentDay > 6 || currentDay >= DayCount()) return;
    eng::log::Info("Reward for Day {} claimed!", currentDay + 1);
    // Paid before currentDay moves on, since the table is indexed by the day being claimed: day 0
    // pays 250.
    PlayerEconomyManager::UpdateCash(world(), RewardFor(currentDay));
    currentDay += 1;
    // Counted from the claim itself, not from when the reward fell due: one due at 09:00 but
    // claimed at 20:00 opens the next at 20:00 the following day.
    nextClaimTime = Now() + kClaimIntervalSeconds;
    SaveProgress();
    UpdateUI();
    CallLater("offpanel", kPanelOffSeconds, &DailyReward::offpanel);
    if (MainMenuManagerZorv* menu = MainMenuManagerZorv::instance()) menu->PlayClickSfx();
}

void DailyReward::double_reward_Ad() {
    if (!Ads_Manager::instance) return;
    // The callback may run after the menu is gone, so it holds a Ref and checks it instead of
    // capturing this.
    eng::Ref<DailyReward> self(this);
    Ads_Manager::instance->ShowInterstitialAd([self] {
        if (DailyReward* reward = self.Get()) reward->doublexreward();
    });
}

void DailyReward::doublexreward() {
    PlayerEconomyManager::UpdateCash(world(), kBonusCash);
    // Advanced in memory only: the next claim stores it, a restart before then forgets it.
    if (currentDay < std::numeric_limits<int>::max()) currentDay += 1;
    if (currentDay < DayCount()) {
        // currentDay has already moved on, so this marks the day after the one that was active
        // when the video started.
        eng::UiButton* button = dayButtons[size_t(currentDay)].Get();
        SetInteractable(button, true);
        Tint(button, kGreen);
    }
    CallLater("offpanel", kPanelOffSeconds, &DailyReward::offpanel);
}

void DailyReward::offpanel() {
    if (dalyrewardPanel) dalyrewardPanel->SetActive(false);
}

void DailyReward::HighlightDayButtons() {
    // With day 2 next, days 0 and 1 turn grey, day 2 green if due or yellow if still waiting, and
    // later days white. The buttons are made non-interactable as well, so here the colour alone
    // tells the state.
    const bool due = Now() >= nextClaimTime;
    for (int i = 0; i < DayCount(); ++i) {
        eng::UiButton* button = dayButtons[size_t(i)].Get();
        SetInteractable(button, false);
        if (i == currentDay)
            Tint(button, due ? kGreen : kYellow);
        else if (i < currentDay)
            Tint(button, kGrey);
        else
            Tint(button, kWhite);
    }
}
