/*
 * Holds the tuning values that the stamina system reads and runs the dialogue with the player when
 * the breath is gone. Showing the panel stores the asking system and stops game time; each answer
 * restores time, hides the panel and reports back to that system. The buttons carry no argument,
 * so the stored reference is what links an answer to its asker.
 */
#include "world/player/player_stamina_system_manager.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_panel.h"
#include "services/ads/ads_manager.h"
#include "services/ads/second_net_ads_manager.h"
#include "world/player/player_stamina_system.h"

namespace {
eng::ComponentRegistration<PlayerStaminaSystemManager> registration("PlayerStaminaSystemManager");
}

void PlayerStaminaSystemManager::Describe(eng::Fields& f) {
    f("LowStaminaPanel", LowStaminaPanel);
    f("WatchVideoBtn", WatchVideoBtn);
    f("NoThanksBtn", NoThanksBtn);
    f("sprintDrain", sprintDrain, {.unit = "1/s", .min = 0});
    f("regenRate", regenRate, {.unit = "1/s", .min = 0});
    f("regenDelay", regenDelay, {.unit = "s", .min = 0});
    f("exhaustThreshold", exhaustThreshold, {.min = 0});
    f("adCooldownAfterNoThanks", adCooldownAfterNoThanks, {.unit = "s", .min = 0});
    f("currentStaminaSystem", currentStaminaSystem);
    f.Method("WatchVideoToFillStamina", &PlayerStaminaSystemManager::WatchVideoToFillStamina);
    f.Method("OnNoThanksBtn", &PlayerStaminaSystemManager::OnNoThanksBtn);
}

void PlayerStaminaSystemManager::OnCreate() {
    instance_.Reset(this);
}

void PlayerStaminaSystemManager::OnDestroy() {
    // Another manager may have replaced this one as the instance, and its reference must survive.
    if (instance_.Get() == this) instance_.Reset();
}

void PlayerStaminaSystemManager::OnStart() {
    // The panel starts hidden whatever state the scene left it in.
    if (LowStaminaPanel) LowStaminaPanel->SetActive(false);
    if (eng::UiButton* watch = WatchVideoBtn.Get()) {
        // Handlers already on the button are removed first, so one click gives one call.
        watch->OnClick.Clear();
        watch->OnClick.Add(this, &PlayerStaminaSystemManager::WatchVideoToFillStamina);
    }
    if (eng::UiButton* decline = NoThanksBtn.Get()) {
        decline->OnClick.Clear();
        decline->OnClick.Add(this, &PlayerStaminaSystemManager::OnNoThanksBtn);
    }
}

void PlayerStaminaSystemManager::ShowLowStaminaPanel(PlayerStaminaSystem* system) {
    currentStaminaSystem.Reset(system);
    if (eng::Object* panel = LowStaminaPanel.Get()) {
        // A panel with a UiPanel opens and closes through it; a plain object is switched on and
        // off. HidePanel makes the same choice.
        if (auto* animated = panel->Get<eng::UiPanel>())
            animated->Open();
        else
            panel->SetActive(true);
    }
    // At scale 0 the stamina system's game-time steps stop, so each way out of the panel has to
    // set the scale back to 1.
    world().time().timeScale = 0;
}

void PlayerStaminaSystemManager::HidePanel() {
    eng::Object* panel = LowStaminaPanel.Get();
    if (!panel) return;
    if (auto* animated = panel->Get<eng::UiPanel>())
        animated->Close();
    else
        panel->SetActive(false);
}

void PlayerStaminaSystemManager::WatchVideoToFillStamina() {
    Ads_Manager* ads = Ads_Manager::instance;
    // With no ads manager in the game the refill is granted at once, which also closes the panel
    // and restarts time.
    if (!ads) {
        OnStaminaVideoWatched();
        return;
    }
    // Offline or without a loaded ad the network only says so in a toast; the panel stays for a decline.
    if (SecondNetAdsManager* network = ads->SecondNetAds.Get())
        network->ShowInterstitial([self = eng::Ref<PlayerStaminaSystemManager>(this)] {
            if (self) self->OnStaminaVideoWatched();
        });
}

void PlayerStaminaSystemManager::OnStaminaVideoWatched() {
    // Time is restored before the panel is looked up, so a missing panel cannot leave the game
    // stopped.
    world().time().timeScale = 1;
    HidePanel();
    if (PlayerStaminaSystem* system = currentStaminaSystem.Get()) system->OnAdWatched();
}

void PlayerStaminaSystemManager::OnNoThanksBtn() {
    world().time().timeScale = 1;
    HidePanel();
    if (PlayerStaminaSystem* system = currentStaminaSystem.Get()) {
        // These are the same three writes as PlayerStaminaSystem::OnNoThanks, so a change to one
        // belongs in the other.
        system->waitingForAdDecision = false;
        system->regenTimer = 0;
        system->cooldownStartTime = float(world().time().unscaledTime);
    }
}
