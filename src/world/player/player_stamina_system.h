#pragma once
// Sprinting costs the hero his breath, which the HUD's breath bar shows. Held sprint on the ground drains it; once
// it is empty he is exhausted and cannot sprint until it has grown back to a threshold, and the low-stamina panel
// may offer to fill it at once. The settings are the stamina manager's, read every frame.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class Damagable;
}

namespace QM_ThirdPerson {
class LocomotionController;
class LocomotionInputManager;
}  // namespace QM_ThirdPerson

class PlayerStaminaSystemManager;

class PlayerStaminaSystem : public eng::Component {
public:
    static constexpr float kLeastMoveAmount = 0.1f;  ///< Of the animator's moveAmount, for sprinting to count.

    float regenTimer = 0;  ///< s since the last sprinting frame.
    bool isExhausted = false;
    bool waitingForAdDecision = false;  ///< The panel is open; nothing changes meanwhile.
    float cooldownStartTime = -999;     ///< Real s of the last decline or refill; the start lets the first offer show.
    eng::Ref<QM_ThirdPerson::LocomotionController> locomotion;
    eng::Ref<QM_ThirdPerson::LocomotionInputManager> inputManager;
    eng::Ref<QM_Core::Damagable> dmg;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    float StaminaPercent() const;
    bool IsExhausted() const { return isExhausted; }
    PlayerStaminaSystemManager* settings() const;

    /// The video was watched: a full bar and sprint at once.
    void OnAdWatched();
    void OnNoThanks();

private:
    bool Sprinting() const;
    void Drain(PlayerStaminaSystemManager& s, float dt);
    void Regenerate(PlayerStaminaSystemManager& s, float dt);
    float RealNow() const;
};
