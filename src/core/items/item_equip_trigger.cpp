/*
 * Shows a turning copy of an item's model and gives the item to the character that uses the
 * hotspot. Enabling builds the copy under this object and keeps it in itemObject, which each
 * update turns. Using the hotspot passes itemData to the user's equipper and then destroys this
 * object.
 */
#include "core/items/item_equip_trigger.h"

#include "core/items/equippable_item.h"
#include "core/items/hotspot_detector.h"
#include "core/items/item_equipper.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<ItemEquipTrigger> registration("ItemEquipTrigger");
}

void ItemEquipTrigger::Describe(eng::Fields& f) {
    Hotspot::Describe(f);
    f("itemData", itemData);
    f("itemSpawnPoint", itemSpawnPoint);
    f("showcaseItemScale", showcaseItemScale, {.min = 0});
}

void ItemEquipTrigger::OnEnabling() {
    Hotspot::OnEnabling();
    if (!itemData || itemData->modelPrefab.empty()) return;
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    eng::Object* copy = content ? content->Instantiate(itemData->modelPrefab) : nullptr;
    if (!copy) return;
    copy->SetParent(&object(), true);
    const eng::Transform* at = itemSpawnPoint ? itemSpawnPoint.Get() : &transform();
    // The spawn point gives only the position; the copy starts unrotated.
    copy->transform().SetPose(at->position(), eng::Identity());
    // Multiplies the prefab's own scale instead of replacing it: a model scaled 2 with a showcase
    // scale of 0.5 stands at 1.
    copy->transform().SetLocalScale(copy->transform().localScale() * showcaseItemScale);
    itemObject.Reset(copy);
}

void ItemEquipTrigger::OnUpdate() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
    // turns it by 2 degrees.
    if (eng::Object* shown = itemObject.Get())
        shown->transform().Rotate(eng::Vec3(0, kTurnRate * world().time().deltaTime, 0));
}

void ItemEquipTrigger::ShowIndicator(bool state) {
    Hotspot::ShowIndicator(state);
    // Set after the base call, so that this prompt is the last one written.
    SetPromptText("Press [E] to equip");
}

void ItemEquipTrigger::Interact(QM_Core::HotspotDetector& detector) {
    auto* equipper = detector.Get<ItemEquipper>();
    // A busy equipper would drop the request: the showcase stays until the hands are free.
    if (!equipper || equipper->PreventItemSwitching || equipper->IsChangingItem()) return;
    // No object is handed over, so the equipper finds or makes its own copy; the showcase copy is
    // not the one held.
    equipper->EquipItem(itemData, false, {}, {}, nullptr);
    world().Destroy(object());
    Hotspot::Interact(detector);
}

}  // namespace QM_ThirdPerson
