#pragma once
// The rations of the hook, the dodge and the power-ups. Registered by the gameplay scene's power-up usage
// manager; with none registered, the abilities run without rationing.

#include "common/economy/power_up_type.h"

class IPowerUpRations {
public:
    virtual ~IPowerUpRations() = default;
    /// Takes one use and answers true; false while the ability waits for its cooldown or a refill, or has none.
    virtual bool CanUse(PowerUpType type) = 0;
};
