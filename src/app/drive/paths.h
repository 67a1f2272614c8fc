#pragma once
// The driver's PATHs: what a script reads and sets.
//
//   OBJECT.Component.field[.member...]   a declared field (enumerations by name; .x .y .z .w index vectors)
//   OBJECT.position[.x|.y|.z]  OBJECT.speed  OBJECT.active  OBJECT.state  OBJECT.text
//   prefs.KEY   count.Component (active and enabled ones)   scene   timeScale
//
// OBJECT is a name or a "parent/child" path, looked up among every object of the world, or one of the names the
// game registers (hero, player, camera; until it does, the objects tagged Player and MainCamera). Object
// properties (position, speed, state...) are a table too: "state" (the animator's) and "text" (a UI text's) say
// that nothing reads them until the animation and UI code register their own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/value.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace app {

class Driver;

/// A PATH's value. When the object is not there the value is null and `missing` says why; `bad` marks a path no
/// scene could answer (an unknown class, field or property): a script error.
struct Reading {
    eng::Value value;
    std::string missing;
    std::string bad;
};

struct ObjectProperty {
    /// The value; `rest` holds the words after the property's name ("x" in "position.x").
    std::function<Reading(Driver&, eng::Object&, const std::vector<std::string>& rest)> get;
    /// Empty when the property is read-only; returns what is wrong, or empty.
    std::function<std::string(Driver&, eng::Object&, const std::vector<std::string>& rest, const eng::Value&)> set;
};

class PathTable {
public:
    static PathTable& Instance();

    /// A name that always works in scripts ("hero"), found by `find` (nullptr when the scene has none).
    void AddName(std::string name, std::function<eng::Object*(eng::World&)> find);
    void AddProperty(std::string name, ObjectProperty property);

    eng::Object* FindObject(eng::World& world, std::string_view name) const;
    const ObjectProperty* FindProperty(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::function<eng::Object*(eng::World&)>>> names_;
    std::vector<std::pair<std::string, ObjectProperty>> properties_;
};

/// Adds or replaces a property or a name when the program starts:
///   namespace { app::PathPropertyRegistration state("state", {ReadAnimatorState, {}}); }
struct PathPropertyRegistration {
    PathPropertyRegistration(const char* name, ObjectProperty property) {
        PathTable::Instance().AddProperty(name, std::move(property));
    }
};
struct PathNameRegistration {
    PathNameRegistration(const char* name, std::function<eng::Object*(eng::World&)> find) {
        PathTable::Instance().AddName(name, std::move(find));
    }
};

Reading ReadPath(Driver& driver, std::string_view path);
/// Returns what is wrong, or empty.
std::string WritePath(Driver& driver, std::string_view path, const eng::Value& value);
/// What no scene could answer in this path (an unknown property or class), or empty; for reading scripts ahead.
std::string CheckPath(std::string_view path);
/// The OBJECT part of a path with an object in it ("hero" of "hero.speed"); empty for prefs, count and the rest.
std::string ObjectOfPath(std::string_view path);

/// A script's VALUE: JSON, or else a bare word taken as a string ("Run", "GamePlayZorv").
eng::Value ParseValue(std::string_view text);

}  // namespace app
