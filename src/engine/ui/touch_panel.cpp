/*
 * Shows or hides the object's children to match the panel's enabled state and the current layout,
 * which is checked again on each update. Show does the work and remembers in hidden_ which
 * children it turned off.
 */
#include "engine/ui/touch_panel.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"

namespace eng {
namespace {
ComponentRegistration<TouchPanel> registration("TouchPanel");
}

void TouchPanel::Describe(Fields& f) {
    f("panelName", panelName);
    f("showWith", showWith);
}

bool TouchPanel::LayoutWants() const {
    if (showWith == ShowWith::Any) return true;
    auto* ui = world().module<UiModule>();
    bool touch = ui && ui->touchLayout();
    // Without a UI module touch is false, so Keys panels show and Touch panels hide.
    return touch == (showWith == ShowWith::Touch);
}

void TouchPanel::Show(bool show) {
    if (show == shown_) return;
    shown_ = show;
    if (show) {
        std::vector<Ref<Object>> hidden;
        // Emptied before any child wakes, so the loop does not depend on hidden_ if activation
        // leads back here.
        hidden.swap(hidden_);
        for (auto& child : hidden)
            if (child) child->SetActive(true);
        return;
    }
    for (Object* child : object().children())
        if (child->activeSelf()) {
            hidden_.push_back(Ref<Object>(child));
            child->SetActive(false);
        }
}

void TouchPanel::OnEnable() {
    Show(LayoutWants());
}

void TouchPanel::OnUpdate() {
    Show(LayoutWants());
}

void TouchPanel::OnDisable() {
    // The whole panel went away: its children keep their own flags, and show again with it.
    if (!object().activeInHierarchy()) return;
    Show(false);
}

}  // namespace eng
