/*
 * Runs cover frame by frame through three phases: idle, walking to a cover, and in cover.
 * HandleUpdate picks the phase from ChaseMode and the handler's InCover flag. The input starts a
 * chase, each chase step probes ahead again, and arrival passes to CoverHandler, which holds the
 * flag and the animator mode. In cover, sphere casts each frame measure the wall, turn the hero to
 * it and decide whether he may slide on. Locomotion is taken over with OnStartSystem and handed
 * back with OnEndSystem when the input or a failed chase ends it.
 */
#include "traversal/cover/cover_controller.h"

#include <algorithm>
#include <cmath>

#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/cover/cover_handler.h"

namespace QM_CoverSystem {
namespace {
eng::ComponentRegistration<CoverController> registration("CoverController");

constexpr float kTiny = 1e-5f;
constexpr float kBackOff = 0.2f;       // m behind the feet the probes start
constexpr float kSearchStep = 0.3f;    // m between the search's four heights
constexpr float kSearchRadius = 0.2f;  // m
constexpr float kProbeRadius = 0.1f;   // m, the height, wall and continuation probes
constexpr float kLowestProbe = 0.8f;   // m above the feet
constexpr float kHeightStep = 0.1f;    // m
constexpr int kHeightProbes = 10;
constexpr float kProbeLength = 1;       // m
constexpr float kSideReach = 0.5f;      // m, where the continuation probe looks
constexpr float kChaseSpeed = 4;        // m/s
constexpr float kCoverReach = 0.5f;     // m, horizontal, from the point where cover starts
constexpr float kTurnRate = 100;        // deg/s toward the wall
constexpr float kCoverTypeDamp = 0.2f;  // s
constexpr float kSlideDamp = 0.25f;     // s
constexpr float kSettleDamp = 0.1f;     // s

eng::Vec3 NormalizedOrZero(eng::Vec3 v) {
    float length = eng::Length(v);
    return length > kTiny ? v / length : eng::Vec3(0);
}

float HorizontalDistance(eng::Vec3 a, eng::Vec3 b) {
    return eng::Length(eng::Flat(a - b));
}
}  // namespace

void CoverController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("enableCover", enableCover);
    f("coverKey", coverKey);
    f("coverButton", coverButton);
    f("coverCheckDistance", coverCheckDistance, {.unit = "m", .min = 0});
    f("playerHeightForCover", playerHeightForCover, {.min = 0});
    f("OnlyCoverInCoverTags", OnlyCoverInCoverTags);
    f("LastCoverPosition", LastCoverPosition, {.unit = "m"});
    f("LastCoverForward", LastCoverForward);
    f("WasInCover", WasInCover);
    f("ChaseMode", ChaseMode);
    f("CustomMode", CustomMode);
    f("chaseProgress", chaseProgress, {.unit = "m", .min = 0});
    f("chaseStallSeconds", chaseStallSeconds, {.unit = "s", .min = 0});
}

// The animator comes from locomotion when there is one; the object's own is looked up only without
// it. The exit handler added here is removed again in OnDestroy.
void CoverController::OnStart() {
    environmentScanner = Get<QM_ThirdPerson::EnvironmentScanner>();
    locomotionICharacter = Get<QM_ThirdPerson::LocomotionController>();
    characterController = Get<eng::CharacterCapsule>();
    playerController = Get<QM_Core::PlayerController>();
    coverHandler = Get<CoverHandler>();
    QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get();
    animator.Reset(p ? p->Animator() : Get<eng::Animator>());
    LastCoverPosition = Position();
    OnStateExited.Add(this, &CoverController::HandleStateExit);
}

void CoverController::OnDestroy() {
    OnStateExited.Remove(this, &CoverController::HandleStateExit);
}

// Calls GoOutOfCover and not StopCover, which would ask locomotion to end a system whose state is
// already ending. After StopCover the handler may thus be told twice, which leaves it in the same
// state.
void CoverController::HandleStateExit() {
    if (CoverHandler* handler = coverHandler.Get()) handler->GoOutOfCover();
    LastCoverPosition = Position();
}

// Casts at 0.3, 0.6, 0.9 and 1.2 m above the feet, and all four must hit, so a wall that the top
// cast clears is no cover. Each cast overwrites the hit, so the returned point belongs to the
// highest one. Its height is that of the probe and not of the ground, which is why callers measure
// distance horizontally.
eng::Vec3 CoverController::CheckCover(float checkDistance) {
    const float d = checkDistance == 0 ? coverCheckDistance : checkDistance;
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner.Get();
    eng::Physics* physics = world().module<eng::Physics>();
    if (!scanner || !physics) return eng::Vec3(0);
    const eng::Vec3 forward = transform().forward();
    // Starting behind the feet leaves the sphere some travel before a wall he already stands
    // against.
    const eng::Vec3 o = Position() - forward * kBackOff;
    float y = o.y;
    eng::RaycastHit hit;
    for (int i = 0; i < 4; ++i) {
        y += kSearchStep;
        if (!physics->SphereCast({o.x, y, o.z}, kSearchRadius, forward, hit, d, scanner->ObstacleLayer()))
            return eng::Vec3(0);
        if (OnlyCoverInCoverTags && hit.collider->object().tag() != "Cover") return eng::Vec3(0);
    }
    return hit.point;
}

eng::Vec3 CoverController::StartChaseToCover() {
    const eng::Vec3 t = CheckCover(0);
    // A zero vector is the answer for no cover, so its squared length is tested against a tiny
    // bound. Chase makes the same test.
    if (eng::Dot(t, t) >= 1e-10f) {
        if (QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get()) p->OnStartSystem(*this, false);
        ChaseMode = true;
        // The starting distance is the first record to beat; the stall clock starts fresh, so time
        // from an earlier chase does not count.
        chaseBest_ = HorizontalDistance(Position(), t);
        chaseStall_ = 0;
    }
    return t;
}

void CoverController::StartCover() {
    if (QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get()) p->OnStartSystem(*this, false);
    if (CoverHandler* handler = coverHandler.Get()) handler->GoToCover();
}

// The handler leaves cover first, so InCover is already false when locomotion takes over again.
void CoverController::StopCover() {
    if (CoverHandler* handler = coverHandler.Get()) handler->GoOutOfCover();
    if (QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get()) p->OnEndSystem(*this);
}

// Without a chase or cover there is nothing to undo, and ending the system then would reach
// locomotion for a system that is not running.
void CoverController::OnResetFighter() {
    CoverHandler* handler = coverHandler.Get();
    if (!ChaseMode && !(handler && handler->InCover)) return;
    ChaseMode = false;
    StopCover();
}

void CoverController::HandleUpdate() {
    if (!enableCover) return;
    const eng::Input& input = world().input();
    const bool pressed = input.GetKeyDown(coverKey) || (!coverButton.empty() && input.GetButtonDown(coverButton));
    CoverHandler* handler = coverHandler.Get();
    if (!IsInFocus && (ChaseMode || (handler && handler->InCover))) {
        // The hub was reset under him (it raises no state exit): he is out of cover.
        ChaseMode = false;
        if (handler) handler->GoOutOfCover();
    }
    // Read after the block above, which may just have cleared the flag.
    const bool inCover = handler && handler->InCover;
    if (!inCover && !ChaseMode) {
        if (pressed) StartChaseToCover();
        return;
    }
    // A press during the chase neither cancels nor restarts it.
    if (pressed && !ChaseMode) {
        StopCover();
        return;
    }
    if (ChaseMode) {
        // On the step that arrives, Chase has already cleared ChaseMode, so the rest of this
        // update runs in the same frame. Every other chase step ends here.
        if (!Chase()) return;
    } else if (QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get()) {
        // Locomotion's own velocity is held at zero because the cover step below moves the capsule
        // itself.
        p->SetCurrentVelocity(0, eng::Vec3(0));
    }
    eng::Animator* a = animator.Get();
    // The held item waits while the animator's first layer is in a transition, such as the fade
    // into cover.
    if (a && !a->IsInTransition(0) && !ChaseMode)
        if (QM_Core::PlayerController* h = playerController.Get())
            if (QM_Core::EquippableSystemBase* equipped = h->CurrentEquippedSystem.Get()) equipped->HandleUpdate();
    UpdateCoverAnimationAndMovement();
}

// Probes again from where he now stands and faces, so the target can shift during the walk. The
// step ends in one of three ways: the chase is given up, he walks on, or he enters cover.
bool CoverController::Chase() {
    const eng::Vec3 t = CheckCover(0);
    if (eng::Dot(t, t) < 1e-10f) {
        // The cover is gone from ahead of him: he stops where he is rather than walk on for ever.
        GiveUpChase();
        return false;
    }
    const float distance = HorizontalDistance(Position(), t);
    if (distance > kCoverReach) {
        // The record changes only when beaten by a whole chaseProgress. With 0.05 m and a record
        // of 3.00 m, 2.96 m still adds to the stall time, while 2.94 m becomes the new record and
        // clears it. Slow gains therefore add up until they pass the threshold.
        if (distance < chaseBest_ - chaseProgress) {
            chaseBest_ = distance;
            chaseStall_ = 0;
        } else if ((chaseStall_ += DeltaTime()) > chaseStallSeconds) {
            // Something keeps him from the point.
            GiveUpChase();
            return false;
        }
        // The target takes his own height, since the hit point lies up at the probe's level.
        if (QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get())
            p->ReachDestination({t.x, Position().y, t.z}, kChaseSpeed);
        return false;
    }
    // InCover is set before ChaseMode is cleared, so with a handler present there is no moment
    // when both read false.
    StartCover();
    ChaseMode = false;
    return true;
}

// The handler is left alone: Chase puts it in cover only on arrival, and this runs before that.
void CoverController::GiveUpChase() {
    ChaseMode = false;
    if (QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get()) p->OnEndSystem(*this);
}

// Works in order: wall height, wall direction, turn, then slide. Physics, scanner and locomotion
// are all required, but the animator and the capsule may be absent.
void CoverController::UpdateCoverAnimationAndMovement() {
    eng::Physics* physics = world().module<eng::Physics>();
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner.Get();
    QM_ThirdPerson::LocomotionController* p = locomotionICharacter.Get();
    if (!physics || !scanner || !p) return;
    const uint32_t mask = scanner->ObstacleLayer();
    const float dt = DeltaTime();
    eng::Animator* a = p->Animator();
    eng::RaycastHit hit;

    eng::Vec3 forward = transform().forward();
    const eng::Vec3 o = Position() - forward * kBackOff;
    float y = o.y + kLowestProbe;
    int i = 0;
    // Climbs from 0.8 m to at most 1.7 m in steps of 0.1 m and stops at the first miss, so i
    // counts the unbroken hits from the bottom.
    while (i < kHeightProbes && physics->SphereCast({o.x, y, o.z}, kProbeRadius, forward, hit, kProbeLength, mask)) {
        y += kHeightStep;
        ++i;
    }
    // Low cover gives a high value. With a scale of 2.6, no hits give 2.6, four give (1 - 0.4) *
    // 2.6 = 1.56, and ten give 0. CoverHandler clamps the value to 1, so up to six hits (1.04)
    // lead to the full crouch and seven (0.78) to a partial one.
    if (a) a->SetFloat("CoverType", (1 - float(i) / kHeightProbes) * playerHeightForCover, kCoverTypeDamp, dt);

    // Stays zero when the wall probe misses; he is then neither turned nor pushed forward.
    eng::Vec3 n(0);
    if (physics->SphereCast(Position() + eng::kUp * kLowestProbe, kProbeRadius, forward, hit, coverCheckDistance, mask))
        n = hit.normal;
    const eng::Vec3 intoWall{-n.x, 0, -n.z};
    // A floor-like normal has almost no horizontal part and so gives no direction to face. The
    // bound means a horizontal length of 0.01.
    if (n.x * n.x + n.z * n.z > 0.0001f)
        transform().SetRotation(
            eng::RotateTowards(transform().rotation(), eng::LookRotation(intoWall), kTurnRate * dt));

    // Read after the turn, so the slide follows the new facing. The value u keeps the sign and
    // strength of the input along the wall, while side is only its unit direction. An input of 0.6
    // to the left gives u = -0.6 and a side of one full unit left.
    const eng::Vec3 right = transform().right();
    const float u = eng::Dot(right, p->MoveDir());
    const eng::Vec3 side = NormalizedOrZero(right * u);
    eng::CharacterCapsule* capsule = characterController.Get();
    // Pushes toward the wall at up to 1 m/s. The metre downward is not scaled by dt and applies on
    // each step, to hold him to the ground.
    const eng::Vec3 press = -eng::Vec3(n.x, 0, n.z) * dt + eng::Vec3(0, -1, 0);
    // Looks for wall half a metre along the way he wants to slide. With no sideways input, side is
    // zero and the probe goes straight ahead of him.
    if (physics->SphereCast(Position() + eng::kUp * kLowestProbe + side * kSideReach, kProbeRadius, intoWall, hit,
                            kProbeLength, mask)) {
        if (a) a->SetFloat("CoverDir", u, kSlideDamp, dt);
        if (capsule) capsule->Move((a ? a->deltaPosition() : eng::Vec3(0)) + press);
    } else {
        // Past the wall's end the clip's root motion is left out, so he stops at once even while
        // CoverDir is still easing to zero.
        if (a) a->SetFloat("CoverDir", 0, kSettleDamp, dt);
        if (capsule) capsule->Move(press);
    }
}

float CoverController::DeltaTime() const {
    return world().time().deltaTime;
}

eng::Vec3 CoverController::Position() const {
    return transform().position();
}

}  // namespace QM_CoverSystem
