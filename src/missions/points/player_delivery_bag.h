#pragma once
// Marks the delivery bag inside the hero rig, which the delivery errand shows and hides.

#include "engine/scene/component.h"

class PlayerDeliveryBag : public eng::Component {};
