/*
 * Registers the ArmorObject component and describes its one field, the link to an armour record.
 */
#include "core/items/armor_object.h"

#include "core/items/armor_item.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<ArmorObject> registration("ArmorObject");
}

void ArmorObject::Describe(eng::Fields& f) {
    f("itemData", itemData);
}

}  // namespace QM_Core
