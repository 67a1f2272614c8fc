#pragma once
// Moves its object at a constant velocity: the driver's own scripts check the clock, speed and paths with it.

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace app {

class Drift : public eng::Component {
public:
    eng::Vec3 velocity{0};  ///< m/s, world axes, game time.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
};

}  // namespace app
