#pragma once
// Both hands gather light; at 1.9 s it bursts at his feet and strikes everything around him.

#include "world/powerups/player_power_up_base.h"

class PlayerPowerUps1 : public PlayerPowerUpBase {
public:
    void Describe(eng::Fields& f) override;
    void Use(eng::Object* hero) override;

private:
    eng::Routine Sequence(eng::Ref<eng::Object> hero);
};
