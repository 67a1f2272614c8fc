#pragma once
// Cash lying about: adds its amount to the player's total.

#include "world/props/enviroment_props.h"

namespace OpenWorldZorv {

class Env_CashProps : public EnviromentProps {
public:
    float RewardedCash = 0;

    void Describe(eng::Fields& f) override;
    void PerformPropsAction(eng::Object& hero) override;
};

}  // namespace OpenWorldZorv
