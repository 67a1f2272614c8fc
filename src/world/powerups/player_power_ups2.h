#pragma once
// A burst over his head at 0.8 s; the blow around him falls at 1.8 s.

#include "world/powerups/player_power_up_base.h"

class PlayerPowerUps2 : public PlayerPowerUpBase {
public:
    void Describe(eng::Fields& f) override;
    void Use(eng::Object* hero) override;

private:
    eng::Routine Sequence(eng::Ref<eng::Object> hero);
};
