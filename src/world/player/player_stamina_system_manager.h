#pragma once
// The gameplay scene's stamina settings, and the low-stamina panel that offers a full bar for a watched video.
// The game stands still while the panel is open.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
}

class PlayerStaminaSystem;

class PlayerStaminaSystemManager : public eng::Component {
public:
    eng::Ref<eng::Object> LowStaminaPanel;
    eng::Ref<eng::UiButton> WatchVideoBtn;
    eng::Ref<eng::UiButton> NoThanksBtn;
    float sprintDrain = 20;              ///< Breath a second of sprinting.
    float regenRate = 12;                ///< Breath a second while growing back.
    float regenDelay = 1.5f;             ///< s of game time without sprinting before the breath grows back.
    float exhaustThreshold = 30;         ///< Breath at which exhaustion ends.
    float adCooldownAfterNoThanks = 20;  ///< Real s after a decline or refill before the panel is offered again.
    eng::Ref<PlayerStaminaSystem> currentStaminaSystem;

    static PlayerStaminaSystemManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowLowStaminaPanel(PlayerStaminaSystem* system);
    void WatchVideoToFillStamina();
    void OnStaminaVideoWatched();
    void OnNoThanksBtn();

private:
    void HidePanel();

    static inline eng::Ref<PlayerStaminaSystemManager> instance_;
};
