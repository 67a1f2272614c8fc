#pragma once
// A call that content binds to an event: a method of a component, found by name, with one fixed argument.

#include <string>

#include "engine/data/value.h"
#include "engine/scene/ref.h"

namespace eng {

class Object;

struct EventBinding {
    Ref<Object> target;
    std::string component;  ///< Class name; empty means the first component that has the method.
    std::string method;
    Value argument;  ///< Null for a method without an argument.
};

/// Calls the bound method; a destroyed target or unknown method is skipped (the latter logged once).
void Invoke(const EventBinding& binding);

}  // namespace eng
