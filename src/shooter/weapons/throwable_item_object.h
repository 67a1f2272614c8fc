#pragma once
// The throwable in a character's hand: throws left, and one live projectile lying in the hand, ready to be thrown,
// in place of the plain model the item shows while it is put away.

#include "core/items/equippable_item_object.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "shooter/weapons/projectile_pool.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace QM_ShooterSystem {

class ShooterAmmoObject;
class ShooterFighter;

class ThrowableItemObject : public QM_ThirdPerson::EquippableItemObject {
public:
    static constexpr int DEFAULT_POOL_CAPACITY = ProjectilePool::kDefaultCapacity;
    static constexpr int MAX_POOL_CAPACITY = ProjectilePool::kMaxCapacity;

    eng::Ref<ShooterAmmoObject> CurrentEquippedAmmo;  ///< The projectile lying in the hand.
    int TotalAmmoCount = 5;                           ///< Throws left.
    eng::Ref<eng::Transform> throwableAmmoSpawnPoint;
    eng::Ref<eng::Object> throwableItemModel;  ///< Hidden while the item is in the hand.
    eng::Ref<ShooterFighter> ParentShooterFighter;

    void Describe(eng::Fields& f) override;
    void OnDisable() override;

    /// Puts a live, unarmed projectile in the hand while throws are left.
    void EquipThrowableAmmo();
    ShooterAmmoObject* GetBullet();
    void ReturnBullet(ShooterAmmoObject* projectile);
    /// Gives back the projectile lying unthrown in the hand, fuse and all.
    void ReleaseEquippedAmmo();

private:
    ShooterAmmoObject* CreateBullet();

    ProjectilePool bulletPool_;
};

}  // namespace QM_ShooterSystem
