#pragma once
// Run over hard: the walker hands over to its ragdoll once, then holds still until it is taken back.

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

namespace Trov::PedestrianSystem {

class Dead : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "Dead";
    Dead() : PedestrianBehaviour(kName) {}

    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecomeActive() override;
};

}  // namespace Trov::PedestrianSystem
