#pragma once
// Object paths, as content and the driver write references.
//
// "Leaf" or "Frame/Leaf" names an object below the holder (the object whose field it is). When there is none,
// the same path is tried below the holder's parent, then below its parent, and so on out to the holder's root;
// last, among every object of the world by name ("Leaf") or below a root object ("Plaza/Door/Leaf").
// The nearest match wins; among siblings of one name, the first created. "." is the holder itself and ".." its
// parent, so "../Hinge" is a sibling; a path that starts with "/" is looked up among the world's objects only.
// Inactive objects are found too: everything is inactive while a scene loads.

#include <string_view>

namespace eng {

class Object;
class World;

/// The object `path` names, seen from `holder`; nullptr when there is none.
Object* LookUpPath(Object& holder, std::string_view path);
/// The same without a holder: only the world-wide step.
Object* LookUpPath(World& world, std::string_view path);

}  // namespace eng
