#pragma once
// Methods that components declare in Describe, called by name (content bindings, clip events, the driver).

#include <string_view>

#include "engine/data/fields.h"
#include "engine/data/value.h"

namespace eng {

class Component;
class Object;

/// Calls `method` on the first component of `target` that declares it (of class `className` when not empty).
/// False when none does.
bool CallMethod(Object& target, std::string_view className, std::string_view method, const Value& argument);
/// The same on one component.
bool CallMethod(Component& component, std::string_view method, const Value& argument);
bool HasMethod(Component& component, std::string_view method);
/// The method's slot (its argument kind), for checking a binding before it is called.
bool FindMethod(Component& component, std::string_view method, MethodSlot& slot);

}  // namespace eng
