#pragma once
// The object of a held melee weapon, or of a bone hitbox (a box under a hand, foot, elbow, knee or head that is
// no item holder's): what carries the box a blow sweeps through, and the trail shown while the blow is live.

#include "core/items/equippable_item_object.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
}

namespace QM_CombatSystem {

class MeleeWeaponObject : public QM_ThirdPerson::EquippableItemObject {
public:
    eng::Ref<eng::Object> trail;

    void Describe(eng::Fields& f) override;
};

/// Marks a collider as a bone's weapon in content; nothing in play looks for it.
class BoneWeaponCollider : public eng::Component {};

}  // namespace QM_CombatSystem
