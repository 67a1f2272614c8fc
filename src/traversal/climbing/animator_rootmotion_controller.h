#pragma once
// Marks the object of a character's animator whose root motion is handled by its own code. It has no settings and
// does nothing: the clip sampler of the climbing system asks the animator for poses directly and copies nothing,
// so the mark only keeps content that names it loading.

#include "engine/scene/component.h"

namespace QM_ParkourSystem {

class AnimatorRootmotionController : public eng::Component {};

}  // namespace QM_ParkourSystem
