/*
 * Checks that a grenade and a blast each leave an armed round behind, the grenade after a random
 * fuse and the blast whenever its object is switched on. Both use the fixture's ammo, whose
 * content holds a round that starts inactive, and Armed collects the rounds that were set going.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "city/npcs/explosive_blast_particle.h"
#include "city/npcs/explosive_grenade.h"
#include "engine/scene/object.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "support/scene_fixture.h"

namespace OpenWorldZorv {
namespace {

struct ExplosivesTest : ::testing::Test {
    eng::test::SceneFixture s;
    QM_ShooterSystem::ShooterAmmo ammo;

    ExplosivesTest() {
        // A round that never goes off by itself here: only its arming is looked at.
        s.AddContent("test/Charge", R"({"name": "Charge", "children": [
            {"name": "Round", "active": false, "components": {"ShooterAmmoObject": {}}}]})");
        ammo.ammo = "test/Charge";
        ammo.usesTimedExplosion = true;
        // Outlasts twelve grenades set off one after another, at most about 12 * 8 = 96 s, so the
        // first round is still there when all are counted.
        ammo.timer = 100;
    }

    /// The armed rounds in the world, with where they lie.
    std::vector<QM_ShooterSystem::ShooterAmmoObject*> Armed() {
        std::vector<QM_ShooterSystem::ShooterAmmoObject*> rounds;
        // Takes at most one round from each root, which suffices because the content holds a
        // single one.
        for (eng::Object* o : s.world.Roots())
            if (auto* r = o->GetInChildren<QM_ShooterSystem::ShooterAmmoObject>(true); r && r->ReadyToPerform) {
                EXPECT_EQ(r->Ammo, &ammo);
                EXPECT_TRUE(r->object().activeInHierarchy());
                rounds.push_back(r);
            }
        return rounds;
    }
};

TEST_F(ExplosivesTest, AGrenadeGoesOffBetweenFourAndEightSecondsWhereItLiesAndIsGone) {
    std::vector<double> fuses;
    for (int i = 0; i < 12; ++i) {
        eng::Object& o = s.Create("Grenade");
        o.transform().SetPosition({float(i), 0, 3});
        auto& grenade = o.Add<ExplosiveGrenade>();
        grenade.explosiveAmmo = &ammo;
        int exploded = 0;
        grenade.onExplode.Add([&exploded] { ++exploded; });
        eng::Ref<ExplosiveGrenade> ref(&grenade);
        const double start = s.world.time().time;
        // Ends in the frame the grenade is destroyed; the limit of 9 s keeps one that never goes
        // off from hanging the test.
        while (ref && s.world.time().time - start < 9)
            s.Frame();
        EXPECT_FALSE(ref);
        EXPECT_EQ(exploded, 1);
        fuses.push_back(s.world.time().time - start);
    }
    for (double fuse : fuses) {
        EXPECT_GE(fuse, 4);
        // The extra 0.05 s allows for the frame in which the fuse runs out.
        EXPECT_LE(fuse, 8.05);
    }
    EXPECT_GT(*std::max_element(fuses.begin(), fuses.end()) - *std::min_element(fuses.begin(), fuses.end()), 0.5)
        << "the fuse is drawn for each grenade";
    auto rounds = Armed();
    ASSERT_EQ(rounds.size(), fuses.size());
    // Relies on the roots coming in order of creation, so round 3 belongs to the grenade laid at x
    // = 3. The position is the parent's, since the round is a child of the spawned charge.
    EXPECT_EQ(rounds[3]->object().parent()->transform().position(), eng::Vec3(3, 0, 3));
}

TEST_F(ExplosivesTest, ABlastGoesOffEachTimeItIsSwitchedOnAndSwitchesItselfOff) {
    eng::Object& o = s.CreateInactive("Blast");
    o.Add<ExplosiveBlastParticle>().explosiveAmmo = &ammo;
    s.Frame();
    EXPECT_TRUE(Armed().empty()) << "nothing while it stays off";
    // No frame passes before the checks, so the round is armed and the object switched off again
    // within this call.
    o.SetActive(true);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(Armed().size(), 1u);
    s.Frame();
    o.SetActive(true);
    EXPECT_EQ(Armed().size(), 2u);
}

}  // namespace
}  // namespace OpenWorldZorv
