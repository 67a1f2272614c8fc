#pragma once
// Moving a class's declared fields (its Describe) to and from Values: loading content, the driver's read-outs and
// settings, and copying objects.
//
// In content, fields are the members of a JSON object, by the names Describe gives them:
//   numbers and whole numbers, checked against the field's range; true/false; strings;
//   enumerations by name ("Melee"); vectors as [x, y, z]; colours as [r, g, b] or [r, g, b, a], 0..1;
//   rotations as Euler degrees [x, y, z] (or a quaternion [x, y, z, w]);
//   references as object paths (see object_path.h) and data assets as paths under content/ ("Category/Armor");
//   lists as JSON lists; nested structures as objects;
//   events as lists of bindings: {"target": "Door", "component": "SlidingDoor", "method": "Open", "arg": 1}
//   ("target" defaults to the holder, "component" to the first that has the method, "arg" to none).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/data/fields.h"
#include "engine/data/value.h"

namespace eng {

class ContentErrors;

/// What a read needs besides the values.
struct ReadContext {
    /// References and bindings come in a second pass, once every object they may name exists.
    enum class Pass { All, Values, References };

    std::string file;                 ///< Named in messages: "scenes/Plaza.json".
    ContentErrors* errors = nullptr;  ///< Where problems go; nullptr: a local list (logged all the same).
    /// Resolves object paths; nullptr makes a path in a reference an error (data assets have no scene).
    Object* holder = nullptr;
    /// Resolves data asset paths, and reports those it cannot with `from` ("file: place"); empty makes an asset
    /// path an error.
    std::function<Asset*(std::string_view path, std::string_view from)> findAsset;
    Pass pass = Pass::All;
    /// A copy's values: an enumeration without a name for its value comes as its number.
    bool copy = false;
};

struct WriteOptions {
    /// Rotations as quaternions, for copies that must come back bit for bit; read-outs use Euler degrees.
    bool exactRotations = false;
};

using Describer = std::function<void(Fields&)>;

/// Reads the object `value` into the fields `describe` declares; fields it does not name keep their values.
/// An unknown key, a wrong kind, a number out of range, an unknown enumeration name or a dangling reference is
/// reported with `place` ("objects[3].components.SlidingDoor") and the key path. `otherKeys` are members that
/// belong to the caller and are not fields. False when anything was reported.
bool ReadFieldsWith(const Describer& describe, const Value& value, const ReadContext& context,
                    std::string_view place = {}, std::span<const std::string_view> otherKeys = {});
/// Every field `describe` declares, as an object. References are links to objects (printed as their paths),
/// data assets links to assets (printed as their paths), enumerations names.
Value WriteFieldsWith(const Describer& describe, const WriteOptions& options = {});

template <class T>
bool ReadFields(T& target, const Value& value, const ReadContext& context, std::string_view place = {},
                std::span<const std::string_view> otherKeys = {}) {
    return ReadFieldsWith([&target](Fields& f) { target.Describe(f); }, value, context, place, otherKeys);
}

template <class T>
Value WriteFields(T& target, const WriteOptions& options = {}) {
    return WriteFieldsWith([&target](Fields& f) { target.Describe(f); }, options);
}

/// Objects of an original mapped to their copies.
using CopyMap = std::unordered_map<const Object*, Object*>;

/// Points every object link in `value` at its copy where the map has one; links to outside objects stay.
void RemapReferences(Value& value, const CopyMap& copies);

/// Copies every field of `from` into `to`, a component of the same class: references and bound callbacks that
/// point inside the copied tree are pointed at the copy.
void CopyFields(Component& from, Component& to, const CopyMap& copies);

}  // namespace eng
