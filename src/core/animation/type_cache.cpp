/*
 * Keeps the list of types that clip events can name and finds them by name, remembering each name
 * it has found. Both stores are function-local statics, so they exist by the time the first
 * registration runs, even one made by a static object in another source file.
 */
#include "core/animation/type_cache.h"

#include "engine/platform/log.h"

namespace QM_Core {
namespace {

std::vector<std::unique_ptr<EventTargetType>>& Registered() {
    static std::vector<std::unique_ptr<EventTargetType>> types;
    return types;
}

std::map<std::string, const EventTargetType*, std::less<>>& Cache() {
    static std::map<std::string, const EventTargetType*, std::less<>> cachedTypes;
    return cachedTypes;
}

}  // namespace

void TypeCache::Register(EventTargetType type) {
    Registered().push_back(std::make_unique<EventTargetType>(std::move(type)));
}

const std::vector<std::unique_ptr<EventTargetType>>& TypeCache::Types() {
    return Registered();
}

void TypeCache::ClearCache() {
    Cache().clear();
}

// The first registered match wins. A remembered name is answered without a new search, so a type
// registered later under the same name is not seen until ClearCache runs.
const EventTargetType* TypeCache::FindTypeByName(std::string_view className) {
    auto& cache = Cache();
    if (auto at = cache.find(className); at != cache.end()) return at->second;
    const EventTargetType* found = nullptr;
    for (auto& type : Registered())
        if (type->name == className) {
            found = type.get();
            break;
        }
    if (!found)
        for (auto& type : Registered())
            if (type->fullName == className) {
                found = type.get();
                break;
            }
    if (!found) {
        eng::log::Warning("Type '{}' not found in any loaded assembly.", className);
        return nullptr;
    }
    cache.emplace(std::string(className), found);
    return found;
}

}  // namespace QM_Core
