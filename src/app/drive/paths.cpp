/*
 * Resolves the dotted paths that scripts read and set. ReadPath and WritePath first deal with the
 * global paths (scene, timeScale, prefs., count.), then split what is left into an object and the
 * words after it. The first of those words is sought in PathTable, a process-wide table that gets
 * its built-in names and properties on first use, and among the registered component classes,
 * whose fields are read and changed as eng::Value trees. CheckPath sorts paths the same way but
 * needs no world. Failures travel as text: in a Reading's bad or missing, or as the returned
 * string.
 */
#include "app/drive/paths.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>

#include "app/drive/driver.h"
#include "app/game.h"
#include "common/ports/current_player.h"
#include "common/ports/hero_parts.h"
#include "common/ports/port.h"
#include "common/ports/velocity_guard.h"
#include "engine/data/content_errors.h"
#include "engine/data/content_library.h"
#include "engine/data/field_io.h"
#include "engine/data/json.h"
#include "engine/data/object_path.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

using eng::Object;
using eng::Value;

// Keeps empty parts and returns at least one: "a..b" gives "a", "" and "b", and empty text gives a
// single empty string.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

Value VectorValue(eng::Vec3 v) {
    Value list = Value::MakeArray();
    list.Push(Value(v.x));
    list.Push(Value(v.y));
    list.Push(Value(v.z));
    return list;
}

// The 3 for w serves four-element lists in Descend. Callers that take three axes only must turn it
// away themselves, as a test for -1 does not cover it.
int AxisIndex(std::string_view word) {
    if (word == "x") return 0;
    if (word == "y") return 1;
    if (word == "z") return 2;
    if (word == "w") return 3;
    return -1;
}

/// Walks member names, list indices and x/y/z/w into a value; nullptr with `bad` set when a step is unknown.
Value* Descend(Value& value, const std::vector<std::string>& steps, size_t first, std::string& bad) {
    // Moves through the value itself and not a copy, so a caller can assign through the returned
    // pointer, but only while that value lives.
    Value* at = &value;
    for (size_t i = first; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        if (at->IsObject()) {
            at = at->Find(step);
        } else if (at->IsArray()) {
            int index = AxisIndex(step);
            // At most eight digits reach std::stoi, so the number (99999999 at the largest) fits
            // an int and the call cannot throw. A sign or an empty step leaves the index at -1,
            // which ends as an unknown field.
            if (index < 0 && !step.empty() && step.size() < 9 &&
                step.find_first_not_of("0123456789") == std::string::npos)
                index = std::stoi(step);
            at = index >= 0 && size_t(index) < at->Size() ? &(*at)[size_t(index)] : nullptr;
        } else {
            at = nullptr;
        }
        if (!at) {
            bad = fmt::format("no field '{}'", step);
            return nullptr;
        }
    }
    return at;
}

// Two passes, so that a component of exactly this class wins over one of a derived class listed
// before it. Only when there is no exact match does the first component that isA accepts stand in.
eng::Component* FindComponent(Object& object, const eng::ComponentType& type) {
    for (auto& c : object.components())
        if (c->ClassName() == type.name) return c.get();
    for (auto& c : object.components())
        if (type.isA(*c)) return c.get();
    return nullptr;
}

// An absent key gives a null value with both missing and bad left empty, so only the value itself
// tells that nothing was stored.
Reading ReadPrefs(Driver& driver, std::string_view key) {
    const auto& entries = driver.world().prefs().entries();
    auto it = entries.find(key);
    Reading r;
    if (it == entries.end()) return r;
    std::visit([&r](const auto& v) { r.value = Value(v); }, it->second);
    return r;
}

// A string replaces whatever the key held, but a number must suit the stored type: under a key
// holding the int 3, 5 is stored and 1.5 is refused; under a float key, 5 is stored as a float.
std::string WritePrefs(Driver& driver, const std::string& key, const Value& value) {
    eng::Prefs& prefs = driver.world().prefs();
    const auto& entries = prefs.entries();
    auto it = entries.find(key);
    if (value.IsString()) {
        prefs.SetString(key, value.AsString());
    } else if (!value.IsNumber()) {
        return "preferences hold numbers and strings";
    } else {
        double v = value.AsNumber();
        // Whole also means within the range of int, which keeps the int cast below from
        // overflowing. 3000000000 is therefore not whole: a new key stores it as a float, an
        // existing int key refuses it.
        bool whole = std::floor(v) == v && std::abs(v) <= double(std::numeric_limits<int>::max());
        // A key keeps its type; a new one is an int when the value is whole.
        bool asFloat = it != entries.end() ? std::holds_alternative<float>(it->second) : !whole;
        if (asFloat)
            prefs.SetFloat(key, float(v));
        else if (!whole)
            return fmt::format("{} holds whole numbers", key);
        else
            prefs.SetInt(key, int(v));
    }
    return {};
}

// Components of derived classes count too, since isA decides and not the class name. An unknown
// class is bad, while a known class with no active component gives 0.
Reading Count(Driver& driver, std::string_view className) {
    Reading r;
    const eng::ComponentType* type = eng::Registry::Instance().FindComponent(className);
    if (!type) {
        r.bad = fmt::format("no component class named '{}'", className);
        return r;
    }
    std::vector<eng::Component*> all;
    driver.world().FindComponents(all);
    int count = 0;
    for (auto* c : all)
        if (type->isA(*c) && c->IsActiveAndEnabled()) ++count;
    r.value = Value(count);
    return r;
}

struct ObjectPath {
    std::string object;
    std::vector<std::string> rest;
};

// Only the first dot ends the object part: "parent/child.position.x" gives the object
// "parent/child" and the rest "position", "x". The rest is empty just when there is no dot;
// "hero." leaves one empty word in it.
ObjectPath SplitObjectPath(std::string_view path) {
    size_t dot = path.find('.');
    ObjectPath p;
    p.object = std::string(path.substr(0, dot));
    if (dot != std::string_view::npos) p.rest = Split(path.substr(dot + 1), '.');
    return p;
}

// Needs the class name in rest[0], which ReadPath makes sure of. With the class name alone Descend
// has no step to take, and the reading is the component's whole set of fields. An unknown class or
// field is bad; an object without the component is only missing.
Reading ReadComponentField(Object& object, const std::vector<std::string>& rest) {
    Reading r;
    const eng::ComponentType* type = eng::Registry::Instance().FindComponent(rest[0]);
    if (!type) {
        r.bad = fmt::format("no property or component class named '{}'", rest[0]);
        return r;
    }
    eng::Component* component = FindComponent(object, *type);
    if (!component) {
        r.missing = fmt::format("'{}' has no {}", object.Path(), rest[0]);
        return r;
    }
    Value fields = eng::WriteFields(*component);
    // Whether the component is switched on, unless it has a field of that name itself.
    if (rest.size() == 2 && rest[1] == "enabled" && !fields.Find("enabled")) {
        r.value = Value(component->enabled());
        return r;
    }
    std::string bad;
    Value* at = Descend(fields, rest, 1, bad);
    if (!at) {
        r.bad = fmt::format("{}: {}", rest[0], bad);
        return r;
    }
    r.value = *at;
    return r;
}

std::string WriteComponentField(Driver& driver, Object& object, const std::vector<std::string>& rest,
                                const Value& value) {
    const eng::ComponentType* type = eng::Registry::Instance().FindComponent(rest[0]);
    if (!type) return fmt::format("no property or component class named '{}'", rest[0]);
    // Reading accepts a bare class name but writing does not, because rest[1] names the field that
    // is handed back below.
    if (rest.size() < 2) return fmt::format("which field of {}?", rest[0]);
    eng::Component* component = FindComponent(object, *type);
    if (!component) return fmt::format("'{}' has no {}", object.Path(), rest[0]);

    // Change the one value inside the field's current whole, then read the field back.
    Value fields = eng::WriteFields(*component);
    std::string bad;
    Value* at = Descend(fields, rest, 1, bad);
    if (!at) return fmt::format("{}: {}", rest[0], bad);
    *at = value;
    // Holds the one top-level field, so the component's other fields are not read in again. For
    // Drift.velocity.x that is the whole of velocity with x replaced. Find has a result here
    // because Descend has already passed through rest[1].
    Value one = Value::MakeObject();
    one.Set(rest[1], *fields.Find(rest[1]));

    // Gathers what ReadFields reports, so that the first problem can become the returned text. The
    // context only points at it, so it has to outlive the call.
    eng::ContentErrors errors(false);
    eng::ReadContext context;
    context.file = "set";
    context.errors = &errors;
    context.holder = &object;
    eng::ContentLibrary* library = &driver.game().content();
    context.findAsset = [library](std::string_view path, std::string_view) { return library->LoadAsset(path); };
    eng::ReadFields(*component, one, context, rest[0]);
    // "set: Drift.velocity: wanted ..." without the stand-in file name.
    return errors.count() ? errors.first().substr(5) : std::string();
}

Reading ReadPosition(Driver&, Object& o, const std::vector<std::string>& rest) {
    Reading r;
    // Filled in before the words are checked, so a bad path still carries the whole vector: look
    // at bad before using the value.
    r.value = VectorValue(o.transform().position());
    if (rest.size() > 1 || (rest.size() == 1 && (AxisIndex(rest[0]) < 0 || AxisIndex(rest[0]) > 2))) {
        r.bad = "wanted position, position.x, position.y or position.z";
    } else if (rest.size() == 1) {
        // Copied out first, because the element lives inside r.value, which the next line
        // overwrites.
        Value axis = r.value[size_t(AxisIndex(rest[0]))];
        r.value = axis;
    }
    return r;
}

// Starts from the current position so that a single axis leaves the others alone: position.y set
// to 2 at (1, 5, 3) gives (1, 2, 3). A value of the wrong shape returns before anything is moved.
std::string WritePosition(Driver&, Object& o, const std::vector<std::string>& rest, const Value& v) {
    eng::Vec3 p = o.transform().position();
    if (rest.size() == 1 && AxisIndex(rest[0]) >= 0 && AxisIndex(rest[0]) < 3 && v.IsNumber()) {
        p[AxisIndex(rest[0])] = float(v.AsNumber());
    } else if (rest.empty() && v.IsArray() && v.Size() == 3 && v[0].IsNumber() && v[1].IsNumber() && v[2].IsNumber()) {
        p = eng::Vec3(float(v[0].AsNumber()), float(v[1].AsNumber()), float(v[2].AsNumber()));
    } else {
        return "wanted [x, y, z], or a number for position.x, .y or .z";
    }
    o.transform().SetPosition(p);
    // An arranged position is a jump, not a motion the hero's speed guard should take back.
    if (auto* guard = o.Get<IVelocityGuard>()) guard->Reset();
    return {};
}

/// Euler degrees, each in [0, 360); one axis alone (rotation.z, a roll) is signed, in (-180, 180], so that a lean
/// either way compares as a number.
Reading ReadRotation(Driver&, Object& o, const std::vector<std::string>& rest) {
    Reading r;
    eng::Vec3 euler = o.transform().eulerAngles();
    r.value = VectorValue(euler);
    if (rest.size() > 1 || (rest.size() == 1 && (AxisIndex(rest[0]) < 0 || AxisIndex(rest[0]) > 2))) {
        r.bad = "wanted rotation, rotation.x, rotation.y or rotation.z";
    } else if (rest.size() == 1) {
        // An angle of 270 reads as -90 here, while 180 stays 180.
        float angle = euler[AxisIndex(rest[0])];
        r.value = Value(angle > 180 ? angle - 360 : angle);
    }
    return r;
}

// A single axis can be read but not set: any word after rotation is refused before the transform
// is touched.
std::string WriteRotation(Driver&, Object& o, const std::vector<std::string>& rest, const Value& v) {
    if (!rest.empty() || !v.IsArray() || v.Size() != 3 || !v[0].IsNumber() || !v[1].IsNumber() || !v[2].IsNumber())
        return "wanted [x, y, z] in degrees";
    o.transform().SetEulerAngles(eng::Vec3(float(v[0].AsNumber()), float(v[1].AsNumber()), float(v[2].AsNumber())));
    return {};
}

Reading ReadActive(Driver&, Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (!rest.empty()) r.bad = "active has no parts";
    r.value = Value(o.activeInHierarchy());
    return r;
}

// Takes a real boolean only. ParseValue makes one of the word true, but 1 stays a number and is
// refused.
std::string WriteActive(Driver&, Object& o, const std::vector<std::string>& rest, const Value& v) {
    if (!rest.empty() || !v.IsBool()) return "wanted true or false";
    o.SetActive(v.AsBool());
    return {};
}

Reading ReadSpeed(Driver& driver, Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (!rest.empty()) r.bad = "speed has no parts";
    r.value = Value(driver.SpeedOf(o));
    return r;
}

/// A property whose reader another part of the game registers.
ObjectProperty Unread(const char* name) {
    // The name is captured as a bare pointer, so it must live as long as the table entry, as a
    // string literal does.
    return {[name](Driver&, Object&, const std::vector<std::string>&) {
                Reading r;
                r.bad = fmt::format("nothing in this build reads .{}", name);
                return r;
            },
            {}};
}

// Works on the table it is given and must not call PathTable::Instance(), whose static is still
// being initialized while this runs.
PathTable& BuiltIn(PathTable& table) {
    table.AddProperty("position", {ReadPosition, WritePosition});
    table.AddProperty("rotation", {ReadRotation, WriteRotation});
    table.AddProperty("active", {ReadActive, WriteActive});
    table.AddProperty("speed", {ReadSpeed, {}});
    table.AddProperty("state", Unread("state"));
    table.AddProperty("text", Unread("text"));
    // The hero and what he controls, as the scene's player manager answers; else the object tagged Player.
    table.AddName("hero", [](eng::World& world) {
        // Asked again at each lookup and not remembered, so the name follows whatever the port
        // answers at that moment.
        ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
        eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
        return hero ? hero : world.FindWithTag("Player");
    });
    table.AddName("player", [](eng::World& world) {
        ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
        eng::Object* player = players ? players->CurrentPlayer() : nullptr;
        return player ? player : world.FindWithTag("Player");
    });
    table.AddName("camera", [](eng::World& world) { return world.FindWithTag("MainCamera"); });
    return table;
}

}  // namespace

// The built-ins go in during the first call, before that caller can add anything, so a
// registration made at program start replaces a built-in of the same name and is not overwritten
// by it. Function-local statics also make this work from the initializers of other source files.
PathTable& PathTable::Instance() {
    static PathTable table;
    static PathTable& withBuiltIns = BuiltIn(table);
    return withBuiltIns;
}

// Names stay unique and the last registration wins. Between source files the order of static
// initializers is not fixed, so two registrations of one name would leave the winner open.
void PathTable::AddName(std::string name, std::function<eng::Object*(eng::World&)> find) {
    for (auto& [n, f] : names_)
        if (n == name) {
            f = std::move(find);
            return;
        }
    names_.emplace_back(std::move(name), std::move(find));
}

// Growing the vector can move its entries, so a pointer from FindProperty must not be used after a
// property is added.
void PathTable::AddProperty(std::string name, ObjectProperty property) {
    for (auto& [n, p] : properties_)
        if (n == name) {
            p = std::move(property);
            return;
        }
    properties_.emplace_back(std::move(name), std::move(property));
}

// A registered name hides any world object of the same name, and a null answer from its function
// is final: the path lookup is not tried after it.
Object* PathTable::FindObject(eng::World& world, std::string_view name) const {
    for (const auto& [n, find] : names_)
        if (n == name) return find(world);
    return eng::LookUpPath(world, name);
}

const ObjectProperty* PathTable::FindProperty(std::string_view name) const {
    for (const auto& [n, p] : properties_)
        if (n == name) return &p;
    return nullptr;
}

// Looks no further than the first word after the object, so hero.position.q passes here and turns
// out bad only when read. Any prefs key passes, since a missing one is no error.
std::string CheckPath(std::string_view path) {
    if (path == "scene" || path == "timeScale" || path.starts_with("prefs.")) return {};
    if (path.starts_with("count.")) {
        if (eng::Registry::Instance().FindComponent(path.substr(6))) return {};
        return fmt::format("no component class named '{}'", path.substr(6));
    }
    ObjectPath p = SplitObjectPath(path);
    if (p.object.empty() || p.rest.empty()) return "wanted OBJECT.property or OBJECT.Component.field";
    if (PathTable::Instance().FindProperty(p.rest[0]) || eng::Registry::Instance().FindComponent(p.rest[0])) return {};
    return fmt::format("no property or component class named '{}'", p.rest[0]);
}

// Checks nothing after the object: text without a dot comes back whole.
std::string ObjectOfPath(std::string_view path) {
    if (path == "scene" || path == "timeScale" || path.starts_with("prefs.") || path.starts_with("count.")) return {};
    return SplitObjectPath(path).object;
}

Reading ReadPath(Driver& driver, std::string_view path) {
    Reading r;
    if (path == "scene") {
        r.value = Value(driver.world().sceneName());
        return r;
    }
    if (path == "timeScale") {
        r.value = Value(driver.world().time().timeScale);
        return r;
    }
    if (path.starts_with("prefs.")) return ReadPrefs(driver, path.substr(6));
    if (path.starts_with("count.")) return Count(driver, path.substr(6));

    ObjectPath p = SplitObjectPath(path);
    if (p.rest.empty()) {
        r.bad = "wanted OBJECT.property or OBJECT.Component.field";
        return r;
    }
    // Property and class are both settled before the object is looked up, so a misspelt word is
    // reported as bad even when the object is absent.
    const ObjectProperty* property = PathTable::Instance().FindProperty(p.rest[0]);
    bool isClass = eng::Registry::Instance().FindComponent(p.rest[0]) != nullptr;
    if (!property && !isClass) {
        r.bad = fmt::format("no property or component class named '{}'", p.rest[0]);
        return r;
    }
    Object* object = PathTable::Instance().FindObject(driver.world(), p.object);
    if (!object) {
        r.missing = fmt::format("no object '{}'", p.object);
        return r;
    }
    // A property wins over a component class of the same name. It receives only the words after
    // its own, so hero.position.x passes "x", whereas ReadComponentField gets the class name as
    // well.
    if (property) return property->get(driver, *object, {p.rest.begin() + 1, p.rest.end()});
    return ReadComponentField(*object, p.rest);
}

// Returns at the first problem, and an empty string means the value was set. An unknown class is
// reported by WriteComponentField, thus only once the object has been found.
std::string WritePath(Driver& driver, std::string_view path, const Value& value) {
    if (path == "timeScale") {
        if (!value.IsNumber() || value.AsNumber() < 0) return "wanted a number, 0 or more";
        driver.world().time().timeScale = float(value.AsNumber());
        return {};
    }
    if (path.starts_with("prefs.")) return WritePrefs(driver, std::string(path.substr(6)), value);
    if (path == "scene" || path.starts_with("count.")) return fmt::format("{} cannot be set", path);

    ObjectPath p = SplitObjectPath(path);
    if (p.rest.empty()) return "wanted OBJECT.property or OBJECT.Component.field";
    const ObjectProperty* property = PathTable::Instance().FindProperty(p.rest[0]);
    if (property && !property->set) return fmt::format("{} cannot be set", p.rest[0]);
    Object* object = PathTable::Instance().FindObject(driver.world(), p.object);
    if (!object) return fmt::format("no object '{}'", p.object);
    if (property) return property->set(driver, *object, {p.rest.begin() + 1, p.rest.end()}, value);
    return WriteComponentField(driver, *object, p.rest, value);
}

// Text that parses as JSON takes its JSON type: 12 is a number, true a boolean, and "12" in quotes
// a string. Run does not parse and becomes the string Run.
Value ParseValue(std::string_view text) {
    Value v;
    eng::JsonError error;
    if (eng::ParseJson(text, v, error)) return v;
    return Value(std::string(text));
}

}  // namespace app
