#pragma once
// Finding a part of a character or a rig by the job it does, when only its interface is known here.

#include "engine/scene/object.h"

/// The first component of the object or its children doing that job, inactive ones included; none without an
/// object.
template <class I>
I* FindPart(eng::Object* object) {
    return object ? object->GetInChildren<I>(true) : nullptr;
}
