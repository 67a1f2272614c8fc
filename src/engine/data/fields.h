#pragma once
// Describe(Fields&) declares a class's settings once, with their defaults in the class and their units here:
//
//   void SlidingDoor::Describe(Fields& f) {
//       f("openSeconds", openSeconds, {.unit = "s", .min = 0});
//       f("leaf", leaf);                      // Ref<Transform>: a path in content
//       f("OnOpened", OnOpened);              // Event: calls bound in content
//       f.Method("Open", &SlidingDoor::Open);  // callable from content bindings, clip events and the driver
//   }
//
// The same declaration loads content (unknown keys and out-of-range numbers are errors), copies templates,
// and serves the driver's read-outs. Visitors derive from Fields; the front end below sorts types out.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/data/value.h"
#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {

class Object;
class Component;
class Asset;

struct FieldInfo {
    const char* unit = nullptr;  ///< "m", "s", "deg", "m/s", ...; shown in read-outs.
    double min = -INFINITY;
    double max = INFINITY;
};

/// A Ref<T> seen without its type: read the object it points at, or point it at an object.
struct RefSlot {
    void* ref;
    Object* (*get)(void* ref);
    bool (*set)(void* ref, Object* target);  ///< False when the object lacks the wanted component.
    const char* wanted;                      ///< For messages.
};

/// A pointer to a data asset seen without its type.
struct AssetSlot {
    void* pointer;
    Asset* (*get)(void* pointer);
    bool (*set)(void* pointer, Asset* asset);
    const char* wanted;
};

/// A method that content can call by name, with no argument or one of these kinds.
struct MethodSlot {
    enum class Arg { None, Bool, Int, Float, String, Object };
    Arg arg = Arg::None;
    void (*invoke)(Component& self, const void* method, const Value& argument);
    unsigned char method[16]{};
};

class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void operator()(const char* name, T& value, const FieldInfo& info = {}) {
        using V = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            Bool(name, value);
        } else if constexpr (std::is_enum_v<V>) {
            int64_t n = static_cast<int64_t>(value);
            Enum(name, n, EnumTableOf<V>());
            value = static_cast<V>(n);
        } else if constexpr (std::is_integral_v<V>) {
            // Content cannot hold more than the field's type does.
            FieldInfo limited = info;
            limited.min = std::max(info.min, double(std::numeric_limits<V>::lowest()));
            limited.max = std::min(info.max, double(std::numeric_limits<V>::max()));
            int64_t n = int64_t(value);
            Int(name, n, limited);
            value = static_cast<V>(n);
        } else if constexpr (std::is_floating_point_v<V>) {
            double d = value;
            Number(name, d, info);
            value = static_cast<V>(d);
        } else if constexpr (std::is_same_v<V, std::string>) {
            String(name, value);
        } else if constexpr (std::is_same_v<V, Vec2>) {
            Floats(name, &value.x, 2, info);
        } else if constexpr (std::is_same_v<V, Vec3>) {
            Floats(name, &value.x, 3, info);
        } else if constexpr (std::is_same_v<V, Vec4>) {
            Floats(name, &value.x, 4, info);
        } else if constexpr (std::is_same_v<V, Color>) {
            ColorValue(name, value);
        } else if constexpr (std::is_same_v<V, Quat>) {
            Rotation(name, value);
        } else if constexpr (IsRef<V>::value) {
            Reference(name, MakeRefSlot(value));
        } else if constexpr (std::is_pointer_v<V> &&
                             std::is_base_of_v<Asset, std::remove_cv_t<std::remove_pointer_t<V>>>) {
            AssetReference(name, MakeAssetSlot(value));
        } else if constexpr (IsVector<V>::value) {
            size_t count = value.size();
            if (BeginList(name, count)) {
                if (count != value.size()) value.resize(count);
                for (size_t i = 0; i < count; ++i)
                    (*this)(nullptr, value[i], info);
                EndList();
            }
        } else if constexpr (IsEvent<V>::value) {
            Bindings(name, value.bindings);
        } else {
            static_assert(HasDescribe<V>, "a field needs a known type or a Describe(Fields&) of its own");
            if (BeginStruct(name)) {
                value.Describe(*this);
                EndStruct();
            }
        }
    }

    /// A method callable by name: void() or void(bool|int|float|std::string|Object*).
    template <class C>
    void Method(const char* name, void (C::*method)()) {
        MethodSlot slot;
        std::memcpy(slot.method, &method, sizeof(method));
        slot.invoke = [](Component& self, const void* m, const Value&) {
            auto fn = *static_cast<void (C::*const*)()>(m);
            (static_cast<C&>(self).*fn)();
        };
        MethodEntry(name, slot);
    }
    template <class C, class A>
    void Method(const char* name, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        MethodSlot slot;
        std::memcpy(slot.method, &method, sizeof(method));
        slot.arg = ArgKindOf<Arg>();
        slot.invoke = [](Component& self, const void* m, const Value& v) {
            auto fn = *static_cast<void (C::*const*)(A)>(m);
            (static_cast<C&>(self).*fn)(ArgFrom<Arg>(v));
        };
        MethodEntry(name, slot);
    }

    /// True while loading content or a copy: fields are being written into.
    virtual bool IsReading() const { return false; }

protected:
    virtual void Bool(const char* name, bool& v) = 0;
    virtual void Int(const char* name, int64_t& v, const FieldInfo& info) = 0;
    virtual void Number(const char* name, double& v, const FieldInfo& info) = 0;
    virtual void String(const char* name, std::string& v) = 0;
    virtual void Enum(const char* name, int64_t& v, std::span<const EnumName> names) = 0;
    virtual void Floats(const char* name, float* v, int count, const FieldInfo& info) = 0;
    virtual void ColorValue(const char* name, Color& v) = 0;
    virtual void Rotation(const char* name, Quat& v) = 0;  ///< Euler degrees in content.
    virtual void Reference(const char* name, const RefSlot& slot) = 0;
    virtual void AssetReference(const char* name, const AssetSlot& slot) = 0;
    virtual void Bindings(const char* name, std::vector<EventBinding>& bindings) = 0;
    /// Returns false to skip the list; when reading, sets count to the content's length.
    virtual bool BeginList(const char* name, size_t& count) = 0;
    virtual void EndList() = 0;
    virtual bool BeginStruct(const char* name) = 0;
    virtual void EndStruct() = 0;
    virtual void MethodEntry(const char* name, const MethodSlot& slot) {}

private:
    template <class T>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<Ref<T>> : std::true_type {};
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsEvent : std::false_type {};
    template <class... A>
    struct IsEvent<Event<A...>> : std::true_type {};
    template <class T>
    static constexpr bool HasDescribe = requires(T& t, Fields& f) {
        t.Describe(f);
    };

    template <class T>
    static RefSlot MakeRefSlot(Ref<T>& r);
    template <class P>
    static AssetSlot MakeAssetSlot(P& pointer);

    template <class A>
    static constexpr MethodSlot::Arg ArgKindOf() {
        if constexpr (std::is_same_v<A, bool>)
            return MethodSlot::Arg::Bool;
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
            return MethodSlot::Arg::Int;
        else if constexpr (std::is_floating_point_v<A>)
            return MethodSlot::Arg::Float;
        else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>)
            return MethodSlot::Arg::String;
        else {
            static_assert(std::is_same_v<A, Object*>, "method arguments: bool, int, float, string or Object*");
            return MethodSlot::Arg::Object;
        }
    }
    template <class A>
    static A ArgFrom(const Value& v) {
        if constexpr (std::is_same_v<A, bool>)
            return v.AsBool();
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
            return static_cast<A>(v.AsNumber());
        else if constexpr (std::is_floating_point_v<A>)
            return static_cast<A>(v.AsNumber());
        else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>)
            return v.AsString();
        else
            return v.AsReference();
    }
};

}  // namespace eng

#include "engine/data/fields_slots.h"
