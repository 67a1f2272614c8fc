#pragma once
// The shooting side of an armed character: what its hands hold, where its shots are aimed, and what its
// projectiles report back. Guns, throwables and projectiles read it as their holder.

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace QM_Core {
class Item;
}

namespace QM_ShooterSystem {

class ShooterAmmoObject;
class ShooterWeapon;
class ThrowableItem;

class ShooterFighter : public eng::Component {
public:
    bool hasInfiniteAmmo = false;           ///< The reserve never runs out; a reload does not take from it.
    QM_Core::Item* equippedItem = nullptr;  ///< The item in the hands; written when one is equipped or put away.
    eng::Vec3 BulletHitPoint{0};            ///< World point the shots are aimed at.
    eng::RaycastHit TargetHitData;          ///< What the aim ray met; handed to every projectile at launch.

    eng::Event<> OnHitDamagable;  ///< A projectile of this fighter damaged something.
    eng::Event<ShooterAmmoObject*> OnAmmoExploded;

    void Describe(eng::Fields& f) override;

    /// The held item when it is a gun, else nullptr.
    ShooterWeapon* CurrentWeapon() const;
    /// The held item when it is a throwable, else nullptr.
    ThrowableItem* CurrentThrowableItem() const;
    /// Called by a projectile of this fighter when it explodes.
    void AmmoExploded(ShooterAmmoObject* shooterAmmo) { OnAmmoExploded.Raise(shooterAmmo); }
};

}  // namespace QM_ShooterSystem
