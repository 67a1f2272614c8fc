#pragma once
// A gunman runs to a spot behind a collider on the cover layer that hides him from his target, crouches or
// stands behind it as high as it is, and comes out to shoot again after a while. The spots the gunmen have
// claimed are kept in one registry, so that others prefer free covers and step aside along an occupied one. The
// state created last is the shared one that the shoot state asks whether to take cover at all.
//
// Files: cover_state.cpp (the state), cover_state_search.cpp (finding and scoring spots, the registry).

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "melee/ai/ai_states.h"
#include "shooter/ai/cover_point.h"

namespace eng {
class Collider;
}

namespace QM_CoverSystem {
class CoverHandler;
}

namespace QM_ShooterSystem {

class ShooterFighter;

class CoverState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    /// Colliders the cover search looks at; any beyond are not seen.
    static constexpr size_t kSearchBuffer = 32;

    static inline eng::Ref<CoverState> i;
    /// The spots claimed on each cover collider.
    static inline std::map<eng::Ref<eng::Collider>, std::vector<std::shared_ptr<CoverPoint>>> CoverPointAlleys;

    float minCoverTime = 1;  ///< s in cover before going back to shooting.
    float maxCoverTime = 3;
    float coverApproachSpeed = 3.5f;     ///< m/s running to cover.
    float maxCoverHeightMultiplier = 3;  ///< Scale of the animator's "CoverType".
    float distanceWeight = 1;            ///< Score per square metre from the gunman to a spot.
    float distanceToTargetWeight = 1;    ///< Score per square metre from the target to a spot.
    float occupantWeight = 10;           ///< Score per spot already claimed on the same cover.
    float coverAvoidDistance = 2;        ///< m; with the target nearer, no cover.
    float minCoverDistance = 2;          ///< m; covers nearer the target than this are skipped.
    float coverRange = 10;               ///< m searched round the gunman.
    uint32_t coverMask = 0;              ///< The layer "Cover", set at creation.

    double stateStartTime = 0;  ///< Game s.
    float stateDuration = 0;    ///< s.
    double lastCoverCheckTime = 0;
    QM_CombatCore::CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::Cover; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;
    void Exit() override;

    const CoverPoint* CurrentCoverPoint() const { return current_.get(); }
    /// Releases the spot held before and claims this one; none only releases.
    void SetCurrentCoverPoint(std::shared_ptr<CoverPoint> point);
    /// Whether `owner` should take cover: its target not too near, and something between them.
    bool ShouldCover(QM_CombatCore::CombatAIController* owner) const;
    /// Looks for the best spot round the gunman and makes it the current one.
    void FindCover();

private:
    std::shared_ptr<CoverPoint> BestSpotOn(eng::Collider& cover, eng::Vec3 targetPosition) const;
    bool SideSpot(eng::Collider& cover, eng::Vec3 targetPosition, float side, eng::Vec3& spot) const;
    float Score(const CoverPoint& point, eng::Vec3 targetPosition) const;
    void FaceTheCover(const eng::Collider& cover, float dt);
    void ProbeCoverHeight(float dt);
    /// Searches again when the spot no longer hides him.
    void CheckProtection(eng::Vec3 targetPosition);

    std::shared_ptr<CoverPoint> current_;
    eng::Ref<QM_CoverSystem::CoverHandler> coverHandler_;
    eng::Ref<ShooterFighter> shooter_;
    bool found_ = false;
};

}  // namespace QM_ShooterSystem
