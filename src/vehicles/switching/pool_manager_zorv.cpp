/*
 * Keeps switched-off copies of templates and hands them out again, so repeated use need not build
 * new objects. OnCreate fills the listed pools; GetObject reuses a free copy or makes one more, so
 * a pool can outgrow its Quantity. There is no return call: a copy counts as free once its own
 * active switch is off.
 */
#include "vehicles/switching/pool_manager_zorv.h"

#include "common/game_debug_zorv.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<PoolManagerZorv> registration("PoolManagerZorv");

std::string NameOf(const std::string& prefab) {
    // For example, "props/cars/wreck" gives "wreck", and a name without a slash stays whole.
    size_t slash = prefab.find_last_of('/');
    return slash == std::string::npos ? prefab : prefab.substr(slash + 1);
}
}  // namespace

void PoolData::Describe(eng::Fields& f) {
    f("Prefab", Prefab);
    f("Quantity", Quantity);
}

void PoolManagerZorv::Describe(eng::Fields& f) {
    f("Pools", Pools);
}

void PoolManagerZorv::OnCreate() {
    instance_.Reset(this);
    for (const PoolData& data : Pools) {
        if (data.Prefab.empty()) continue;
        Pool& pool = PoolFor(data.Prefab);
        // One failed copy ends the filling, as the same template would likely fail and log again.
        for (int i = 0; i < data.Quantity; ++i)
            if (!MakeCopy(data.Prefab, pool)) break;
    }
}

void PoolManagerZorv::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

PoolManagerZorv::Pool& PoolManagerZorv::PoolFor(const std::string& prefab) {
    Pool& pool = poolDict_[prefab];
    if (!pool.parent) pool.parent.Reset(&world().CreateObject("Pool_" + NameOf(prefab), &object()));
    return pool;
}

eng::Object* PoolManagerZorv::MakeCopy(const std::string& prefab, Pool& pool) {
    auto* content = eng::ContentLibrary::Of(world());
    if (!content) return nullptr;
    // Copies are built under an inactive parent so that they do not wake during creation. They are
    // switched off themselves before moving to the pool, or they would wake there.
    if (!staging_) {
        staging_.Reset(&world().CreateObject("PoolStaging", &object()));
        staging_->SetActive(false);
    }
    eng::Object* copy = content->Instantiate(prefab, staging_.Get());
    if (!copy) {
        GameDebugZorv::LogWarning("[PoolManager] Cannot copy {}", prefab);
        return nullptr;
    }
    copy->SetActive(false);
    copy->SetParent(pool.parent.Get(), false);
    pool.copies.emplace_back(copy);
    return copy;
}

eng::Object* PoolManagerZorv::GetObject(const std::string& prefab, eng::Vec3 position, eng::Quat rotation) {
    if (prefab.empty()) return nullptr;
    Pool& pool = PoolFor(prefab);
    eng::Object* free = nullptr;
    // Destroyed copies leave empty references, which are passed over.
    for (auto& copy : pool.copies)
        if (copy && !copy->activeSelf()) {
            free = copy.Get();
            break;
        }
    if (!free) free = MakeCopy(prefab, pool);
    if (!free) return nullptr;
    // Placed before waking, so code run on activation sees the requested pose.
    free->transform().SetPose(position, rotation);
    free->SetActive(true);
    return free;
}

int PoolManagerZorv::CopyCount(const std::string& prefab) const {
    auto it = poolDict_.find(prefab);
    // Counts copies in use and references to destroyed ones too.
    return it == poolDict_.end() ? 0 : int(it->second.copies.size());
}
