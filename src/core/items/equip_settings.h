#pragma once
// The scene's rules for held items: the pick-up made for a dropped item, and whether one item per equipment slot
// is carried.

#include <string>

#include "engine/scene/component.h"

namespace QM_ThirdPerson {

class EquipSettings : public eng::Component {
public:
    /// The scene's one instance, set when it is created and cleared with it.
    static EquipSettings* i;

    std::string equipHotspot;            ///< Template of the pick-up given to a dropped item.
    bool equipItemsBasedOnSlot = false;  ///< Taking an item drops the carried one of the same slot.

    void Describe(eng::Fields& f) override;
    void OnCreate() override { i = this; }
    void OnDestroy() override {
        if (i == this) i = nullptr;
    }

    const std::string& EquipHotspot() const { return equipHotspot; }
    bool EquipItemsBasedOnSlot() const { return equipItemsBasedOnSlot; }
};

}  // namespace QM_ThirdPerson
