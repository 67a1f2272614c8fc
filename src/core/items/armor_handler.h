#pragma once
// Keeps the list of armour pieces the character's item attacher has put on, and their summed "defence".

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class ArmorItem;
class Item;
class ItemAttacher;
}  // namespace QM_Core

namespace QM_ThirdPerson {

class ArmorHandler : public eng::Component {
public:
    std::vector<QM_Core::ArmorItem*> attachedArmors;
    eng::Ref<QM_Core::ItemAttacher> itemAttacher;

    void OnStart() override;
    void OnDestroy() override;

    float TotalDefence() const;
    /// Notes an armour piece put on; other items are ignored.
    void Attachitem(QM_Core::Item* item);
    void DittachItem(QM_Core::Item* item);
};

}  // namespace QM_ThirdPerson
