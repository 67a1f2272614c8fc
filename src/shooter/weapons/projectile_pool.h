#pragma once
// Spent projectiles kept for the next shot: taking pops one or makes a new one, and giving one back keeps at
// most kMaxCapacity of them, destroying the rest. Guns and throwables make theirs the same way, with Create.

#include <vector>

#include "engine/scene/ref.h"

namespace eng {
class World;
}

namespace QM_ShooterSystem {

class ShooterAmmo;
class ShooterAmmoObject;

class ProjectilePool {
public:
    static constexpr int kDefaultCapacity = 2;
    static constexpr int kMaxCapacity = 20;

    ProjectilePool() { kept_.reserve(kDefaultCapacity); }

    /// A copy of the ammunition's projectile template, carrying that ammunition, its sounds set up and switched
    /// off; nullptr without ammunition, template or content, or when the template holds no projectile.
    static ShooterAmmoObject* Create(eng::World& world, ShooterAmmo* ammo);

    /// An inactive projectile, or nullptr when the caller must make one.
    ShooterAmmoObject* Pop();
    /// Keeps it, or returns false when the pool is full and the caller must discard it.
    bool Push(ShooterAmmoObject* projectile);
    int CountInactive() const;

private:
    std::vector<eng::Ref<ShooterAmmoObject>> kept_;
};

}  // namespace QM_ShooterSystem
