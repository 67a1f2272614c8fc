// Finding cover: the cover colliders round the gunman, the best spot on each (stepping aside along one that
// others have claimed), the score that ranks them, and the registry of claimed spots.

#include <algorithm>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/ai/cover_state.h"

namespace QM_ShooterSystem {
namespace {
/// m; a ball this big at a spot that meets one of his own side means the spot is taken.
constexpr float kOccupiedRadius = 0.4f;
/// m along the cover's right axis of one step aside.
constexpr float kStepAside = 1;
/// m; a step aside shorter than this has met the end of the cover.
constexpr float kLeastStep = 0.6f;
/// m; a spot must hide him from a point this far above the target's feet, within this distance of the spot.
constexpr float kTargetRaise = 2;
constexpr float kHideCheckLength = 2;

std::vector<eng::Collider*>& SearchBuffer() {
    static std::vector<eng::Collider*> buffer = [] {
        std::vector<eng::Collider*> b;
        b.reserve(CoverState::kSearchBuffer);
        return b;
    }();
    return buffer;
}
}  // namespace

void CoverState::SetCurrentCoverPoint(std::shared_ptr<CoverPoint> point) {
    if (current_) {
        auto entry = CoverPointAlleys.find(current_->CoverCollider);
        if (entry != CoverPointAlleys.end()) {
            std::erase(entry->second, current_);
            if (entry->second.empty()) CoverPointAlleys.erase(entry);
        }
    }
    current_ = std::move(point);
    if (current_) CoverPointAlleys[current_->CoverCollider].push_back(current_);
}

void CoverState::FindCover() {
    eng::Physics* physics = world().module<eng::Physics>();
    const QM_CombatCore::FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    const QM_CombatCore::FighterCore* target = fighter ? fighter->Target() : nullptr;
    if (!physics || !target) {
        SetCurrentCoverPoint(nullptr);
        return;
    }
    const eng::Vec3 targetPosition = target->transform().position();
    const float radius = std::min(coverRange, combatAI->GetMovementRange());
    std::vector<eng::Collider*>& found = SearchBuffer();
    physics->OverlapSphere(transform().position(), radius, found, coverMask, eng::QueryTriggers::Collide);
    if (found.size() > kSearchBuffer) found.resize(kSearchBuffer);

    std::vector<std::shared_ptr<CoverPoint>> spots;
    for (eng::Collider* cover : found) {
        if (eng::Distance(cover->transform().position(), targetPosition) < minCoverDistance) continue;
        if (auto spot = BestSpotOn(*cover, targetPosition)) spots.push_back(std::move(spot));
    }
    found.clear();
    std::stable_sort(spots.begin(), spots.end(), [&](const auto& a, const auto& b) {
        return Score(*a, targetPosition) < Score(*b, targetPosition);
    });
    std::shared_ptr<CoverPoint> best = spots.empty() ? nullptr : spots.front();
    if (best != current_) SetCurrentCoverPoint(std::move(best));
}

float CoverState::Score(const CoverPoint& point, eng::Vec3 targetPosition) const {
    float score = 0;
    if (distanceWeight != 0) score += distanceWeight * eng::SqrLength(point.Position - transform().position());
    if (distanceToTargetWeight != 0) score += distanceToTargetWeight * eng::SqrLength(point.Position - targetPosition);
    if (occupantWeight != 0) {
        auto entry = CoverPointAlleys.find(point.CoverCollider);
        if (entry != CoverPointAlleys.end()) score += occupantWeight * float(entry->second.size());
    }
    return score;
}

std::shared_ptr<CoverPoint> CoverState::BestSpotOn(eng::Collider& cover, eng::Vec3 targetPosition) const {
    eng::Vec3 right{0}, left{0};
    const bool hasRight = SideSpot(cover, targetPosition, 1, right);
    const bool hasLeft = SideSpot(cover, targetPosition, -1, left);
    if (!hasRight && !hasLeft) return nullptr;
    const eng::Vec3 own = transform().position();
    const bool takeRight = hasRight && (!hasLeft || eng::Distance(right, own) <= eng::Distance(left, own));
    auto point = std::make_shared<CoverPoint>();
    point->Position = takeRight ? right : left;
    point->CoverCollider.Reset(&cover);
    point->combatAI.Reset(combatAI);
    return point;
}

bool CoverState::SideSpot(eng::Collider& cover, eng::Vec3 targetPosition, float side, eng::Vec3& spot) const {
    eng::Physics& physics = *world().module<eng::Physics>();
    const eng::Vec3 start = cover.ClosestPoint(transform().position());
    spot = start;
    if (CoverPointAlleys.contains(eng::Ref<eng::Collider>(&cover))) {
        const uint32_t ownSide = 1u << object().layer();
        const eng::Vec3 along = cover.transform().right() * (kStepAside * side);
        while (physics.CheckSphere(spot, kOccupiedRadius, ownSide)) {
            const eng::Vec3 next = cover.ClosestPoint(spot + along);
            if (eng::Length(eng::Flat(next - spot)) < kLeastStep) return false;
            spot = next;
        }
    }
    eng::RaycastHit hit;
    const eng::Vec3 toTarget = targetPosition + eng::Vec3(0, kTargetRaise, 0) - start;
    return physics.Raycast(start, toTarget, hit, kHideCheckLength, combatAI->obstacleMask);
}

}  // namespace QM_ShooterSystem
