#pragma once
// The grappling gun as an item: its category is the grappling hook's.

#include "core/items/equippable_item.h"

namespace QM_GrapplingSystem {

class GrapplingGunItem : public QM_ThirdPerson::EquippableItem {
public:
    void SetCategory(eng::ContentLibrary& content) override;
};

}  // namespace QM_GrapplingSystem
