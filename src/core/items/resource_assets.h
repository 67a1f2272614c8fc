#pragma once
// Data assets found by class among everything under content/, for the registries that look their assets up
// rather than being given them.

#include <vector>

#include "engine/data/asset.h"
#include "engine/data/content_library.h"
#include "engine/platform/log.h"
#include "engine/scene/ref.h"

namespace eng {
class World;
}

namespace QM_Core {

/// Every asset under content/ whose class passes isA, loaded, in path order.
std::vector<eng::Asset*> LoadAssetsWhere(eng::ContentLibrary& content, bool (*isA)(const eng::Asset&));

/// Every asset of class T or derived from it, in path order.
template <class T>
std::vector<T*> LoadAllAssets(eng::ContentLibrary& content) {
    std::vector<T*> out;
    for (eng::Asset* a :
         LoadAssetsWhere(content, [](const eng::Asset& probe) { return dynamic_cast<const T*>(&probe) != nullptr; }))
        out.push_back(static_cast<T*>(a));
    return out;
}

/// The first asset of class T under content/, looked up on first use and kept while its library lives. With none,
/// `missing` goes to the log and the next use looks again.
template <class T>
class FirstAsset {
public:
    explicit FirstAsset(const char* missing) : missing_(missing) {}

    T* Get(eng::World& world) {
        eng::ContentLibrary* content = eng::ContentLibrary::Of(world);
        if (kept_ && keptFrom_ == content) return kept_.Get();
        kept_.Reset();
        std::vector<T*> all = content ? LoadAllAssets<T>(*content) : std::vector<T*>{};
        if (all.empty()) {
            eng::log::Error("{}", missing_);
            return nullptr;
        }
        kept_.Reset(all.front());
        keptFrom_ = content;
        return all.front();
    }

private:
    const char* missing_;
    eng::Ref<T> kept_;
    const eng::ContentLibrary* keptFrom_ = nullptr;
};

}  // namespace QM_Core
