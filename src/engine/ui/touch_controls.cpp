#include "engine/ui/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/touch_panel.h"
#include "engine/ui/ui_module.h"

namespace eng {

void TouchControls::SetLookSensitivity(float sensitivity) {
    lookSensitivity_ = std::isfinite(sensitivity) ? std::max(sensitivity, 0.0f) : 1.0f;
}

void TouchControls::AfterPointers(World& world) {
    Input& input = world.input();
    auto* ui = world.module<UiModule>();
    Vec2 look = fingerLook_;
    fingerLook_ = Vec2(0);
    // The mouse looks unless it is busy with the UI: a press on it, or an open panel freeing the pointer.
    bool mouseBusy = input.pointerConsumed() || (ui && ui->WantsFreePointer(world));
    if (!mouseBusy) look += input.mouseDelta();
    look *= kLookPerPixel * lookSensitivity_;
    input.SetAxis(lookXAxis, look.x);
    input.SetAxis(lookYAxis, look.y);

    // Shown buttons only: a hidden one released its name when it was hidden.
    if (!ui) return;
    std::vector<Ref<TouchButton>>& buttons = shownButtons_;
    buttons.clear();
    for (const auto& item : ui->items())
        if (auto* b = dynamic_cast<TouchButton*>(item.graphic)) buttons.emplace_back(b);
    for (auto& b : buttons)
        if (b) b->ReadKey(input);
}

std::vector<TouchPanel*> TouchControls::Panels(World& world) const {
    std::vector<TouchPanel*> panels;
    world.FindComponents(panels, true);
    return panels;
}

bool TouchControls::SetPanelEnabled(World& world, std::string_view name, bool enabled) {
    bool found = false;
    for (TouchPanel* p : Panels(world))
        if (p->panelName == name) {
            p->SetEnabled(enabled);
            found = true;
        }
    return found;
}

void TouchControls::SetAllPanelsEnabled(World& world, bool enabled) {
    for (TouchPanel* p : Panels(world))
        p->SetEnabled(enabled);
}

}  // namespace eng
