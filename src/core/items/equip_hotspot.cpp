/*
 * Turns a hotspot into an item pick-up. ShowIndicator adds the item's name to the prompt, and
 * Interact passes the item and its object to the ItemEquipper found through the detector, raises
 * OnEquipEvent, then lets the base class finish.
 */
#include "core/items/equip_hotspot.h"

#include "core/items/equippable_item.h"
#include "core/items/equippable_item_object.h"
#include "core/items/hotspot_detector.h"
#include "core/items/item_equipper.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<EquipHotspot> registration("EquipHotspot");
}

void EquipHotspot::Describe(eng::Fields& f) {
    Hotspot::Describe(f);
    f("item", item);
    f("OnEquipEvent", OnEquipEvent);
    f("itemObject", itemObject);
}

void EquipHotspot::ShowIndicator(bool state) {
    Hotspot::ShowIndicator(state);
    // The text is rewritten on each call, hiding included; with no item it ends after "Equip ".
    SetPromptText("[E] Equip " + (item ? item->name : std::string()));
}

void EquipHotspot::Interact(HotspotDetector& detector) {
    auto* equipper = detector.Get<QM_ThirdPerson::ItemEquipper>();
    // Leaving here skips the base call too, so the pick-up stays active and can be used again
    // later.
    if (!equipper || equipper->PreventItemSwitching || equipper->IsChangingItem()) return;
    // The object handed over becomes the held one and stays shown; only the pick-up goes.
    equipper->EquipItem(item, false, {}, {}, itemObject.Get());
    // Raised before the base call, which may deactivate this object.
    OnEquipEvent.Raise();
    Hotspot::Interact(detector);
}

}  // namespace QM_Core
