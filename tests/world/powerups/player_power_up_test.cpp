/*
 * Tests the four power-ups on a hero among damageable targets. Two tests call GiveDamage()
 * directly, to see who is hit, how often and in what manner. The third calls Use() and watches the
 * world frame by frame, recording when the burst, the damage, the hand effects and the hero's
 * controls come and go. Effects are recognised by object name, and the controls through a HUD
 * registered on the IGameplayHud port.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ports/gameplay_hud.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "melee/combat_core/fighter_fixture.h"
#include "shooter/projectiles/shooter_bone_damage_handler.h"
#include "world/powerups/player_power_ups1.h"
#include "world/powerups/player_power_ups2.h"
#include "world/powerups/player_power_ups3.h"
#include "world/powerups/player_power_ups4.h"

namespace {

/// Stands in for the HUD: remembers whether the hero's controls are shown.
class ControlsBoard : public eng::Component, public IGameplayHud {
public:
    // Starts true, as before any power-up, so that a false after Use() can only come from a
    // HeroControlStatus() call.
    bool shown = true;
    void OnCreate() override { Port<IGameplayHud>::Register(*this); }
    void OnDestroy() override { Port<IGameplayHud>::Unregister(*this); }
    void ShowAmmoOutPanel(IRewardedAmmo*) override {}
    void HeroControlStatus(bool status) override { shown = status; }
    void ShowSwingAdLabel(bool) override {}
};

// A world with physics, the hero with a collider of his own, and a carried child with its own
// health and collider, well within reach of any blow struck at his feet.
struct PowerUpFixture : QM_CombatCore::test::FighterFixture {
    QM_CombatCore::FighterCore* hero = nullptr;
    ControlsBoard* hud = nullptr;

    PowerUpFixture() {
        world.AddModule(std::make_unique<eng::Physics>());
        hud = &Create("Hud").Add<ControlsBoard>();
        // The two effects are bare named objects; the names are what the tests search for.
        AddContent("test/Hand", R"({"name": "Hand"})");
        AddContent("test/Burst", R"({"name": "Burst"})");
        hero = &MakeFighter("Hero");
        Collider(hero->object(), {0, 0.9f, 0});
        eng::Object& carried = Create("Carried", &hero->object());
        carried.Add<QM_Core::Damagable>();
        Collider(carried, {0.4f, 1, 0});
    }
    static void Collider(eng::Object& o, eng::Vec3 center) {
        auto& box = o.Add<eng::BoxCollider>();
        box.center = center;
        box.size = {0.4f, 0.4f, 0.4f};
    }
    // Health sits on the parent and the colliders on its children, so a hit on a part has to find
    // its way up. The parts are 0.5 apart and 0.4 high, and so never overlap.
    QM_Core::Damagable& Target(std::string name, eng::Vec3 at, int colliders) {
        eng::Object& o = Create(std::move(name));
        o.transform().SetPosition(at);
        auto& health = o.Add<QM_Core::Damagable>();
        for (int i = 0; i < colliders; ++i)
            Collider(Create("Part", &o), {0, 0.3f + 0.5f * i, 0});
        return health;
    }
    // Both effects are set before the caller can use the power-up. The type chooses the sequence;
    // the rest is the same for all four.
    template <class P>
    P& PowerUp() {
        auto& p = Create("PowerUp").Add<P>();
        p.HandParticle = "test/Hand";
        p.EndParticle = "test/Burst";
        return p;
    }
    float Health(const char* name) { return world.Find(name)->Get<QM_Core::Damagable>()->CurrentHealth(); }
};

TEST(PlayerPowerUpBase, TheAreaDamageHitsEachColliderInReachOnceAndNeverTheHeroOrWhatHeCarries) {
    PowerUpFixture f;
    f.Target("FiveParts", {0, 0, 5}, 5);
    f.Target("OnePart", {-6, 0, 0}, 1);
    // At 25 it lies out of reach, while the target at 6 is still hit.
    f.Target("Beyond", {0, 0, 25}, 1);
    f.Target("Shielded", {3, 0, 0}, 1).SetCanTakeHit(false);
    eng::Object& boned = f.Create("Boned");
    boned.transform().SetPosition({0, 0, -4});
    boned.Add<QM_Core::Damagable>();
    // The handler sits on the bone and the health on its parent: 20 * 2 = 40 is taken from the
    // body's 100.
    eng::Object& head = f.Create("Head", &boned);
    head.Add<eng::SphereCollider>().radius = 0.15f;
    head.Add<QM_ShooterSystem::ShooterBoneDamageHandler>().damageMultiplier = 2;
    // A frame with everything in place before the blow is struck.
    f.Frame();

    f.PowerUp<PlayerPowerUps1>().GiveDamage(f.hero->object(), {0, 0, 0});
    EXPECT_EQ(f.Health("FiveParts"), 0) << "five colliders, five hits of 20";
    EXPECT_EQ(f.Health("OnePart"), 80);
    EXPECT_EQ(f.Health("Beyond"), 100);
    EXPECT_EQ(f.Health("Shielded"), 100);
    EXPECT_EQ(f.Health("Boned"), 60) << "a hit bone's multiplier";
    EXPECT_EQ(f.Health("Hero"), 100);
    EXPECT_EQ(f.Health("Carried"), 100);
}

TEST(PlayerPowerUpBase, AFighterTheHeroTreatsAsAnEnemyTakesTheHitAsAFighterAndTurnsOnHim) {
    PowerUpFixture f;
    QM_CombatCore::FighterCore& thug = f.MakeFighter("Thug");
    thug.transform().SetPosition({0, 0, 4});
    // Layer and mask must agree in both directions: bit 7 makes the thug an enemy to the hero, and
    // bit 6 lets the thug take the hero as his target.
    thug.object().SetLayer(7);
    f.hero->targetLayer = 1u << 7;
    f.hero->object().SetLayer(6);
    thug.targetLayer = 1u << 6;  // he fights back against the hero's layer
    auto& capsule = thug.object().Add<eng::CapsuleCollider>();
    capsule.center = {0, 0.9f, 0};
    // He keeps the layer he was made with, outside the hero's mask, yet stands just as near as the
    // thug.
    QM_CombatCore::FighterCore& bystander = f.MakeFighter("Bystander");
    bystander.transform().SetPosition({0, 0, -4});
    auto& other = bystander.object().Add<eng::CapsuleCollider>();
    other.center = {0, 0.9f, 0};
    f.Frames(2);

    f.PowerUp<PlayerPowerUps3>().GiveDamage(f.hero->object(), {0, 0, 0});
    EXPECT_EQ(f.Health("Thug"), 80);
    EXPECT_EQ(thug.Target(), f.hero) << "a fighter's hit turns him on his attacker";
    // The loss is the same 20 for both, so only the target tells the two kinds of hit apart.
    EXPECT_EQ(f.Health("Bystander"), 80);
    EXPECT_EQ(bystander.Target(), nullptr) << "plain damage for someone not on the target layers";
}

TEST(PlayerPowerUps, EachSequenceStrikesAndGivesTheControlsBackOnItsOwnTimeline) {
    struct Case {
        const char* name;
        std::function<PlayerPowerUpBase&(PowerUpFixture&)> make;
        size_t hands;
        // Seconds from the press. In the first three sequences the burst lasts 2 s, for example
        // from 0.8 to 2.8 in the second; in the fourth it lasts 3 s, from 1.0 to 4.0.
        float burstAt, damageAt, handsOffAt, backAt, burstGoneAt;
    } cases[] = {
        {"1", [](PowerUpFixture& f) -> PlayerPowerUpBase& { return f.PowerUp<PlayerPowerUps1>(); }, 2, 1.9f, 1.9f, 1.9f,
         2.4f, 3.9f},
        {"2", [](PowerUpFixture& f) -> PlayerPowerUpBase& { return f.PowerUp<PlayerPowerUps2>(); }, 2, 0.8f, 1.8f, 1.8f,
         2.8f, 2.8f},
        {"3", [](PowerUpFixture& f) -> PlayerPowerUpBase& { return f.PowerUp<PlayerPowerUps3>(); }, 2, 0.5f, 0.5f, 1.5f,
         2.5f, 2.5f},
        {"4", [](PowerUpFixture& f) -> PlayerPowerUpBase& { return f.PowerUp<PlayerPowerUps4>(); }, 1, 1.0f, 1.4f, 2.4f,
         3.4f, 4.0f},
    };
    for (const Case& c : cases) {
        PowerUpFixture f;
        f.Target("Dummy", {0, 0, 3}, 1);
        PlayerPowerUpBase& powerUp = c.make(f);
        f.Frame();
        auto* health = f.hero->object().Get<QM_Core::Damagable>();

        // No frame runs between this call and the checks below: the hand effects, the hidden
        // controls and the protection from hits must all be there on return.
        powerUp.Use(&f.hero->object());
        std::vector<eng::Object*> hands;
        for (eng::Bone bone : {eng::Bone::RightHand, eng::Bone::LeftHand})
            if (eng::Object* hand = f.hero->animator->GetBone(bone)->object().Find("Hand")) hands.push_back(hand);
        EXPECT_EQ(hands.size(), c.hands) << c.name;
        EXPECT_FALSE(f.hud->shown) << c.name;
        EXPECT_FALSE(health->CanTakeHit()) << c.name;

        // The first frame of game time at which each thing was seen, from the press.
        float burst = -1, damage = -1, handsOff = -1, back = -1, burstGone = -1;
        // Five seconds, one more than the latest event in the table, so a late second blow would
        // still show in the final health.
        for (int frame = 1; frame <= 300; ++frame) {
            f.Frame();
            const float t = frame / 60.0f;
            const bool burstThere = f.world.Find("Burst") != nullptr;
            if (burst < 0 && burstThere) burst = t;
            // Counts only after the burst has been seen; otherwise its absence at the start would
            // pass for its end.
            if (burst >= 0 && burstGone < 0 && !burstThere) burstGone = t;
            if (damage < 0 && f.Health("Dummy") < 100) damage = t;
            // The right hand is enough: even the fourth sequence, with its single effect, holds it
            // there.
            if (handsOff < 0 && !f.hero->animator->GetBone(eng::Bone::RightHand)->object().Find("Hand")) handsOff = t;
            if (back < 0 && f.hud->shown) {
                back = t;
                // Controls and vulnerability return together, so this is checked in the very frame
                // the controls come back.
                EXPECT_TRUE(health->CanTakeHit()) << c.name;
            }
        }
        // A frame and a half, 0.025 s, allows for an event falling on the frame beside the
        // expected one.
        constexpr float kFrame = 1.5f / 60;
        EXPECT_NEAR(burst, c.burstAt, kFrame) << c.name;
        EXPECT_NEAR(damage, c.damageAt, kFrame) << c.name;
        EXPECT_NEAR(handsOff, c.handsOffAt, kFrame) << c.name;
        EXPECT_NEAR(back, c.backAt, kFrame) << c.name;
        EXPECT_NEAR(burstGone, c.burstGoneAt, kFrame) << c.name;
        EXPECT_EQ(f.Health("Dummy"), 80) << c.name << ": one blow";
    }
}

}  // namespace
