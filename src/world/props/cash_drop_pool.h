#pragma once
// The gameplay scene's pickups of cash: inactive copies of each kind, kept under this object, taken out where
// someone falls or a chest opens, and put back when collected or left lying too long.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "common/ports/cash_drops.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class CashPickup;

class CashDropPool : public eng::Component, public ICashDrops {
public:
    std::vector<std::string> cashPrefabs;  ///< Template paths; the index is the pool's key.
    int poolSizePerPrefab = 10;
    int minDropCount = 1;
    int maxDropCount = 3;     ///< Inclusive.
    float dropRadius = 0.5f;  ///< m
    float dropHeight = 0.5f;  ///< m above the drop point.

    static CashDropPool* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SpawnCashAt(eng::Transform& dropPoint, int count, float radius) override;
    /// The oldest idle copy of that kind, or a new one; nullptr for an unknown kind.
    CashPickup* GetFromPool(int index);
    void ReturnToPool(CashPickup& pickup);
    size_t IdleCount(int index) const;

private:
    CashPickup* CreateCopy(int index);

    static inline eng::Ref<CashDropPool> instance_;
    std::map<int, std::deque<eng::Ref<CashPickup>>> pools_;
    std::map<int, std::string> templateNames_;  ///< Each kind's object name, which its copies carry.
};

}  // namespace OpenWorldZorv
