/*
 * Follows the item attacher's attach and detach events to keep a list of worn armour, and sums its
 * defence on request. The subscriptions last from OnStart to OnDestroy.
 */
#include "core/items/armor_handler.h"

#include <algorithm>

#include "core/items/armor_item.h"
#include "core/items/item_attacher.h"
#include "engine/scene/registry.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<ArmorHandler> registration("ArmorHandler");
}

void ArmorHandler::OnStart() {
    itemAttacher.Reset(Get<QM_Core::ItemAttacher>());
    if (!itemAttacher) return;
    itemAttacher->OnItemAttach.Add(this, &ArmorHandler::Attachitem);
    itemAttacher->OnItemDettach.Add(this, &ArmorHandler::DittachItem);
}

void ArmorHandler::OnDestroy() {
    // The subscriptions must go with the handler, or the attacher would go on calling a destroyed
    // object.
    if (!itemAttacher) return;
    itemAttacher->OnItemAttach.Remove(this, &ArmorHandler::Attachitem);
    itemAttacher->OnItemDettach.Remove(this, &ArmorHandler::DittachItem);
}

// Summed afresh on each call, so there is no stored total to keep in step with the list.
float ArmorHandler::TotalDefence() const {
    float total = 0;
    for (const QM_Core::ArmorItem* armor : attachedArmors)
        total += armor->GetAttributeValue<float>("defence");
    return total;
}

void ArmorHandler::Attachitem(QM_Core::Item* item) {
    auto* armor = dynamic_cast<QM_Core::ArmorItem*>(item);
    // A piece reported twice is listed once, so its defence is not doubled and one detach removes
    // it.
    if (armor && std::find(attachedArmors.begin(), attachedArmors.end(), armor) == attachedArmors.end())
        attachedArmors.push_back(armor);
}

void ArmorHandler::DittachItem(QM_Core::Item* item) {
    auto* armor = dynamic_cast<QM_Core::ArmorItem*>(item);
    if (armor) std::erase(attachedArmors, armor);
}

}  // namespace QM_ThirdPerson
