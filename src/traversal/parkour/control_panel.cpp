/*
 * Toggles a panel with the Return key and keeps the choice in the preferences, so that it is
 * restored when the component is created. Both paths end in Refresh, which applies isActive to the
 * image and the label.
 */
#include "traversal/parkour/control_panel.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"

namespace JN_ParkourSystem {
namespace {
eng::ComponentRegistration<ControlPanel> registration("ControlPanel");
}

void ControlPanel::Describe(eng::Fields& f) {
    f("image", image);
    f("text", text);
    f("controlPanelKey", controlPanelKey);
    f("isActive", isActive);
}

void ControlPanel::OnCreate() {
    isActive = world().prefs().GetInt(controlPanelKey, 0);
    Refresh();
}

void ControlPanel::OnUpdate() {
    if (!world().input().GetKeyDown(eng::Key::Return)) return;
    // Read from the image itself, not from isActive; without an image every press stores 1.
    bool shown = image && image->activeSelf();
    isActive = shown ? 0 : 1;
    world().prefs().SetInt(controlPanelKey, isActive);
    Refresh();
}

void ControlPanel::Refresh() {
    if (image) image->SetActive(isActive != 0);
    // Read back after the change so the label offers the opposite action.
    bool shown = image && image->activeSelf();
    if (eng::UiText* label = text.Get())
        label->text = std::string("Click Enter to ") + (shown ? "disable" : "enable") + " control panel";
}

}  // namespace JN_ParkourSystem
