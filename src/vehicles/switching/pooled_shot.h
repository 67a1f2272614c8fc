#pragma once
// The shots of the vehicles' guns, taken from the weapon pool: each is sent off at rest with a push of its own,
// from the next of a gun's rails in turn.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
}

/// Sends a copy from the pool off on its own: at rest, without gravity, with continuous collision, pushed by
/// `impulse` (N·s). A copy without a body, or none, is left as it is.
void LaunchPooledShot(eng::Object* copy, eng::Vec3 impulse);

/// The entry of a list for the shot counted `shot`, going round the list; nullptr when the list is empty.
template <class T>
T* ForShot(const std::vector<eng::Ref<T>>& list, int shot) {
    return list.empty() ? nullptr : list[shot % list.size()].Get();
}
