#pragma once
// The grappling gun in the hand: where the ropes leave it, and the hook they carry.

#include "core/items/equippable_item_object.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace QM_GrapplingSystem {

class GrapplingGunObject : public QM_ThirdPerson::EquippableItemObject {
public:
    eng::Ref<eng::Transform> ropeStartPoint;  ///< The right hand's bone when unset.
    eng::Ref<eng::Transform> hookObject;      ///< The hook model, carried at the ropes' tip.

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_GrapplingSystem
