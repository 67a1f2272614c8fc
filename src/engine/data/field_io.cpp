/*
 * Turns content values into the fields of described objects, and such fields back into values. A
 * describe function names its fields one after another to a Fields object; FieldReader answers by
 * looking each up in the value and storing it, FieldWriter by adding it to a value it builds. Both
 * keep a stack of the lists and structs now open, so the begin and end calls must pair up. Reading
 * can be split into a values pass and a later references pass over the same content, because paths
 * need their objects to exist. CopyFields joins both directions: write, redirect the links, read
 * into the other component.
 */
#include "engine/data/field_io.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/content_errors.h"
#include "engine/data/method_table.h"
#include "engine/data/object_path.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {

/// The registered class name of the type a slot wants, else its demangled C++ name.
std::string TypeName(const char* mangled) {
    // Type names are compared as text, since equal names need not share one address.
    for (const auto& type : Registry::Instance().components())
        if (std::strcmp(type.type.name(), mangled) == 0) return type.name;
    int status = 0;
    // The demangler returns a buffer from malloc, which the deleter gives back with free. If
    // demangling fails, the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

/// What content holds, for messages: "a number 3", "a list".
std::string Shown(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Bool:
        case Value::Kind::Number:
        case Value::Kind::String:
            return fmt::format("{} {}", Value::KindName(v.kind()), v.ToJson());
        // Lists, objects and the other kinds are shown by kind alone, which keeps a message short
        // however large the value is.
        default:
            return Value::KindName(v.kind());
    }
}

// The wording completes "'Open' takes ..., found ..." in CheckMethod.
const char* ArgKindName(MethodSlot::Arg arg) {
    switch (arg) {
        case MethodSlot::Arg::None:
            return "no argument";
        case MethodSlot::Arg::Bool:
            return "true or false";
        case MethodSlot::Arg::Int:
            return "a whole number";
        case MethodSlot::Arg::Float:
            return "a number";
        case MethodSlot::Arg::String:
            return "a string";
        case MethodSlot::Arg::Object:
            return "an object path";
    }
    return "?";
}

// Looks up each described field in a value and stores it when it fits. A field that content leaves
// out, or gives wrongly, keeps the value it had, so defaults and earlier layers show through. The
// reader doesn't copy otherKeys or the value, so both must outlive Run.
class FieldReader final : public Fields {
public:
    FieldReader(const ReadContext& context, std::string_view place, std::span<const std::string_view> otherKeys)
        : context_(context), place_(place), otherKeys_(otherKeys) {
        // Without a caller's error list, faults are counted in the reader's own, so that Run can
        // still tell success from failure. context_ then points into this very object, which must
        // therefore not be copied or moved.
        if (!context.errors) context_.errors = &localErrors_;
        errorsBefore_ = context_.errors->count();
    }

    // Success means that the error count has not risen since construction. Fields that fitted stay
    // set even when the result is false.
    bool Run(const Describer& describe, const Value& value) {
        if (!value.IsObject()) {
            // The references pass stays silent here, as the values pass reports the same fault;
            // otherwise it would be logged twice.
            if (ChecksValues()) Report(place_, fmt::format("wanted an object of fields, found {}", Shown(value)));
            return false;
        }
        Push(&value, {});
        describe(*this);
        // Unknown keys can be told only now, once describe has asked for every field it knows.
        Pop(true);
        return context_.errors->count() == errorsBefore_;
    }

    bool IsReading() const override { return true; }

protected:
    void Bool(const char* name, bool& v) override {
        const Value* in = ValueField(name);
        if (!in) return;
        if (in->IsBool())
            v = in->AsBool();
        else
            WrongKind(name, "true or false", *in);
    }

    void Int(const char* name, int64_t& v, const FieldInfo& info) override {
        const Value* in = ValueField(name);
        if (!in) return;
        // A number with a fraction, such as 2.5, is refused rather than rounded, while 2.0 passes.
        // NaN also stops here, because it never equals itself; InRange would let it through to the
        // integer conversion below.
        if (!in->IsNumber() || std::floor(in->AsNumber()) != in->AsNumber())
            return WrongKind(name, "a whole number", *in);
        // Fields narrower than 64 bits bring their limits (see Fields); past ±2^63 no double converts.
        constexpr double kInt64Limit = 9.2e18;
        FieldInfo limited = info;
        // The range is tightened, never widened: a field with the maximum 255 keeps it and refuses
        // 300, while one with no smaller limit of its own refuses 1e19. The check has to come
        // before the cast, since converting a double that doesn't fit is undefined behaviour.
        limited.min = std::max(info.min, -kInt64Limit);
        limited.max = std::min(info.max, kInt64Limit);
        if (InRange(name, in->AsNumber(), limited)) v = int64_t(in->AsNumber());
    }

    void Number(const char* name, double& v, const FieldInfo& info) override {
        const Value* in = ValueField(name);
        if (!in) return;
        if (!in->IsNumber()) return WrongKind(name, "a number", *in);
        if (InRange(name, in->AsNumber(), info)) v = in->AsNumber();
    }

    void String(const char* name, std::string& v) override {
        const Value* in = ValueField(name);
        if (!in) return;
        if (in->IsString())
            v = in->AsString();
        else
            WrongKind(name, "a string", *in);
    }

    void Enum(const char* name, int64_t& v, std::span<const EnumName> names) override {
        const Value* in = ValueField(name);
        if (!in) return;
        // FieldWriter writes an enumeration value without a name as a number, so a copy must
        // accept one. Written content has to use a name.
        if (context_.copy && in->IsNumber()) {
            v = int64_t(in->AsNumber());
            return;
        }
        if (!in->IsString()) return WrongKind(name, "a name", *in);
        for (const auto& entry : names)
            if (entry.name == in->AsString()) {
                v = entry.value;
                return;
            }
        // The message lists the valid names, for example "Any, Melee, Ranged".
        std::string choices;
        for (const auto& entry : names)
            choices += (choices.empty() ? "" : ", ") + std::string(entry.name);
        Report(PlaceOf(name), fmt::format("unknown name '{}' (one of {})", in->AsString(), choices));
    }

    void Floats(const char* name, float* v, int count, const FieldInfo& info) override {
        const Value* in = ValueField(name);
        if (!in) return;
        if (!IsNumbers(*in, count, count)) return WrongKind(name, fmt::format("a list of {} numbers", count), *in);
        // All items are checked before the first is stored, so a bad third number can't leave a
        // vector half changed.
        for (int i = 0; i < count; ++i)
            if (!InRange(name, (*in)[i].AsNumber(), info)) return;
        for (int i = 0; i < count; ++i)
            v[i] = float((*in)[i].AsNumber());
    }

    void ColorValue(const char* name, Color& v) override {
        const Value* in = ValueField(name);
        if (!in) return;
        if (!IsNumbers(*in, 3, 4)) return WrongKind(name, "a colour [r, g, b] or [r, g, b, a]", *in);
        // Alpha stays 1 when only three numbers are given: [1, 0, 0] becomes opaque red. The
        // components are not checked against a range.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < in->Size(); ++i)
            c[i] = float((*in)[i].AsNumber());
        v = Color{c[0], c[1], c[2], c[3]};
    }

    void Rotation(const char* name, Quat& v) override {
        const Value* in = ValueField(name);
        if (!in) return;
        if (!IsNumbers(*in, 3, 4)) return WrongKind(name, "Euler degrees [x, y, z]", *in);
        auto at = [&](size_t i) { return float((*in)[i].AsNumber()); };
        // Three numbers are Euler degrees. Four are a quaternion in the order x, y, z, w, as
        // FieldWriter writes it with exactRotations; the constructor takes w first, hence index 3
        // in front.
        v = in->Size() == 3 ? Euler(Vec3(at(0), at(1), at(2))) : Quat(at(3), at(0), at(1), at(2));
    }

    void Reference(const char* name, const RefSlot& slot) override {
        // The lookup comes before the test of the pass on purpose. It marks the key as visited, or
        // the values pass would report it as unknown, and it moves a list on to its next item.
        const Value* in = Field(name);
        if (!in || !ReadsReferences()) return;
        std::string place = PlaceOf(name);
        Object* target = nullptr;
        if (!ResolveObject(*in, place, target)) return;
        if (!slot.set(slot.ref, target))
            Report(place, fmt::format("'{}' has no {}", target->Path(), TypeName(slot.wanted)));
    }

    // Assets belong to the values pass, unlike object references, as finding one doesn't depend on
    // the scene's objects. Null sets the slot to no asset, and a copy hands over the asset itself
    // instead of a path.
    void AssetReference(const char* name, const AssetSlot& slot) override {
        const Value* in = ValueField(name);
        if (!in) return;
        std::string place = PlaceOf(name);
        Asset* asset = nullptr;
        if (in->IsAsset()) {
            asset = in->AsAsset();
        } else if (in->IsString()) {
            if (!context_.findAsset) return Report(place, fmt::format("no data assets here ('{}')", in->AsString()));
            // The second argument tells the finder where the path was written, as "file: place",
            // for its own message.
            asset = context_.findAsset(in->AsString(), fmt::format("{}: {}", context_.file, place));
            if (!asset) return;  // Reported by the finder.
        } else if (!in->IsNull()) {
            return WrongKind(name, "a data asset path", *in);
        }
        if (!slot.set(slot.pointer, asset))
            Report(place,
                   fmt::format("'{}' is a {}, not a {}", in->AsString(), asset->ClassName(), TypeName(slot.wanted)));
    }

    void Bindings(const char* name, std::vector<EventBinding>& bindings) override {
        const Value* in = Field(name);
        if (!in || !ReadsReferences()) return;
        std::string place = PlaceOf(name);
        if (!in->IsArray()) return WrongKind(name, "a list of bindings", *in);
        // The new list is built aside and then replaces the old one whole; bindings are not merged
        // by position with those of an earlier layer. A faulty binding is reported and left out,
        // and the places in messages still use its index in the content.
        std::vector<EventBinding> read;
        for (size_t i = 0; i < in->Size(); ++i) {
            EventBinding binding;
            if (ReadBinding((*in)[i], fmt::format("{}[{}]", place, i), binding)) read.push_back(std::move(binding));
        }
        bindings = std::move(read);
    }

    // A frame is pushed only when this returns true, so EndList may be called only then. If more
    // items are asked for than this layer holds, Field gives nullptr for the rest and they keep
    // their values.
    bool BeginList(const char* name, size_t& count) override {
        const Value* in = Field(name);
        if (!in) return false;
        if (!in->IsArray()) {
            if (ChecksValues()) WrongKind(name, "a list", *in);
            return false;
        }
        // The values pass has set the list's length from the last layer of content that gives it; the references
        // pass replays every layer and must not change it, or items built by a later layer would be lost.
        if (ChecksValues()) count = in->Size();
        // Segment is evaluated before the push, while the parent is still on top, so it names this
        // list as seen from the parent.
        Push(in, Segment(name));
        return true;
    }
    void EndList() override { Pop(false); }

    // As with BeginList, false means that nothing was pushed and EndStruct must not follow.
    bool BeginStruct(const char* name) override {
        const Value* in = Field(name);
        if (!in) return false;
        if (!in->IsObject()) {
            if (ChecksValues()) WrongKind(name, "an object", *in);
            return false;
        }
        Push(in, Segment(name));
        return true;
    }
    void EndStruct() override { Pop(true); }

private:
    // One open object or list. nextItem is the cursor through a list, and visited holds a flag for
    // each key of an object, in the order of its entries. value points into the caller's tree.
    struct Frame {
        const Value* value;
        std::string segment;  ///< ".key" or "[i]", appended to the parent's place.
        size_t nextItem = 0;
        std::vector<bool> visited;
    };

    // A pass that is neither Values nor References satisfies both tests, so values and references
    // are then read in one go.
    bool ChecksValues() const { return context_.pass != ReadContext::Pass::References; }
    bool ReadsReferences() const { return context_.pass != ReadContext::Pass::Values; }

    /// The member or list item for this field, or nullptr when content leaves it out.
    const Value* Field(const char* name) {
        Frame& top = frames_.back();
        if (top.value->IsArray()) {
            // In a list the name is ignored and each call takes the next item. Every described
            // field must therefore make exactly one lookup, even in a pass that doesn't use it, or
            // the items after it would shift.
            size_t i = top.nextItem++;
            return i < top.value->Size() ? &(*top.value)[i] : nullptr;
        }
        if (!name) return nullptr;
        const auto& entries = top.value->Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == name) {
                top.visited[i] = true;
                return &entries[i].second;
            }
        return nullptr;
    }

    /// As Field, but nothing during the references pass.
    const Value* ValueField(const char* name) {
        // Field runs in both passes, because the list cursor must advance in step with the
        // description.
        const Value* in = Field(name);
        return ChecksValues() ? in : nullptr;
    }

    std::string Segment(const char* name) const {
        const Frame& top = frames_.back();
        // Field has already moved the cursor past the current item, hence the minus one. In a
        // list, this is valid only after a lookup.
        if (top.value->IsArray()) return fmt::format("[{}]", top.nextItem - 1);
        return name ? fmt::format(".{}", name) : std::string();
    }

    // Joins the starting place, the open frames and the field. With an empty start, item 1 of
    // "stops" and its field "delay" give ".stops[1].delay", and the leading dot is dropped. Frame
    // 0 is the root and adds nothing.
    std::string PlaceOf(const char* name) const {
        std::string place(place_);
        for (size_t i = 1; i < frames_.size(); ++i)
            place += frames_[i].segment;
        place += Segment(name);
        if (!place.empty() && place[0] == '.') place.erase(0, 1);
        return place;
    }

    void Push(const Value* value, std::string segment) {
        frames_.push_back({value, std::move(segment), 0, std::vector<bool>(value->Entries().size(), false)});
    }

    // Closing an object reports the keys no field asked for, which is how misspelled names are
    // found. Only the outermost object may also hold the caller's otherKeys; the same key deeper
    // down is a fault. The references pass skips this, so it isn't reported again.
    void Pop(bool isObject) {
        Frame& top = frames_.back();
        if (isObject && ChecksValues()) {
            const auto& entries = top.value->Entries();
            for (size_t i = 0; i < entries.size(); ++i)
                if (!top.visited[i] && !(frames_.size() == 1 && IsOtherKey(entries[i].first)))
                    Report(PlaceOf(nullptr).empty() ? entries[i].first : PlaceOf(nullptr) + "." + entries[i].first,
                           "unknown key");
        }
        frames_.pop_back();
    }

    bool IsOtherKey(std::string_view key) const {
        for (auto other : otherKeys_)
            if (other == key) return true;
        return false;
    }

    static bool IsNumbers(const Value& v, size_t least, size_t most) {
        if (!v.IsArray() || v.Size() < least || v.Size() > most) return false;
        for (const auto& item : v.Items())
            if (!item.IsNumber()) return false;
        return true;
    }

    bool InRange(const char* name, double v, const FieldInfo& info) {
        // Both limits are inclusive.
        if (v >= info.min && v <= info.max) return true;
        if (std::isnan(v)) return true;  // JSON has no NaN; a copy may carry one.
        Report(PlaceOf(name), fmt::format("{} is out of range {} .. {}", v, info.min, info.max));
        return false;
    }

    void WrongKind(const char* name, std::string_view wanted, const Value& found) {
        Report(PlaceOf(name), fmt::format("wanted {}, found {}", wanted, Shown(found)));
    }

    void Report(std::string_view place, std::string_view message) {
        context_.errors->Report(context_.file, place, message);
    }

    /// A path, a copy's link or null; false (reported) when a path names nothing.
    bool ResolveObject(const Value& in, const std::string& place, Object*& target) {
        // The target is cleared first, so null content succeeds with no object. That is different
        // from a path that finds nothing, which fails.
        target = nullptr;
        if (in.IsNull()) return true;
        if (in.IsReference()) {
            target = in.AsReference();
            return true;
        }
        if (!in.IsString()) {
            Report(place, fmt::format("wanted an object path, found {}", Shown(in)));
            return false;
        }
        // A path is looked up starting from the holder, so without one only null or a ready link
        // can be resolved.
        if (!context_.holder) {
            Report(place, fmt::format("'{}': only scene objects can refer to objects", in.AsString()));
            return false;
        }
        target = LookUpPath(*context_.holder, in.AsString());
        if (!target)
            Report(place, fmt::format("no object '{}' (seen from '{}')", in.AsString(), context_.holder->Path()));
        return target != nullptr;
    }

    // Fills a binding from its object form and checks it against the target at load, so a wrong
    // method name shows up here and not when the event fires.
    bool ReadBinding(const Value& in, const std::string& place, EventBinding& binding) {
        if (!in.IsObject()) {
            Report(place, fmt::format("wanted a binding {{\"target\", \"component\", \"method\", \"arg\"}}, found {}",
                                      Shown(in)));
            return false;
        }
        // An unknown key makes the binding fail but doesn't end the reading, so that further
        // faults in it are reported in the same run.
        bool ok = true;
        for (const auto& [key, item] : in.Entries())
            if (key != "target" && key != "component" && key != "method" && key != "arg") {
                Report(place + "." + key, "unknown key");
                ok = false;
            }
        const Value* method = in.Find("method");
        const Value* component = in.Find("component");
        if (!method || !method->IsString()) {
            Report(place + ".method", "wanted the name of a method");
            return false;
        }
        if (component && !component->IsString()) {
            Report(place + ".component", "wanted a class name");
            return false;
        }
        binding.method = method->AsString();
        binding.component = component ? component->AsString() : std::string();

        // Without a "target" key the binding calls the holder itself. A target written as null is
        // refused below.
        Object* target = context_.holder;
        if (const Value* t = in.Find("target"); t && !ResolveObject(*t, place + ".target", target)) return false;
        if (!target) {
            Report(place + ".target", "wanted an object path");
            return false;
        }
        binding.target.Reset(target);
        const Value* arg = in.Find("arg");
        // CheckMethod stands before ok so that it runs, and reports, even after an unknown key. A
        // missing argument is passed as null.
        return CheckMethod(*target, place, binding, arg ? *arg : Value()) && ok;
    }

    /// The target must have the method, and the argument must suit it.
    bool CheckMethod(Object& target, const std::string& place, EventBinding& binding, const Value& arg) {
        // Checked first, so that a misspelled class gets its own message instead of seeming to be
        // a missing method.
        if (!binding.component.empty() && !Registry::Instance().FindComponent(binding.component)) {
            Report(place + ".component", fmt::format("no component class named '{}'", binding.component));
            return false;
        }
        MethodSlot slot;
        bool found = false;
        // Without a component name, the first component in the object's order that has the method
        // decides which argument is expected.
        for (auto& c : target.components()) {
            if (!binding.component.empty() && c->ClassName() != binding.component) continue;
            if (FindMethod(*c, binding.method, slot)) {
                found = true;
                break;
            }
        }
        if (!found) {
            Report(place + ".method", fmt::format("'{}' has no method '{}{}{}'", target.Path(), binding.component,
                                                  binding.component.empty() ? "" : ".", binding.method));
            return false;
        }
        bool suits = false;
        switch (slot.arg) {
            case MethodSlot::Arg::None:
                suits = arg.IsNull();
                break;
            case MethodSlot::Arg::Bool:
                suits = arg.IsBool();
                break;
            case MethodSlot::Arg::Int:
                suits = arg.IsNumber() && std::floor(arg.AsNumber()) == arg.AsNumber();
                break;
            case MethodSlot::Arg::Float:
                suits = arg.IsNumber();
                break;
            case MethodSlot::Arg::String:
                suits = arg.IsString();
                break;
            // An object argument is written as a path but stored as a link, resolved once here. A
            // null or missing argument is accepted and stored as a link to no object.
            case MethodSlot::Arg::Object: {
                Object* object = nullptr;
                if (!ResolveObject(arg, place + ".arg", object)) return false;
                binding.argument = Value::MakeReference(object);
                return true;
            }
        }
        if (!suits) {
            Report(place + ".arg",
                   fmt::format("'{}' takes {}, found {}", binding.method, ArgKindName(slot.arg), Shown(arg)));
            return false;
        }
        binding.argument = arg;
        return true;
    }

    ReadContext context_;
    std::string place_;
    std::span<const std::string_view> otherKeys_;
    ContentErrors localErrors_;
    int errorsBefore_ = 0;
    std::vector<Frame> frames_;
};

// Builds a value from the described fields without changing them. stack_ holds the root object and
// each open list or struct; names_ holds the names of the open ones only, so it is always one
// shorter.
class FieldWriter final : public Fields {
public:
    explicit FieldWriter(const WriteOptions& options) : options_(options) { stack_.push_back(Value::MakeObject()); }

    // Moves the root out, so call it once, after each begun list and struct has been ended.
    Value Take() { return std::move(stack_.front()); }

protected:
    void Bool(const char* name, bool& v) override { Put(name, Value(v)); }
    void Int(const char* name, int64_t& v, const FieldInfo&) override { Put(name, Value(v)); }
    void Number(const char* name, double& v, const FieldInfo&) override { Put(name, Value(v)); }
    void String(const char* name, std::string& v) override { Put(name, Value(v)); }
    void Enum(const char* name, int64_t& v, std::span<const EnumName> names) override {
        for (const auto& entry : names)
            if (entry.value == v) return Put(name, Value(std::string(entry.name)));
        // A value without a name is kept as its number, so that a copy doesn't lose it.
        Put(name, Value(v));
    }
    void Floats(const char* name, float* v, int count, const FieldInfo&) override {
        Value list = Value::MakeArray();
        for (int i = 0; i < count; ++i)
            list.Push(Value(v[i]));
        Put(name, std::move(list));
    }
    void ColorValue(const char* name, Color& v) override {
        float c[4] = {v.r, v.g, v.b, v.a};
        Floats(name, c, 4, {});
    }
    void Rotation(const char* name, Quat& v) override {
        // Converting to Euler angles and back can alter a quaternion slightly, so an exact copy
        // stores its four components.
        if (options_.exactRotations) {
            float q[4] = {v.x, v.y, v.z, v.w};
            return Floats(name, q, 4, {});
        }
        Vec3 e = EulerAngles(v);
        // Reads three floats starting at x, which relies on y and z following it directly in Vec3.
        Floats(name, &e.x, 3, {});
    }
    void Reference(const char* name, const RefSlot& slot) override {
        Put(name, Value::MakeReference(slot.get(slot.ref)));
    }
    void AssetReference(const char* name, const AssetSlot& slot) override {
        Asset* asset = slot.get(slot.pointer);
        Put(name, asset ? Value::MakeAsset(asset) : Value());
    }
    void Bindings(const char* name, std::vector<EventBinding>& bindings) override {
        Value list = Value::MakeArray();
        for (const auto& b : bindings) {
            Value item = Value::MakeObject();
            // The target is written even when it is the holder or null, because the reader takes a
            // missing key to mean the holder. An empty component or null argument can be left out,
            // since the reader restores both.
            item.Set("target", Value::MakeReference(b.target.Get()));
            if (!b.component.empty()) item.Set("component", Value(b.component));
            item.Set("method", Value(b.method));
            if (!b.argument.IsNull()) item.Set("arg", b.argument);
            list.Push(std::move(item));
        }
        Put(name, std::move(list));
    }
    // count is left alone: the length is that of the field being written.
    bool BeginList(const char* name, size_t& count) override {
        names_.push_back(name ? name : "");
        stack_.push_back(Value::MakeArray());
        return true;
    }
    void EndList() override { Close(); }
    bool BeginStruct(const char* name) override {
        names_.push_back(name ? name : "");
        stack_.push_back(Value::MakeObject());
        return true;
    }
    void EndStruct() override { Close(); }

private:
    // A list takes the value at its end and ignores the name. In an object, a field with a null
    // name is dropped, as there is no key to store it under.
    void Put(const char* name, Value v) {
        Value& top = stack_.back();
        if (top.IsArray())
            top.Push(std::move(v));
        else if (name)
            top.Set(name, std::move(v));
    }

    void Close() {
        // The finished value leaves the stack before Put runs, so that Put adds it to the parent
        // and not to itself.
        Value done = std::move(stack_.back());
        stack_.pop_back();
        std::string name = std::move(names_.back());
        names_.pop_back();
        Put(name.c_str(), std::move(done));
    }

    WriteOptions options_;
    std::vector<Value> stack_;
    std::vector<std::string> names_;
};

}  // namespace

bool ReadFieldsWith(const Describer& describe, const Value& value, const ReadContext& context, std::string_view place,
                    std::span<const std::string_view> otherKeys) {
    FieldReader reader(context, place, otherKeys);
    return reader.Run(describe, value);
}

Value WriteFieldsWith(const Describer& describe, const WriteOptions& options) {
    FieldWriter writer(options);
    describe(writer);
    return writer.Take();
}

// Redirects links in place, at any depth. If a door and its leaf are copied, a link to the old
// leaf becomes one to the new leaf, while a link to a lamp outside the copied objects finds no
// entry and still points at that lamp. Asset links are not touched.
void RemapReferences(Value& value, const CopyMap& copies) {
    if (value.IsReference()) {
        auto it = copies.find(value.AsReference());
        if (it != copies.end()) value = Value::MakeReference(it->second);
    } else if (value.IsArray()) {
        for (size_t i = 0; i < value.Size(); ++i)
            RemapReferences(value[i], copies);
    } else if (value.IsObject()) {
        for (auto& [key, item] : value.Entries())
            RemapReferences(item, copies);
    }
}

// copies must already hold each copied object that a field may refer to, since a link without an
// entry keeps pointing at the original.
void CopyFields(Component& from, Component& to, const CopyMap& copies) {
    Value fields = WriteFields(from, {.exactRotations = true});
    RemapReferences(fields, copies);
    ReadContext context;
    context.file = "(copy)";
    // Seen from the receiving object, so a binding or path is resolved there and not at the
    // source.
    context.holder = &to.object();
    context.copy = true;
    ReadFields(to, fields, context);
}

}  // namespace eng
