// The shipped gunman is hit on his bones, not his capsule: a round that meets his chest takes its damage from his
// health, one that meets his head takes twice as much, and a barrel going up beside him hurts him.

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/animation/skeleton.h"
#include "engine/data/content_library.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shooter/armed_man_fixture.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "shooter/shooter_settings.h"

namespace QM_ShooterSystem {
namespace {

struct CastHitBones : test::ArmedManFixture {
    void SetUp() override {
        SetUpWorld();
        auto& settings = s.Create("Settings").Add<ShooterSettings>();
        // As in the city: rounds pass through the movement capsules and meet the hit bones.
        settings.hitIgnoreMask = (1u << 6) | (1u << 7);
        settings.explosionIgnoreMask = settings.hitIgnoreMask;
    }

    /// What one rifle round, fired level from 5 m ahead of a fresh gunman at a point above this bone, takes off.
    float LossFromARoundAt(eng::Bone bone, float above, float x) {
        eng::Object* gunman = library->Instantiate("shooter/ai/StreetGunman", eng::Vec3(x, 0, 0), eng::Identity());
        EXPECT_NE(gunman, nullptr);
        if (!gunman) return 0;
        s.Frames(2);
        auto* health = gunman->Get<QM_Core::Damagable>();
        const float before = health->CurrentHealth();
        const eng::Vec3 aim = eng::FindSkeleton(*gunman)[bone]->position() + eng::Vec3(0, above, 0);
        auto* ammo = library->Load<ShooterAmmo>("shooter/projectiles/RifleRounds");
        eng::Object* copy = library->Instantiate(ammo->ammo, aim + eng::Vec3(0, 0, 5), eng::Identity());
        auto* shot = copy->GetInChildren<ShooterAmmoObject>(true);
        shot->Ammo = ammo;
        shot->Initialize(aim + eng::Vec3(0, 0, 5), eng::Vec3(0, 0, -1), 80, nullptr, nullptr, aim, {});
        shot->ReadyToPerform = true;
        s.Step(0.3);
        return before - health->CurrentHealth();
    }
};

TEST_F(CastHitBones, AHeadShotTakesTwiceWhatAChestShotTakes) {
    const float chest = LossFromARoundAt(eng::Bone::Chest, 0.14f, 0);
    const float head = LossFromARoundAt(eng::Bone::Head, 0.13f, 4);
    EXPECT_GT(chest, 0);
    EXPECT_NEAR(head, 2 * chest, 0.01f);
}

TEST_F(CastHitBones, ABarrelGoingUpBesideHimHurtsHimMoreTheNearerItIs) {
    // Blasts pass through the capsules too: only the hit bones can take them.
    auto* ammo = library->Load<ShooterAmmo>("shooter/projectiles/BarrelBlast");
    float left[2];
    for (int i = 0; i < 2; ++i) {
        const eng::Vec3 at(float(i) * 20, 0, 0);
        eng::Object* gunman = library->Instantiate("shooter/ai/StreetGunman", at, eng::Identity());
        s.Frames(2);
        eng::Object* copy =
            library->Instantiate(ammo->ammo, at + eng::Vec3(i == 0 ? 2.0f : 3.5f, 0.5f, 0), eng::Identity());
        auto* shot = copy->GetInChildren<ShooterAmmoObject>(true);
        shot->Ammo = ammo;
        shot->SetRootObject(*copy);
        shot->ReadyToPerform = true;
        shot->object().SetActive(true);
        s.Step(0.3);
        left[i] = gunman->Get<QM_Core::Damagable>()->CurrentHealth();
    }
    EXPECT_LT(left[0], left[1]);
    EXPECT_LT(left[1], 100);
}

}  // namespace
}  // namespace QM_ShooterSystem
