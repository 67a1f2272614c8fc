#pragma once
// A first-aid kit: raises the hero's maximum health by its amount and heals him by as much.

#include "world/props/enviroment_props.h"

namespace OpenWorldZorv {

class Env_HealthProps : public EnviromentProps {
public:
    float RewardedHealth = 0;

    void Describe(eng::Fields& f) override;
    void PerformPropsAction(eng::Object& hero) override;
};

}  // namespace OpenWorldZorv
