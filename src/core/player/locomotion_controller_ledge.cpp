// The ledge guard, which looks at the ground just ahead of a move and stops or deflects it at an edge, and the
// balance posture, which crouches the hero on narrow footing and shrinks his capsule.

#include <vector>

#include "core/animation/animator_parameters.h"
#include "core/player/locomotion_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
using P = QM_Core::AnimatorParameters;
constexpr float kTiny = 1e-10f;
constexpr float kSteepGround = 60;   // deg from level beyond which ground is no footing
// Starting above the feet lets a probe find ground that lies a little higher than the hero's
// position.
constexpr float kProbeRaise = 0.5f;  // m above the feet the guard's probes start
constexpr float kPostureDamp = 0.2f;
constexpr float kCrouchedHeight = 0.7f;  // of the standing capsule
constexpr float kFootSpread = 0.3f;      // m from the middle to each balance probe

float SlopeOf(eng::Vec3 normal) {
    return eng::Angle(eng::kUp, normal);  // 0 for a degenerate normal
}
}  // namespace

// Tells whether there is footing less than ledgeHeight below the probe point. The ray starts 0.5 m
// higher, so that much is taken off its distance: with a ledgeHeight of 1, a hit at 1.2 lies 0.7 m
// down and counts. Ground of 60 degrees or more returns false with steep set, which lets the
// caller tell a slope from a drop.
bool LocomotionController::GroundProbe(eng::Vec3 probe, eng::Vec3 dir, float ledgeHeight, uint32_t mask,
                                       eng::RaycastHit& hit, bool& steep) {
    auto* physics = world().module<eng::Physics>();
    steep = false;
    if (!physics || !physics->Raycast(probe + eng::kUp * kProbeRaise, dir, hit, ledgeHeight + kProbeRaise, mask))
        return false;
    steep = SlopeOf(hit.normal) >= kSteepGround;
    return hit.distance - kProbeRaise < ledgeHeight && !steep;
}

// Takes a wished direction and velocity and returns both as the ground ahead allows. Two rays look
// for ground ahead to the left and right, then a sphere looks further on; together they let the
// move through, deflect it or stop it. The offsets scale with D, so it should have unit length.
std::pair<eng::Vec3, eng::Vec3> LocomotionController::LedgeMovement(eng::Vec3 D, eng::Vec3 V) {
    auto* physics = world().module<eng::Physics>();
    if (eng::SqrLength(D) < kTiny || !physics) return {D, V};
    float ledgeHeight = environmentScanner_ ? environmentScanner_->ledgeHeightThreshold : 1;
    uint32_t mask = ObstacleMask();
    auto* a = Animator();
    bool low = a && a->GetFloat(P::idleType) > 0.5f;
    // Crouched, the probes move closer in: 0.1 m to each side and 0.1 m ahead, against 0.2 m and
    // 0.2 m when upright.
    float width = low ? 0.2f : 0.4f, reach = low ? 0.1f : 0.2f;
    eng::Vec3 pos = transform().position();
    eng::Vec3 side = eng::Cross(eng::kUp, D) * (width / 2);
    eng::Vec3 right = pos + D * reach + side, left = pos + D * reach - side;

    eng::RaycastHit rightHit, leftHit;
    bool rightSteep = false, leftSteep = false;
    bool rightGround = GroundProbe(right, -eng::kUp, ledgeHeight, mask, rightHit, rightSteep);
    bool leftGround = GroundProbe(left, -eng::kUp, ledgeHeight, mask, leftHit, leftSteep);

    isOnLedge_ = false;
    eng::Vec3 centre = pos + D * width;
    // The centre probe shifts toward a side without ground, to test what lies beyond that edge. If
    // both sides lack ground, the two shifts cancel out.
    if (!rightGround) centre += side;
    if (!leftGround) centre -= side;
    eng::RaycastHit centreHit;
    bool centreHitSomething = physics->SphereCast(centre + eng::kUp * kProbeRaise, reach, -eng::kUp, centreHit,
                                                  ledgeHeight + kProbeRaise, mask);
    // A drop is either no hit at all or a hit that is both too deep and too steep.
    bool centreIsLedge = !centreHitSomething ||
                         (centreHit.distance - kProbeRaise > ledgeHeight && SlopeOf(centreHit.normal) > kSteepGround);

    eng::Vec3 dir = D, vel = V;
    if (centreIsLedge) {
        isOnLedge_ = true;
        // With ground under both side probes the hero may still walk on toward the edge;
        // isOnLedge_ just records it. If either is missing he stops, and with preventLedgeRotation
        // and one side missing the direction is cleared too.
        if (!(rightGround && leftGround)) {
            vel = eng::Vec3(0);
            if (rightGround != leftGround && preventLedgeRotation) dir = eng::Vec3(0);
        }
    } else if (rightGround != leftGround) {
        // Ground on one side only: steer from the edge side's ground toward the ground ahead.
        eng::Vec3 edgeProbe = rightGround ? left : right;
        eng::RaycastHit edgeHit;
        eng::Vec3 from = edgeProbe;
        if (physics->SphereCast(edgeProbe + eng::kUp * kProbeRaise, 0.1f, -eng::kUp, edgeHit, ledgeHeight + kProbeRaise,
                                mask))
            from = edgeHit.point;
        eng::Vec3 toward = centreHit.point - from;
        // The deflected move keeps its speed: a way of (0.3, 0, 0.4) at 2 m/s gives (1.2, 0, 1.6).
        vel = eng::Length(toward) < 1e-5f ? eng::Vec3(0) : eng::Normalized(toward) * eng::Length(V);
    } else if (!rightGround && !leftGround && (rightSteep || leftSteep)) {
        vel = eng::Vec3(0);
    }
    // The direction follows a deflected move but stays level. A stopped move leaves it alone, so
    // the wished direction can still be returned with zero velocity.
    if (eng::SqrLength(vel) >= kTiny) dir = eng::Vec3(vel.x, 0, vel.z);
    return {dir, vel};
}

void LocomotionController::HandleFixedUpdate() {
    if (!enableBalanceWalk || !CheckIsGrounded()) return;
    switch (balanceWalkDetectionType) {
        case BalanceWalkDetectionType::Dynamic:
            DynamicCheck();
            break;
        case BalanceWalkDetectionType::Tagged:
            TaggedCheck();
            break;
        case BalanceWalkDetectionType::Both:
            // A tag found on the footing sets crouchVal_ to 1, and the dynamic probe is then
            // skipped. Once the dynamic probe has asked for a crouch, it alone decides until its
            // value falls below 0.5 again.
            if (DynamicCrouchVal_ < 0.5f) TaggedCheck();
            // A crouch by choice (0.5) is probed again too, or it could never be left.
            if (crouchVal_ < 0.5f || DynamicCrouchVal_ >= 0.5f) {
                DynamicCheck();
                DynamicCrouchVal_ = crouchVal_;
            }
            break;
    }
}

// Counts which of four points around the feet touch ground, and crouches when fewer than three do.
// On a beam running forward, front and back touch but the sides don't, so the count is 2.
void LocomotionController::DynamicCheck() {
    auto* physics = world().module<eng::Physics>();
    if (!physics) return;
    eng::Transform& t = transform();
    eng::Vec3 pos = t.position(), r = t.right(), f = t.forward();
    auto touches = [&](eng::Vec3 p) {
        return physics->CheckCapsule(p + eng::kUp * 0.2f, p - eng::kUp * 0.2f, 0.1f, groundLayer);
    };
    bool leftT = touches(pos - r * kFootSpread), rightT = touches(pos + r * kFootSpread);
    bool frontT = touches(pos + f * kFootSpread), backT = touches(pos - f * kFootSpread);
    int n = int(leftT) + int(rightT) + int(frontT) + int(backT);
    if (frontT || backT) {
        eng::RaycastHit hit;
        // Ground in front or behind with none under the middle costs a point: three touching
        // points then count as 2 and mean a crouch.
        if (!physics->Linecast(pos + eng::kUp * 0.2f, pos - eng::kUp * 0.2f, hit, groundLayer)) --n;
    }
    crouchVal_ = n < 3 ? 1.0f : (crouchMode_ ? 0.5f : 0.0f);
    if (auto* a = Animator()) {
        float dt = DeltaTime();
        a->SetFloat(P::idleType, crouchVal_, kPostureDamp, dt);
        // Reads the damped value back, so the crouch type begins to change once the crouch itself
        // has blended in a little.
        if (a->GetFloat(P::idleType) > 0.2f)
            a->SetFloat(P::crouchType, frontT && backT ? 0.0f : 1.0f, kPostureDamp, dt);
    }
    ResizeCapsuleForPosture();
}

// Crouches when a collider tagged as narrow footing lies near the feet, whatever its layer. It
// writes 0 or 1, so the half crouch of crouchMode_ doesn't come from here.
void LocomotionController::TaggedCheck() {
    auto* physics = world().module<eng::Physics>();
    if (!physics) return;
    eng::Transform& t = transform();
    std::vector<eng::Collider*> found;
    physics->OverlapSphere(t.TransformPoint(eng::Vec3(0, 0.15f, 0.07f)), 0.2f, found, eng::kAllLayers);
    crouchVal_ = 0;
    for (eng::Collider* c : found)
        if (c->object().tag() == "NarrowBeam" || c->object().tag() == "SwingableLedge") crouchVal_ = 1;
    if (auto* a = Animator()) {
        float dt = DeltaTime();
        a->SetFloat(P::idleType, crouchVal_, kPostureDamp, dt);
        if (a->GetFloat(P::idleType) > 0.2f) {
            eng::RaycastHit hit;
            auto footOn = [&](eng::Vec3 p) {
                return physics->SphereCast(p + eng::kUp * (footRayHeight * 0.5f), 0.1f, -eng::kUp, hit,
                                           footRayHeight + footOffset, groundLayer);
            };
            // Footing both behind and in front selects crouch type 0; if either is missing, it is
            // 1.
            bool both =
                footOn(t.position() - t.forward() * kFootSpread) && footOn(t.position() + t.forward() * kFootSpread);
            a->SetFloat(P::crouchType, both ? 0.0f : 1.0f, kPostureDamp, dt);
        }
    }
    ResizeCapsuleForPosture();
}

// Height and centre shrink by the same factor, so the capsule's bottom stays put when the centre
// is half the height: 1.8 and 0.9 become 1.26 and 0.63. A chosen crouch of 0.5 shrinks it as well.
void LocomotionController::ResizeCapsuleForPosture() {
    eng::CharacterCapsule* capsule = characterController_.Get();
    if (!capsule) return;
    bool low = crouchVal_ >= 0.5f;
    float height = low ? controllerDefaultHeight_ * kCrouchedHeight : controllerDefaultHeight_;
    float centre = low ? controllerDefaultYOffset_ * kCrouchedHeight : controllerDefaultYOffset_;
    // The posture checks come here on each run, so an unchanged size returns before the capsule is
    // refreshed.
    if (capsule->height == height && capsule->center.y == centre) return;
    capsule->height = height;
    capsule->center.y = centre;
    capsule->Refresh();
}

// Writes the full crouch without damping, so pose and capsule change in the same call.
void LocomotionController::SnapToEdgeCrouch() {
    crouchVal_ = 1;
    if (auto* a = Animator()) {
        a->SetFloat(P::idleType, 1);
        a->SetFloat(P::crouchType, 1);
    }
    ResizeCapsuleForPosture();
}

}  // namespace QM_ThirdPerson
