#pragma once
// The pick-up of a dropped item: using it puts the item, and the very object that lies there, into the player's
// hands.

#include "core/items/hotspot.h"
#include "engine/scene/event.h"

namespace QM_ThirdPerson {
class EquippableItem;
class EquippableItemObject;
}  // namespace QM_ThirdPerson

namespace QM_Core {

class EquipHotspot : public Hotspot {
public:
    QM_ThirdPerson::EquippableItem* item = nullptr;
    eng::Event<> OnEquipEvent;
    eng::Ref<QM_ThirdPerson::EquippableItemObject> itemObject;  ///< Handed over as the held object.

    void Describe(eng::Fields& f) override;
    void ShowIndicator(bool state) override;
    void Interact(HotspotDetector& detector) override;
};

}  // namespace QM_Core
