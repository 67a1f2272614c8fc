#pragma once
// Fighters on the test skeleton with an animation graph, health and short reaction clips made in code.

#include <memory>
#include <string>
#include <vector>

#include "core/animation/anim_graph.h"
#include "core/damage/damagable.h"
#include "core/items/item_equipper.h"
#include "engine/animation/animation_fixture.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore::test {

struct FighterFixture : eng::test::AnimationFixture {
    eng::Clip& flinch = AddClip(eng::test::LeftHandUpClip("Flinch", false, 0.6f));
    eng::Clip& flinch2 = AddClip(eng::test::LeftHandUpClip("Flinch2", false, 0.6f));
    eng::Clip& fall = AddClip(eng::test::LeftHandUpClip("Fall", false, 0.8f));
    eng::Clip& lie = AddClip(eng::test::LeftHandUpClip("Lie", true, 1.0f));
    eng::Clip& getUp = AddClip(eng::test::LeftHandUpClip("GetUp", false, 0.7f));
    eng::Clip& guard = AddClip(eng::test::LeftHandUpClip("Guard", true, 1.0f));
    eng::Clip& dodgeClip = AddClip(eng::test::ReachClip("Dodge", 0.6f));
    std::vector<std::unique_ptr<eng::Asset>> assets;

    FighterFixture() {
        AddClip(eng::test::ReachClip("Rest"));
        BaseLayer().states = {eng::test::StateOf("Rest", "Rest")};
    }
    // The fighters go before the assets they point at, as a scene goes before the content library in the game.
    ~FighterFixture() { world.UnloadScene(); }

    template <class T>
    T& NewAsset() {
        assets.push_back(std::make_unique<T>());
        return static_cast<T&>(*assets.back());
    }

    static ReactionContainer Entry(eng::Clip* clip, HitDirections direction = HitDirections::Any, std::string tag = "",
                                   QM_Core::HitType kind = QM_Core::HitType::Any) {
        ReactionContainer entry;
        entry.reaction.animationClipInfo.clip = clip;
        entry.direction = direction;
        entry.tag = std::move(tag);
        entry.hitType = kind;
        return entry;
    }

    ReactionsData& Reactions(std::vector<ReactionContainer> entries) {
        auto& data = NewAsset<ReactionsData>();
        data.reactions = std::move(entries);
        return data;
    }

    /// A fighter with a hit reaction, a blocked reaction, a death clip, lying and get-up clips, and bare hands that
    /// block.
    FighterCore& MakeFighter(std::string name = "Fighter", float health = 100) {
        eng::Animator& anim = MakeCharacter(std::move(name));
        eng::Object& o = anim.object();
        o.Add<QM_Core::AnimGraph>();
        o.Add<QM_ThirdPerson::ItemEquipper>();
        auto& damagable = o.Add<QM_Core::Damagable>();
        damagable.SetMaxHealth(health);
        damagable.SetCurrentHealth(health);
        auto& fighter = o.Add<FighterCore>();
        fighter.defaultAnimations.hitReactionData = &Reactions({Entry(&flinch)});
        fighter.defaultAnimations.blockedReactionData = &Reactions({Entry(&guard)});
        auto& death = NewAsset<DeathReactionsData>();
        death.reactions = {Entry(&fall)};
        fighter.defaultAnimations.deathReactionData = &death;
        fighter.defaultAnimations.lyingOnBackAnimation = &lie;
        fighter.defaultAnimations.getUpFromBackAnimation = &getUp;
        auto& fists = NewAsset<CombatWeapon>();
        fists.spawnModel = false;
        fists.canBlock = true;
        fists.blocking = &guard;
        fighter.defaultWeapon = &fists;
        return fighter;
    }

    static CombatHitData Hit(float damage) {
        CombatHitData hit;
        hit.Damage = damage;
        hit.HitType = QM_Core::HitType::Melee;
        return hit;
    }

    static Reaction KnockDown(eng::Clip* clip) {
        Reaction r;
        r.animationClipInfo.clip = clip;
        r.willBeKnockedDown = true;
        r.lyingDownTimeRange = {1, 1};
        return r;
    }

    static float Health(FighterCore& f) { return f.Damagable->CurrentHealth(); }
};

}  // namespace QM_CombatCore::test
