#pragma once
// The swing hook in the hand: where on it the rope is tied.

#include "core/items/equippable_item_object.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace QM_SwingSystem {

class SwingHookObject : public QM_ThirdPerson::EquippableItemObject {
public:
    eng::Ref<eng::Transform> ropeHookPoint;

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_SwingSystem
