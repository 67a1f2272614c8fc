#pragma once
// A scene object: a name, a tag, a layer, a transform, an ordered list of components and children.
// Objects belong to the World, which frees them at the end of the frame in which they are destroyed.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class Transform;
class World;

class Object : public Referable {
public:
    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// One of 32 layers (see Layers).
    int layer() const { return layer_; }
    void SetLayer(int layer);

    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }

    // Activation. Own flag and active-in-hierarchy are distinct; setting the flag it already has runs nothing.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// With keepWorldPose the object stays where it is in the world; otherwise its local pose is kept.
    void SetParent(Object* parent, bool keepWorldPose = true);
    /// A descendant by "child/grandchild" path; nullptr if none.
    Object* Find(std::string_view path) const;
    /// The root of this object's hierarchy.
    Object& root();
    /// "Root/child/this".
    std::string Path() const;
    bool IsChildOf(const Object& ancestor) const;

    // Components
    template <class T, class... A>
    T& Add(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), HookMaskOf<T>(), typeid(T));
        return ref;
    }
    /// Adds a component by its registered class name; nullptr (and a log line) if unknown.
    Component* AddByName(std::string_view className);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    }
    /// This object first, then its parents.
    template <class T>
    T* GetInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    /// This object first, then its descendants depth first.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = Get<T>()) return t;
        for (Object* child : children_)
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetAll(out);
        for (Object* child : children_)
            child->GetAllInChildren(out, includeInactive);
    }

    /// Survives scene loads with its children, routines and tweens.
    bool persistent() const { return persistent_; }
    int scene() const { return scene_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class World;
    friend class Component;
    Object(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component, uint32_t hooks, const std::type_info& type);
    void UpdateActiveInHierarchy(bool parentActive);
    /// This object and its descendants, whose scene follows a new parent's.
    void SetPersistence(bool persistent, int scene);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool everActivated_ = false;
    bool destroyed_ = false;
    bool freeing_ = false;  ///< Its destroy hooks are running; nothing new may attach to it.
    bool persistent_ = false;
    int scene_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
};

template <class T>
T* Component::Get() const {
    return object_->Get<T>();
}
template <class T>
T* Component::GetInParent(bool includeInactive) const {
    return object_->GetInParent<T>(includeInactive);
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return object_->GetInChildren<T>(includeInactive);
}

}  // namespace eng
