#pragma once
// Copies of live objects. A copy takes the original's children, components and every declared field;
// references and bound callbacks that point inside the original point at the copy's counterparts, others stay.
// The copy is built inactive and then given the original's own active flag, so a copy of an inactive template
// stays inactive (and fields set on it survive its activation), while a copy of an active one runs its create
// and enable hooks inside this call.

#include "engine/math/math.h"

namespace eng {

class Object;

/// A copy of `original` under `parent` (nullptr: a root), with the original's local pose.
Object& Instantiate(Object& original, Object* parent = nullptr);
/// The same, at a world pose.
Object& Instantiate(Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);

}  // namespace eng
