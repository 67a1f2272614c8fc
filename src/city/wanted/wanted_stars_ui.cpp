/*
 * Keeps the row of stars in step with the controller's progression. OnUpdate compares the wanted
 * count with shown_ and, on a change, replaces the running blink with a new one. shown_ takes the
 * new count at once, before the blink ends, so a blink starts once for each change.
 */
#include "city/wanted/wanted_stars_ui.h"

#include <algorithm>
#include <cmath>

#include "city/wanted/wanted_system_controller_zorv.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<WantedStarsUI> registration("WantedStarsUI");
constexpr int kDefaultStars = 5;
}  // namespace

void WantedStarsUI::Describe(eng::Fields& f) {
    f("wantedSystem", wantedSystem);
    f("stars", stars);
}

// With five stars, 0.41 gives ceil(2.05) = 3.
int WantedStarsUI::StarsFor(float progression) const {
    if (progression <= 0) return 0;
    int total = stars.empty() ? kDefaultStars : int(stars.size());
    return std::clamp(int(std::ceil(progression * float(total))), 0, total);
}

void WantedStarsUI::OnUpdate() {
    WantedSystemControllerZorv* system = wantedSystem.Get();
    if (!system) return;
    int count = StarsFor(system->progression);
    if (count == shown_) return;
    // The old blink must stop first, or two routines would switch the same stars.
    StopRoutine(blink_);
    int from = shown_;
    shown_ = count;
    blink_ = StartRoutine(Blink(from, count));
}

void WantedStarsUI::SetStar(int index, bool visible) {
    if (index < 0 || size_t(index) >= stars.size()) return;
    if (eng::Object* star = stars[size_t(index)].Get()) star->SetActive(visible);
}

void WantedStarsUI::Show(int count) {
    for (int i = 0; i < int(stars.size()); ++i)
        SetStar(i, i < count);
}

// Only one star blinks, for four steps of 0.25 s. Falling from 4 to 1 blinks the fourth while the
// second and third stay until the closing Show.
eng::Routine WantedStarsUI::Blink(int from, int to) {
    if (to > from) {
        // A gain of several stars at once shows those below the highest new one steady.
        Show(to - 1);
        for (bool visible : {true, false, true, false}) {
            SetStar(to - 1, visible);
            co_await eng::Seconds(kBlinkSeconds);
        }
        SetStar(to - 1, true);
    } else {
        for (bool visible : {false, true, false, true}) {
            SetStar(from - 1, visible);
            co_await eng::Seconds(kBlinkSeconds);
        }
        SetStar(from - 1, false);
        Show(to);
    }
}

}  // namespace OpenWorldZorv
