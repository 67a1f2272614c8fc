/*
 * Adds each frame's game time to a total loaded from the preferences and stores it back on every
 * update. A single instance does this across scenes.
 */
#include "world/menus/time_base_locking_manager_zorv.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<TimeBaseLockingManagerZorv> registration("TimeBaseLockingManagerZorv");
}  // namespace

void TimeBaseLockingManagerZorv::Describe(eng::Fields& f) {
    f("totalPlayTime", totalPlayTime, {.unit = "s", .min = 0});
}

void TimeBaseLockingManagerZorv::OnCreate() {
    if (instance_ && instance_.Get() != this) {
        // A duplicate leaves before it takes the slot or loads a total, so the running counter is
        // undisturbed.
        world().Destroy(object());
        return;
    }
    instance_.Reset(this);
    world().MakePersistent(object().root());
    // A damaged total (negative or not a number) counts from zero.
    const float stored = world().prefs().GetFloat(PLAY_TIME_KEY, 0);
    totalPlayTime = std::isfinite(stored) ? std::max(stored, 0.0f) : 0;
}

void TimeBaseLockingManagerZorv::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void TimeBaseLockingManagerZorv::OnUpdate() {
    // Only the holder counts, so a duplicate that still gets an update cannot overwrite the stored
    // total.
    if (instance_.Get() != this) return;
    totalPlayTime += world().time().deltaTime;
    world().prefs().SetFloat(PLAY_TIME_KEY, totalPlayTime);
}
