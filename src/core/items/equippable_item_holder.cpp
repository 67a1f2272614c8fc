/*
 * Describes the reference to the item object in this hand; the class itself does nothing to that
 * object.
 */
#include "core/items/equippable_item_holder.h"

#include "core/items/equippable_item_object.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<EquippableItemHolder> registration("EquippableItemHolder");
}

void EquippableItemHolder::Describe(eng::Fields& f) {
    f("currentItem", currentItem);
}

}  // namespace QM_ThirdPerson
