#pragma once
// Puts the feet on uneven ground while the hero walks or stands: on the animator's IK pass it probes the ground
// under each foot, lowers the body so that the lower foot can reach, and plants each foot on the ground, tilted
// with the slope up to a limit. Placement fades out as he speeds up, and fades away when switched off.

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace QM_Core {
class PlayerController;
}

namespace QM_ThirdPerson {

class FootIK : public eng::Component {
public:
    bool enableFootIK = true;
    eng::Ref<eng::Transform> root;  ///< The visual child that carries the skeleton; lowered with the body.
    float hipIKSmooth = 5;          ///< 1/s at which the body's offset follows its target.
    float footOffset = 0.1f;        ///< m of the ankle above the ground.
    float footRayHeight = 0.8f;     ///< m: the probe starts half of this above the foot and reaches this deep.
    float footAngleLimit = 30;      ///< deg a foot tilts at most.
    uint32_t groundLayer = 1;       ///< "Ledge" joins it when created.
    bool IkEnabled = false;         ///< Content switches placement on.
    float ikSmooth = 0;             ///< Fading weight while placement is off.
    float offs = 0;                 ///< m the body is lowered (negative) along its up.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnIK(int layer) override;

private:
    struct FootProbe {
        bool hit = false;
        eng::Vec3 point{0};
        eng::Vec3 normal{0, 1, 0};
        float groundHeight = 0;
        float weight = 0;
    };
    bool InLocomotion() const;
    FootProbe Probe(eng::Transform& foot, const char* curve) const;
    void Plant(int goal, const FootProbe& probe, float offset, eng::Vec3 bodyOffset);

    eng::Ref<eng::Animator> animator_;
    eng::Ref<QM_Core::PlayerController> playerController_;
};

}  // namespace QM_ThirdPerson
