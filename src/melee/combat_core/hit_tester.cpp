/*
 * Turns a key press or a named call into a blow on the target fighter. OnUpdate and Strike both
 * lead to Play, which starts the strike's clip with an event at its hit time, and that event calls
 * Land to build the hit and hand it to the victim. With no clip or no animation graph, Play goes
 * straight to Land. The striker is looked up in OnStart, so a strike played before that does
 * nothing. The clip outlives the call to Play, so its callbacks reach the tester through a
 * reference they check first.
 */
#include "melee/combat_core/hit_tester.h"

#include "common/game_debug_zorv.h"
#include "core/animation/anim_graph.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<HitTester> registration("HitTester");
}

void TesterStrike::Describe(eng::Fields& f) {
    f("name", name);
    f("key", key);
    f("clip", clip);
    f("hitTime", hitTime, {.min = 0, .max = 1});
    f("damage", damage, {.min = 0});
    f("reactionTag", reactionTag);
    f("hitDirection", hitDirection);
    f("attackType", attackType);
    f("unblockable", unblockable);
    f("finisher", finisher);
}

void HitTester::Describe(eng::Fields& f) {
    f("target", target);
    f("hitbox", hitbox);
    f("strikes", strikes);
    f("blockKey", blockKey);
    f("dodgeKey", dodgeKey);
    f("respawnKey", respawnKey);
    f.Method("Strike", &HitTester::Strike);
    f.Method("ToggleBlock", &HitTester::ToggleBlock);
    f.Method("TargetDodge", &HitTester::TargetDodge);
    f.Method("TargetRespawn", &HitTester::TargetRespawn);
}

void HitTester::OnStart() {
    self_.Reset(Get<FighterCore>());
}

void HitTester::OnUpdate() {
    const eng::Input& input = world().input();
    // The loop does not stop at a match, so strikes that share a key are all played in the same
    // update, in list order.
    for (const TesterStrike& strike : strikes)
        if (strike.key != eng::Key::None && input.GetKeyDown(strike.key)) Play(strike);
    if (blockKey != eng::Key::None && input.GetKeyDown(blockKey)) ToggleBlock();
    if (dodgeKey != eng::Key::None && input.GetKeyDown(dodgeKey)) TargetDodge();
    if (respawnKey != eng::Key::None && input.GetKeyDown(respawnKey)) TargetRespawn();
}

// Names are compared exactly, case included, and the first match wins, so a later strike with the
// same name can be reached only by its key.
void HitTester::Strike(std::string name) {
    for (const TesterStrike& strike : strikes)
        if (strike.name == name) {
            Play(strike);
            return;
        }
    GameDebugZorv::LogWarning("[HitTester] No strike named {}", name);
}

void HitTester::ToggleBlock() {
    if (FighterCore* t = target.Get()) t->SetIsBlocking(!t->IsBlocking());
}

void HitTester::TargetDodge() {
    // The routine that Dodge returns is started on this component, not on the target. A busy
    // target ignores the request.
    if (FighterCore* t = target.Get(); t && !t->IsBusy()) StartRoutine(t->Dodge(eng::Vec3(0), false));
}

void HitTester::TargetRespawn() {
    if (FighterCore* t = target.Get()) t->Respawn();
}

void HitTester::Play(const TesterStrike& strike) {
    FighterCore* self = self_.Get();
    QM_Core::AnimGraph* graph = self ? self->animGraph.Get() : nullptr;
    if (!strike.clip || !graph) {
        Land(strike);
        return;
    }
    if (self) self->SetAction(FighterAction::Attacking);
    // The callbacks run after this function has returned. They hold a reference that is tested
    // before use and their own copy of the strike, since the strikes list may have changed by
    // then.
    eng::Ref<HitTester> me(this);
    const TesterStrike copy = strike;
    QM_Core::ActionData land;
    // The time is a fraction of the clip: 0.5 lands the blow halfway through, whatever the clip's
    // length.
    land.normalizeTime = strike.hitTime;
    land.action = [me, copy] {
        if (HitTester* tester = me.Get()) tester->Land(copy);
    };
    // The callback clears the Attacking action set above; it names that action so that the reset
    // is tied to this one.
    graph->Crossfade(strike.clip, nullptr, true, QM_Core::Mask::Null, false, 0.15f, 0.2f, 1, {},
                     [me] {
                         if (HitTester* tester = me.Get())
                             if (FighterCore* s = tester->self_.Get()) s->ResetActionToNone(FighterAction::Attacking);
                     },
                     false, {land});
}

// Both fighters are looked up again here because either may have gone between the start of the
// clip and the blow.
void HitTester::Land(const TesterStrike& strike) {
    FighterCore* self = self_.Get();
    FighterCore* victim = target.Get();
    if (!self || !victim) return;
    CombatHitData hit;
    hit.Damage = strike.damage;
    hit.HitType = QM_Core::HitType::Melee;
    hit.HitDirection = strike.hitDirection;
    hit.ReactionTag = strike.reactionTag;
    hit.AttackType = strike.attackType;
    hit.IsUnBlockableHit = strike.unblockable;
    hit.IsFinisher = strike.finisher;
    hit.AttackName = strike.name;
    // Set before the hit is delivered, so code that runs in response already finds the victim as
    // the striker's target.
    self->TargetOfAttack.Reset(victim);
    // With a hitbox the hit enters through the victim's trigger handling; without one it goes
    // directly to TakeHit, which is given the striker. Only one branch runs, so hit is moved from
    // once.
    if (eng::Collider* box = hitbox.Get())
        victim->OnTriggerEnterAction(*box, nullptr, std::move(hit));
    else
        victim->TakeHit(std::move(hit), self);
}

}  // namespace QM_CombatCore
