/*
 * Covers the reward props, the treasure chest and the clip that opens its lid. A base scene
 * provides a hero, a stranger and a maker of props; the chest scene adds a cash pool, a HUD button
 * and the chest itself. Trigger entries are handed over by call, and stepping the scene then
 * carries the timed parts along. Results are read back from the economy, the hero's Damagable, the
 * pool's active children and the scale and active state of the objects.
 */
#include "world/props/enviroment_props.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/economy/player_economy_manager.h"
#include "core/damage/damagable.h"
#include "core/player/player_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_button.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "support/scene_fixture.h"
#include "world/props/box_clip_player.h"
#include "world/props/cash_drop_pool.h"
#include "world/props/cash_pickup.h"
#include "world/props/env_cash_props.h"
#include "world/props/env_energy_props.h"
#include "world/props/env_health_props.h"
#include "world/props/env_treasure_box_prop.h"
#include "world/props/treasure_box_animation_listener.h"

namespace OpenWorldZorv {
namespace {

using eng::Object;

struct PropScene : eng::test::SceneFixture {
    Object* hero = nullptr;
    eng::Collider* heroCollider = nullptr;
    eng::Collider* strangerCollider = nullptr;

    // Pass false for a hero without a Damagable. Health() dereferences that component, so it may
    // be called only in scenes built with it.
    explicit PropScene(bool heroHealth = true) {
        world.AddModule(std::make_unique<eng::Tweens>(world));
        hero = &Create("Hero");
        hero->Add<QM_Core::PlayerController>();
        if (heroHealth) hero->Add<QM_Core::Damagable>();
        hero->transform().SetPosition({100, 0, 100});  // out of every trigger: entries are handed over by the tests
        heroCollider = &Create("Feet", hero).Add<eng::SphereCollider>();
        strangerCollider = &Create("Stranger").Add<eng::SphereCollider>();
    }
    // P must have CollectedParticle and ParticleSpawnoffset. The object is created active, so a
    // test sets the reward right after this call, before the first frame or entry.
    template <class P>
    P& Prop(const char* name) {
        Object& o = Create(name);
        o.Add<eng::BoxCollider>().isTrigger = true;
        auto& prop = o.Add<P>();
        prop.CollectedParticle = "fx/Puff";
        // The props stand at height 0, so the puff is expected at height 1.
        prop.ParticleSpawnoffset = {0, 1, 0};
        AddContent("fx/Puff", R"({"name": "Puff"})");
        return prop;
    }
    QM_Core::Damagable& Health() { return *hero->Get<QM_Core::Damagable>(); }
};

TEST(EnviromentProps, EachKindGivesItsRewardOnceToTheHeroAloneThenPuffsAndVanishes) {
    PropScene s;
    auto& cash = s.Prop<Env_CashProps>("Cash");
    cash.RewardedCash = 120;
    auto& energy = s.Prop<Env_EnergyProps>("Energy");
    energy.RewardedEnergy = 30;
    auto& health = s.Prop<Env_HealthProps>("Health");
    health.RewardedHealth = 25;
    s.Frame();
    // Both values start at 100 and are lowered first, so that the gains can be seen. Breath goes
    // 100 - 50 + 30 = 80.
    s.Health().UpdateBreath(-50);
    s.Health().UpdateHealth(-40);

    // The stranger goes first, while the prop is still there to be taken.
    cash.OnTriggerEnter(*s.strangerCollider);
    EXPECT_TRUE(cash.object().activeSelf()) << "only the hero takes it";
    cash.OnTriggerEnter(*s.heroCollider);
    energy.OnTriggerEnter(*s.heroCollider);
    health.OnTriggerEnter(*s.heroCollider);

    EXPECT_EQ(PlayerEconomyManager::CurrentCash(s.world), 120);
    EXPECT_FLOAT_EQ(s.Health().CurrentBreath(), 80);
    // The health reward raises the limit as well as the current value: 100 + 25 = 125, and 100 -
    // 40 + 25 = 85.
    EXPECT_FLOAT_EQ(s.Health().MaxHealth(), 125);
    EXPECT_FLOAT_EQ(s.Health().CurrentHealth(), 85);
    for (Object* prop : {&cash.object(), &energy.object(), &health.object()})
        EXPECT_FALSE(prop->activeSelf());
    // The lookup is by name and may find the puff of any of the three props; they share one height
    // and one offset, so the check holds for each.
    Object* puff = s.world.Find("Puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_NEAR(puff->transform().position().y, 1, 1e-4f);
}

TEST(EnviromentProps, EnergyAndHealthWithoutAHeroHealthGiveNothingButStillVanish) {
    // The hero is still recognised by his PlayerController, so the props are taken even though
    // there is no Damagable to receive the reward.
    PropScene s(false);
    auto& energy = s.Prop<Env_EnergyProps>("Energy");
    energy.RewardedEnergy = 30;
    auto& health = s.Prop<Env_HealthProps>("Health");
    health.RewardedHealth = 25;
    s.Frame();
    energy.OnTriggerEnter(*s.heroCollider);
    health.OnTriggerEnter(*s.heroCollider);
    EXPECT_FALSE(energy.object().activeSelf());
    EXPECT_FALSE(health.object().activeSelf());
}

struct ChestScene : PropScene {
    EnvTreasureBoxProp* chest = nullptr;
    Object* ring = nullptr;
    eng::Collider* trigger = nullptr;
    eng::UiButton* button = nullptr;
    CashDropPool* pool = nullptr;

    ChestScene() {
        world.AddModule(std::make_unique<eng::Physics>());
        AddContent("cash/Notes", R"({"name": "Notes", "components": {
            "SphereCollider": {"isTrigger": true, "radius": 0.5}, "CashPickup": {}}})");
        // Inactive until its template list is set, as the pool builds its copies when it starts.
        Object& poolObject = CreateInactive("CashPool");
        pool = &poolObject.Add<CashDropPool>();
        pool->cashPrefabs = {"cash/Notes"};
        poolObject.SetActive(true);

        Object& hud = CreateInactive("Hud");
        button = &Create("TreasureBtn", &hud).Add<eng::UiButton>();
        // Hidden from the start, so a visible button can only come from the chest's offer.
        button->object().SetActive(false);
        hud.Add<GameUiManagerZorv>().OpenTreasureBtn.Reset(button);
        hud.SetActive(true);

        Object& o = CreateInactive("Chest");
        // Far from the hero at (100, 0, 100), so physics reports no entry of its own and the tests
        // decide when he is there.
        o.transform().SetPosition({-30, 0, 12});
        trigger = &o.Add<eng::BoxCollider>();
        trigger->isTrigger = true;
        ring = &Create("Ring", &o);
        // The chest itself has to show the ring when it becomes ready, which the tests check.
        ring->SetActive(false);
        chest = &o.Add<EnvTreasureBoxProp>();
        chest->triggerCol.Reset(trigger);
        chest->RingParticle.Reset(ring);
        o.SetActive(true);
        Frame();
    }
    size_t CashOut() {
        size_t out = 0;
        for (Object* child : pool->object().children())
            out += child->activeSelf();
        return out;
    }
};

TEST(EnvTreasureBoxProp, OffersItsButtonWhileTheHeroStandsAtItUntilItOpens) {
    ChestScene s;
    // The chest becomes ready one second after it is switched on; the extra 0.05 s steps past that
    // moment.
    s.Step(1.05);
    EXPECT_TRUE(s.ring->activeSelf());
    EXPECT_TRUE(s.trigger->enabled());

    s.chest->OnTriggerEnter(*s.strangerCollider);
    EXPECT_FALSE(s.button->object().activeSelf());
    s.chest->OnTriggerEnter(*s.heroCollider);
    EXPECT_TRUE(s.button->object().activeSelf());
    s.chest->OnTriggerExit(*s.heroCollider);
    EXPECT_FALSE(s.button->object().activeSelf());
    s.chest->OnTriggerEnter(*s.heroCollider);
    ASSERT_TRUE(s.button->object().activeSelf());
    // Enter, leave and enter again must leave a single listener, or one press would open the chest
    // twice.
    EXPECT_EQ(s.button->OnClick.Count(), 1u) << "entering again does not add a second listener";

    ASSERT_TRUE(s.button->Press());  // no advertising here: the chest opens at once
    EXPECT_FALSE(s.button->object().activeSelf());
    // Opening also takes the listener off, so the shared HUD button no longer refers to this
    // chest.
    EXPECT_EQ(s.button->OnClick.Count(), 0u);
    EXPECT_FALSE(s.ring->activeSelf());
    EXPECT_FALSE(s.trigger->enabled());
}

TEST(EnvTreasureBoxProp, AWatchedVideoSpillsFiveToSevenPickupsAtTwoSecondsAndTheChestIsGoneAtThreeAndAHalf) {
    ChestScene s;
    s.Step(1.05);
    // Calls the callback directly, so the opening is timed from here without the button.
    s.chest->OnTreasureVideoWatched();
    s.Step(2.05);
    EXPECT_EQ(s.CashOut(), 0u);
    // Nothing is out after 2.05 s of stepping and the pickups are there after 2.15 s, which
    // brackets the spill.
    s.Step(0.1);
    const size_t spilled = s.CashOut();
    EXPECT_GE(spilled, 5u);
    EXPECT_LE(spilled, 7u);
    for (Object* child : s.pool->object().children())
        if (child->activeSelf()) {
            eng::Vec3 at = child->transform().position();
            // The chest stands at x -30, z 12, so this is the distance on the ground from its
            // middle, at most 3 m.
            EXPECT_LE(glm::length(eng::Vec2(at.x + 30, at.z - 12)), 3 + 1e-4f);
        }
    // Total 2.05 + 0.1 + 1.3 = 3.45 s: still there but already shrinking. The 0.2 s that follow
    // lead to 3.65 s, when it is off.
    s.Step(1.3);
    EXPECT_TRUE(s.chest->object().activeSelf());
    EXPECT_LT(s.chest->transform().localScale().x, 1.0f) << "shrinking";
    s.Step(0.2);
    EXPECT_FALSE(s.chest->object().activeSelf());

    // Reuse has to undo everything the opening changed: the scale, the disabled trigger and the
    // hidden ring. The one-second wait runs again, so 0.9 s is too early and 1.1 s is enough.
    s.chest->object().SetActive(true);
    s.Step(0.9);
    EXPECT_FALSE(s.ring->activeSelf());
    s.Step(0.2);
    EXPECT_TRUE(s.ring->activeSelf()) << "switched on anew, it is ready again after a second";
    EXPECT_TRUE(s.trigger->enabled());
    EXPECT_FLOAT_EQ(s.chest->transform().localScale().x, 1);
}

TEST(TreasureChestClips, TheOpeningClipSwingsTheLidAndItsEventSwellsTheRingOnceThenHidesIt) {
    PropScene s;
    Object& box = s.Create("Box");
    Object& lid = s.Create("Lid", &box);
    Object& ringObject = s.Create("Burst");
    auto& clips = box.Add<BoxClipPlayer>();
    clips.lid.Reset(&lid.transform());
    BoxClip open;
    open.name = "Open";
    open.length = 1;
    // The lid reaches 100 degrees halfway through the clip and holds there. With a length of 1,
    // key times read the same as seconds or as a share of the clip.
    open.keys = {{0, 0, 0}, {0.5f, 100, 0}, {1, 100, 0}};
    // The event finds its listener by this text, so the spelling matters, odd capital included.
    open.events = {{0.3f, "PlayRIngAnimation"}};
    clips.clips = {open};
    auto& listener = box.Add<TreasureBoxAnimationListener>();
    listener.RingAnim.Reset(&ringObject.transform());
    listener.RingAnimScale = {2, 1, 2};
    listener.RingAnimTime = 0.5f;
    s.Frame();
    // The listener flattens the ring to nothing before any clip plays, whatever scale it was built
    // with.
    EXPECT_FLOAT_EQ(ringObject.transform().localScale().x, 0);

    clips.Play("Open");
    s.Step(0.4);
    EXPECT_GT(ringObject.transform().localScale().x, 0) << "the event at 0.3 of the clip started the swell";
    // Now 0.6 s in, past the key at 0.5, so the lid should be fully open.
    s.Step(0.2);
    // The angle of a rotation carries no sign, so this checks how far the lid swung and not which
    // way.
    const float lidPitch = glm::degrees(glm::angle(lid.transform().localRotation()));
    EXPECT_NEAR(lidPitch, 100, 1);
    // At 1.1 s both have ended: the swell at 0.3 + 0.5 = 0.8 s and the clip at 1 s.
    s.Step(0.5);
    EXPECT_FLOAT_EQ(ringObject.transform().localScale().x, 0) << "the ring is gone again after its swell";
    EXPECT_TRUE(clips.playing().empty());
}

}  // namespace
}  // namespace OpenWorldZorv
