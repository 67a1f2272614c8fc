/*
 * Registers the component and describes its six pointer events under the names that content uses
 * to bind calls.
 */
#include "engine/ui/ui_pointer_events.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<UiPointerEvents> registration("UiPointerEvents");
}

void UiPointerEvents::Describe(Fields& f) {
    f("OnEnter", OnEnter);
    f("OnExit", OnExit);
    f("OnDown", OnDown);
    f("OnDrag", OnDrag);
    f("OnUp", OnUp);
    f("OnClick", OnClick);
}

}  // namespace eng
