#pragma once
// Which optional parts of the pedestrian system the scene switches on.

#include "engine/scene/component.h"

namespace Trov::PedestrianSystem::Internal {

class PedestrianModules : public eng::Component {
public:
    void Describe(eng::Fields& f) override;

    bool PathFinding() const { return _pathFinding; }
    void SetModules(bool pathFinding) { _pathFinding = pathFinding; }

private:
    bool _pathFinding = false;
};

}  // namespace Trov::PedestrianSystem::Internal
