/*
 * Keeps plain pointers to the registered items, which it does not own, and calls OnDestroy on them
 * at the joint tear-down.
 */
#include "city/destroyable_manager.h"

#include <algorithm>

namespace Trov::UrbanSystem::Internal {

DestroyableManager& DestroyableManager::Instance() {
    static DestroyableManager instance;
    return instance;
}

void DestroyableManager::Register(IDestroyable* item) {
    _destroyables.push_back(item);
}

// Takes out one entry at most; an unknown item changes nothing.
void DestroyableManager::Unregister(IDestroyable* item) {
    auto it = std::find(_destroyables.begin(), _destroyables.end(), item);
    if (it != _destroyables.end()) _destroyables.erase(it);
}

void DestroyableManager::DestroyAll() {
    // Taken first: a tear-down may unregister itself or others meanwhile.
    std::vector<IDestroyable*> items;
    items.swap(_destroyables);
    // An item registered during this loop lands in the emptied member list and waits for the next
    // DestroyAll.
    for (IDestroyable* item : items)
        item->OnDestroy();
}

}  // namespace Trov::UrbanSystem::Internal
