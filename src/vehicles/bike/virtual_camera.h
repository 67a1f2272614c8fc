#pragma once
// A camera rig that the bike's camera switcher can switch between: it sits at an offset from what it follows,
// looks at its look-at target, sets its lens and wobbles by its noise gains. Only an active one drives its lens.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
}

namespace Tulmen_Pro {

class VirtualCamera : public eng::Component {
public:
    eng::Ref<eng::Transform> Follow;
    eng::Ref<eng::Transform> LookAt;
    eng::Vec3 followOffset{0, 2, -5};  ///< m, in the followed transform's heading frame.
    float followDamping = 6;           ///< 1/s; 0 or less sticks at once.
    float fieldOfView = 60;            ///< Degrees, vertical.
    float amplitudeGain = 0;           ///< Noise: degrees of wobble.
    float frequencyGain = 0;           ///< Noise: wobbles a second.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Place(float share);

    eng::Ref<eng::Camera> lens_;
    float noiseTime_ = 0;
};

}  // namespace Tulmen_Pro
