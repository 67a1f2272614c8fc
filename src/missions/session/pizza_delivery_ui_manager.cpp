/*
 * Runs the delivery round's panel and countdown. MissionStart sets the limit, starts the clock and
 * shows the panel; OnUpdate counts down and, at zero, hands the round to the HUD's failure flow.
 * The session's end event then stops the clock and hides the panel, icons and bag. The static
 * methods act on the last panel created and do nothing when there is none.
 */
#include "missions/session/pizza_delivery_ui_manager.h"

#include <algorithm>

#include <fmt/core.h>

#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"
#include "missions/points/player_delivery_bag.h"
#include "missions/session/game_manager_zorv.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<PizzaDeliveryUIManager> registration("PizzaDeliveryUIManager");
}

void PizzaDeliveryUIManager::Describe(eng::Fields& f) {
    f("deliveryCountText", deliveryCountText);
    f("deliveryUIPanel", deliveryUIPanel);
    f("OrderDeliveredPopUp", OrderDeliveredPopUp);
    f("HotDogIconParent", HotDogIconParent);
    f("HotDogIcons", HotDogIcons);
    f("missionTimeLimit", missionTimeLimit, {.unit = "s"});
    f("useTimer", useTimer);
    f("OrderDeliveredSound", OrderDeliveredSound);
    f("Player", Player);
}

void PizzaDeliveryUIManager::OnCreate() {
    instance_.Reset(this);
}

void PizzaDeliveryUIManager::OnStart() {
    UI_Status(false);
}

// Listens only while enabled; a mission that ends while the panel is disabled does not reset it.
void PizzaDeliveryUIManager::OnEnable() {
    GameManagerZorv::OnMissionEndEvent.Add(this, &PizzaDeliveryUIManager::OnDeliveryMissionCompleted);
}

void PizzaDeliveryUIManager::OnDisable() {
    GameManagerZorv::OnMissionEndEvent.Remove(this, &PizzaDeliveryUIManager::OnDeliveryMissionCompleted);
}

void PizzaDeliveryUIManager::OnDestroy() {
    // A newer panel may have taken the instance in its OnCreate, and destroying this one must not
    // clear it.
    if (instance_.Get() == this) instance_.Reset();
}

// UI_Status must come last, because StartMissionTimer hides the delivery panel.
void PizzaDeliveryUIManager::MissionStart(float missionTime) {
    missionTimeLimit = missionTime;
    StartMissionTimer(missionTime);
    UI_Status(true);
}

void PizzaDeliveryUIManager::StartMissionTimer(float timeLimit) {
    PizzaDeliveryUIManager* panel = instance();
    if (!panel) return;
    // A limit of zero or less keeps the one already stored: a direct call with 0 on a panel set to
    // 300 runs for 300 s.
    if (timeLimit > 0) panel->missionTimeLimit = timeLimit;
    panel->_timeRemaining = panel->missionTimeLimit;
    // With useTimer off the remaining time is still set, but OnUpdate never lowers it and the
    // round cannot run out.
    panel->_timerRunning = panel->useTimer;
    if (panel->deliveryUIPanel) panel->deliveryUIPanel->SetActive(false);
    panel->PlayerBagStatus(true);
}

void PizzaDeliveryUIManager::UpdateDeliveryCount(int current, int total) {
    PizzaDeliveryUIManager* panel = instance();
    if (!panel) return;
    panel->_currentDeliveries = current;
    panel->_totalDeliveries = total;
    panel->RefreshDeliveryUI();
    if (panel->OrderDeliveredPopUp) panel->OrderDeliveredPopUp->SetActive(true);
    if (auto* sounds = SoundManagerZorv::Instance())
        sounds->PlaySound(panel->OrderDeliveredSound, panel->transform().position(), false);
}

void PizzaDeliveryUIManager::StopTimer() {
    _timerRunning = false;
    if (deliveryUIPanel) deliveryUIPanel->SetActive(false);
}

void PizzaDeliveryUIManager::UI_Status(bool status) {
    if (HotDogIconParent) HotDogIconParent->SetActive(status);
    if (deliveryUIPanel) deliveryUIPanel->SetActive(status);
}

// Looks up the current hero on every call and overwrites Player, so a value set there beforehand
// is not used. Without a hero or a bag it only logs an error.
void PizzaDeliveryUIManager::PlayerBagStatus(bool status) {
    auto* players = Port<ICurrentPlayer>::Get();
    Player = players ? players->CurrentPlayer() : nullptr;
    PlayerDeliveryBag* bag = Player ? Player->GetInChildren<PlayerDeliveryBag>(true) : nullptr;
    if (bag)
        bag->object().SetActive(status);
    else
        GameDebugZorv::LogError("No delivery Bag Found in player rig");
}

void PizzaDeliveryUIManager::RefreshDeliveryUI() {
    if (deliveryCountText)
        deliveryCountText->text = fmt::format("Deliveries: {}/{}", _currentDeliveries, _totalDeliveries);
    UpdateIcons();
}

void PizzaDeliveryUIManager::UpdateIcons() {
    for (auto& icon : HotDogIcons)
        if (icon) icon->SetActive(false);
    // Clamps the count at both ends: -1 lights no icon, and 5 deliveries with 3 icons light 3.
    // Clamping below zero has to precede the cast, since a negative int would become a huge
    // size_t.
    const size_t shown = std::min(size_t(std::max(_currentDeliveries, 0)), HotDogIcons.size());
    for (size_t i = 0; i < shown; ++i)
        if (HotDogIcons[i]) HotDogIcons[i]->SetActive(true);
}

void PizzaDeliveryUIManager::OnUpdate() {
    if (!_timerRunning) return;
    _timeRemaining -= world().time().deltaTime;
    if (_timeRemaining > 0) return;
    // The last frame usually overshoots, for example 0.01 s left less a 0.016 s frame, so the
    // remainder is set back to zero. The flag drops before the call, so one countdown reports one
    // failure.
    _timeRemaining = 0;
    _timerRunning = false;
    OnTimerExpired();
}

void PizzaDeliveryUIManager::OnTimerExpired() {
    GameDebugZorv::Log("Mission Failed! Time's up!");
    if (auto* hud = GameUiManagerZorv::instance()) hud->MissionFailed(kFailDelay);
}

// Runs at the end of any mission, won or failed, since the mission passed in is not looked at.
void PizzaDeliveryUIManager::OnDeliveryMissionCompleted(MissionControllerZorv*) {
    StopTimer();
    UI_Status(false);
    PlayerBagStatus(false);
}

}  // namespace OpenWorldZorv
