/*
 * Builds scene objects and keeps their components, hierarchy and activation state consistent. An
 * object starts inactive, so components attached before its first activation are stored without
 * running hooks. SetActive and SetParent both end in UpdateActiveInHierarchy, which walks down the
 * tree and runs the create, enable and disable work. That work can call back into the same object,
 * so the code re-reads its state after each hook.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    // The transform is always components_[0]. The object is still inactive here, so Attach only
    // stores it and runs no hook.
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    Attach(std::move(transform), 0, typeid(Transform));
}

Object::~Object() = default;

void Object::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        log::Error("[Object] {}: layer {} is out of range", name_, layer);
        return;
    }
    layer_ = layer;
}

void Object::Attach(std::unique_ptr<Component> component, uint32_t hooks, const std::type_info& type) {
    Component& c = *component;
    c.object_ = this;
    c.hooks_ = hooks;
    // 0 when the class was never registered.
    c.typeIndex_ = Registry::Instance().ComponentIndex(type);
    components_.push_back(std::move(component));
    // On an inactive object creation is postponed: UpdateActiveInHierarchy calls OnCreate at the
    // first activation.
    if (!activeInHierarchy_ || freeing_) return;
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have deactivated the object, disabled or destroyed this component, or caused it
    // to be enabled already, so each condition is tested again.
    if (activeInHierarchy_ && c.enabled_ && !c.enabledSeen_ && !c.destroying_) world_->EnableComponent(c);
}

Component* Object::AddByName(std::string_view className) {
    const ComponentType* type = Registry::Instance().FindComponent(className);
    if (!type) {
        log::Error("[Object] {}: no component class named '{}'", name_, className);
        return nullptr;
    }
    return type->add(*this);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes; no hook runs until the parent
    // becomes active.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed_;
    // An unchanged state ends the walk here, so a child whose own flag is off shields its whole
    // subtree.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        everActivated_ = true;
        // Hooks may add components, deactivate this object or change its children: re-check after each.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy_) return;
            Component* c = components_[i].get();
            if (c->destroying_) continue;
            // created_ keeps OnCreate to one call per component across reactivations. Each
            // component is created and enabled before the next one is created.
            if (!c->created_) {
                c->created_ = true;
                c->OnCreate();
                if (!activeInHierarchy_) return;
            }
            if (c->enabled_ && !c->enabledSeen_ && !c->destroying_) world_->EnableComponent(*c);
        }
        for (size_t i = 0; i < children_.size(); ++i) {
            if (!activeInHierarchy_) return;
            children_[i]->UpdateActiveInHierarchy(true);
        }
    } else {
        // A disable hook may activate this object again, which re-enables what was already disabled: stop there.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (activeInHierarchy_) return;
            Component* c = components_[i].get();
            // Routines stop on disabled components too, not just on those that get
            // DisableComponent.
            c->StopAllRoutines();
            if (c->enabledSeen_) world_->DisableComponent(*c);
        }
        for (size_t i = 0; i < children_.size(); ++i) {
            if (activeInHierarchy_) return;
            children_[i]->UpdateActiveInHierarchy(false);
        }
    }
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would make the upward walks in root, Path and IsChildOf endless.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        log::Error("[Object] {}: cannot become a child of its own descendant", name_);
        return;
    }
    // World values must be read before relinking, while the old parent still defines them.
    Vec3 position = transform_->position();
    Quat rotation = transform_->rotation();
    Vec3 scale = transform_->lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (persistent_ != parent_->persistent_) SetPersistence(parent_->persistent_, parent_->scene_);
    }
    if (keepWorldPose) {
        transform_->SetPose(position, rotation);
        Vec3 parentScale = parent_ ? parent_->transform_->lossyScale() : Vec3(1);
        // World scale 6 under a parent of scale 2 gives local scale 3. The floor of 1e-6 prevents
        // division by a zero parent scale.
        transform_->SetLocalScale(scale / glm::max(parentScale, Vec3(1e-6f)));
    } else {
        transform_->MarkDirty();
    }
    // Comes last, so that hooks run by the move see the new parent and pose.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::SetPersistence(bool persistent, int scene) {
    persistent_ = persistent;
    scene_ = scene;
    for (Object* child : children_)
        child->SetPersistence(persistent, scene);
}

// "a/b" looks for child "a", then for "b" among its children. An empty path returns this object,
// and inactive children are found too.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        // Among children of the same name the first in list order wins, with no backtracking if
        // the rest of the path fails under it.
        for (Object* child : at->children_)
            if (!child->destroyed_ && child->name_ == part) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

}  // namespace eng
