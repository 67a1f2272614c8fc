/*
 * Registers the empty marker component under the name "PlayerDeliveryBag" with the engine's
 * component registry.
 */
#include "missions/points/player_delivery_bag.h"

#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<PlayerDeliveryBag> registration("PlayerDeliveryBag");
}
