/*
 * Shows the feedback of fights and runs the enemy waves. Damage numbers and death texts are
 * floating texts made from a randomly drawn template, and a thrown web is a line object that a
 * coroutine fades and destroys. Waves form a loop: SpawnWave fills aliveEnemies and listens for
 * deaths, and OnWaveEnemyDeath empties the list and schedules SpawnWave again. Other code can
 * reach the damage numbers and the web through the ports registered in OnCreate.
 */
#include "world/player/player_fight_manager_zorv.h"

#include <algorithm>

#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/ports/port.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/floating_text.h"
#include "melee/combat_core/fighter_core.h"
#include "traversal/grappling/grappling_hook_controller.h"

namespace {
eng::ComponentRegistration<PlayerFightManagerZorv> registration("PlayerFightManagerZorv");
}

void PlayerFightManagerZorv::Describe(eng::Fields& f) {
    f("DeathParticleOffset", DeathParticleOffset, {.unit = "m"});
    f("DamageNumberOffset", DamageNumberOffset, {.unit = "m"});
    f("EnemyDeathEffectParticle", EnemyDeathEffectParticle);
    f("DeathTexts", DeathTexts);
    f("DamageNumbers", DamageNumbers);
    f("SpawnWebSound", SpawnWebSound);
    f("EnemiesPrefab", EnemiesPrefab);
    f("SpawnPoints", SpawnPoints);
    f("aliveEnemies", aliveEnemies);
    f.Method("SpawnWave", &PlayerFightManagerZorv::SpawnWave);
}

void PlayerFightManagerZorv::OnCreate() {
    instance_.Reset(this);
    Port<IDamageNumbers>::Register(*this);
    Port<IWebLine>::Register(*this);
}

void PlayerFightManagerZorv::OnDestroy() {
    Port<IDamageNumbers>::Unregister(*this);
    Port<IWebLine>::Unregister(*this);
    // A newer instance may have taken the slot, so it is cleared only when it still points here.
    if (instance_.Get() == this) instance_.Reset();
}

// The result is null for an empty list and may be null for an unset entry, so callers test it and
// then show nothing. The draw relies on Range leaving out its upper bound: three templates give
// indices 0 to 2.
eng::Object* PlayerFightManagerZorv::RandomTemplate(const std::vector<eng::Ref<eng::Object>>& templates) {
    if (templates.empty()) return nullptr;
    // The look of a number or word is the HUD's draw, not the fight's.
    return templates[size_t(world().random("ui").Range(0, int(templates.size())))].Get();
}

void PlayerFightManagerZorv::SpawnDamage(eng::Vec3 position, float damage) {
    if (eng::Object* templ = RandomTemplate(DamageNumbers))
        eng::FloatingText::Spawn(world(), *templ, position + DamageNumberOffset, damage);
}

// What appears is a text from DeathTexts, spawned without the number that SpawnDamage passes
// along.
void PlayerFightManagerZorv::SpawnDeathParticle(eng::Vec3 position) {
    if (eng::Object* templ = RandomTemplate(DeathTexts))
        eng::FloatingText::Spawn(world(), *templ, position + DeathParticleOffset);
}

void PlayerFightManagerZorv::ThrowWeb(eng::Object& fighter) {
    auto* core = fighter.Get<QM_CombatCore::FighterCore>();
    QM_CombatCore::FighterCore* target = core ? core->Target() : nullptr;
    // Without a target there is neither a line nor a sound.
    if (!target) return;
    // The fighter's own position is the fallback when there is no animator or no right hand bone.
    eng::Vec3 from = fighter.transform().position();
    if (auto* animator = fighter.GetInChildren<eng::Animator>(true))
        if (eng::Transform* hand = animator->GetBone(eng::Bone::RightHand)) from = hand->position();

    // The web is drawn in the fighter's own rope colour, white for one without a hook.
    eng::Color rope{1, 1, 1, 1};
    if (auto* hook = fighter.Get<QM_GrapplingSystem::GrapplingHookController>()) rope = hook->ropeMaterial;

    eng::Object& line = world().CreateObject("WebLine");
    auto& renderer = line.Add<eng::LineRenderer>();
    // The two ends are world positions set once. FadeWeb changes only the colour, so the line does
    // not follow the fighters as they move.
    renderer.useWorldSpace = true;
    renderer.startWidth = renderer.endWidth = kWebWidth;
    renderer.SetPositionCount(2);
    renderer.SetPosition(0, from);
    renderer.SetPosition(1, target->transform().position() + eng::Vec3(0, kWebTargetHeight, 0));
    StartRoutine(FadeWeb(eng::Ref<eng::Object>(&line), rope));

    if (auto* sounds = OpenWorldZorv::SoundManagerZorv::Instance())
        sounds->PlaySound(SpawnWebSound, transform().position(), false);
}

// The Ref and the colour are taken by value because the coroutine outlives the call to ThrowWeb.
// The Ref also ends the loop if something else destroys the line first.
eng::Routine PlayerFightManagerZorv::FadeWeb(eng::Ref<eng::Object> line, eng::Color color) {
    float elapsed = 0;
    while (line) {
        elapsed += world().time().deltaTime;
        // The fade scales the rope's own alpha: with a lifetime of 1 s, a rope of alpha 0.8 is at
        // 0.6 after 0.25 s. The clamp keeps a long last frame from giving a negative alpha.
        const float alpha = 1 - std::clamp(elapsed / kWebLifetime, 0.0f, 1.0f);
        if (auto* renderer = line->Get<eng::LineRenderer>())
            renderer->startColor = renderer->endColor = eng::Color(color.r, color.g, color.b, color.a * alpha);
        if (elapsed >= kWebLifetime) {
            world().Destroy(*line);
            co_return;
        }
        co_await eng::NextFrame();
    }
}

void PlayerFightManagerZorv::SpawnWave() {
    aliveEnemies.clear();
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    // With nothing to spawn no death can follow, so the loop of waves stops here until SpawnWave
    // is called again.
    if (!content || EnemiesPrefab.empty()) return;
    for (auto& point : SpawnPoints) {
        if (!point) continue;
        // The template is drawn anew for each spawn point, so one wave can mix enemies.
        const std::string& path = EnemiesPrefab[size_t(world().random().Range(0, int(EnemiesPrefab.size())))];
        eng::Object* enemy = content->Instantiate(path, point->position(), point->rotation());
        if (!enemy) continue;
        enemy->SetActive(true);
        aliveEnemies.emplace_back(enemy);
        if (auto* fighter = enemy->Get<QM_CombatCore::FighterCore>())
            fighter->OnDeath.Add(this, &PlayerFightManagerZorv::OnWaveEnemyDeath);
    }
}

void PlayerFightManagerZorv::OnWaveEnemyDeath(QM_CombatCore::FighterCore* fighter) {
    // Entries whose object is already gone are dropped along with the dead fighter, so they cannot
    // hold the wave up. With A, B and C, where C was destroyed without dying, the death of A
    // removes A and C, and the death of B clears the wave.
    std::erase_if(aliveEnemies, [fighter](const eng::Ref<eng::Object>& enemy) {
        return !enemy || enemy->Get<QM_CombatCore::FighterCore>() == fighter;
    });
    if (!aliveEnemies.empty()) return;
    eng::log::Info("[PlayerFightManagerZorv] Wave cleared, the next one is coming");
    // The delay also keeps aliveEnemies from being refilled while the death event is still being
    // handled.
    CallLater("SpawnWave", kNextWaveDelay, &PlayerFightManagerZorv::SpawnWave);
}
