#pragma once
// The base of every behaviour attached to a scene object.
//
// Hooks, in the order an object's life calls them: OnCreate (once, even while disabled), OnEnable, OnStart (once,
// before the first update, not until first enabled), OnFixedStep / OnUpdate / OnLateUpdate (each frame while
// enabled and active), OnDisable, OnDestroy. A class pays for a per-frame hook only when it overrides it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {

class Object;
class Transform;
class World;
class Fields;
class Collider;
struct Contact;
class RoutineTask;

/// Bits of the hooks a class overrides; found at compile time when the component is added.
enum HookBits : uint32_t {
    kHookUpdate = 1 << 0,
    kHookFixedStep = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookRootMotion = 1 << 3,
    kHookIK = 1 << 4,
};

class Component : public Referable {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;  ///< The object's name.

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    /// The registered class name ("Component" if unregistered).
    std::string_view ClassName() const;
    /// Runs before others of lower order in every hook of the frame; among equals, creation order.
    int order() const { return order_; }
    /// The HookBits of the per-frame hooks this class overrides.
    uint32_t hookBits() const { return hooks_; }

    /// Settings, references and methods, declared once; serves loading, copying and read-outs.
    virtual void Describe(Fields& fields);

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Animation: when a component of the object has this, the animator applies no root motion itself.
    virtual void OnRootMotion() {}
    virtual void OnIK(int layer) {}

    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnContactEnter(const Contact& contact) {}
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactExit(const Contact& contact) {}
    virtual void OnVisible() {}
    virtual void OnInvisible() {}

    // Routines: they go on while this is disabled, and end for good when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls count game time, survive deactivation, die with the component, and are cancelled by name.
    template <class C>
    void CallLater(std::string_view name, float seconds, void (C::*method)()) {
        ScheduleCall(name, seconds, -1, [this, method] { (static_cast<C*>(this)->*method)(); });
    }
    template <class C>
    void CallRepeating(std::string_view name, float seconds, float interval, void (C::*method)()) {
        ScheduleCall(name, seconds, interval, [this, method] { (static_cast<C*>(this)->*method)(); });
    }
    void CancelCall(std::string_view name);
    void CancelAllCalls();
    bool IsCallPending(std::string_view name) const;

    // Look-ups on the same object, in component order, disabled components included.
    template <class T>
    T* Get() const;
    template <class T>
    T* GetInParent(bool includeInactive = false) const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;

protected:
    /// Call from the constructor only: the order value for every hook (player hub -20, orbit camera +1).
    void SetOrder(int order) { order_ = order; }

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;

    void ScheduleCall(std::string_view name, float seconds, float interval, std::function<void()> call);

    Object* object_ = nullptr;
    uint32_t hooks_ = 0;
    uint32_t typeIndex_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledSeen_ = false;  ///< OnEnable ran and OnDisable has not.
    bool destroying_ = false;
    uint32_t enableCount_ = 0;  ///< Tells an OnEnable whether a nested disable and enable ran inside it.
    std::vector<RoutineTask*> routines_;
};

/// The hook bits T overrides; hooks must be public.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) bits |= kHookFixedStep;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnRootMotion), void (Component::*)()>) bits |= kHookRootMotion;
    if constexpr (!std::is_same_v<decltype(&T::OnIK), void (Component::*)(int)>) bits |= kHookIK;
    return bits;
}

}  // namespace eng
