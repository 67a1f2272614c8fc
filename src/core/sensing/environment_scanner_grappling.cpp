// The grappling hook's search: widening sphere sweeps along the camera's aim collect roof edges that a hero could
// be pulled onto, and the best aimed of them is the hook point.

#include <vector>

#include "core/sensing/environment_scanner.h"
#include "core/util/debug_lines.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace QM_ThirdPerson {
namespace {

constexpr float kAimLift = 0.25f;        // of the hero's up, added to the camera's forward
constexpr float kOriginLift = 0.75f;     // m above the feet
constexpr float kFirstSweep = 5;         // m, grown by this each sweep
constexpr float kTopProbeRadius = 0.1f;  // m
constexpr float kTopProbeLength = 1.5f;  // m down from 1 m above the hit
constexpr float kPathLift = 0.6f;        // m above the feet
constexpr float kPathShortfall = 0.5f;   // m short of the point the path may stop
constexpr float kFrontSetback = 0.1f;    // m toward the hero, and up
constexpr float kFrontSpread = 0.25f;    // m to each side
constexpr float kTopLift = 0.2f;         // m between the point and the headroom box
constexpr float kRadiusGrowth = 1.5f;    // of capsuleRadius, each sweep
constexpr eng::Color kAccepted{0, 1, 0, 1}, kRefused{1, 0, 0, 1}, kProbe{1, 1, 0, 1};

eng::Vec3 FlatDirection(eng::Vec3 v) {
    v.y = 0;
    float length = eng::Length(v);
    return length > 1e-5f ? v / length : eng::Vec3(0);
}

}  // namespace

GrapplingData EnvironmentScanner::GetGrapplingLedgeData(float maxDistance, float minDistance,
                                                        eng::Transform& ropeStartPoint, bool debug) {
    GrapplingData data;
    if (!_camera) _camera.Reset(eng::Camera::Main(world()));
    if (!_camera) return data;  // Nothing to aim with.

    const eng::Vec3 up = transform().up();
    const eng::Vec3 aim = _camera->transform().forward() + up * kAimLift;
    const eng::Vec3 n = eng::Normalized(aim);
    const eng::Vec3 pos = Position();
    const eng::Vec3 ropeStart = ropeStartPoint.position();
    const eng::Vec3 origin = pos + up * kOriginLift + n * 2.0f * capsuleRadius;
    const float reach = maxDistance - eng::Distance(origin, ropeStart);

    eng::Physics& p = physics();
    std::vector<eng::RaycastHit> hits;
    std::vector<eng::Vec3> candidates;
    float offset = 0, travelled = 0, r = capsuleRadius;
    for (int i = 0; reach > 0 && travelled < reach; ++i) {
        const float len = kFirstSweep * float(i + 1) + 2 * r;
        p.SphereCastAll(origin + n * offset, r, aim, hits, len, grapplingLedgeLayer_, eng::QueryTriggers::Ignore);
        for (const eng::RaycastHit& hit : hits) {
            if (eng::Dot(hit.point, hit.point) == 0) continue;  // the sweep began inside it
            eng::RaycastHit top;
            if (!p.SphereCast(hit.point + eng::kUp, kTopProbeRadius, -eng::kUp, top, kTopProbeLength)) continue;
            const eng::Vec3 q = top.point;

            const eng::Vec3 c = pos + up * kPathLift;
            const eng::Vec3 toPoint = q - c;
            eng::RaycastHit blocked;
            if (p.BoxCast(c, pathCheckExtend, toPoint, blocked, eng::LookRotation(eng::Normalized(toPoint)),
                          eng::Length(toPoint) - kPathShortfall, obstacleLayer_))
                continue;
            const eng::Vec3 f = FlatDirection(q - pos);
            if (eng::Length(f) == 0) continue;

            const eng::Quat facing = eng::LookRotation(f);
            const eng::Vec3 side = eng::Normalized(eng::Cross(eng::kUp, f));
            const eng::Vec3 b = q - f * kFrontSetback + eng::kUp * kFrontSetback;
            const bool middle = p.CheckBox(b, spaceCheckExtendFront, facing);
            const bool right = p.CheckBox(b + side * kFrontSpread, spaceCheckExtendFront, facing);
            const bool left = p.CheckBox(b - side * kFrontSpread, spaceCheckExtendFront, facing);
            if (debug) DebugLines::Draw(world(), c, q, kProbe);
            if (middle && (right || left)) continue;

            const eng::Vec3 topBox = q + eng::kUp * (spaceCheckExtendTop.y + kTopLift);
            const bool roofed = p.CheckBox(topBox, spaceCheckExtendTop, eng::LookRotation(eng::Vec3(f.x, 0, f.z)));
            if (debug) DebugLines::Draw(world(), q, topBox, roofed ? kRefused : kAccepted);
            if (roofed) continue;

            const float d = eng::Distance(ropeStart, q);
            if (d > minDistance && d <= maxDistance) candidates.push_back(q);
        }
        travelled += 2 * r + len;
        offset += len - r;
        r += kRadiusGrowth * capsuleRadius;
    }
    if (candidates.empty()) return data;

    const eng::Vec3 hook = GetAccurateHookPosition(origin, aim, candidates);
    data.hookPosition = hook;
    data.hasLedge = true;
    data.forwardDirection = FlatDirection(hook - pos);
    data.directionToHook = eng::Normalized(hook - pos);
    data.distance = eng::Distance(ropeStart, hook);
    return data;
}

}  // namespace QM_ThirdPerson
