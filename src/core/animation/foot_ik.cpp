/*
 * While placement is on, the frame has two halves that share the root's local position: the update
 * clears it, and the IK pass writes a lowered one back. Within the pass, both feet are probed
 * before either is planted, because the body's offset depends on the lower of the two grounds and
 * each goal is corrected by that offset. The offset and the fade weight persist from frame to
 * frame, so both change gradually.
 */
#include "core/animation/foot_ik.h"

#include <algorithm>
#include <cmath>

#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<FootIK> registration("FootIK");

constexpr float kProbeRadius = 0.1f;       // m
constexpr float kFadeOutRate = 0.2f;       // weight a second while placement is off
constexpr float kFadeInRate = 0.1f;        // weight a second while it is on
constexpr float kRotationShare = 0.6f;     // of a foot's weight given to its tilt
constexpr float kStandingHipShare = 0.1f;  // of the drop the body follows while standing
constexpr float kCrouchLift = 0.05f;       // m more under the ankle at a crouched idle
}  // namespace

void FootIK::Describe(eng::Fields& f) {
    f("enableFootIK", enableFootIK);
    f("root", root);
    f("hipIKSmooth", hipIKSmooth, {.unit = "1/s", .min = 0});
    f("footOffset", footOffset, {.unit = "m"});
    f("footRayHeight", footRayHeight, {.unit = "m", .min = 0});
    f("footAngleLimit", footAngleLimit, {.unit = "deg", .min = 0, .max = 90});
    f("groundLayer", groundLayer);
    f("IkEnabled", IkEnabled);
    f("ikSmooth", ikSmooth, {.min = 0, .max = 1});
    f("offs", offs, {.unit = "m"});
}

void FootIK::OnCreate() {
    animator_.Reset(Get<eng::Animator>());
    playerController_.Reset(Get<QM_Core::PlayerController>());
    // A negative index means there is no such layer; shifting by it would be undefined, so the
    // mask then stays as it was.
    if (int ledge = world().layers().Index("Ledge"); ledge >= 0) groundLayer |= 1u << ledge;
}

// Without a player controller this answers true, so placement also works on a character that has
// none.
bool FootIK::InLocomotion() const {
    const QM_Core::PlayerController* hub = playerController_.Get();
    return !hub || hub->FocusedSystemState() == QM_Core::SystemState::Locomotion;
}

void FootIK::OnUpdate() {
    // The IK pass lowers the root again from the animated pose.
    if (InLocomotion() && IkEnabled && root) root->SetLocalPosition(eng::Vec3(0));
}

FootIK::FootProbe FootIK::Probe(eng::Transform& foot, const char* curve) const {
    FootProbe probe;
    eng::Vec3 at = foot.position();
    eng::RaycastHit hit;
    eng::Physics* physics = world().module<eng::Physics>();
    // With a footRayHeight of 0.8 and a footOffset of 0.1, the sphere starts 0.4 m above the foot
    // and travels 0.9 m, so its centre ends 0.5 m below the foot. Without a physics module the
    // probe counts as a miss.
    probe.hit = physics && physics->SphereCast(at + eng::kUp * (footRayHeight * 0.5f), kProbeRadius, -eng::kUp, hit,
                                               footRayHeight + footOffset, groundLayer);
    if (probe.hit) {
        probe.point = hit.point;
        probe.normal = hit.normal;
    }
    // A miss takes the foot's own sole level as ground, so the hip calculation still has a height
    // to work with.
    probe.groundHeight = probe.hit ? hit.point.y : at.y - footOffset;
    // Ground above the sole forces full weight, or the foot would sink in. With the foot at 1.00
    // and an offset of 0.1, ground at 0.95 gives 1, while ground at 0.85 leaves the weight to the
    // clip's curve.
    probe.weight = probe.hit && hit.point.y > at.y - footOffset ? 1.0f : animator_->GetFloat(curve);
    return probe;
}

void FootIK::Plant(int goal, const FootProbe& probe, float offset, eng::Vec3 bodyOffset) {
    eng::Vec3 up = transform().up();
    float a = eng::Angle(up, probe.normal);
    // Too steep a slope is cut to the limit by turning only part of the way: at 45 degrees with a
    // limit of 30, the share is 30/45 and the foot tilts 30.
    eng::Vec3 n = a <= footAngleLimit || a <= 0 ? probe.normal : eng::Slerp(up, probe.normal, footAngleLimit / a);
    auto g = eng::IKGoal(goal);
    // The skeleton hangs from the lowered root, so the goal is given as if it were not lowered.
    animator_->SetIKPosition(g, probe.point + probe.normal * offset - bodyOffset);
    // The tilt is applied on top of the character's rotation, so a planted foot points where the
    // character faces.
    animator_->SetIKRotation(g, eng::FromToRotation(up, n) * transform().rotation());
}

void FootIK::OnIK(int layer) {
    // The offset and the fade weight advance by deltaTime on each pass, so working on more than
    // one layer would move them too fast.
    if (!enableFootIK || layer != 0 || !animator_ || !InLocomotion()) return;
    eng::Animator& a = *animator_;
    const float dt = world().time().deltaTime;
    const eng::IKGoal feet[] = {eng::IKGoal::LeftFoot, eng::IKGoal::RightFoot};
    if (!IkEnabled) {
        // Fading starts from what ikSmooth gathered while placement was on: 3 s on give 0.3, which
        // takes 1.5 s to reach 0.
        ikSmooth = eng::Clamp01(ikSmooth - kFadeOutRate * dt);
        for (eng::IKGoal g : feet) {
            a.SetIKRotationWeight(g, kRotationShare * ikSmooth);
            a.SetIKPositionWeight(g, ikSmooth);
        }
        return;
    }
    eng::Transform* leftFoot = a.GetBone(eng::Bone::LeftFoot);
    eng::Transform* rightFoot = a.GetBone(eng::Bone::RightFoot);
    if (!leftFoot || !rightFoot) return;
    FootProbe left = Probe(*leftFoot, "leftFootIK");
    FootProbe right = Probe(*rightFoot, "rightFootIK");

    const float idleType = a.GetFloat("idleType");
    const float y = transform().position().y;
    // Heights are taken relative to the character's origin. With grounds at -0.2 and 0, the target
    // is -0.2 when idleType is at least 0.5, but only -0.02 below that.
    float target = std::min(left.groundHeight - y, right.groundHeight - y) * (idleType < 0.5f ? kStandingHipShare : 1);
    // At 5 per second and a frame of 0.02 s this covers a tenth of the remaining way; the clamp
    // stops a long frame from overshooting.
    offs += (target - offs) * eng::Clamp01(dt * hipIKSmooth);
    eng::Vec3 bodyOffset = transform().up() * offs;
    if (root) root->SetLocalPosition(eng::Vec3(0, offs, 0));

    const bool crouchedIdle = a.GetFloat("crouchType") > 0.5f && idleType >= 0.5f;
    const float offset = footOffset + (crouchedIdle ? kCrouchLift : 0);
    if (right.hit) Plant(int(eng::IKGoal::RightFoot), right, offset, bodyOffset);
    if (left.hit) Plant(int(eng::IKGoal::LeftFoot), left, offset, bodyOffset);
    ikSmooth = eng::Clamp01(ikSmooth + kFadeInRate * dt);

    // Placement fades out as he speeds up, backwards as well as forwards.
    float fade = std::max(0.0f, 1 - 2 * std::fabs(a.GetFloat("moveAmount")));
    const FootProbe* probes[] = {&left, &right};
    // At a moveAmount of 0.2 the fade is 0.6, so a foot of weight 1 gets 0.6 for position and 0.36
    // for tilt. From 0.5 on, in either direction, both are 0.
    for (int i = 0; i < 2; ++i) {
        if (!crouchedIdle) a.SetIKRotationWeight(feet[i], probes[i]->weight * kRotationShare * fade);
        a.SetIKPositionWeight(feet[i], probes[i]->weight * fade);
    }
}

}  // namespace QM_ThirdPerson
