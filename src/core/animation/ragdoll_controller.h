#pragma once
// Throws a character limp when a bullet strikes it, keeps it so for a while, then blends the bones back from
// where the body fell to the animated pose and lets the animator stand it up. A character takes part by carrying
// this with its bone lists; no other component calls it.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class Collider;
class RigidBody;
class Transform;
}  // namespace eng

namespace QM_Core {

class RagdollController : public eng::Component {
public:
    /// A ragdoll bone's world pose, taken when the recovery starts.
    struct BonePose {
        eng::Ref<eng::Transform> bone;
        eng::Vec3 position{0};
        eng::Quat rotation = eng::Identity();
    };

    eng::Ref<eng::Animator> animator;
    std::vector<eng::Ref<eng::RigidBody>> ragdollRigidbodies;  ///< The first is the hips.
    std::vector<eng::Ref<eng::Collider>> ragdollColliders;
    std::vector<eng::Ref<eng::Transform>> animatedBones;  ///< Matched by index with physicsBones.
    std::vector<eng::Ref<eng::Transform>> physicsBones;
    float ragdollDuration = 3;   ///< s limp before the recovery starts.
    float blendDuration = 0.5f;  ///< s of the blend back to the animated pose.

    // State.
    bool isRagdoll = false;
    float ragdollTimer = 0;              ///< s left limp.
    std::vector<BonePose> poseSnapshot;  ///< In the order of the bodies.
    bool blending = false;
    float blendTimer = 0;  ///< s left of the blend.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnContactEnter(const eng::Contact& contact) override;

    /// Goes limp, unless already limp.
    void TriggerRagdoll();

private:
    void SetRagdollState(bool on);
    void StartRecovery();
    void BlendStep();
    eng::Transform* AnimatedBoneFor(const eng::Transform& physicsBone) const;
};

}  // namespace QM_Core
