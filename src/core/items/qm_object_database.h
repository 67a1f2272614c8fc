#pragma once
// Finds data assets of one kind by id among everything under content/. Generic: a concrete database names its
// kind and registers itself.

#include <map>
#include <string>
#include <string_view>

#include "core/items/qm_object.h"
#include "core/items/resource_assets.h"
#include "engine/platform/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace QM_Core {

template <class T>
class QMObjectDatabase : public eng::Component {
public:
    std::map<std::string, T*, std::less<>> objectDict;
    bool initialized = false;

    /// Loads every asset of the kind, keyed by id; one whose id is taken gets a new one first.
    void Init() {
        initialized = true;
        objectDict.clear();
        eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
        if (!content) return;
        for (T* asset : LoadAllAssets<T>(*content)) {
            if (objectDict.contains(asset->id)) asset->GenerateID();
            objectDict.emplace(asset->id, asset);
        }
    }

    /// The asset with that id; nullptr, logged each time, when there is none.
    T* GetObjectById(std::string_view id) {
        if (!initialized) Init();
        if (auto it = objectDict.find(id); it != objectDict.end()) return it->second;
        eng::log::Error("Could not find item with id {}. Make sure it's inside a resource folder", id);
        return nullptr;
    }
};

}  // namespace QM_Core
