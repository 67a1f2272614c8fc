/*
 * Builds a shooter and a gun from JSON content and checks the gun's ammunition counts, its change
 * of ammunition and a shot that ends at once. SetUp links gun and fighter by hand; the tests then
 * write counts and flags straight into both, call the gun and read the results back. Where a round
 * is thrown away, a frame must pass before its reference is seen to empty.
 */
#include "shooter/weapons/shooter_weapon_object.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/data/content_library.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon.h"
#include "support/scene_fixture.h"

namespace QM_ShooterSystem {
namespace {

using eng::test::SceneFixture;

struct ShooterWeaponObjectTest : ::testing::Test {
    SceneFixture s;
    ShooterFighter* fighter = nullptr;
    ShooterWeaponObject* gun = nullptr;

    void SetUp() override {
        s.world.AddModule(std::make_unique<eng::Physics>());
        // The content refers to itself by path: the gun names Ball, and Ball and Slug both name
        // this Round template. Slug serves as the second kind for the change of ammunition.
        s.AddContent("test/Round",
                     R"({"name": "Round", "children": [{"name": "Shot", "components": {"ShooterAmmoObject": {}}}]})");
        // In the format string doubled braces print as single ones, so the lone {} is the one
        // place that takes the name.
        for (const char* name : {"Ball", "Slug"})
            s.AddContent(std::string("test/") + name,
                         fmt::format(R"({{"type": "ShooterAmmo", "name": "{}", "ammo": "test/Round",
                "attributeValues": [{{"attributeType": "Decimal", "attributeName": "Damage", "floatValue": 10}}]}})",
                                     name));
        s.AddContent("test/Gun", R"({"type": "ShooterWeapon", "name": "Gun", "ammoData": "test/Ball",
            "attributeValues": [{"attributeType": "Integer", "attributeName": "Magazine Size", "intValue": 30},
                                {"attributeType": "Decimal", "attributeName": "Projectile Speed", "floatValue": 50},
                                {"attributeType": "Decimal", "attributeName": "Damage", "floatValue": 10}]})");
        eng::Object* holder =
            s.Build(R"({"name": "Shooter", "components": {"ShooterFighter": {"equippedItem": "test/Gun"}},
            "children": [{"name": "Gun", "components": {"ShooterWeaponObject": {"itemData": "test/Gun", "ammoSpawnPoint": "Muzzle"}},
                          "children": [{"name": "Muzzle", "position": [0, 0, 0.5]}]}]})");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with null pointers.
        ASSERT_NE(holder, nullptr);
        fighter = holder->Get<ShooterFighter>();
        gun = holder->Find("Gun")->Get<ShooterWeaponObject>();
        gun->ParentShooterFighter.Reset(fighter);
        s.Frame();
    }
};

TEST_F(ShooterWeaponObjectTest, ReloadMovesWhatTheReserveHasAndNeverMoreThanTheMagazineTakes) {
    struct Case {
        int magazine, reserve, size;
        bool infinite;
        int wantMagazine, wantReserve;
    };
    // With 12 loaded and 100 in reserve, a size of 30 takes 18 and leaves 82. A magazine above the
    // size gives its surplus back: 30 at size 10 returns 20, making 120. Infinite ammunition fills
    // the magazine from an empty reserve and leaves that at 0.
    for (Case c : {Case{12, 5, 30, false, 17, 0}, Case{12, 100, 30, false, 30, 82}, Case{30, 100, 10, false, 10, 120},
                   Case{0, 0, 30, false, 0, 0}, Case{3, 0, 30, true, 30, 0}}) {
        gun->CurrentAmmoCount = c.magazine;
        gun->TotalAmmoCount = c.reserve;
        fighter->hasInfiniteAmmo = c.infinite;
        gun->ReloadAmmo(c.size);
        EXPECT_EQ(gun->CurrentAmmoCount, c.wantMagazine) << c.magazine << "/" << c.reserve;
        EXPECT_EQ(gun->TotalAmmoCount, c.wantReserve) << c.magazine << "/" << c.reserve;
    }
}

TEST_F(ShooterWeaponObjectTest, HasAmmoSpeaksOfTheReserveAndTheAdvertFillsOnlyThat) {
    // A full magazine with an empty reserve must still count as no ammunition, unless the
    // fighter's is infinite.
    gun->CurrentAmmoCount = 30;
    gun->TotalAmmoCount = 0;
    EXPECT_FALSE(gun->HasAmmo());
    fighter->hasInfiniteAmmo = true;
    EXPECT_TRUE(gun->HasAmmo());
    fighter->hasInfiniteAmmo = false;
    // Both counts are 0 before the reward, so the 50 rounds can only have come from it, and any
    // that went into the magazine would show.
    gun->CurrentAmmoCount = 0;
    gun->GiveRewardedAmmo();
    EXPECT_EQ(gun->TotalAmmoCount, 50);
    EXPECT_EQ(gun->CurrentAmmoCount, 0);
}

TEST_F(ShooterWeaponObjectTest, RoundsOfAnOldAmmunitionAreThrownAwayUntilANewOneIsMade) {
    gun->SetAmmo();
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // tell.
    eng::Ref<ShooterAmmoObject> old(gun->CurrentLoadedAmmo.Get());
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->object().IsChildOf(gun->ammoSpawnPoint->object()));
    auto* slug = s.Content().Load<ShooterAmmo>("test/Slug");
    gun->Weapon()->ammoData = slug;
    // The loaded round was made for Ball while the weapon now names Slug, so GetBullet must come
    // back with a round of the new kind.
    ShooterAmmoObject* fresh = gun->GetBullet();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Ammo, slug);
    eng::Ref<ShooterWeaponObject> stillThere(gun);
    s.Frame();
    EXPECT_FALSE(old);
    ASSERT_TRUE(stillThere) << "throwing the old round away takes only the round, not the gun it waited in";
    // Undoes the change made to the weapon's data above.
    gun->Weapon()->ammoData = s.Content().Load<ShooterAmmo>("test/Ball");
}

TEST_F(ShooterWeaponObjectTest, AShotResolvedAtTheMuzzleGoesBackToThePoolUnarmed) {
    eng::Object* wall =
        s.Build(R"({"name": "Wall", "position": [0, 0, 3], "components": {"BoxCollider": {"size": [4, 4, 0.2]},
        "Damagable": {}}})");
    ASSERT_NE(wall, nullptr);
    s.Frame();
    gun->SetAmmo();
    ShooterAmmoObject* round = gun->CurrentLoadedAmmo.Get();
    // The round hung under the muzzle since SetAmmo; it is taken off the gun before the shot.
    round->RootObject().SetParent(nullptr, true);
    eng::RaycastHit aim;
    ASSERT_TRUE(s.world.module<eng::Physics>()->Raycast(eng::Vec3(0, 0, 0), eng::Vec3(0, 0, 1), aim));
    // Both fields are filled from one raycast, so the target and the hit point agree.
    fighter->TargetHitData = aim;
    fighter->BulletHitPoint = aim.point;
    int before = gun->CurrentAmmoCount;
    // No frame runs between the shot and the checks, so the hit, the damage and the return to the
    // pool must all happen inside this call. The round must come back inactive with both flags
    // cleared, ready to be used again.
    gun->SpawnBullet(eng::Vec3(0, 0, 1), 1);
    EXPECT_EQ(gun->CurrentAmmoCount, before - 1);
    EXPECT_FALSE(round->ReadyToPerform);
    EXPECT_FALSE(round->IsHit);
    EXPECT_FALSE(round->object().activeSelf());
    EXPECT_EQ(gun->InactiveInPool(), 1);
    EXPECT_LT(wall->Get<QM_Core::Damagable>()->CurrentHealth(), 100);
}

}  // namespace
}  // namespace QM_ShooterSystem
