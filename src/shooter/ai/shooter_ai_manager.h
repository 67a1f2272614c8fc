#pragma once
// The flank director: it watches the player, and once he has stayed in cover too long it sends the nearest gunman
// who can reach him round to his side.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatCore {
class CombatAIController;
class FighterCore;
}  // namespace QM_CombatCore

namespace QM_ShooterSystem {

class ShooterAIManager : public eng::Component {
public:
    bool shouldFlank = true;
    float timeToStartFlanking = 10;  ///< s the player may stay in cover before someone flanks him.
    float timeInCover = 0;           ///< s.
    eng::Ref<QM_CombatCore::FighterCore> player;
    std::vector<eng::Ref<QM_CombatCore::CombatAIController>> enemiesInRange;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void CollectEnemies();
    void SendFlanker();
};

}  // namespace QM_ShooterSystem
