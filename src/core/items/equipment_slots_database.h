#pragma once
// The names of the equipment slots on a body, one asset for the game, and what one slot holds.

#include <string>
#include <vector>

#include "core/items/item_stack.h"
#include "engine/data/asset.h"

namespace eng {
class World;
}

namespace QM_Core {

class EquipmentSlotsDatabase : public eng::Asset {
public:
    std::vector<std::string> equipmentSlotList;

    void Describe(eng::Fields& f) override;
    const std::vector<std::string>& EquipmentSlotList() const { return equipmentSlotList; }

    /// The first such asset under content/, found on first use and kept; nullptr (logged) when there is none,
    /// and then looked for again on the next use.
    static EquipmentSlotsDatabase* Instance(eng::World& world);
};

struct EquipmentSlot {
    int equipmentSlotIndex = 0;
    ItemStack itemStack;

    void Describe(eng::Fields& f);
};

}  // namespace QM_Core
