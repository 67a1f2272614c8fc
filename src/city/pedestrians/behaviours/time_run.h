#pragma once
// Running along the path for a while, then back to whatever ranks next.

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"

namespace Trov::PedestrianSystem {

class TimeRun : public PedestrianBehaviour {
public:
    static constexpr const char* kName = "TimeRun";
    TimeRun(float runSpeed, float runTime) : PedestrianBehaviour(kName), _runSpeed(runSpeed), _runTime(runTime) {}

    void SetParams(float runSpeed, float runTime) {
        _runSpeed = runSpeed;
        _runTime = runTime;
    }
    void Execute(float turnAngle, float moveSpeed) override;
    void OnBecomeActive() override;

private:
    float _runSpeed;            ///< Of the animator's "Speed"; 1 runs.
    float _runTime;             ///< s
    float _currentRunTime = 0;  ///< s run so far.
};

}  // namespace Trov::PedestrianSystem
