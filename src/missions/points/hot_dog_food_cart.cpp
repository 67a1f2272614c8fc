/*
 * Hands the point's time limit to the delivery panel when the mission starts; without a panel the
 * mission runs all the same.
 */
#include "missions/points/hot_dog_food_cart.h"

#include "engine/scene/registry.h"
#include "missions/session/pizza_delivery_ui_manager.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<HotDog_FoodCart> registration("HotDog_FoodCart");
}

void HotDog_FoodCart::OnStarted() {
    if (auto* panel = PizzaDeliveryUIManager::instance()) panel->MissionStart(MissionTime);
}

}  // namespace OpenWorldZorv
