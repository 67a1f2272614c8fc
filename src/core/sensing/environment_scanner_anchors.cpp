// The searches for rope anchors, and the scanner's debug drawing.

#include <algorithm>

#include "core/sensing/environment_scanner.h"
#include "core/sensing/swing_ledge.h"
#include "core/util/debug_lines.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson {
namespace {

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr float kSwingProbeRadius = 1;       // m
constexpr float kClearanceShortfall = 0.3f;  // m short of the anchor the line of sight may stop

// Takes the positions in list order and returns the first whose angle to the direction is under
// takeAtOnce, even if a later one is better aimed: with a limit of 5 and angles of 4 then 1, the
// first wins. If none is under the limit, the smallest angle wins. An empty list gives back
// origin, so a caller that must tell that case apart checks the list first.
eng::Vec3 BestAlignedPosition(eng::Vec3 origin, eng::Vec3 direction, const std::vector<eng::Vec3>& positions,
                              float takeAtOnce) {
    if (positions.empty()) return origin;
    const eng::Vec3 u = eng::Normalized(direction);
    eng::Vec3 best = positions.front();
    float bestAngle = INFINITY;
    for (eng::Vec3 q : positions) {
        float angle = eng::Angle(eng::Normalized(q - origin), u);
        if (angle < takeAtOnce) return q;
        if (angle < bestAngle) {
            best = q;
            bestAngle = angle;
        }
    }
    return best;
}

}  // namespace

SwingData EnvironmentScanner::GetSwingLedgeData(float maxDistance, float minDistance, eng::Transform& ropeHoldPoint,
                                                bool debug) {
    SwingData data;
    if (!_camera) _camera.Reset(eng::Camera::Main(world()));
    if (!_camera) return data;  // Nothing to aim with.

    eng::Vec3 look = _camera->transform().forward();
    // Looking down counts as looking level, so it cannot pull the aim downward.
    look.y = std::max(look.y, 0.0f);
    // The up vector dominates: for an upright character a level look tilts the aim about 17
    // degrees from vertical (atan 0.3), and a look straight up leaves it vertical.
    const eng::Vec3 aim = eng::Normalized(look * 0.3f + transform().up());
    const eng::Vec3 hold = ropeHoldPoint.position();

    eng::Physics& p = physics();
    eng::RaycastHit hit;
    const bool found =
        p.SphereCast(hold, kSwingProbeRadius, aim, hit, maxDistance, swingLedgeLayer_, eng::QueryTriggers::Ignore);
    // The layer alone is not enough; the hit object must also carry the SwingLedge marker.
    if (found && hit.collider->object().Get<QM_SwingSystem::SwingLedge>()) {
        data.hookPosition = hit.point;
        data.distance = eng::Distance(hold, hit.point);
        eng::RaycastHit blocked;
        // The ray stops 0.3 m short, 7.7 m for an anchor 8 m away, so the anchor's own surface
        // does not count as an obstacle. When this test fails, hookPosition and distance stay
        // filled, so callers must check hasLedge.
        data.hasLedge = data.distance > minDistance && !p.Raycast(hold, hit.point - hold, blocked,
                                                                  data.distance - kClearanceShortfall, obstacleLayer_);
    }
    if (debug && found) DebugLines::Draw(world(), hold, hold + aim * maxDistance, kRed);

    if (data.hasLedge) {
        // Directions are measured from the character, while distance is measured from the rope
        // hold point.
        const eng::Vec3 position = Position();
        data.directionToHook = eng::Normalized(data.hookPosition - position);
        data.forwardDirection = eng::Normalized(eng::Flat(data.hookPosition - position));
    }
    return data;
}

eng::Vec3 EnvironmentScanner::GetAccurateHookPosition(eng::Vec3 origin, eng::Vec3 direction,
                                                      const std::vector<eng::Vec3>& hookPositions) const {
    return BestAlignedPosition(origin, direction, hookPositions, minimumHookAngle);
}

// Differs from GetAccurateHookPosition just in the angle at which a position is taken at once.
eng::Vec3 EnvironmentScanner::s_GetAccurateHookPosition(eng::Vec3 origin, eng::Vec3 direction,
                                                        const std::vector<eng::Vec3>& hookPositions) const {
    return BestAlignedPosition(origin, direction, hookPositions, s_minimumHookAngle);
}

// Draws the points stored by the last FindPointToJump that accepted a landing; a failed search
// leaves the older points in place.
void EnvironmentScanner::ShowParabola(const std::vector<eng::Vec3>&, eng::Vec3) {
    for (eng::Vec3 point : lastDetectedPoints)
        DrawAxis(point, 0.1f, kRed);
}

void EnvironmentScanner::DrawAxis(eng::Vec3 pos, float r, eng::Color color) {
    for (eng::Vec3 axis : {eng::kRight, eng::kUp, eng::kForward})
        DebugLines::Draw(world(), pos - axis * r, pos + axis * r, color);
}

void EnvironmentScanner::DrawBounds(const eng::Bounds& bounds, float delay) {
    constexpr eng::Color kBottom{1, 1, 0, 1}, kTop{0, 1, 1, 1}, kEdges{1, 0, 1, 1};
    const eng::Vec3 lo = bounds.min, hi = bounds.max;
    const eng::Vec3 corners[4] = {{lo.x, 0, lo.z}, {hi.x, 0, lo.z}, {hi.x, 0, hi.z}, {lo.x, 0, hi.z}};
    // Each turn draws one bottom, one top and one upright edge, twelve lines in all; the modulo
    // joins the last corner to the first.
    for (int i = 0; i < 4; ++i) {
        eng::Vec3 a = corners[i], b = corners[(i + 1) % 4];
        DebugLines::Draw(world(), {a.x, lo.y, a.z}, {b.x, lo.y, b.z}, kBottom, delay);
        DebugLines::Draw(world(), {a.x, hi.y, a.z}, {b.x, hi.y, b.z}, kTop, delay);
        DebugLines::Draw(world(), {a.x, lo.y, a.z}, {a.x, hi.y, a.z}, kEdges, delay);
    }
}

}  // namespace QM_ThirdPerson
