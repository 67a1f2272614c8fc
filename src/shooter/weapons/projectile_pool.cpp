#include "shooter/weapons/projectile_pool.h"

#include <algorithm>

#include "shooter/projectiles/shooter_ammo_object.h"

namespace QM_ShooterSystem {

ShooterAmmoObject* ProjectilePool::Pop() {
    while (!kept_.empty()) {
        ShooterAmmoObject* p = kept_.back().Get();
        kept_.pop_back();
        if (p) return p;  // One destroyed with the scene is skipped.
    }
    return nullptr;
}

bool ProjectilePool::Push(ShooterAmmoObject* projectile) {
    std::erase_if(kept_, [](const eng::Ref<ShooterAmmoObject>& r) { return !r; });
    if (std::any_of(kept_.begin(), kept_.end(), [&](const auto& r) { return r.Get() == projectile; })) return true;
    if (int(kept_.size()) >= kMaxCapacity) return false;
    kept_.emplace_back(projectile);
    return true;
}

int ProjectilePool::CountInactive() const {
    return int(std::count_if(kept_.begin(), kept_.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace QM_ShooterSystem
