#pragma once
// Timed clip events call a method chosen by name, on a type chosen by name. Classes that take such calls register
// here with the methods they offer; a method takes the character's object first, then the event's arguments.
//
//   namespace { QM_Core::EventTargetRegistration<CameraEvents> events("CameraEvents", "QM_ThirdPerson.CameraEvents",
//       {{"ChangeCamera", QM_Core::EventMethod(&CameraEvents::ChangeCamera)}}); }

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace QM_Core {

/// Calls one method on an instance of its type; throws std::bad_any_cast for arguments of the wrong kind.
using EventInvoker = std::function<void(void* instance, eng::Object& g, const std::vector<std::any>& args)>;

/// A type that clip events can name.
struct EventTargetType {
    std::string name;      ///< Without namespace.
    std::string fullName;  ///< With it, dot-separated.
    std::map<std::string, EventInvoker, std::less<>> methods;
    /// The instance of this type that an object carries, or nullptr (components: the first of the class).
    std::function<void*(eng::Object&)> find;
    /// Calls `use` on a fresh instance: a component on a temporary object, or a default-constructed value.
    std::function<void(eng::Object& g, const std::function<void(void*)>& use)> withFresh;
};

class TypeCache {
public:
    /// By simple name first, then by full name, in registration order. Misses are logged and not cached.
    static const EventTargetType* FindTypeByName(std::string_view className);

    static void Register(EventTargetType type);
    /// The registered types in registration order.
    static const std::vector<std::unique_ptr<EventTargetType>>& Types();
    /// Forgets the cache of found names (the registered types stay).
    static void ClearCache();
};

template <class T, class... A>
EventInvoker EventMethod(void (T::*method)(eng::Object&, A...)) {
    return [method](void* instance, eng::Object& g, const std::vector<std::any>& args) {
        if (args.size() != sizeof...(A)) throw std::invalid_argument("wrong number of event arguments");
        [&]<size_t... I>(std::index_sequence<I...>) {
            (static_cast<T*>(instance)->*method)(g, std::any_cast<std::remove_cvref_t<A>>(args[I])...);
        }
        (std::index_sequence_for<A...>{});
    };
}

/// Registers T for clip events for the life of the program.
template <class T>
class EventTargetRegistration {
public:
    EventTargetRegistration(std::string name, std::string fullName,
                            std::initializer_list<std::pair<const std::string, EventInvoker>> methods) {
        EventTargetType type;
        type.name = std::move(name);
        type.fullName = std::move(fullName);
        type.methods.insert(methods.begin(), methods.end());
        if constexpr (std::is_base_of_v<eng::Component, T>) {
            type.find = [](eng::Object& o) -> void* { return o.Get<T>(); };
            type.withFresh = [](eng::Object& g, const std::function<void(void*)>& use) {
                eng::Object& holder = g.world().CreateObject("Event Target");
                T& fresh = holder.Add<T>();
                g.world().Destroy(holder);  // Freed at the end of the frame, after the call.
                use(&fresh);
            };
        } else {
            type.find = [](eng::Object&) -> void* { return nullptr; };
            type.withFresh = [](eng::Object&, const std::function<void(void*)>& use) {
                T fresh{};
                use(&fresh);
            };
        }
        TypeCache::Register(std::move(type));
    }
};

}  // namespace QM_Core
