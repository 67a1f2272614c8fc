/*
 * Fires and sets off single rounds in an otherwise empty physics scene and checks what they do to
 * health, to each other and to their own objects. Blasts are armed in place and go off from their
 * update, while flying rounds are held back, given their owner and path through Initialize, and
 * then released. Damage is read as the drop from a starting health of 100. Several expectations
 * depend on how many frames have run, so adding or removing a frame can change what a test proves.
 */
#include "shooter/projectiles/shooter_ammo_object.h"

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/data/content_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shooter/projectiles/explosive_barrel.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_bone_damage_handler.h"
#include "shooter/shooter_fighter.h"
#include "shooter/shooter_settings.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem {
namespace {

using eng::test::SceneFixture;

// The ammo is registered in SetUp and its numbers are worked into the expected damages below, so a
// changed radius, damage or multiplier means new expectations. Physics is added before any
// collider is made, as blasts, flights and raycasts need it.
struct ShooterAmmoObjectTest : ::testing::Test {
    SceneFixture s;

    void SetUp() override {
        s.world.AddModule(std::make_unique<eng::Physics>());
        // The shot sits on a child, so the object that is instantiated and the one that carries
        // the component differ, and tests on the round's lifetime must follow the root.
        s.AddContent("test/Round",
                     R"({"name": "Round", "children": [{"name": "Shot", "components": {"ShooterAmmoObject": {}}}]})");
        // Damage runs from 50 at the centre to 3 at a radius of 3.
        s.AddContent("test/Blast",
                     R"({"type": "ShooterAmmo", "name": "Blast", "ammo": "test/Round", "isExplosive": true,
            "usesTimedExplosion": true, "timer": 0, "explosiveRadius": 3, "minDamage": 3, "explosionForce": 20,
            "attributeValues": [{"attributeType": "Decimal", "attributeName": "Damage", "floatValue": 50}]})");
        s.AddContent("test/Fireball", R"({"name": "Fireball"})");
        s.AddContent("test/Rocket",
                     R"({"type": "ShooterAmmo", "name": "Rocket", "ammo": "test/Round", "isExplosive": true,
            "explosiveRadius": 2, "explotionPrefab": "test/Fireball", "explotionLifeTime": 1,
            "attributeValues": [{"attributeType": "Decimal", "attributeName": "Damage", "floatValue": 40}]})");
        // No gravity keeps the flight on a straight line, and staying after the hit lets a test
        // look at the stuck arrow.
        s.AddContent("test/Arrow", R"({"type": "ShooterAmmo", "name": "Arrow", "ammo": "test/Round", "gravity": 0,
            "destroyImmediateAfterHit": false,
            "attributeValues": [{"attributeType": "Decimal", "attributeName": "Damage", "floatValue": 10}]})");
    }

    ShooterAmmo* Load(const char* path) { return s.Content().Load<ShooterAmmo>(path); }

    /// A copy armed as anything that sets off a blast without a gun arms it.
    ShooterAmmoObject* Arm(const char* ammo, eng::Vec3 at) {
        // ReadyToPerform comes after the ammo, because it lets the round act on its next update. A
        // test that launches the round turns it off again before any frame runs.
        eng::Object* copy = s.Content().Instantiate("test/Round", at, eng::Identity());
        auto* shot = copy->GetInChildren<ShooterAmmoObject>(true);
        shot->Ammo = Load(ammo);
        shot->ReadyToPerform = true;
        return shot;
    }

    // The collider is only 0.05 across its radius, so the distance to its surface and to its
    // centre hardly differ. The scene owns the object, and the reference is good until that object
    // is destroyed.
    QM_Core::Damagable& Target(const char* name, eng::Vec3 at) {
        eng::Object& o = s.Create(name);
        o.transform().SetPosition(at);
        auto& c = o.Add<eng::SphereCollider>();
        c.radius = 0.05f;
        return o.Add<QM_Core::Damagable>();
    }
};

// Damage falls in a straight line, 50 - 47 * distance / 3. At 1.5 that is 50 - 23.5 = 26.5, and at
// 2.97 it is 50 - 46.53 = 3.47. At 3.5 even the near side of the sphere, 3.45 away, is out of
// reach.
TEST_F(ShooterAmmoObjectTest, ABlastFallsFromFullDamageAtTheCentreToTheRimDamage) {
    auto& centre = Target("Centre", eng::Vec3(0, 0.5, 0));
    auto& half = Target("Half", eng::Vec3(1.5f, 0.5, 0));
    auto& rim = Target("Rim", eng::Vec3(0, 0.5, 2.97f));
    auto& beyond = Target("Beyond", eng::Vec3(0, 0.5, -3.5f));
    // One frame with the targets in place before the blast is armed.
    s.Frame();
    Arm("test/Blast", eng::Vec3(0, 0.5, 0));
    s.Frames(3);
    EXPECT_NEAR(100 - centre.CurrentHealth(), 50, 0.01);
    EXPECT_NEAR(100 - half.CurrentHealth(), 26.5, 0.01);
    EXPECT_NEAR(100 - rim.CurrentHealth(), 3.47, 0.05);
    EXPECT_EQ(beyond.CurrentHealth(), 100);
}

// The first update must leave the target whole, which gives whoever armed the blast one frame
// before it acts. The second does the damage and switches the shot's object off.
TEST_F(ShooterAmmoObjectTest, AFuseOfNoTimeGoesOffOnTheSecondUpdate) {
    auto& near = Target("Near", eng::Vec3(0, 0.5, 1));
    s.Frame();
    ShooterAmmoObject* shot = Arm("test/Blast", eng::Vec3(0, 0.5, 0));
    s.Frame();
    EXPECT_EQ(near.CurrentHealth(), 100);
    s.Frame();
    EXPECT_LT(near.CurrentHealth(), 100);
    EXPECT_FALSE(shot->object().activeSelf());
}

// At 2 from the centre the target would lose 50 - 47 * 2 / 3, about 18.7, without the wall, so a
// full 100 can only come from the shielding.
TEST_F(ShooterAmmoObjectTest, AWallBetweenTheBlastAndATargetShieldsIt) {
    auto& sheltered = Target("Sheltered", eng::Vec3(0, 0.5, 2));
    eng::Object& wall = s.Create("Wall");
    wall.transform().SetPosition(eng::Vec3(0, 0.5, 1));
    wall.Add<eng::BoxCollider>().size = eng::Vec3(3, 3, 0.2f);
    wall.SetLayer(8);  // what stands on the target's own layer shelters nothing
    s.Frame();
    Arm("test/Blast", eng::Vec3(0, 0.5, 0));
    s.Frames(3);
    EXPECT_EQ(sheltered.CurrentHealth(), 100);
}

TEST_F(ShooterAmmoObjectTest, ABarrelHitTwiceInOneFrameGoesUpOnce) {
    s.Build(
        R"({"name": "Barrel", "components": {"SphereCollider": {"radius": 0.4}, "Damagable": {"MaxHealth": 10, "CurrentHealth": 10},
        "ExplosiveBarrel": {"explosiveAmmo": "test/Blast"}}})");
    s.Frame();
    auto* barrel = s.world.FindComponent<ExplosiveBarrel>();
    ASSERT_NE(barrel, nullptr);
    // Each hit of 20 is enough to finish a barrel of 10 health. No frame runs between them, so the
    // barrel itself has to ignore the second one.
    barrel->damagable->TakeDamage(20, QM_Core::HitType::Ranged, nullptr);
    barrel->damagable->TakeDamage(20, QM_Core::HitType::Ranged, nullptr);
    std::vector<ShooterAmmoObject*> armed;
    s.world.FindComponents(armed);
    // The first hit arms its blast within the call, so the count is taken before the frame that
    // removes the barrel. Two here would mean double damage to everything near.
    EXPECT_EQ(armed.size(), 1u);
    s.Frame();
    EXPECT_EQ(s.world.FindComponent<ExplosiveBarrel>(), nullptr);
}

// The arm at 2 lies on the line to the head at 8. The arrow must pass the first and stop at the
// second, where 10 damage times the multiplier of 2 leaves 80.
TEST_F(ShooterAmmoObjectTest, HitBonesScaleTheDamageAndTheShootersOwnBonesLetTheShotThrough) {
    // With no layer ignored, only the shot's link to its shooter can let it through the arm.
    s.Create("Settings").Add<ShooterSettings>().hitIgnoreMask = 0;
    eng::Object* shooter = s.Build(R"({"name": "Shooter", "components": {"ShooterFighter": {}, "Damagable": {}},
        "children": [{"name": "Arm", "position": [0, 0, 2], "components": {"SphereCollider": {"radius": 0.3},
                      "ShooterBoneDamageHandler": {}}}]})");
    eng::Object* target = s.Build(R"({"name": "Target", "components": {"Damagable": {}},
        "children": [{"name": "Head", "position": [0, 0, 8], "components": {"SphereCollider": {"radius": 0.3},
                      "ShooterBoneDamageHandler": {"damageMultiplier": 2}}}]})");
    s.Frame();
    ShooterAmmoObject* shot = Arm("test/Arrow", eng::Vec3(0, 0, 0));
    shot->ReadyToPerform = false;
    // The owner is set before the round is released, since without it the arm would count as any
    // other target.
    shot->ParentShooterFighter.Reset(shooter->Get<ShooterFighter>());
    shot->Initialize(eng::Vec3(0, 0, 0), eng::Vec3(0, 0, 1), 60, nullptr, nullptr, eng::Vec3(0, 0, 100), {});
    shot->ReadyToPerform = true;
    // At a speed of 60 the head is reached after about 0.13 s.
    s.Step(0.3);
    EXPECT_EQ(shooter->Get<QM_Core::Damagable>()->CurrentHealth(), 100);
    EXPECT_NEAR(target->Get<QM_Core::Damagable>()->CurrentHealth(), 80, 0.01);
    EXPECT_TRUE(shot->IsHit);

    // Stuck in the head, the arrow rides along, and goes once the head is gone.
    eng::Object* head = target->Find("Head");
    head->transform().SetPosition(head->transform().position() + eng::Vec3(1, 0, 0));
    s.Frame();
    EXPECT_NEAR(shot->transform().position().x, 1, 0.01);
    s.world.Destroy(*head);
    s.Frames(2);
    EXPECT_FALSE(shot->object().activeSelf());
}

// Both cases fire straight up into empty space, so the round ends by its lifetime and not by a
// hit. With the gun alive the callback runs once and the round is kept for reuse; with the gun
// destroyed the callback must not run, and the round destroys itself instead.
TEST_F(ShooterAmmoObjectTest, AShotOutlivingItsGunIsDestroyedAndOnlyALivingGunTakesItBack) {
    for (bool gunGone : {false, true}) {
        SCOPED_TRACE(gunGone ? "gun gone" : "gun there");
        eng::Object& gun = s.Create("Gun");
        QM_Core::Damagable& pool = gun.Add<QM_Core::Damagable>();
        int handedBack = 0;
        ShooterAmmoObject* shot = Arm("test/Arrow", eng::Vec3(0, 50, 0));
        // The reference reads null once the object is destroyed, which is how the end of the round
        // is seen without touching a dead pointer.
        eng::Ref<eng::Object> round(&shot->RootObject());
        shot->ReadyToPerform = false;
        // The pool component stands for the gun's life: it is destroyed along with the gun, and
        // the round must notice.
        shot->Initialize(eng::Vec3(0, 50, 0), eng::Vec3(0, 1, 0), 20, [&](ShooterAmmoObject*) { ++handedBack; }, &pool,
                         eng::Vec3(0, 500, 0), {});
        shot->ReadyToPerform = true;
        if (gunGone) s.world.Destroy(gun);
        s.Step(Load("test/Arrow")->maxLifetime + 0.5);
        EXPECT_EQ(handedBack, gunGone ? 0 : 1);
        EXPECT_EQ(round.Get() == nullptr, gunGone);
        // A round handed back still exists, so it and the gun are cleared here before the next
        // case.
        if (!gunGone) {
            s.world.Destroy(*round);
            s.world.Destroy(gun);
        }
        s.Frame();
    }
}

TEST_F(ShooterAmmoObjectTest, ARocketThatMeetsItsTargetAtTheMuzzleBurstsThereAndNotAtTheMuzzle) {
    auto& near = Target("Near", eng::Vec3(0, 0, 3));
    s.Frame();
    eng::RaycastHit hit;
    ASSERT_TRUE(s.world.module<eng::Physics>()->Raycast(eng::Vec3(0), eng::Vec3(0, 0, 1), hit, 10));
    ShooterAmmoObject* shot = Arm("test/Rocket", eng::Vec3(0));
    shot->ReadyToPerform = false;
    // The hit found beforehand is passed in, and the burst happens inside this call: no frame
    // follows and ReadyToPerform stays off. The sphere at 3 with radius 0.05 puts the hit point at
    // 2.95, well clear of the muzzle at the origin.
    shot->Initialize(eng::Vec3(0), eng::Vec3(0, 0, 1), 60, nullptr, nullptr, hit.point, hit);
    const eng::Object* fireball = s.world.Find("Fireball");
    ASSERT_NE(fireball, nullptr);
    EXPECT_LT(eng::Distance(fireball->transform().position(), hit.point), 0.01f);
    EXPECT_LT(near.CurrentHealth(), 100);
}

}  // namespace
}  // namespace QM_ShooterSystem
