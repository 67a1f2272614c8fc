#pragma once
// The bike's crash: a hard knock above the wheels swaps the bike and its rider for limp copies that fly on with
// the bike's speed, points the bike camera at the rider's hips, and three seconds later puts the bike back where
// it stopped, at rest and upright, with the camera on it again.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_parts.h"

namespace eng {
class Animator;
class Collider;
class RigidBody;
}  // namespace eng

namespace Tulmen_Pro {

class TulmenBikeController;

class RagdollActivator : public eng::Component, public IBikeRagdoll {
public:
    static constexpr float kReEnableSeconds = 3;

    eng::Ref<TulmenBikeController> bikeController;
    std::string dummyBikePrefab;                ///< Template path of the limp bike.
    std::string characterRagdollPrefab;         ///< Template path of the limp rider, with an animator for his bones.
    eng::Ref<eng::Animator> characterAnimator;  ///< The seated rider's, given on entry.
    float impactThreshold = 10;                 ///< m/s: impulse over mass beyond which a knock is a crash.
    bool IgnoreBottomCollision = true;          ///< Knocks below the collider's centre (landings) never crash.
    eng::Event<> onRagdollActivated;
    eng::Event<> onBikeReEnabled;

    // State.
    eng::Ref<eng::RigidBody> bikeRigidbody;
    bool isRagdollActivated = false;
    eng::Ref<eng::Object> bikeRagdollInstance;
    eng::Ref<eng::Object> characterRagdollInstance;
    eng::Ref<eng::Transform> hipTransform;
    eng::Ref<eng::Collider> bikeCollider;
    eng::Ref<eng::Transform> Followtarget;  ///< The camera's target before the crash.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFixedStep() override;
    void OnContactEnter(const eng::Contact& contact) override;

    void ActivateRagdoll();
    void ReEnableBike();
    void ForceActivateRagdoll();
    void ResetBike();
    void setCameraTargetToRagdoll();
    void resetCameratoBike();

    /// Whether a contact is a crash: enabled, not crashed already, above the wheels and hard enough.
    bool IsCrash(const eng::Contact& contact) const;

    // IBikeRagdoll
    void SetCharacterAnimator(eng::Animator* animator) override;

private:
    void FindParts();
    void CopyRiderPose(eng::Object& copy);
    void CarryVelocity(eng::Object& copy);
    void DestroyCopies();

    eng::Vec3 velocityBeforeStep_{0};         ///< m/s, the body's as the last step began.
    eng::Vec3 angularVelocityBeforeStep_{0};  ///< Degrees a second.
};

}  // namespace Tulmen_Pro
