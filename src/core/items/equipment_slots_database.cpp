/*
 * Describes the slot names and the contents of one slot, and hands out the shared database through
 * a file-level holder.
 */
#include "core/items/equipment_slots_database.h"

#include "core/items/resource_assets.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::AssetRegistration<EquipmentSlotsDatabase> registration("EquipmentSlotsDatabase");
FirstAsset<EquipmentSlotsDatabase> instance("Equipment Slots not found!");
}  // namespace

void EquipmentSlotsDatabase::Describe(eng::Fields& f) {
    f("equipmentSlotList", equipmentSlotList);
}

EquipmentSlotsDatabase* EquipmentSlotsDatabase::Instance(eng::World& world) {
    return instance.Get(world);
}

// Stores the slot as an index rather than a name, so the stored number does not follow a
// reordering of names.
void EquipmentSlot::Describe(eng::Fields& f) {
    f("equipmentSlotIndex", equipmentSlotIndex);
    f("itemStack", itemStack);
}

}  // namespace QM_Core
