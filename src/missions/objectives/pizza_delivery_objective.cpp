/*
 * Counts deliveries over a list of drop-off points and completes the step when the count reaches
 * the list's size. InitializeObjective puts out customers and checkpoint effects, and
 * StartObjective arms the triggers. Each arrival disarms its own point and starts a routine that
 * waits, counts and checks for the end. The points hold the spawned objects and handler ids, so
 * ResetObjectives can take everything back through them.
 */
#include "missions/objectives/pizza_delivery_objective.h"

#include <fmt/core.h>

#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/objectives/player_trigger.h"
#include "missions/points/mission_data.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/game_manager_zorv.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "missions/session/pizza_delivery_ui_manager.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<PizzaDeliveryObjective> registration("PizzaDeliveryObjective");
}

void DeliveryPoint::Describe(eng::Fields& f) {
    f("trigger", trigger);
    f("particleOffset", particleOffset, {.unit = "m"});
    f("spawnPoint", spawnPoint);
}

void PizzaDeliveryObjective::Describe(eng::Fields& f) {
    f("missionController", missionController);
    f("deliveryPoints", deliveryPoints);
    f("DeliveryMissionConfig", DeliveryMissionConfig);
}

void PizzaDeliveryObjective::OnStart() {
    if (!missionController) missionController = object().GetInParent<MissionControllerZorv>(true);
    // A config set on the session replaces the one given to this component.
    if (auto* session = GameManagerZorv::instance())
        if (session->DeliveryMissionConfig) DeliveryMissionConfig = session->DeliveryMissionConfig;
}

void PizzaDeliveryObjective::OnDestroy() {
    for (DeliveryPoint& point : deliveryPoints)
        Disarm(point);
}

void PizzaDeliveryObjective::InitializeObjective() {
    completedCount_ = 0;
    auto* library = eng::ContentLibrary::Of(world());
    for (DeliveryPoint& point : deliveryPoints) {
        point.isCompleted = false;
        // Such a point gets no customer and no effect, but its trigger is still armed later and
        // its delivery counts.
        if (!point.spawnPoint || !library || !DeliveryMissionConfig) continue;
        const eng::Vec3 at = point.spawnPoint->position();
        std::string particle = DeliveryMissionConfig->GetCheckPointParticles(world().random());
        if (!particle.empty())
            point.spawnedParticle = library->Instantiate(particle, at + point.particleOffset, eng::Identity());
        std::string customer = DeliveryMissionConfig->GetCustomer(world().random());
        eng::Object* copy = customer.empty() ? nullptr : library->Instantiate(customer, at, eng::Identity());
        // The customer component may sit on a child of the copy; if there is none, the delivery
        // simply runs without the eating animation.
        point.customer = copy ? copy->GetInChildren<DeliveryMission_Customer>(true) : nullptr;
    }
}

// Arms the triggers only now, so arrivals during earlier steps do not count. The count itself was
// zeroed by InitializeObjective.
void PizzaDeliveryObjective::StartObjective() {
    SetIsCompleted(false);
    for (size_t i = 0; i < deliveryPoints.size(); ++i) {
        DeliveryPoint& point = deliveryPoints[i];
        if (!point.trigger) continue;
        // Drops a handler left from an earlier start, which would otherwise stay on the trigger
        // once its id is overwritten.
        Disarm(point);
        // The handler holds a reference that it tests before use, and an index instead of a
        // pointer, since vector elements can move.
        eng::Ref<PizzaDeliveryObjective> self(this);
        point.cachedCallback = point.trigger->OnPlayerEntered.Add(
            [self, i](eng::Object* player) {
                if (self) self->HandlePlayerArrived(player, i);
            },
            this);
    }
    ShowCount();
}

void PizzaDeliveryObjective::ResetObjectives() {
    completedCount_ = 0;
    for (DeliveryPoint& point : deliveryPoints) {
        point.isCompleted = false;
        Disarm(point);
        if (point.spawnedParticle) world().Destroy(*point.spawnedParticle);
        point.spawnedParticle.Reset();
        if (point.customer) world().Destroy(point.customer->object());
        point.customer.Reset();
    }
}

// Can be called repeatedly: the id is zeroed after removal, and 0 means there is nothing to
// remove.
void PizzaDeliveryObjective::Disarm(DeliveryPoint& point) {
    if (point.cachedCallback && point.trigger) point.trigger->OnPlayerEntered.Remove(point.cachedCallback);
    point.cachedCallback = 0;
}

void PizzaDeliveryObjective::HandlePlayerArrived(eng::Object*, size_t index) {
    if (index >= deliveryPoints.size()) return;
    DeliveryPoint& point = deliveryPoints[index];
    if (point.isCompleted || IsCompleted()) return;
    // Set before the wait in the routine, so walking in again while the customer eats cannot count
    // the same point twice.
    point.isCompleted = true;
    Disarm(point);
    if (point.spawnedParticle) world().Destroy(*point.spawnedParticle);
    point.spawnedParticle.Reset();
    StartRoutine(PlayCustomerAnimAndComplete(index));
}

// One routine runs per arrival, so two may overlap; each adds its own delivery after the wait.
// With three points, the first two end at 1/3 and 2/3, and the one that reaches 3/3 completes the
// step.
eng::Routine PizzaDeliveryObjective::PlayCustomerAnimAndComplete(size_t index) {
    if (DeliveryMission_Customer* customer = deliveryPoints[index].customer.Get()) customer->EatHotDog();
    co_await eng::Seconds(kEatSeconds);
    ++completedCount_;
    PizzaDeliveryUIManager::UpdateDeliveryCount(completedCount_, totalDeliveries());
    ShowCount();
    if (completedCount_ < totalDeliveries()) co_return;
    for (DeliveryPoint& point : deliveryPoints) {
        // The delayed destroy leaves the customers standing for a while after the step has
        // completed.
        if (point.customer) world().Destroy(point.customer->object(), kCustomersLeaveAfter);
        point.isCompleted = false;
    }
    CompleteObjective();
}

// Shown at the start as 0 of the total, then after every counted delivery; without a HUD instance
// nothing happens.
void PizzaDeliveryObjective::ShowCount() {
    if (auto* hud = GameUiManagerZorv::instance())
        hud->ShowObjectiveText(fmt::format("Deliver Pizza {}/{}", completedCount_, totalDeliveries()));
}

}  // namespace OpenWorldZorv
