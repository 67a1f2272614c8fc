#pragma once
// A drink of energy: adds its amount to the hero's breath, up to the full bar.

#include "world/props/enviroment_props.h"

namespace OpenWorldZorv {

class Env_EnergyProps : public EnviromentProps {
public:
    float RewardedEnergy = 0;

    void Describe(eng::Fields& f) override;
    void PerformPropsAction(eng::Object& hero) override;
};

}  // namespace OpenWorldZorv
