#pragma once
// Eases a walker's speed and turn into its animator: "Speed" (0 stands, 0.6 walks, 1 runs) and "Angle" (deg).

#include "engine/scene/ref.h"

namespace eng {
class Animator;
}

namespace OpenWorldZorv {

class WalkerAnimationDriver {
public:
    static constexpr float kRunSpeed = 3.75f;  ///< m/s that read as "Speed" 1; a walk of 2.25 m/s reads 0.6.
    static constexpr float kDampSeconds = 0.15f;

    explicit WalkerAnimationDriver(eng::Animator& animator);

    /// speed in m/s, angle in deg (right positive), dt in s.
    void Update(float speed, float angle, float dt);

private:
    eng::Ref<eng::Animator> animator_;
};

}  // namespace OpenWorldZorv
