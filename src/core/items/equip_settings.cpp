/*
 * Holds the shared instance pointer and describes the settings read through it.
 */
#include "core/items/equip_settings.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<EquipSettings> registration("EquipSettings");
}

// Null until a component is created; if a second is created it takes over, and destroying the
// first then leaves the pointer alone.
EquipSettings* EquipSettings::i = nullptr;

void EquipSettings::Describe(eng::Fields& f) {
    f("equipHotspot", equipHotspot);
    f("equipItemsBasedOnSlot", equipItemsBasedOnSlot);
}

}  // namespace QM_ThirdPerson
