#pragma once
// A hit bone: a small collider on a character's bone that shots and blasts meet instead of the movement capsule.
// It names who takes the damage and scales what arrives through it (a head counts double).

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class Damagable;
}

namespace QM_ShooterSystem {

class ShooterBoneDamageHandler : public eng::Component {
public:
    float damageMultiplier = 1;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    QM_Core::Damagable* ParentDamagable() const { return parentDamagable_.Get(); }
    /// Links the handler to the Damagable above it; under a fighter the collider moves to the layer "HitBone".
    void RefreshParent();

private:
    eng::Ref<QM_Core::Damagable> parentDamagable_;
};

}  // namespace QM_ShooterSystem
