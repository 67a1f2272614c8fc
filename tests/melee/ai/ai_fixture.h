/*
 * Sets up a small world in which AI fighters can look for targets, walk and be hit. The
 * constructor adds physics and navigation, lays the ground, makes the player and hands it to the
 * registry; MakeAI then adds opponents one at a time. Tests change settings on the components
 * first and run a few frames before they use `Fighter` or switch states. See feeds a target to an
 * AI directly, and Listed looks an AI up in the registry's lists.
 */
#pragma once
// Fighters with brains on a 40 m square of ground with a navigation mesh: the registry on a player fighter, and
// AIs with the shared states, combat movement and a stand-in attack state that only counts its entries.

#include <memory>
#include <string>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_manager.h"
#include "melee/ai/combat_movement_state.h"
#include "melee/ai/dead_state.h"
#include "melee/ai/getting_hit_state.h"
#include "melee/ai/idle_state.h"
#include "melee/combat_core/fighter_fixture.h"

namespace QM_CombatCore::test {

/// Holds the AI in Attack until told to leave; counts how often it was entered.
class AttackStandIn : public AIState, public IAIState {
public:
    int entries = 0;
    // Null until the first Enter, so Leave may be called only after the AI has been in Attack.
    CombatAIController* owner = nullptr;
    AIStates StateKey() const override { return AIStates::Attack; }
    void Enter(CombatAIController* ai) override {
        owner = ai;
        ++entries;
    }
    void Leave() { owner->ChangeState(AIStates::CombatMovement); }
};

struct AIFixture : FighterFixture {
    // Layer numbers; targetLayer takes them as bits, 1 << 6 and 1 << 7, so that each side aims at
    // the other.
    static constexpr uint32_t kPlayerLayer = 6, kEnemyLayer = 7;

    CombatAIManager* registry = nullptr;
    FighterCore* player = nullptr;

    AIFixture() {
        world.AddModule(std::make_unique<eng::Physics>());
        world.AddModule(std::make_unique<eng::Navigation>());
        for (const char* name : {"moveAmount", "strafeAmount"})
            controller.parameters.push_back({name, eng::ParameterType::Float});
        for (const char* name : {"combatMode", "IsGrounded", "CoverMode"})
            controller.parameters.push_back({name, eng::ParameterType::Bool});
        // The top face lies at y = 0 (centre -0.5, height 1) and the edges at 20 from the middle,
        // which tests near the edge rely on.
        Ground({0, -0.5f, 0}, {40, 1, 40});
        player = &MakeFighter("Player");
        player->object().SetLayer(kPlayerLayer);
        player->targetLayer = 1u << kEnemyLayer;
        player->isPlayer = true;
        player->transform().SetPosition({0, 0, 10});
        player->object().Add<eng::CharacterCapsule>().center = {0, 0.9f, 0};
        registry = &Create("Registry").Add<CombatAIManager>();
        registry->player.Reset(player);
    }

    eng::BoxCollider& Ground(eng::Vec3 center, eng::Vec3 size) {
        eng::Object& o = Create("Block");
        o.transform().SetPosition(center);
        auto& box = o.Add<eng::BoxCollider>();
        box.size = size;
        return box;
    }

    /// An AI at `position` facing +z, its fighter aiming at the player's layer.
    CombatAIController& MakeAI(std::string name, eng::Vec3 position, bool withStandIn = true) {
        FighterCore& fighter = MakeFighter(std::move(name));
        eng::Object& o = fighter.object();
        o.SetLayer(kEnemyLayer);
        o.transform().SetPosition(position);
        fighter.targetLayer = 1u << kPlayerLayer;
        fighter.MaxAttackRange = 3;
        auto& capsule = o.Add<eng::CharacterCapsule>();
        capsule.height = 1.8f;
        capsule.radius = 0.3f;
        capsule.center = {0, 0.9f, 0};
        fighter.characterController.Reset(&capsule);
        o.Add<eng::NavAgent>();
        auto& ai = o.Add<CombatAIController>();
        o.Add<IdleState>();
        o.Add<GettingHitState>();
        o.Add<DeadState>();
        o.Add<QM_CombatSystem::CombatMovementState>();
        if (withStandIn) o.Add<AttackStandIn>();
        return ai;
    }

    // Fills the range list only; whether the fighter becomes the target is left to the AI's own
    // search.
    static void See(CombatAIController& ai, FighterCore& target) { ai.Fighter->TargetsInRange.emplace_back(&target); }
    static bool Listed(const std::vector<eng::Ref<CombatAIController>>& list, const CombatAIController& ai) {
        for (auto& r : list)
            if (r.Get() == &ai) return true;
        return false;
    }
};

}  // namespace QM_CombatCore::test
