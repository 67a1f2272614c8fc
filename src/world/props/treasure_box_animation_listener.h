#pragma once
// The glow ring of the treasure chest, which swells out once as the lid flies open and is gone again.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace eng {
class Transform;
}

namespace OpenWorldZorv {

class TreasureBoxAnimationListener : public eng::Component {
public:
    eng::Ref<eng::Transform> RingAnim;
    eng::Vec3 RingAnimScale{1, 1, 1};
    float RingAnimTime = 1;  ///< s
    eng::Ease ease = eng::Ease::OutCubic;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    /// Called by the opening clip's event.
    void PlayRIngAnimation();

private:
    void RingDone();
};

}  // namespace OpenWorldZorv
