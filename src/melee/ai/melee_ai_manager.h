#pragma once
// The director of free-flow fights: of the melee AIs fighting the player it lets one attack at a time, choosing
// the next by how long each has waited and how near it stands, and keeps a pause between one start and the next.

#include <cstdint>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatCore {
class CombatAIController;
class FighterCore;
}  // namespace QM_CombatCore

namespace QM_CombatSystem {

enum class EnemySelectionType : int32_t { TimeWaited = 0, Distance = 1, DistanceAndTimeWaited = 2 };
constexpr auto EnumNames(EnemySelectionType) {
    return eng::NameList("TimeWaited", "Distance", "DistanceAndTimeWaited");
}

class MeleeAIManager : public eng::Component {
public:
    static inline eng::Ref<MeleeAIManager> i;

    bool isFreeFlowCombat = true;
    eng::Vec2 timeRangeBetweenAttacks{1, 4};  ///< s from one attack's start until the next may start.
    EnemySelectionType criteriaToSelectEnemyToAttack = EnemySelectionType::DistanceAndTimeWaited;
    std::vector<eng::Ref<QM_CombatCore::CombatAIController>> enemiesInRange;  ///< Rebuilt every frame.
    float notAttackingTimer = 2;  ///< s left before the next attack may start.
    // Read-outs: how many attacks it has let start, and the time between the last two starts.
    int attacksOrdered = 0;
    float lastGapBetweenAttacks = 0;  ///< s

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    /// Whether an AI may attack `target` by itself: not the player while the director chooses.
    bool CanAttack(const QM_CombatCore::FighterCore* target) const;
    QM_CombatCore::CombatAIController* SelectEnemyForAttack(
        const std::vector<eng::Ref<QM_CombatCore::CombatAIController>>& list) const;

private:
    double lastOrderTime_ = 0;  ///< s of game time
};

}  // namespace QM_CombatSystem
