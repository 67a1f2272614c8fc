/*
 * Checks the feedback around fights: floating damage numbers and death words, the web line thrown
 * at a target, and the waves of test enemies. Damage reaches the manager without a direct call
 * from the test, whereas death words, webs and the first wave are asked for by name. Results are
 * read from the world, from the FloatingTexts layer, the WebLine object and the manager's list of
 * living enemies.
 */
#include "world/player/player_fight_manager_zorv.h"

#include <string>

#include "core/damage/damagable.h"
#include "engine/render/effects.h"
#include "engine/scene/world.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "melee/combat_core/fighter_fixture.h"
#include "traversal/grappling/grappling_hook_controller.h"

namespace {

using QM_CombatCore::FighterCore;

// One number template and one word template, so the manager's pick between templates has a single
// outcome and the texts can be compared exactly.
struct FightFeedbackFixture : QM_CombatCore::test::FighterFixture {
    PlayerFightManagerZorv* manager = nullptr;

    FightFeedbackFixture() {
        eng::Object& o = Create("FightFeedback");
        manager = &o.Add<PlayerFightManagerZorv>();
        manager->DamageNumbers.emplace_back(&FloatingTemplate("Number", "", &o));
        manager->DeathTexts.emplace_back(&FloatingTemplate("Word", "K.O.!", &o));
    }
    // Created inactive so that the template itself does not run as a floating text. The format
    // turns a damage of 20 into "-20".
    eng::Object& FloatingTemplate(std::string name, std::string text, eng::Object* parent) {
        eng::Object& t = CreateInactive(std::move(name), parent);
        t.Add<eng::UiRect>();
        t.Add<eng::UiText>().text = text;
        t.Add<eng::FloatingText>().format = "-{}";
        return t;
    }
    /// The floating texts on the screen now.
    std::vector<eng::FloatingText*> Shown() {
        std::vector<eng::FloatingText*> out;
        if (eng::Object* layer = world.Find("FloatingTexts")) layer->GetAllInChildren(out);
        return out;
    }
};

TEST(PlayerFightManagerZorv, AHitShowsItsNumberAndADeathItsWordOverTheObject) {
    FightFeedbackFixture f;
    eng::Object& crate = f.Create("Crate");
    crate.transform().SetPosition({4, 0, 2});
    crate.Add<QM_Core::Damagable>().TakeDamage(20, QM_Core::HitType::Ranged, nullptr);
    auto shown = f.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Get<eng::UiText>()->text, "-20");
    // The text floats 2 m above the object's position: (4, 0, 2) gives (4, 2, 2).
    EXPECT_EQ(shown[0]->worldPosition, eng::Vec3(4, 2, 2));

    f.manager->SpawnDeathParticle({1, 0, 1});
    shown = f.Shown();
    // No frame has passed, so the number is still there and the word comes second.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->Get<eng::UiText>()->text, "K.O.!");
    EXPECT_EQ(shown[1]->worldPosition, eng::Vec3(1, 2, 1));
}

TEST(PlayerFightManagerZorv, TheWebRunsFromTheHandToWhereTheTargetWasAndFadesInASecond) {
    FightFeedbackFixture f;
    FighterCore& hero = f.MakeFighter("Thrower");
    auto& hook = hero.object().Add<QM_GrapplingSystem::GrapplingHookController>();
    hook.SetEnabled(false);  // only its rope's colour is wanted here
    hook.ropeMaterial = {0.12f, 0.13f, 0.17f, 1};
    FighterCore& thug = f.MakeFighter("Thug");
    thug.transform().SetPosition({0, 0, 6});
    f.Frames(2);

    f.manager->ThrowWeb(hero.object());
    EXPECT_EQ(f.world.Find("WebLine"), nullptr) << "no target, no web";

    hero.SetTarget(&thug);
    // Read before the throw, with no frame in between, so the animation cannot move the hand away
    // from the point the web starts at.
    const eng::Vec3 hand = hero.animator->GetBone(eng::Bone::RightHand)->position();
    f.manager->ThrowWeb(hero.object());
    eng::Object* web = f.world.Find("WebLine");
    ASSERT_NE(web, nullptr);
    auto* line = web->Get<eng::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_LT(eng::Distance(line->positions[0], hand), 1e-4);
    // The web ends 1 m above the target's feet, at (0, 1, 6).
    EXPECT_EQ(line->positions[1], eng::Vec3(0, 1, 6));

    // The target steps aside while the web is out; the far end must stay where the target was at
    // the throw.
    thug.transform().SetPosition({3, 0, 6});
    f.Step(0.5);
    // The alpha falls evenly over one second, so half is left after 0.5 s. The line is gone by
    // 1.05 s.
    EXPECT_NEAR(line->startColor.a, 0.5f, 0.05f);
    EXPECT_EQ(line->endColor, line->startColor);
    EXPECT_EQ(line->startColor.r, 0.12f) << "drawn in the thrower's rope colour";
    EXPECT_EQ(line->startColor.b, 0.17f);
    EXPECT_EQ(line->positions[1], eng::Vec3(0, 1, 6));
    f.Step(0.55);
    EXPECT_EQ(f.world.Find("WebLine"), nullptr);
}

TEST(PlayerFightManagerZorv, AClearedTestWaveIsFollowedByTheNextTwoSecondsLater) {
    FightFeedbackFixture f;
    // The enemies need a FighterCore, whose OnDeath is how the manager learns that one has fallen.
    f.AddContent("test/Enemy", R"({"name": "Enemy", "components": {"Damagable": {}, "FighterCore": {}}})");
    f.manager->EnemiesPrefab = {"test/Enemy"};
    for (float x : {-3.0f, 3.0f}) {
        eng::Object& point = f.Create("Spawn");
        point.transform().SetPosition({x, 0, 8});
        f.manager->SpawnPoints.emplace_back(&point.transform());
    }
    f.manager->SpawnWave();
    ASSERT_EQ(f.manager->aliveEnemies.size(), 2u);
    eng::Object* first = f.manager->aliveEnemies[0].Get();
    eng::Object* second = f.manager->aliveEnemies[1].Get();
    EXPECT_EQ(first->transform().position(), eng::Vec3(-3, 0, 8));

    auto* fighter = first->Get<FighterCore>();
    // Raises the event alone, without real damage, so the first fighter still exists and can raise
    // it again below.
    fighter->OnDeath.Raise(fighter);
    EXPECT_EQ(f.manager->aliveEnemies.size(), 1u);
    // The destroyed enemy stays on the list until another death makes the manager look through it.
    // Raising the first one's event a second time does that and must not upset the count.
    f.world.Destroy(*second);  // gone some other way: the next death counts it out
    f.Frame();
    fighter->OnDeath.Raise(fighter);
    EXPECT_TRUE(f.manager->aliveEnemies.empty());
    // Stops just short of the two seconds; the next 0.2 s carry the time past them and bring both
    // spawn points a new enemy.
    f.Step(1.9);
    EXPECT_TRUE(f.manager->aliveEnemies.empty());
    f.Step(0.2);
    EXPECT_EQ(f.manager->aliveEnemies.size(), 2u);
}

}  // namespace
