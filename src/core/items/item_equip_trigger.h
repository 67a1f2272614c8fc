#pragma once
// A showcase of an item standing in the world, turning slowly: using it gives the player the item.

#include "core/items/hotspot.h"

namespace QM_ThirdPerson {

class EquippableItem;

class ItemEquipTrigger : public QM_Core::Hotspot {
public:
    static constexpr float kTurnRate = 100;  ///< deg/s of game time.

    EquippableItem* itemData = nullptr;
    eng::Ref<eng::Transform> itemSpawnPoint;
    float showcaseItemScale = 1;
    eng::Ref<eng::Object> itemObject;  ///< The showcase copy.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void ShowIndicator(bool state) override;
    void Interact(QM_Core::HotspotDetector& detector) override;

protected:
    void OnEnabling() override;
};

}  // namespace QM_ThirdPerson
