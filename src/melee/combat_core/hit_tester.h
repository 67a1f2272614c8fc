#pragma once
// A testing aid: strikes a target fighter from this one on keys or by name (from a timeline's markers). Each
// strike plays its clip on this fighter and, at its moment, lands through the fist's hitbox as a melee sweep
// would, so the target blocks, reacts, is knocked down or dies as in a fight. Other keys make the target block,
// dodge or come back to life.

#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "melee/combat_core/fighter_action.h"
#include "melee/combat_core/reaction.h"

namespace eng {
class Clip;
class Collider;
}  // namespace eng

namespace QM_CombatCore {

class FighterCore;

struct TesterStrike {
    std::string name;
    eng::Key key = eng::Key::None;
    eng::Clip* clip = nullptr;  ///< Played on the striker; none lands at once.
    float hitTime = 0.5f;       ///< Normalised time of the clip at which the blow lands.
    float damage = 10;
    std::string reactionTag;
    HitDirections hitDirection = HitDirections::FromCollision;
    AttackType attackType = AttackType::Single;
    bool unblockable = false;
    bool finisher = false;

    void Describe(eng::Fields& f);
};

class HitTester : public eng::Component {
public:
    eng::Ref<FighterCore> target;
    eng::Ref<eng::Collider> hitbox;  ///< The fist or weapon box the blows land through.
    std::vector<TesterStrike> strikes;
    eng::Key blockKey = eng::Key::None;    ///< Toggles the target's block.
    eng::Key dodgeKey = eng::Key::None;    ///< The target dodges away.
    eng::Key respawnKey = eng::Key::None;  ///< The target comes back to life.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    /// Plays the strike of that name; unknown names are logged.
    void Strike(std::string name);
    void ToggleBlock();
    void TargetDodge();
    void TargetRespawn();

private:
    void Play(const TesterStrike& strike);
    void Land(const TesterStrike& strike);

    eng::Ref<FighterCore> self_;
};

}  // namespace QM_CombatCore
