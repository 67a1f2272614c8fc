/*
 * Connects HUD buttons to attacks by their index in BtnsData. OnStart adds one click handler for
 * each button, a click passes its index to OnPowerUpButton, and OnDestroy removes the handlers by
 * the stored ids. Entries must therefore keep their order while the component lives.
 */
#include "world/powerups/player_power_ups_manager_zorv.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"
#include "world/player/player_manager.h"
#include "world/powerups/player_power_up_base.h"
#include "world/powerups/power_ups_usage_manager.h"

namespace {
eng::ComponentRegistration<PlayerPowerUpsManagerZorv> registration("PlayerPowerUpsManagerZorv");
}

void PowerUpsButtonData::Describe(eng::Fields& f) {
    f("TargetBtn", TargetBtn);
    f("PowerUp", PowerUp);
}

void PlayerPowerUpsManagerZorv::Describe(eng::Fields& f) {
    f("BtnsData", BtnsData);
    f("_playerManager", _playerManager);
}

void PlayerPowerUpsManagerZorv::OnStart() {
    for (size_t i = 0; i < BtnsData.size(); ++i) {
        eng::UiButton* button = BtnsData[i].TargetBtn.Get();
        uint64_t id = 0;
        if (button)
            id = button->OnClick.Add(
                [self = eng::Ref<PlayerPowerUpsManagerZorv>(this), i] {
                    if (self) self->OnPowerUpButton(i);
                },
                this);
        // An entry without a button stores 0, which keeps listeners_ in step with BtnsData for the
        // removal.
        listeners_.push_back(id);
    }
}

void PlayerPowerUpsManagerZorv::OnDestroy() {
    for (size_t i = 0; i < BtnsData.size() && i < listeners_.size(); ++i)
        if (eng::UiButton* button = BtnsData[i].TargetBtn.Get()) button->OnClick.Remove(listeners_[i]);
}

void PlayerPowerUpsManagerZorv::OnPowerUpButton(size_t index) {
    if (index >= BtnsData.size()) return;
    PlayerPowerUpBase* powerUp = BtnsData[index].PowerUp.Get();
    PowerUpsUsageManager* rations = PowerUpsUsageManager::instance();
    // CanUse comes last because it is no mere question: a granted call takes a charge and starts
    // the cooldown. An entry without an attack thus costs nothing.
    if (!powerUp || !rations || !rations->CanUse(powerUp->type)) return;
    PlayerManager* players = _playerManager.Get();
    powerUp->Use(players ? players->CurrentSuperHero() : nullptr);
}
