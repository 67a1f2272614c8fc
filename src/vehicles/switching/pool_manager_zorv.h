#pragma once
// Reusable copies of the vehicle weapons' templates: missiles, bullets and their explosions. A copy is free again
// once whoever used it has switched it off; when every copy is busy the pool grows.

#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

/// One template the pool prepares copies of when the scene starts.
struct PoolData {
    std::string Prefab;  ///< Template path.
    int Quantity = 10;   ///< Copies made at creation; 0 or less makes an empty pool.

    void Describe(eng::Fields& f);
};

class PoolManagerZorv : public eng::Component {
public:
    std::vector<PoolData> Pools;

    /// The scene's pool, or nullptr.
    static PoolManagerZorv* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// A copy of the template placed at that pose and switched on: the first free one, else a new one. The copy's
    /// switching-on hooks have run when this returns. nullptr only when the template cannot be copied.
    eng::Object* GetObject(const std::string& prefab, eng::Vec3 position, eng::Quat rotation);
    /// Copies made so far for that template, busy or free.
    int CopyCount(const std::string& prefab) const;

private:
    struct Pool {
        eng::Ref<eng::Object> parent;
        std::vector<eng::Ref<eng::Object>> copies;
    };

    Pool& PoolFor(const std::string& prefab);
    /// A switched-off copy under the pool's parent; its switching-on hooks wait for GetObject.
    eng::Object* MakeCopy(const std::string& prefab, Pool& pool);

    static inline eng::Ref<PoolManagerZorv> instance_;
    std::map<std::string, Pool> poolDict_;
    eng::Ref<eng::Object> staging_;  ///< Inactive: copies are made under it so that nothing in them starts early.
};
