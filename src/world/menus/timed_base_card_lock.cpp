/*
 * Unlocks a mode card by play time. Each update compares the card's threshold with the shared
 * counter's total, then either refreshes the countdown or stores the unlock. The stored flag
 * decides from then on: once it is 1, the counter is no longer consulted, in this run or later
 * ones.
 */
#include "world/menus/timed_base_card_lock.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "world/menus/time_base_locking_manager_zorv.h"

namespace {
eng::ComponentRegistration<TimedBaseCardLock> registration("TimedBaseCardLock");
}  // namespace

void TimedBaseCardLock::Describe(eng::Fields& f) {
    f("modeId", modeId);
    f("unlockAfterSeconds", unlockAfterSeconds, {.unit = "s", .min = 0});
    f("playButton", playButton);
    f("infoText", infoText);
}

void TimedBaseCardLock::OnStart() {
    CheckUnlock();
}

bool TimedBaseCardLock::IsUnlocked() const {
    return world().prefs().GetInt(UnlockKey(), 0) == 1;
}

void TimedBaseCardLock::CheckUnlock() {
    // A card unlocked in an earlier run must be shown so here, because OnUpdate returns at once
    // for it and never sets the button or text.
    if (IsUnlocked()) {
        ShowUnlocked();
    } else if (playButton) {
        playButton->interactable = false;
    }
}

void TimedBaseCardLock::OnUpdate() {
    if (IsUnlocked()) return;
    TimeBaseLockingManagerZorv* counter = TimeBaseLockingManagerZorv::Instance();
    if (!counter) {
        // Logged once per card, not every frame; the card stays locked while there is no counter.
        if (!missingCounterLogged_) eng::log::Error("[TimedBaseCardLock] No play-time counter for '{}'", modeId);
        missingCounterLogged_ = true;
        return;
    }
    const float remaining = unlockAfterSeconds - counter->totalPlayTime;
    if (remaining <= 0) {
        UnlockPermanently();
        return;
    }
    if (playButton) playButton->interactable = false;
    if (infoText) infoText->SetText("Play " + FormatTime(remaining) + " to unlock");
}

void TimedBaseCardLock::UnlockPermanently() {
    world().prefs().SetInt(UnlockKey(), 1);
    ShowUnlocked();
}

void TimedBaseCardLock::ShowUnlocked() {
    if (playButton) playButton->interactable = true;
    if (infoText) infoText->SetText("Unlocked");
}

// Both parts round down, so during the last fraction of a second the text reads 0m 0s while the
// card is still locked.
std::string TimedBaseCardLock::FormatTime(float seconds) {
    const float minutes = std::floor(seconds / 60);
    const float rest = std::floor(std::fmod(seconds, 60.0f));
    return fmt::format("<color=#FFD700><b>{}</b>m</color> <color=#00FFFF><b>{}</b>s</color>", int64_t(minutes),
                       int64_t(rest));
}
