/*
 * Casts rays, spheres and boxes from the object's position, along its facing or an asked
 * direction, to find obstacles, ledges and drops. OnEnable comes first: it looks up the character
 * on the same object and fits the obstacle and ledge masks to the layer named Ledge. ObstacleCheck
 * works in stages, each starting from an earlier hit, and returns early when the wall or its top
 * is not found. LedgeCheck reads the obstacle mask, while the climb and drop checks read the ledge
 * mask alone.
 */
#include "core/sensing/environment_scanner.h"

#include <cmath>

#include "common/game_debug_zorv.h"
#include "core/player/i_character.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<EnvironmentScanner> registration("EnvironmentScanner");

constexpr eng::Vec3 kDown{0, -1, 0};
constexpr eng::Vec3 kForwardCastHalf{0.1f, 0.7f, 0.01f};
constexpr int kTopCasts = 4;
constexpr float kTopCastRadius = 0.2f;
constexpr float kTopCastSpacing = 0.15f;  // m along the facing
constexpr float kMaxTopTilt = 45;         // deg
constexpr eng::Vec3 kStandingRoomHalf{0.2f, 0.6f, 0.28f};
constexpr float kStandingRoomLift = 0.8f;  // m above the top: the box's bottom 0.2 m up
constexpr int kTopWalkSteps = 6;
constexpr float kTopWalkLift = 0.8f;
constexpr float kTopWalkStep = 0.4f;
constexpr float kTopWalkTolerance = 0.4f;  // m of height the top may change and still be the same top
constexpr float kTopWalkProbeRadius = 0.4f;
constexpr float kTopWalkCastRadius = 0.3f;

}  // namespace

EnvironmentScanner::EnvironmentScanner() = default;

void EnvironmentScanner::Describe(eng::Fields& f) {
    f("GrapplingLedgeLayer", grapplingLedgeLayer_);
    f("spaceCheckExtendTop", spaceCheckExtendTop, {.unit = "m", .min = 0});
    f("pathCheckExtend", pathCheckExtend, {.unit = "m", .min = 0});
    f("spaceCheckExtendFront", spaceCheckExtendFront, {.unit = "m", .min = 0});
    f("capsuleRadius", capsuleRadius, {.unit = "m", .min = 0});
    f("minimumHookAngle", minimumHookAngle, {.unit = "deg", .min = 0, .max = 180});
    f("MinJumpDistance", minJumpDistance_, {.unit = "m", .min = 0});
    f("jumpToTheClosestLedge", jumpToTheClosestLedge);
    f("alwaysUsePlayerForward", alwaysUsePlayerForward);
    f("boxCastRange", boxCastRange, {.unit = "m", .min = 0});
    f("parabolaBoxCastHalf", parabolaBoxCastHalf, {.unit = "m", .min = 0});
    f("downwardBoxCastHalf", downwardBoxCastHalf, {.unit = "m", .min = 0});
    f("SwingLedgeLayer", swingLedgeLayer_);
    f("s_minimumHookAngle", s_minimumHookAngle, {.unit = "deg", .min = 0, .max = 180});
    f("_camera", _camera);
    f("heightRayLength", heightRayLength, {.unit = "m", .min = 0});
    f("obstacleCheckRange", obstacleCheckRange, {.unit = "m", .min = 0});
    f("ledgeHeightThreshold", ledgeHeightThreshold, {.unit = "m", .min = 0});
    f("ObstacleLayer", obstacleLayer_);
    f("LedgeLayer", ledgeLayer_);
}

void EnvironmentScanner::OnEnable() {
    player.Reset(Get<QM_Core::ICharacter>());
    int ledge = world().layers().Index("Ledge");
    if (ledge < 0) {
        GameDebugZorv::LogWarning("[EnvironmentScanner] {}: no layer named Ledge; the masks stay as set", name());
        return;
    }
    // Shifted only after the negative index has been turned away, as a negative shift is
    // undefined.
    uint32_t ledgeBit = 1u << ledge;
    // A ledge mask that already holds the bit keeps its other layers; one without it is replaced
    // outright. The obstacle mask only gains the bit, so ledges also count as walls and tops.
    if (!(ledgeLayer_ & ledgeBit)) ledgeLayer_ = ledgeBit;
    obstacleLayer_ |= ledgeBit;
}

eng::Physics& EnvironmentScanner::physics() const {
    return *world().module<eng::Physics>();
}

float EnvironmentScanner::Gravity() const {
    return player ? player->Gravity() : physics().gravity().y;
}

eng::Vec3 EnvironmentScanner::Position() const {
    return transform().position();
}

eng::Vec3 EnvironmentScanner::Forward() const {
    return transform().forward();
}

float EnvironmentScanner::AngleBetween(eng::Vec3 a, eng::Vec3 b) {
    float lengths = std::sqrt(eng::SqrLength(a) * eng::SqrLength(b));
    // A vector of almost no length has no direction, so the angle is given as 0 instead of
    // dividing by zero.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN; the
    // clamp prevents that.
    return std::acos(eng::Clamp(eng::Dot(a, b) / lengths, -1, 1)) * (180 / float(M_PI));
}

eng::Vec3 EnvironmentScanner::DirectionOrForward(eng::Vec3 direction, eng::Vec3 forward) {
    return eng::SqrLength(direction) < 1e-10f ? forward : direction;
}

ObstacleHitData EnvironmentScanner::ObstacleCheck(bool performHeightCheck, float forwardOriginOffset) {
    ObstacleHitData data;
    eng::Physics& p = physics();
    const eng::Vec3 position = Position();
    const eng::Vec3 forward = Forward();
    const eng::Quat facing = eng::LookRotation(forward);

    // At the default offset of 1 m, the box's half height of 0.7 m covers 0.3 to 1.7 m above the
    // feet.
    data.forwardHitFound = p.BoxCast(position + eng::kUp * forwardOriginOffset, kForwardCastHalf, forward,
                                     data.forwardHit, facing, obstacleCheckRange, obstacleLayer_);
    if (!data.forwardHitFound || !performHeightCheck) return data;

    // A ceiling over the character caps where the search for the top starts.
    float startHeight = data.forwardHit.point.y + heightRayLength;
    eng::RaycastHit ceiling;
    // With the wall hit at 1 m and the default reach of 4 m, the ray runs from 5 m down to 1 m; a
    // surface met at 3 m makes the top casts start at 3 m.
    if (p.Raycast({position.x, startHeight, position.z}, kDown, ceiling, heightRayLength, obstacleLayer_) &&
        ceiling.point.y > data.forwardHit.point.y)
        startHeight = ceiling.point.y;

    const eng::Vec3 topStart{data.forwardHit.point.x, startHeight, data.forwardHit.point.z};
    // Tries 0, 0.15, 0.3 and 0.45 m past the wall hit and stops at the first surface tilted less
    // than 45 degrees. After a failed search heightHit still holds the last try, so heightHitFound
    // must be read first.
    for (int i = 0; i < kTopCasts && !data.heightHitFound; ++i) {
        eng::RaycastHit top;
        bool hit = p.SphereCast(topStart + forward * (kTopCastSpacing * float(i)), kTopCastRadius, kDown, top,
                                heightRayLength, obstacleLayer_);
        data.heightHit = top;
        data.heightHitFound = hit && AngleBetween(eng::kUp, top.normal) < kMaxTopTilt;
    }
    if (!data.heightHitFound) return data;

    const eng::Vec3 top = data.heightHit.point;
    data.hasSpace = !p.CheckBox(top + eng::kUp * kStandingRoomLift, kStandingRoomHalf, facing, obstacleLayer_);
    eng::RaycastHit beyond;
    // True when ground is met 0.5 m past the top point. The sphere's centre starts 0.6 m up and
    // travels 1 m, so with its 0.1 m radius it reaches 0.5 m below the top.
    data.hasSpaceToVault = p.SphereCast(top + forward * 0.5f + eng::kUp * 0.6f, 0.1f, kDown, beyond, 1, obstacleLayer_);

    // Walk along the top until it ends or changes height; a top that goes on for the whole walk is no ledge.
    data.ledgeHit = data.heightHit;
    eng::Vec3 probe = top + eng::kUp * kTopWalkLift;
    int steps = 0;
    // If the top ends 1 m on and the ground there lies far lower, the probes at 0, 0.4 and 0.8 m
    // land, the one at 1.2 m still catches the edge with its 0.3 m radius, and the one at 1.6 m
    // breaks the walk. That leaves 4 steps of 6, so a ledge is reported if the space above it is
    // free.
    for (int i = 0; i < kTopWalkSteps; ++i) {
        // Something standing on the top within the probe's reach, 0.4 to 1.2 m above it, cancels
        // the ledge even after good steps.
        if (p.CheckSphere(probe, kTopWalkProbeRadius, obstacleLayer_)) {
            data.ledgeHitFound = false;
            return data;
        }
        eng::RaycastHit ground;
        if (!p.SphereCast(probe, kTopWalkCastRadius, kDown, ground, 2, obstacleLayer_) ||
            std::abs(ground.point.y - top.y) >= kTopWalkTolerance)
            break;
        data.ledgeHitFound = true;
        data.ledgeHit = ground;
        ++steps;
        probe += forward * kTopWalkStep;
    }
    if (data.ledgeHitFound)
        data.ledgeHitFound =
            steps < kTopWalkSteps && !p.CheckSphere(data.ledgeHit.point + eng::kUp * 0.5f, 0.3f, obstacleLayer_);
    return data;
}

bool EnvironmentScanner::LedgeCheck(eng::Vec3 moveDir, LedgeData& ledgeData) {
    ledgeData = {};
    eng::Physics& p = physics();
    const eng::Vec3 position = Position();
    moveDir = DirectionOrForward(moveDir, Forward());
    const eng::Vec3 n = eng::Normalized(moveDir);

    // Looking back from ahead and just below the feet finds the face of the edge the character stands on.
    ledgeData.surfaceHitFound =
        p.Raycast(position + n * 0.8f + kDown * 0.05f, -moveDir, ledgeData.surfaceHit, 1, obstacleLayer_);
    if (!ledgeData.surfaceHitFound) return false;
    const eng::RaycastHit& surface = ledgeData.surfaceHit;
    ledgeData.angle = AngleBetween(Forward(), surface.normal);
    // Horizontal distance to the edge, measured along its normal: a face 0.3 m ahead with normal
    // (0, 0, 1) gives 0.3. It turns negative once the character is past the edge.
    ledgeData.distance =
        (surface.point.x - position.x) * surface.normal.x + (surface.point.z - position.z) * surface.normal.z;

    eng::RaycastHit drop;
    // No ground within reach counts as a ledge, and height then keeps its reset value.
    if (!p.Raycast(position + eng::kUp * ledgeHeightThreshold + n, kDown, drop, 2, obstacleLayer_)) return true;
    // Measured from ledgeHeightThreshold above the feet, not from the feet. At the default 1 m,
    // ground 1 m below them gives 2, which just passes the test.
    ledgeData.height = drop.distance;
    return ledgeData.height >= 2 * ledgeHeightThreshold;
}

eng::Transform* EnvironmentScanner::ClimbLedgeCheck(eng::Vec3 jumpDir) {
    jumpDir = DirectionOrForward(jumpDir, Forward());
    eng::RaycastHit hit;
    // Centred 2 m up with a half height of 1 m, the box sweeps 1 to 3 m above the feet.
    if (!physics().BoxCast(Position() + eng::kUp * 2.0f, {0.3f, 1, 0.01f}, jumpDir, hit, eng::LookRotation(jumpDir),
                           0.6f, ledgeLayer_))
        return nullptr;
    return hit.transform();
}

bool EnvironmentScanner::ClimbLedgeCheck(eng::Vec3 dir, ClimbLedgeData& climbLedgeData) {
    if (eng::SqrLength(dir) < 1e-10f) return false;
    eng::Physics& p = physics();
    const eng::Vec3 origin = Position() + eng::kUp;
    // Rays climb in 0.15 m steps, so the lowest ledge wins; on a miss the caller's record is left
    // untouched.
    for (int i = 0; i < 15; ++i) {
        eng::RaycastHit hit;
        if (p.Raycast(origin + eng::Vec3(0, 0.15f * float(i), 0), dir, hit, 1, ledgeLayer_)) {
            climbLedgeData.ledgeHit = hit;
            return true;
        }
    }
    return false;
}

bool EnvironmentScanner::DropLedgeCheck(eng::Vec3, ClimbLedgeData& climbLedgeData) {
    const eng::Vec3 forward = Forward();
    eng::RaycastHit hit;
    // Starts 1 m ahead and 0.1 m below the feet, and sweeps back to 0.4 m behind them.
    if (!physics().SphereCast(Position() + forward + kDown * 0.1f, 0.1f, -forward, hit, 1.4f, ledgeLayer_))
        return false;
    climbLedgeData.ledgeHit = hit;
    return true;
}

std::string EnvironmentScanner::GetLayerMaskNames(const eng::Layers& layers, uint32_t mask) {
    std::string names;
    // A flag instead of a test for an empty string, so a layer whose name is empty still gets its
    // separator.
    bool first = true;
    for (int layer = 0; layer < eng::Layers::kCount; ++layer) {
        if (!(mask & (1u << layer))) continue;
        if (!first) names += ", ";
        names += layers.Name(layer);
        first = false;
    }
    return names;
}

}  // namespace QM_ThirdPerson
