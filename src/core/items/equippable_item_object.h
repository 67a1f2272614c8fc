#pragma once
// The scene object of a held item (a weapon, a grenade, the swing hook, a fist's own collider). While it is in a
// hand its body is kinematic and its collider off; dropped, it falls and collides and can be picked up again.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class RigidBody;
}  // namespace eng

namespace QM_ThirdPerson {

class EquippableItem;

class EquippableItemObject : public eng::Component {
public:
    EquippableItem* itemData = nullptr;
    eng::Ref<eng::RigidBody> rb;       ///< The body on the same object when not set.
    eng::Ref<eng::Collider> collider;  ///< The first solid collider on the same object when not set.
    eng::Vec3 defaultLocalPos{0};      ///< m, the pose it had under its bone before it was first held.
    eng::Quat defaultLocalRot = eng::Identity();
    bool EnableEquip = false;  ///< It lies in the world, ready to be picked up.

    void Describe(eng::Fields& f) override;
    void OnEnable() override { OnEnabling(); }

    /// enable: a dynamic body and the collider on; enableEquip: it may be picked up.
    void HandlePhysics(bool enable, bool enableEquip);

protected:
    /// Subclasses extend the enabling step.
    virtual void OnEnabling();
};

}  // namespace QM_ThirdPerson
