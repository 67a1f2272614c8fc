#include "core/ui/system_key_hints.h"

#include <algorithm>

#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_group.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<SystemKeyHints> registration("SystemKeyHints");
}

void SystemKeyHints::Describe(eng::Fields& f) {
    f("player", player);
    f("states", states);
    f("shownInStates", shownInStates);
}

bool SystemKeyHints::Shown() const {
    // Without a hero there is no situation to follow: the hints keep to their default.
    const PlayerController* hub = player.Get();
    if (!hub) return !shownInStates;
    const bool in = std::find(states.begin(), states.end(), hub->CurrentSystemState) != states.end();
    return in == shownInStates;
}

void SystemKeyHints::OnUpdate() {
    // A fade, not a switch: the touch panel above owns whether the hints are active at all.
    if (auto* group = Get<eng::UiGroup>()) group->alpha = Shown() ? 1.0f : 0.0f;
}

}  // namespace QM_Core
