#pragma once
// Running along the path until something else takes over.

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

namespace Trov::PedestrianSystem {

class RunForever : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "RunForever";
    explicit RunForever(float runSpeed) : PedestrianBehaviour(kName), _runSpeed(runSpeed) {}

    void SetParams(float runSpeed) { _runSpeed = runSpeed; }
    void Execute(float turnAngle, float) override { animatorMethods->FreeWalk(turnAngle, _runSpeed); }

private:
    float _runSpeed;  ///< Of the animator's "Speed"; 1 runs.
};

}  // namespace Trov::PedestrianSystem
