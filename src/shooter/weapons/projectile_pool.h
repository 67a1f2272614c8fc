#pragma once
// Spent projectiles kept for the next shot: taking pops one or makes a new one, and giving one back keeps at
// most kMaxCapacity of them, destroying the rest.

#include <vector>

#include "engine/scene/ref.h"

namespace QM_ShooterSystem {

class ShooterAmmoObject;

class ProjectilePool {
public:
    static constexpr int kDefaultCapacity = 2;
    static constexpr int kMaxCapacity = 20;

    ProjectilePool() { kept_.reserve(kDefaultCapacity); }

    /// An inactive projectile, or nullptr when the caller must make one.
    ShooterAmmoObject* Pop();
    /// Keeps it, or returns false when the pool is full and the caller must discard it.
    bool Push(ShooterAmmoObject* projectile);
    int CountInactive() const;

private:
    std::vector<eng::Ref<ShooterAmmoObject>> kept_;
};

}  // namespace QM_ShooterSystem
