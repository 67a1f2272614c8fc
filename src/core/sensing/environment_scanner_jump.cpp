// The searches that look beyond the next step: where a jump would land, and its apex.

#include <algorithm>
#include <cmath>

#include "core/sensing/environment_scanner.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson {
namespace {

constexpr eng::Vec3 kDown{0, -1, 0};
constexpr float kSampleSpacing = 0.4f;   // m along the jump direction between arc samples
constexpr float kFirstSample = 0.05f;    // s
constexpr float kLastSample = 2;         // s
constexpr float kLevelTolerance = 0.2f;  // m of height that still counts as the starting level
constexpr float kGroupTolerance = 0.2f;  // m of height between landing places of one level
constexpr float kMaxLandingTilt = 45;    // deg
constexpr float kHeadHeight = 1.4f;      // m: the arc is checked for clearance at this height
constexpr int kMaxCandidateIndex = 3;

using Group = std::vector<EnvironmentScanner::LandableTarget>;

// Exact comparison is intended: a cast that misses leaves its hit point at zero, and this tells it
// from real ground.
bool IsZero(eng::Vec3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

/// Landing places in discovery order, grouped by level: a change of height opens a new group. Within a group
/// the nearest comes first when closest is set, else the farthest.
std::vector<Group> GroupByLevel(const std::vector<EnvironmentScanner::LandableTarget>& candidates, float startY,
                                bool closest) {
    std::vector<Group> groups;
    float y0 = startY;
    for (const auto& c : candidates) {
        // Height is compared with the previous landing place, not the group's first, so a slope
        // stays one group: 0, 0.15 and 0.3 m are together although the ends differ by more than
        // the tolerance.
        if (groups.empty() || std::abs(c.position.y - y0) > kGroupTolerance) groups.emplace_back();
        Group& g = groups.back();
        if (closest)
            g.push_back(c);
        else
            g.insert(g.begin(), c);
        y0 = c.position.y;
    }
    // Higher levels are tried first; the stable sort keeps discovery order between groups of equal
    // height.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.front().position.y > b.front().position.y; });
    return groups;
}

}  // namespace

// Apex above the start: a rise of at least 0.07 m plus 8% of the horizontal distance. A level 5 m
// jump gives 0.07 + 0.4 = 0.47 m.
float EnvironmentScanner::getJumpHeight(float displacementY, eng::Vec3 displacementXZ) {
    return std::max(displacementY, 0.07f) + eng::Length(displacementXZ) * 0.08f;
}

// Steps along the ballistic arc, collecting ground it passes over until something blocks the path,
// then tries the collected places level by level and fills in the first that IsUnreachable does
// not reject. The ledge and climb fields are set during the walk, so they are valid even when
// jumpPointFound stays false.
JumpData EnvironmentScanner::FindPointToJump(eng::Vec3 jumpDir, float forwardSpeed, float jumpHeight, bool checkClimb) {
    eng::Physics& p = physics();
    const eng::Vec3 forward = Forward();
    if (alwaysUsePlayerForward) jumpDir = forward;
    const eng::Vec3 d = eng::SqrLength(jumpDir) < 1e-10f ? forward : eng::Normalized(jumpDir);
    const eng::Quat along = eng::LookRotation(d);

    JumpData data;
    const eng::Vec3 start = Position();
    const float g = Gravity();
    data.pointBeforeledge = start;
    float level = start.y;
    bool leftLevel = false;

    // Launch speed that peaks at jumpHeight, sqrt(2gh) with gravity negative: 1 m at -9.81 gives
    // about 4.4 m/s. The max keeps the root defined if the product turns out negative.
    const eng::Vec3 launch = d * forwardSpeed + eng::kUp * std::sqrt(std::max(0.0f, -2 * g * jumpHeight));
    // At 5 m/s this is 0.08 s, so samples stay 0.4 m apart whatever the speed.
    const float dt = kSampleSpacing / std::abs(forwardSpeed);  // infinite at rest: one sample
    std::vector<eng::Vec3> arc;
    std::vector<LandableTarget> candidates;
    eng::Vec3 previous = start;

    for (float t = kFirstSample; t < kLastSample; t += dt) {
        const eng::Vec3 point = start + launch * t + eng::Vec3(0, 0.5f * g * t * t, 0);
        const eng::Vec3 chord = point - previous;
        const float chordLength = eng::Length(chord);
        const eng::Vec3 n = eng::Normalized(chord);
        // The probes change width over the first second of flight, then hold the second value.
        const float w = eng::Lerp(boxCastRange.x, boxCastRange.y, eng::Clamp01(t));

        const eng::Vec3 pathCentre = previous - n * parabolaBoxCastHalf.y;
        eng::RaycastHit blocked;
        const bool pathBlocked = p.BoxCast(pathCentre, {w, parabolaBoxCastHalf.y, parabolaBoxCastHalf.z}, n, blocked,
                                           eng::LookRotation(n), chordLength + 0.2f, obstacleLayer_);

        // The first ledge met is kept; later samples do not replace it.
        if (!data.isClimbable) {
            const float k = eng::Clamp01(4 * t);
            const eng::Vec2 from = checkClimb ? eng::Vec2(chord.y + 1.5f, chord.y + 1.0f) : eng::Vec2(chord.y, 0);
            // x is the lift of the box centre and y its half height. Both blend to 0.7 m by t =
            // 0.25 s. With checkClimb, chord.y = 0.2 and t = 0.05, k is 0.2, so the lift goes from
            // 1.7 to 1.5 and the half height from 1.2 to 1.1.
            const eng::Vec2 probe{eng::Lerp(from.x, 0.7f, k), eng::Lerp(from.y, 0.7f, k)};
            const float halfHeight = std::max(0.0f, probe.y);
            eng::RaycastHit ledge;
            if (p.BoxCast(pathCentre + eng::kUp * probe.x, {w, halfHeight, parabolaBoxCastHalf.z}, n, ledge, along,
                          chordLength + 0.4f, ledgeLayer_)) {
                data.climbHitData = ledge;
                data.isClimbable = true;
            }
        }
        // Must follow the ledge probe, so that the wall that ends the arc can still be reported as
        // climbable.
        if (pathBlocked) break;

        const eng::Vec3 fromStart = point - start;
        // Projection of the travelled vector onto the jump direction, so height gained or lost
        // does not count as distance when that direction is level.
        const float alongJump = eng::Length(fromStart) * std::cos(AngleBetween(d, fromStart) * float(M_PI) / 180);

        // Raised by the half height so that the box starts with its underside on the arc point.
        const eng::Vec3 groundCentre = point + eng::kUp * downwardBoxCastHalf.y;
        eng::RaycastHit narrow, wide;
        const bool narrowHit = p.BoxCast(groundCentre, downwardBoxCastHalf, kDown, narrow, along, 5, obstacleLayer_);
        const bool wideHit = p.BoxCast(groundCentre, {w, downwardBoxCastHalf.y, downwardBoxCastHalf.z}, kDown, wide,
                                       along, 5, obstacleLayer_);
        // The wide cast wins where the narrow one falls through a gap or a much higher edge is right beside it.
        const eng::RaycastHit& ground =
            !narrowHit || (wideHit && wide.point.y > narrow.point.y + kLevelTolerance) ? wide : narrow;

        if (!leftLevel) {
            if (!IsZero(ground.point) && std::abs(ground.point.y - level) <= kLevelTolerance) {
                data.pointBeforeledge = ground.point;
                // The reference follows the ground, so a gentle slope is not mistaken for leaving
                // the level.
                level = ground.point.y;
            } else {
                leftLevel = true;
                // Decided once, at the first sample off the level: no ground within the 5 m cast,
                // or ground more than twice the threshold below the start. A step up leaves it
                // false.
                data.hasLedge = IsZero(ground.point) || ground.point.y < start.y - 2 * ledgeHeightThreshold;
            }
        }
        if (wideHit) {
            if (leftLevel && alongJump > MinJumpDistance() && AngleBetween(ground.normal, eng::kUp) <= kMaxLandingTilt)
                candidates.emplace_back(ground.point, ground, alongJump);
            // Updated for each wide hit, accepted or not, so it ends as the last ground under the
            // arc rather than the chosen landing.
            jumpTarget.Reset(ground.transform());
        }
        arc.push_back(point);
        previous = point;
    }

    if (candidates.empty()) return data;

    for (Group& group : GroupByLevel(candidates, start.y, jumpToTheClosestLedge)) {
        while (!group.empty()) {
            // Without the closest preference the group runs farthest first, and the pick is its
            // middle, capped at index 3: five places give index 2, ten give 3.
            size_t index = jumpToTheClosestLedge ? 0 : std::min(group.size() / 2, size_t(kMaxCandidateIndex));
            // A copy, because the erase below would invalidate a reference into the group.
            const LandableTarget candidate = group[index];
            if (IsUnreachable(candidate)) {
                // Drops two from the front rather than the place just tested, which shifts the
                // pick onward: a group of ten tries its original indices 3, 5, 7, 8 and 9. At
                // least one goes each time, so the loop ends.
                group.erase(group.begin(), group.begin() + std::ptrdiff_t(std::min(group.size(), size_t(2))));
                continue;
            }
            FillLandingPoint(data, candidate, d);
            lastDetectedPoints.clear();
            for (const auto& c : candidates)
                lastDetectedPoints.push_back(c.position);
            lastPrabola = arc;
            lastMoveDir = d;
            return data;
        }
    }
    return data;
}

// Returns true to reject. The flight is approximated by two straight lines at head height, start
// to apex and apex to landing, followed by a check for room at the landing.
bool EnvironmentScanner::IsUnreachable(const LandableTarget& candidate) {
    eng::Physics& p = physics();
    const eng::Vec3 position = Position();
    const eng::Vec3 D = candidate.position - position;
    const eng::Vec3 flat{D.x, 0, D.z};
    if (candidate.position.y < position.y && eng::Length(flat) < MinJumpDistance()) return true;

    const float apex = getJumpHeight(D.y, flat);
    const eng::Vec3 a = position + eng::kUp * kHeadHeight;
    // The apex is placed halfway across; for a level 5 m jump it is 0.47 + 1.4 = 1.87 m above the
    // start.
    const eng::Vec3 b = position + eng::Vec3(D.x / 2, 0, D.z / 2) + eng::kUp * (apex + kHeadHeight);
    const eng::Vec3 c = candidate.position + eng::kUp * kHeadHeight + eng::Normalized(flat) * 0.3f;
    eng::RaycastHit hit;
    if (p.Linecast(a, b, hit, obstacleLayer_)) return true;
    if (p.Linecast(b, c, hit, obstacleLayer_)) return true;
    // Covers 0.3 to 0.7 m above the landing, leaving the ground itself out of the test.
    return p.CheckSphere(candidate.position + eng::kUp * 0.5f, 0.2f, obstacleLayer_);
}

void EnvironmentScanner::FillLandingPoint(JumpData& data, const LandableTarget& target, eng::Vec3 jumpDir) {
    eng::Physics& p = physics();
    const eng::Vec3 T = target.position;
    const eng::Vec3 h = eng::Normalized(eng::Flat(T - Position()));
    eng::RaycastHit hit;
    // Looks for ground half a metre past the landing, down to about 0.2 m below it. A failure is
    // reported but does not cancel the jump point.
    data.hasSpaceToLand = p.SphereCast(T + h * 0.5f + eng::kUp * 0.3f, 0.1f, kDown, hit, 0.4f, obstacleLayer_);

    // Nudge the landing point away from an edge it is close to.
    const eng::Vec3 f = eng::Normalized(jumpDir);
    const eng::Vec3 side = eng::Normalized(eng::Cross(kDown, jumpDir));  // the left of the jump
    const eng::Vec3 base = T + eng::kUp * 0.2f;
    auto groundAt = [&](eng::Vec3 offset) {
        eng::RaycastHit ground;
        return p.Raycast(base + offset * 0.2f, kDown, ground, 0.3f, obstacleLayer_);
    };
    auto clearToward = [&](eng::Vec3 direction) {
        eng::RaycastHit wall;
        return !p.Linecast(base, base + direction * 0.15f, wall, obstacleLayer_);
    };
    eng::Vec3 offset{0};
    // Ground on opposite sides cancels out. With ground ahead but none behind, the point moves
    // 0.15 m forward, away from the edge. Flat keeps the nudge from changing the height.
    if (groundAt(f)) offset += 0.15f * eng::Flat(f);
    if (groundAt(-f)) offset -= 0.15f * eng::Flat(f);
    // Sideways, a wall also withholds the push, so the opposite side's push moves the point away
    // from the wall.
    if (groundAt(side) && clearToward(side)) offset += 0.15f * eng::Flat(side);
    if (groundAt(-side) && clearToward(-side)) offset -= 0.15f * eng::Flat(side);

    data.jumpPointFound = true;
    data.rootPosition = data.footPosition = T + offset;
    lastTargetPos = data.footPosition;
    lastHit = target.hit;
}

}  // namespace QM_ThirdPerson
