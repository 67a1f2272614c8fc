#pragma once
// Whether a character is in cover, for the hero and for gunmen alike: the flag, the animator's cover mode and the
// capsule, lowered and shortened toward a crouch as far as the animator's "CoverType" says the cover is low.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class CharacterCapsule;
}  // namespace eng

namespace QM_CoverSystem {

class CoverHandler : public eng::Component {
public:
    /// The animator state entered on taking cover.
    static constexpr const char* kLocomotionToCover = "LocomotionToCover";

    float colliderHeightInCover = 1.2f;           ///< m, at full crouch.
    eng::Vec3 colliderCenterInCover{0, 0.6f, 0};  ///< m, at full crouch.
    eng::Ref<eng::CharacterCapsule> characterController;
    eng::Ref<eng::Animator> animator;
    bool InCover = false;
    eng::Vec3 controllerOriginalCenter{0};
    float controllerOriginalHeight = 0;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void GoToCover();
    void GoOutOfCover();
    /// Blends the capsule between its own shape and the cover pose by "CoverType", clamped to 0..1.
    void AdjustControllerForCover();
    void ResetControllerAdjustments();
};

}  // namespace QM_CoverSystem
