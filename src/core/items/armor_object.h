#pragma once
// The scene object of a piece of armour: which armour it is.

#include "engine/scene/component.h"

namespace QM_Core {

class ArmorItem;

class ArmorObject : public eng::Component {
public:
    ArmorItem* itemData = nullptr;

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_Core
