/*
 * Builds the type-erased slots that the Fields front end hands to visitors for references and
 * asset pointers. A slot keeps the address of the field itself, so it must not outlive that field,
 * and its captureless lambdas cast the address back to the type the template was built with.
 */
#pragma once
// The typed halves of Fields' type-erased slots.

#include "engine/data/asset.h"
#include "engine/scene/object.h"

namespace eng {

template <class T>
RefSlot Fields::MakeRefSlot(Ref<T>& r) {
    RefSlot slot;
    slot.ref = &r;
    slot.get = [](void* p) -> Object* {
        T* target = static_cast<Ref<T>*>(p)->Get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return target;
        else if constexpr (std::is_base_of_v<Component, T>)
            return &target->object();
        else {
            // T is neither Object nor a Component here, as with an interface a component also
            // implements, so only a runtime cast can reach the owning object.
            auto* component = dynamic_cast<Component*>(target);
            return component ? &component->object() : nullptr;
        }
    };
    slot.set = [](void* p, Object* target) {
        auto& ref = *static_cast<Ref<T>*>(p);
        if (!target) {
            ref.Reset();
            return true;
        }
        if constexpr (std::is_same_v<T, Object>) {
            ref.Reset(target);
            return true;
        } else {
            T* component = target->Get<T>();
            ref.Reset(component);
            return component != nullptr;
        }
    };
    slot.wanted = typeid(T).name();
    return slot;
}

template <class P>
AssetSlot Fields::MakeAssetSlot(P& pointer) {
    using T = std::remove_cv_t<std::remove_pointer_t<P>>;
    AssetSlot slot;
    slot.pointer = &pointer;
    slot.get = [](void* p) -> Asset* { return const_cast<T*>(*static_cast<P*>(p)); };
    slot.set = [](void* p, Asset* asset) {
        if (!asset) {
            *static_cast<P*>(p) = nullptr;
            return true;
        }
        // An asset of another class leaves the field null, not at its previous value, and returns
        // false.
        T* typed = dynamic_cast<T*>(asset);
        *static_cast<P*>(p) = typed;
        return typed != nullptr;
    };
    slot.wanted = typeid(T).name();
    return slot;
}

}  // namespace eng
