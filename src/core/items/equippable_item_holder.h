#pragma once
// The place in a hand where held items go; it knows which item object that hand holds.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_ThirdPerson {

class EquippableItemObject;

class EquippableItemHolder : public eng::Component {
public:
    eng::Ref<EquippableItemObject> currentItem;

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_ThirdPerson
