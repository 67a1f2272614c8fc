/*
 * Builds projectiles from an ammunition template and keeps returned ones as references that may go
 * empty when their object is destroyed. The last one given back is the first handed out.
 */
#include "shooter/weapons/projectile_pool.h"

#include <algorithm>

#include "engine/data/content_library.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"

namespace QM_ShooterSystem {

ShooterAmmoObject* ProjectilePool::Create(eng::World& world, ShooterAmmo* ammo) {
    auto* content = eng::ContentLibrary::Of(world);
    if (!ammo || ammo->ammo.empty() || !content) return nullptr;
    eng::Object* copy = content->Instantiate(ammo->ammo);
    if (!copy) return nullptr;
    auto* projectile = copy->GetInChildren<ShooterAmmoObject>(true);
    if (!projectile) {
        // The copy already exists in the world, so it must be destroyed here or it would stay
        // behind.
        world.Destroy(*copy);
        return nullptr;
    }
    projectile->Ammo = ammo;
    projectile->SetRootObject(*copy);
    projectile->SetAudioSource();
    projectile->object().SetActive(false);
    return projectile;
}

ShooterAmmoObject* ProjectilePool::Pop() {
    while (!kept_.empty()) {
        ShooterAmmoObject* p = kept_.back().Get();
        kept_.pop_back();
        if (p) return p;  // One destroyed with the scene is skipped.
    }
    return nullptr;
}

bool ProjectilePool::Push(ShooterAmmoObject* projectile) {
    // Dead references go first, so they do not use up capacity.
    std::erase_if(kept_, [](const eng::Ref<ShooterAmmoObject>& r) { return !r; });
    // Returning the same projectile twice succeeds without a second entry; otherwise two shots
    // could receive the same object.
    if (std::any_of(kept_.begin(), kept_.end(), [&](const auto& r) { return r.Get() == projectile; })) return true;
    if (int(kept_.size()) >= kMaxCapacity) return false;
    kept_.emplace_back(projectile);
    return true;
}

// Dead entries can linger until the next Push, so live ones are counted instead of taking the
// list's size.
int ProjectilePool::CountInactive() const {
    return int(std::count_if(kept_.begin(), kept_.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace QM_ShooterSystem
