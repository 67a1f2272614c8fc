#pragma once
// Component and asset classes by name, for content and the driver. Each class registers itself in its own .cpp:
//
//   namespace { eng::ComponentRegistration<SlidingDoor> registration("SlidingDoor"); }
//
// The programs link every layer whole, so that these registrations are kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Component;
class Object;
class Asset;

struct ComponentType {
    std::string name;
    Component* (*add)(Object& object) = nullptr;
    bool (*isA)(const Component& component) = nullptr;  ///< This class or derived from it.
    std::type_index type = typeid(void);
};

struct AssetType {
    std::string name;
    Asset* (*create)() = nullptr;
    std::type_index type = typeid(void);
};

class Registry {
public:
    static Registry& Instance();

    void Add(ComponentType type);
    void Add(AssetType type);
    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;
    /// 1-based index of the class, 0 when unregistered.
    uint32_t ComponentIndex(std::type_index type) const;
    const ComponentType* ComponentAt(uint32_t index) const;
    const std::vector<ComponentType>& components() const { return components_; }

private:
    std::vector<ComponentType> components_;
    std::vector<AssetType> assets_;
};

/// Registers a component class by name when the program starts.
template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name);
};

template <class T>
struct AssetRegistration {
    explicit AssetRegistration(const char* name) {
        Registry::Instance().Add(AssetType{name, []() -> Asset* { return new T(); }, typeid(T)});
    }
};

}  // namespace eng

#include "engine/scene/object.h"

template <class T>
eng::ComponentRegistration<T>::ComponentRegistration(const char* name) {
    Registry::Instance().Add(ComponentType{name, [](Object& o) -> Component* { return &o.Add<T>(); },
                                           [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                                           typeid(T)});
}
