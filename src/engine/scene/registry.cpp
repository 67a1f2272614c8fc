/*
 * Stores component and asset classes in registration order and finds them by linear search, by
 * name or by type.
 */
#include "engine/scene/registry.h"

#include "engine/platform/log.h"

namespace eng {

Registry& Registry::Instance() {
    // Built on the first call, so registrations made during static initialisation find it ready in
    // whatever order they run.
    static Registry registry;
    return registry;
}

void Registry::Add(ComponentType type) {
    if (FindComponent(type.name)) {
        log::Error("[Registry] component class '{}' registered twice", type.name);
        return;
    }
    components_.push_back(std::move(type));
}

void Registry::Add(AssetType type) {
    if (FindAsset(type.name)) {
        log::Error("[Registry] asset class '{}' registered twice", type.name);
        return;
    }
    assets_.push_back(std::move(type));
}

// The result points into the vector, so a later Add may invalidate it.
const ComponentType* Registry::FindComponent(std::string_view name) const {
    for (auto& t : components_)
        if (t.name == name) return &t;
    return nullptr;
}

const ComponentType* Registry::FindComponent(std::type_index type) const {
    for (auto& t : components_)
        if (t.type == type) return &t;
    return nullptr;
}

const AssetType* Registry::FindAsset(std::string_view name) const {
    for (auto& t : assets_)
        if (t.name == name) return &t;
    return nullptr;
}

const AssetType* Registry::FindAsset(std::type_index type) const {
    for (auto& t : assets_)
        if (t.type == type) return &t;
    return nullptr;
}

// Position plus one: the third class added gets 3, and ComponentAt(3) reads components_[2].
// Entries are only appended, so an index stays valid.
uint32_t Registry::ComponentIndex(std::type_index type) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].type == type) return uint32_t(i + 1);
    return 0;
}

const ComponentType* Registry::ComponentAt(uint32_t index) const {
    return index >= 1 && index <= components_.size() ? &components_[index - 1] : nullptr;
}

}  // namespace eng
