/*
 * Keeps a deque of idle cash pickups for each template index and scatters handfuls of them around
 * a point on request. OnStart fills the deques with inactive copies, SpawnCashAt takes copies out
 * through GetFromPool, and a pickup that is finished comes back through ReturnToPool. A copy
 * doesn't carry its index, so the way back compares its object name with the names CreateCopy
 * recorded. The first pool created holds the static instance and the ICashDrops port until it is
 * destroyed.
 */
#include "world/props/cash_drop_pool.h"

#include <algorithm>
#include <cmath>

#include "common/ports/port.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "world/props/cash_pickup.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CashDropPool> registration("CashDropPool");
}

void CashDropPool::Describe(eng::Fields& f) {
    f("cashPrefabs", cashPrefabs);
    f("poolSizePerPrefab", poolSizePerPrefab, {.min = 0});
    f("minDropCount", minDropCount, {.min = 0});
    f("maxDropCount", maxDropCount, {.min = 0});
    f("dropRadius", dropRadius, {.unit = "m", .min = 0});
    f("dropHeight", dropHeight, {.unit = "m"});
}

void CashDropPool::OnCreate() {
    // A second pool removes its own object and leaves the first one registered. The matching check
    // in OnDestroy keeps that duplicate from unregistering the first on its way out.
    if (instance_ && instance_.Get() != this) {
        world().Destroy(object());
        return;
    }
    instance_.Reset(this);
    Port<ICashDrops>::Register(*this);
}

void CashDropPool::OnDestroy() {
    if (instance_.Get() != this) return;
    Port<ICashDrops>::Unregister(*this);
    instance_.Reset();
}

void CashDropPool::OnStart() {
    for (int i = 0; i < int(cashPrefabs.size()); ++i)
        for (int n = 0; n < poolSizePerPrefab; ++n)
            if (CashPickup* copy = CreateCopy(i)) pools_[i].emplace_back(copy);
}

CashPickup* CashDropPool::CreateCopy(int index) {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    if (!content || index < 0 || index >= int(cashPrefabs.size())) return nullptr;
    eng::Object* copy = content->Instantiate(cashPrefabs[size_t(index)], &object());
    if (!copy) return nullptr;
    copy->SetActive(false);
    // emplace keeps the first name recorded for an index; later copies of the same kind leave it
    // unchanged.
    templateNames_.emplace(index, copy->name());
    auto* pickup = copy->Get<CashPickup>();
    if (!pickup) world().Destroy(*copy);
    return pickup;
}

CashPickup* CashDropPool::GetFromPool(int index) {
    auto& queue = pools_[index];
    // References whose pickup no longer exists are dropped here, until a live one turns up or the
    // deque runs out.
    while (!queue.empty()) {
        eng::Ref<CashPickup> idle = queue.front();
        queue.pop_front();
        if (idle) return idle.Get();
    }
    // An empty deque makes the pool grow by one; the extra copy joins the deque when it is
    // returned.
    return CreateCopy(index);
}

void CashDropPool::ReturnToPool(CashPickup& pickup) {
    pickup.object().SetActive(false);
    int key = 0;
    const std::string& name = pickup.object().name();
    for (int i = 0; i < int(cashPrefabs.size()); ++i) {
        auto it = templateNames_.find(i);
        // The lowest index whose recorded name begins the pickup's name wins; with no match the
        // key stays 0.
        if (it != templateNames_.end() && name.starts_with(it->second)) {
            key = i;
            break;
        }
    }
    auto& queue = pools_[key];
    eng::Ref<CashPickup> ref(&pickup);
    // Returning a pickup that is already idle adds nothing. A second entry would let one object be
    // handed out twice.
    if (std::find(queue.begin(), queue.end(), ref) == queue.end()) queue.push_back(ref);
}

size_t CashDropPool::IdleCount(int index) const {
    auto it = pools_.find(index);
    return it == pools_.end() ? 0 : it->second.size();
}

void CashDropPool::SpawnCashAt(eng::Transform& dropPoint, int count, float radius) {
    if (cashPrefabs.empty()) return;
    // Drops draw on the props' own sequence, so that what a body or a chest spills leaves the fights alone.
    eng::Random& random = world().random("props");
    // Zero for count or radius selects the configured value. Range excludes its upper bound for
    // integers, hence the + 1: the defaults 1 and 3 draw from Range(1, 4), giving 1, 2 or 3.
    if (count == 0) count = random.Range(minDropCount, maxDropCount + 1);
    if (radius == 0) radius = dropRadius;
    const eng::Vec3 at = dropPoint.position();
    for (int i = 0; i < count; ++i) {
        CashPickup* pickup = GetFromPool(random.Range(0, int(cashPrefabs.size())));
        if (!pickup) continue;
        // A uniform point inside the unit circle.
        const float angle = random.Range(0.0f, 2 * float(M_PI));
        // The root spreads points evenly by area: draws up to 0.25 give a reach up to 0.5, so a
        // quarter of the points land in the inner circle, which is a quarter of the area.
        const float reach = std::sqrt(random.Range(0.0f, 1.0f));
        const eng::Vec2 u(std::cos(angle) * reach, std::sin(angle) * reach);
        // The pose must be set before activation, because CashPickup::OnEnable takes the current
        // position as the base of its bobbing.
        pickup->transform().SetPose({at.x + radius * u.x, at.y + dropHeight, at.z + radius * u.y}, eng::Identity());
        pickup->object().SetActive(true);
    }
}

}  // namespace OpenWorldZorv
