#pragma once
// The right hand alone: at 1 s a burst ParticleForwardOffset m ahead of him, and at 1.4 s the blow around that point.

#include "world/powerups/player_power_up_base.h"

class PlayerPowerUps4 : public PlayerPowerUpBase {
public:
    float ParticleForwardOffset = 0;  ///< m ahead of the hero for the burst and the blow.

    void Describe(eng::Fields& f) override;
    void Use(eng::Object* hero) override;

private:
    eng::Routine Sequence(eng::Ref<eng::Object> hero);
};
