/*
 * Registers the group and exposes its fields; it only holds values, which UiModule::Walk combines
 * on the way down the tree.
 */
#include "engine/ui/ui_group.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<UiGroup> registration("UiGroup");
}

void UiGroup::Describe(Fields& f) {
    f("alpha", alpha, {.min = 0, .max = 1});
    f("blocksPointer", blocksPointer);
    f("interactable", interactable);
    f("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace eng
