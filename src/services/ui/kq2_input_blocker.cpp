/*
 * Disables the touch panels found in the world when enabled and enables them when disabled. Each
 * switch searches afresh, so panels created in between are included.
 */
#include "services/ui/kq2_input_blocker.h"

#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/touch_panel.h"

namespace {
eng::ComponentRegistration<KQ2InputBlocker> registration("KQ2InputBlocker");
}

void KQ2InputBlocker::OnEnable() {
    SetAll(false);
}

void KQ2InputBlocker::OnDisable() {
    SetAll(true);
}

void KQ2InputBlocker::SetAll(bool enabled) {
    std::vector<eng::TouchPanel*> found;
    world().FindComponents(found, true);
    allPanels_.assign(found.begin(), found.end());
    for (eng::TouchPanel* panel : found)
        panel->SetEnabled(enabled);
}
