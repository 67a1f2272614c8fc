#pragma once
// The quickest: at 0.5 s a burst over his head, turned as its template is, and the blow around him.

#include "world/powerups/player_power_up_base.h"

class PlayerPowerUps3 : public PlayerPowerUpBase {
public:
    void Describe(eng::Fields& f) override;
    void Use(eng::Object* hero) override;

private:
    eng::Routine Sequence(eng::Ref<eng::Object> hero);
};
