#include "engine/ui/touch_panel.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<TouchPanel> registration("TouchPanel");
}

void TouchPanel::Describe(Fields& f) {
    f("panelName", panelName);
}

void TouchPanel::OnEnable() {
    std::vector<Ref<Object>> hidden;
    hidden.swap(hidden_);
    for (auto& child : hidden)
        if (child) child->SetActive(true);
}

void TouchPanel::OnDisable() {
    if (!object().activeInHierarchy()) return;  // the whole panel went away; its children keep their own flags
    for (Object* child : object().children())
        if (child->activeSelf()) {
            hidden_.push_back(Ref<Object>(child));
            child->SetActive(false);
        }
}

}  // namespace eng
