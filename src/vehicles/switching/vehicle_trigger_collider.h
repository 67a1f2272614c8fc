#pragma once
// Marks the child that carries a vehicle's get-in trigger, so that a vehicle which must first be unlocked can keep
// that child switched off.

#include "engine/scene/component.h"

class VehicleTriggerCollider : public eng::Component {};
