#pragma once
// The gun in a character's hand: magazine and reserve, the muzzle where the next projectile waits, the flash and
// sparks of a shot, the hands' IK goals and the point that is turned onto the aim, and the pool its projectiles
// come from and go back to.

#include <functional>
#include <memory>
#include <vector>

#include "common/ports/gameplay_hud.h"
#include "core/items/equippable_item_object.h"
#include "engine/animation/skeleton.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "shooter/weapons/projectile_pool.h"

namespace eng {
class AudioSource;
class Object;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace QM_ShooterSystem {

class ShooterAmmoObject;
class ShooterFighter;
class ShooterWeapon;
class ShootingAimController;

class ShooterWeaponObject : public QM_ThirdPerson::EquippableItemObject, public IRewardedAmmo {
public:
    static constexpr int DEFAULT_POOL_CAPACITY = ProjectilePool::kDefaultCapacity;
    static constexpr int MAX_POOL_CAPACITY = ProjectilePool::kMaxCapacity;

    /// Bends the holding arm onto the aim; made at each equip, dropped when the gun is put away.
    std::unique_ptr<ShootingAimController> aimController;
    eng::Ref<eng::Transform> supportHandIkTarget;
    eng::Ref<eng::Transform> supportHandIkSetupHelperTarget;
    eng::Ref<eng::Transform> holdHandIkTarget;
    eng::Ref<eng::Transform> holdHandIkSetupHelperTarget;
    eng::Ref<eng::Transform> aimReference;           ///< Its forward is turned onto the aim point.
    eng::Ref<eng::Transform> ammoSpawnPoint;         ///< The muzzle; +z along the barrel.
    eng::Bone IkTarget = eng::Bone::LeftHand;        ///< The support hand, set at equip.
    eng::Ref<eng::Object> flash;                     ///< On for a moment at every shot.
    std::vector<eng::Ref<eng::ParticleSystem>> vfx;  ///< Each emits one particle a shot.
    bool hasScope = false;
    eng::Ref<eng::Transform> scopeTarget;
    bool useCanvasImageForScope = false;
    eng::Ref<eng::Object> canvasObject;
    float scopeFov = 20;         ///< Degrees.
    int CurrentAmmoCount = 30;   ///< Rounds in the magazine.
    int TotalAmmoCount = 100;    ///< Rounds in reserve.
    int RewardedAmmoCount = 50;  ///< Rounds an advert adds to the reserve.
    bool dontBreakAimingWhileReload = false;
    bool AlreadyUsed = false;  ///< Set at the end of the first equip.
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<ShooterAmmoObject> CurrentLoadedAmmo;
    eng::Ref<ShooterFighter> ParentShooterFighter;

    eng::Event<> OnFire;
    std::function<void()> OnFireAction;
    std::function<void()> OnSetAmmo;
    std::function<void()> OnEquip;
    std::function<void()> OnUnEquip;

    ShooterWeaponObject();
    ~ShooterWeaponObject() override;
    void Describe(eng::Fields& f) override;
    void OnStart() override;

    /// Whether the reserve holds rounds (always with infinite ammunition); the magazine does not count.
    bool HasAmmo() const;
    /// The gun's data when this object is a gun.
    ShooterWeapon* Weapon() const;

    /// The projectile at the muzzle when there is one, else one from the pool, always of the gun's ammunition.
    ShooterAmmoObject* GetBullet();
    /// Puts a projectile at the muzzle.
    void SetAmmo();
    /// Fires the loaded projectile along direction, one round less; the caller loads the next.
    void SpawnBullet(eng::Vec3 direction, float ammoForceMultiplier);
    /// Moves rounds from the reserve into the magazine (a surplus above magazineSize goes back).
    void ReloadAmmo(int magazineSize);
    void AddAmmo(int amount) { TotalAmmoCount += amount; }
    void GiveRewardedAmmo() override { TotalAmmoCount += RewardedAmmoCount; }
    void ReturnBullet(ShooterAmmoObject* projectile);

    int InactiveInPool() const { return bulletPool_.CountInactive(); }

private:
    ShooterAmmoObject* TakeFromPool();
    ShooterAmmoObject* CreateBullet();
    void Discard(ShooterAmmoObject* projectile);

    ProjectilePool bulletPool_;
};

}  // namespace QM_ShooterSystem
