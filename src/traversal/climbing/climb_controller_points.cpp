// The point choice: the wall and space tests at a point, the blocked-way test between two points, and the
// searches for the nearest point of a ledge and for the next point toward the stick.

#include <limits>
#include <vector>

#include "core/player/i_character.h"
#include "core/sensing/environment_scanner.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/climbing/climb_point.h"

namespace QM_ParkourSystem {
namespace {

constexpr float kWallProbeRadius = 0.1f;  // m
constexpr float kSearchReach = 2;         // m: points this far or farther are never chosen
constexpr float kTooNear = 0.03f;         // m: a point this near the spot is the spot itself
constexpr float kInputCone = 45;          // deg off the stick a point may lie
constexpr float kLateInputCone = 40;      // deg beyond which a point can only replace an accepted one
constexpr float kLowerPath = 0.25f;       // m the second blocked-way test runs below the first
constexpr float kCornerTurn = 45;         // deg: points turned further must lie within a metre
constexpr float kNeverTurn = 100;         // deg: points turned further are never chosen
constexpr float kSearchSphere = 1;        // m, radius of the search round the spot ahead

bool IsZero(eng::Vec3 v) {
    return eng::SqrLength(v) < 1e-10f;
}

eng::Vec3 OnPlane(eng::Vec3 v, eng::Vec3 normal) {
    float nn = eng::Dot(normal, normal);
    if (nn < std::numeric_limits<float>::min()) return v;
    return v - normal * (eng::Dot(v, normal) / nn);
}

}  // namespace

eng::Physics* ClimbController::physics() const {
    return world().module<eng::Physics>();
}

uint32_t ClimbController::ObstacleMask() const {
    return envScanner ? envScanner->ObstacleLayer() : 1u;
}

uint32_t ClimbController::LedgeMask() const {
    return envScanner ? envScanner->LedgeLayer() : 0u;
}

std::optional<ClimbController::WallInfo> ClimbController::CheckWall(const ClimbPoint* point) const {
    if (!point) return std::nullopt;
    WallInfo info;
    eng::Physics* p = physics();
    if (!p) return info;
    const eng::Transform& t = point->transform();
    const eng::Vec3 w = wallRayOffset;
    eng::Vec3 below = t.position() + t.up() * w.y + t.forward() * w.z;
    info.isWall = p->SphereCast(below + t.right() * w.x, kWallProbeRadius, -t.forward(), info.rightFootInfo,
                                hipRayLength, ObstacleMask());
    if (info.isWall)
        info.isWall = p->SphereCast(below - t.right() * w.x, kWallProbeRadius, -t.forward(), info.leftFootInfo,
                                    hipRayLength, ObstacleMask());
    return info;
}

bool ClimbController::CheckSpaceForClimb(const ClimbPoint* point) const {
    if (!point) return false;
    eng::Physics* p = physics();
    if (!p) return false;
    bool wall = Braced(point);
    // Braced, the body keeps close under the point; hanging free, the legs reach down twice as far.
    eng::Vec3 offset = -eng::kUp * (wall ? 0.65f : 1.0f);
    float halfHeight = wall ? 0.5f : 1.0f;
    const eng::Transform& t = point->transform();
    eng::Vec3 centre = t.position() + t.forward() * 0.6f + offset;
    bool blocked = p->CheckBox(centre, {0.3f, halfHeight, 0.25f}, eng::LookRotation(eng::kRight), ObstacleMask());
    return !blocked && !point->hasOwner();
}

bool ClimbController::RayCastCheck(const ClimbPoint& prevPoint, const ClimbPoint& currPoint) const {
    eng::Physics* p = physics();
    if (!p) return false;
    const eng::Transform& a = prevPoint.transform();
    const eng::Transform& b = currPoint.transform();
    const eng::Vec3 o = obstacleRayOffset;
    eng::Vec3 A = a.position() + a.up() * o.y + a.forward() * o.z;
    eng::Vec3 B = b.position() + b.up() * o.y + b.forward() * o.z;
    eng::Vec3 d = b.position() - a.position();
    // On a flat wall M lies halfway; round a corner it comes near the corner.
    eng::Vec3 M = ((A + OnPlane(d, a.forward())) + (B + OnPlane(-d, b.forward()))) * 0.5f;
    uint32_t mask = ObstacleMask() | LedgeMask();
    eng::RaycastHit hit;
    if (!p->Linecast(A, M, hit, mask) && !p->Linecast(M, B, hit, mask)) return false;
    eng::Vec3 down = -eng::kUp * kLowerPath;
    if (p->Linecast(A + down, M + down, hit, mask)) return true;
    return p->Linecast(M + down, B + down, hit, mask);
}

ClimbPoint* ClimbController::GetNearestPoint(eng::Transform* ledge, eng::Vec3 hitPoint, bool checkAngle,
                                             std::optional<eng::Vec3> checkDirection, bool obstacleCheck,
                                             std::optional<eng::Vec3>) const {
    if (!ledge) return nullptr;
    std::vector<ClimbPoint*> candidates;
    ledge->object().GetAllInChildren(candidates);
    if (candidates.empty()) return nullptr;
    eng::Vec3 reference{0};
    if (checkDirection)
        reference = *checkDirection;
    else if (QM_Core::ICharacter* character = player.Get())
        reference = eng::Normalized(character->MoveDir());
    if (IsZero(reference)) reference = transform().forward();

    eng::Physics* p = physics();
    float best = kSearchReach;
    ClimbPoint* result = nullptr;
    for (ClimbPoint* point : candidates) {
        const eng::Transform& t = point->transform();
        if (checkAngle && eng::Dot(reference, t.forward()) >= 0) continue;
        float dist = eng::Distance(t.position(), hitPoint);
        if (dist < kTooNear || dist >= best) continue;
        if (obstacleCheck) {
            if (!CheckSpaceForClimb(point)) continue;
            eng::RaycastHit hit;
            eng::Vec3 from = transform().position() + eng::kUp;
            eng::Vec3 to = t.position() + t.forward() * 0.2f - eng::kUp * 0.4f;
            if (p && p->Linecast(from, to, hit, ObstacleMask())) continue;
        }
        best = dist;
        result = point;
    }
    return result;
}

ClimbPoint* ClimbController::closestPoint(eng::Vec2 input) const {
    ClimbPoint* current = currentPoint_.Get();
    eng::Physics* p = physics();
    if (!current || !p) return nullptr;
    eng::Vec3 d = eng::Normalized(transform().right() * input.x + transform().up() * input.y);
    if (IsZero(d)) return nullptr;
    const eng::Transform& c = current->transform();
    std::vector<eng::Collider*> ledges;
    p->OverlapSphere(c.position() + d, kSearchSphere, ledges, LedgeMask());
    std::vector<ClimbPoint*> candidates;
    for (eng::Collider* ledge : ledges)
        ledge->object().GetAllInChildren(candidates);

    float best = kSearchReach;
    ClimbPoint* accepted = nullptr;
    for (ClimbPoint* point : candidates) {
        const eng::Transform& t = point->transform();
        eng::Vec3 v = t.position() - c.position();
        float along = eng::Angle(OnPlane(v, c.forward()), OnPlane(d, c.forward()));
        float turn = eng::Angle(c.forward(), t.forward());
        float reach = eng::Length(v);
        if (turn > kNeverTurn || (turn > kCornerTurn && reach > 1)) continue;
        if (along >= kInputCone || reach >= best || point == current) continue;
        if (along >= kLateInputCone && !accepted) continue;
        if (!CheckSpaceForClimb(point) || RayCastCheck(*current, *point)) continue;
        accepted = point;
        best = reach;
    }
    return accepted;
}

}  // namespace QM_ParkourSystem
