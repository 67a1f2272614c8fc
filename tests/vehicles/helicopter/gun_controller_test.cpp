// The aircraft's weapons: the scan for targets and its lock, the squares over them, the two triggers, the rails in
// turn, and the two projectiles.

#include <gtest/gtest.h>

#include "core/damage/damagable.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/projectiles/shooter_bone_damage_handler.h"
#include "support/scene_fixture.h"
#include "vehicles/helicopter/bullet.h"
#include "vehicles/helicopter/gun_controller.h"
#include "vehicles/helicopter/helicopter_target_ui_manager.h"
#include "vehicles/helicopter/missile_script.h"
#include "vehicles/helicopter/target_square_ui.h"
#include "vehicles/switching/pool_manager_zorv.h"

namespace Skarn::test {
namespace {

using eng::Object;

// Layer numbers, not masks: the fixture shifts them, as in 1u << 21, before handing them to the
// guns.
constexpr int kTargetLayer = 21;
constexpr int kBuildingLayer = 8;

// A craft at the origin with one muzzle, three missile rails, a projectile pool and a lock-on HUD.
// The long scan interval leaves scanning to the tests, so they decide exactly when the target list
// changes.
struct Range : eng::test::SceneFixture {
    Object* craft = nullptr;
    GunController* guns = nullptr;
    HelicopterTargetUIManager* hud = nullptr;
    Object* rails[3] = {};

    Range() {
        world.AddModule(std::make_unique<eng::Physics>());
        // Without gravity a projectile's path comes from its own script, so the tests can expect
        // straight flight.
        world.module<eng::Physics>()->SetGravity({0, 0, 0});
        AddContent("test/Round", R"({"name": "Round", "components": {
            "RigidBody": {"mass": 1, "useGravity": false}, "SphereCollider": {"radius": 0.05}, "Bullet": {}}})");
        AddContent("test/Missile", R"({"name": "Missile", "components": {
            "RigidBody": {"mass": 1, "useGravity": false}, "SphereCollider": {"radius": 0.1}, "MissileScript": {"rb": "."}}})");
        // Nothing here assigns the square's image. The picture sits on the child, and the first
        // test asserts that the script holds one by the time it is used.
        AddContent("test/Square", R"({"name": "Square", "components": {"UiRect": {}, "TargetSquareUI": {}},
            "children": [{"name": "Frame", "components": {"UiRect": {}, "UiImage": {}}}]})");
        Build(R"({"name": "Weapons", "components": {"PoolManagerZorv": {}}})");
        Object& canvas = Create("LockOn");
        canvas.Add<eng::UiRect>();
        hud = &canvas.Add<HelicopterTargetUIManager>();
        hud->TargetSquarePrefab = "test/Square";
        craft = &Create("Craft");
        Object& muzzle = Create("Muzzle", craft);
        muzzle.transform().SetLocalPosition({0, 0, 3});
        for (int i = 0; i < 3; ++i) {
            rails[i] = &Create("Rail", craft);
            // The rails lie at x = -4, 0 and 4. That spacing lets a test tell from a missile's
            // position alone which rail it left.
            rails[i]->transform().SetLocalPosition({float(i - 1) * 4, 0, 2});
        }
        guns = &craft->Add<GunController>();
        guns->UseMachineGun = guns->UseMissileSystem = true;
        guns->Bullet_Machinegun = "test/Round";
        guns->Bullet_Missile = "test/Missile";
        guns->FiringPoint_Machinegun.Reset(&muzzle.transform());
        // The order matters: index i in the guns' list must stay index i in rails, because the
        // rail test compares by index.
        for (Object* rail : rails)
            guns->FiringPoints_Missiles.emplace_back(&rail->transform());
        guns->TargetLayer = 1u << kTargetLayer;
        guns->BuildingLayer = 1u << kBuildingLayer;
        guns->ScanInterval = 1000;  // Scans run when a test asks.
        Frame();
    }

    /// A target of `kind` at `distance` m and `angle` degrees right of the nose.
    Object& Target(const char* name, float distance, float angle, bool fighter) {
        // The collider, the layer and the Damagable are common to every target; the fighter flag
        // adds FighterCore, which is what raises its score. The tests let a frame pass between
        // creating targets and scanning.
        Object& o = Create(name);
        o.SetLayer(kTargetLayer);
        o.transform().SetPosition(eng::AngleAxis(angle, eng::kUp) * eng::Vec3(0, 0, distance));
        o.Add<eng::BoxCollider>().size = {2, 2, 2};
        o.Add<QM_Core::Damagable>();
        if (fighter) o.Add<QM_CombatCore::FighterCore>();
        return o;
    }
    // Does one scan and passes its result to the HUD in the same call, so squares and lock can be
    // checked straight away. The best target may be null when nothing qualifies.
    void Scan() {
        guns->Scan();
        hud->ReceiveTargets(guns->cachedTargets, guns->cachedBestTarget.Get());
    }
    // Counts the copies in use by their active flag, since returned ones stay in the pool switched
    // off. A pool that does not exist yet counts as 0.
    int Flying(const char* pool) {
        int n = 0;
        if (Object* p = world.Find(std::string("Weapons/Pool_") + pool))
            for (Object* o : p->children())
                if (o->activeSelf()) ++n;
        return n;
    }
};

// Four targets are set out and two must survive the scan: one is 70 degrees off the nose and one
// stands behind a wall. The rest of the test follows the squares as targets vanish, leave the view
// or the guns are switched off.
TEST(GunController, AFighterFarOffBeatsANearCarAndWhatIsHiddenOrOffTheNoseIsNoCandidate) {
    Range r;
    Object& fighter = r.Target("Fighter", 100, 10, true);
    Object& car = r.Target("Car", 20, 0, false);
    r.Target("Wide", 50, 70, false);
    r.Target("Hidden", 60, -20, false);
    Object& wall = r.Create("Wall");
    wall.SetLayer(kBuildingLayer);
    // The wall stands on the same bearing as the hidden target, at 40 m against 60 m, so it cuts
    // the line of sight from the craft.
    wall.transform().SetPosition(eng::AngleAxis(-20, eng::kUp) * eng::Vec3(0, 0, 40));
    wall.Add<eng::BoxCollider>().size = {8, 8, 1};
    r.Frame();
    r.Scan();
    ASSERT_EQ(r.guns->cachedTargets.size(), 2u);
    // 3 × 100 − 100 − 10 = 190 against 2 × 100 − 20 − 0 = 180.
    EXPECT_EQ(r.guns->cachedBestTarget.Get(), &fighter.transform());
    EXPECT_EQ(r.hud->squareCount(), 2);
    auto* squares = r.world.Find("LockOn");
    int red = 0;
    // Exactly one square may carry the locked colour, and it must be the fighter's. Counting as
    // well as comparing catches a second square left red.
    for (Object* square : squares->children()) {
        auto* ui = square->Get<TargetSquareUI>();
        ASSERT_TRUE(ui && ui->squareImage);
        if (ui->squareImage->color == r.hud->LockedColor) {
            ++red;
            EXPECT_EQ(ui->target.Get(), &fighter.transform());
        }
    }
    EXPECT_EQ(red, 1);
    // The car is gone before the next scan, wrecked and switched off, or destroyed: its square goes at once, and a
    // scan without the fighter drops his.
    car.SetActive(false);
    // No scan runs here, so the square has to notice by itself that its target is switched off.
    r.Frames(2);
    EXPECT_EQ(squares->children().size(), 1u);
    r.world.Destroy(car);
    // Behind the craft the fighter is off the nose, so the next scan finds nobody.
    fighter.transform().SetPosition({0, 0, -100});
    r.Frame();
    r.Scan();
    r.Frame();
    EXPECT_TRUE(r.guns->cachedTargets.empty());
    EXPECT_EQ(r.hud->squareCount(), 0);
    // Switched off, the guns take every square away.
    r.Target("Again", 30, 0, false);
    r.Frame();
    r.Scan();
    EXPECT_EQ(r.hud->squareCount(), 1);
    // No frame passes before the count is read, so the squares must be cleared during the
    // switch-off itself.
    r.guns->SetEnabled(false);
    EXPECT_EQ(r.hud->squareCount(), 0);
}

// A missile goes when its button is released, while the gun fires as long as its own is held. The
// test makes both happen in one frame and expects the gun to win, then repeats the release alone
// to show that the missile trigger still works.
TEST(GunController, HoldingTheGunAndLettingTheMissileGoInOneFrameFiresOnlyTheGun) {
    Range r;
    eng::Input& input = r.world.input();
    input.KeyEvent(eng::Key::Mouse1, true);
    r.Frame();
    input.KeyEvent(eng::Key::Mouse0, true);
    input.KeyEvent(eng::Key::Mouse1, false);
    r.Frame();
    // One round is gone from the controller's own starting count, which the fixture leaves alone,
    // and the missiles are untouched.
    EXPECT_EQ(r.guns->Ammo_Machinegun, 239);
    EXPECT_EQ(r.guns->Ammo_Missile, 20);
    input.KeyEvent(eng::Key::Mouse0, false);
    // This frame lets the gun's button come up first, so the next release of the missile button
    // meets no held gun.
    r.Frame();
    input.KeyEvent(eng::Key::Mouse1, true);
    r.Frame();
    input.KeyEvent(eng::Key::Mouse1, false);
    r.Frame();
    EXPECT_EQ(r.guns->Ammo_Missile, 19);
}

TEST(GunController, MissilesLeaveTheRailsInTurnFromTheSecondAndAlwaysTheNextFreeCopy) {
    Range r;
    // Indices into rails. The sequence starts at the second rail, reaches the last, wraps to the
    // first and goes on to the second.
    const int expected[] = {1, 2, 0, 1};
    for (int rail : expected) {
        r.guns->Fire_Missile();
        eng::Object* pool = r.world.Find("Weapons/Pool_Missile");
        eng::Object* newest = nullptr;
        // No time is stepped between shots, so a fresh missile still sits on its rail and can be
        // found by position, to within a millimetre.
        for (Object* o : pool->children())
            if (o->activeSelf() &&
                eng::Length(o->transform().position() - r.rails[rail]->transform().position()) < 1e-3f)
                newest = o;
        EXPECT_NE(newest, nullptr) << "rail " << rail;
    }
    // The fourth shot leaves the same rail as the first, whose missile is still there and would
    // satisfy the position check. Four active copies prove that a free one was taken each time.
    EXPECT_EQ(r.Flying("Missile"), 4);
    EXPECT_EQ(r.guns->Ammo_Missile, 16);
}

// Shows that a reused copy starts its lifetime afresh. The first flight is still alive at 5.5 s
// and the second must be gone by 6.2 s, so the lifetime lies between the two.
TEST(MissileScript, WithNoTargetItFliesStraightAtItsSpeedAndEachFlightHasItsFullLifetime) {
    Range r;
    r.guns->Fire_Missile();
    Object* missile = r.world.Find("Weapons/Pool_Missile")->children()[0];
    r.Step(1);
    eng::Vec3 v = missile->Get<eng::RigidBody>()->velocity();
    EXPECT_NEAR(eng::Length(v), 120, 0.5f);
    EXPECT_LT(eng::Angle(v, eng::kForward), 0.1f);
    r.Step(4.5);
    ASSERT_TRUE(missile->activeSelf());
    // Taken back early and sent again: the first flight's timer must not cut the second short.
    missile->SetActive(false);
    r.guns->Fire_Missile();
    ASSERT_TRUE(missile->activeSelf());
    // One second into the second flight, a timer left from the first would stand at 6.5 s and
    // would already have fired.
    r.Step(1);
    EXPECT_TRUE(missile->activeSelf());
    // 1 + 5.2 = 6.2 s into the second flight, the missile must have gone back by its own timer.
    r.Step(5.2);
    EXPECT_FALSE(missile->activeSelf());
}

TEST(MissileScript, ItTurnsOntoItsTarget) {
    Range r;
    Object& target = r.Target("Car", 60, 40, false);
    r.Frame();
    r.Scan();
    r.guns->Fire_Missile();
    Object* missile = r.world.Find("Weapons/Pool_Missile")->children()[0];
    // The missile gets the target that the last scan chose, so the scan has to come before the
    // shot.
    EXPECT_EQ(missile->Get<MissileScript>()->target.Get(), &target.transform());
    // At 120 m/s the missile covers about 36 m in this time, so it is still short of the target 60
    // m away. It started about 41 degrees off and must have turned most of that.
    r.Step(0.3);
    eng::Vec3 toTarget = target.transform().position() - missile->transform().position();
    EXPECT_LT(eng::Angle(missile->transform().forward(), toTarget), 15);
}

TEST(Bullet, ARoundHurtsThroughAHitBoneAtItsMultiplierAndGoesBackToThePool) {
    Range r;
    Object& man = r.Create("Man");
    // Health sits on the parent and the collider on the child, so the damage has to travel from
    // the bone that was hit up to the man.
    auto& health = man.Add<QM_Core::Damagable>();
    Object& head = r.Create("Head", &man);
    head.transform().SetPosition({0, 0, 15});
    auto& bone = head.Add<QM_ShooterSystem::ShooterBoneDamageHandler>();
    bone.damageMultiplier = 2;
    head.Add<eng::SphereCollider>().radius = 0.5f;
    r.Frame();
    bone.RefreshParent();
    r.guns->Fire_MachineGun();
    Object* round = r.world.Find("Weapons/Pool_Round")->children()[0];
    ASSERT_TRUE(round->activeSelf());
    r.Step(0.5);
    // Half a second is far less than a round's lifetime, so it is the hit that sent it back, not
    // the timer.
    EXPECT_FALSE(round->activeSelf());
    // The bone doubles the damage, so half of the health lost here is what the round does by
    // itself.
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 90);
}

TEST(Bullet, EachFlightHasItsFullLifetime) {
    Range r;
    r.guns->Fire_MachineGun();
    Object* round = r.world.Find("Weapons/Pool_Round")->children()[0];
    r.Step(2.5);
    ASSERT_TRUE(round->activeSelf());
    // Taken back early and fired again: the first flight's three seconds must not cut the second short.
    round->SetActive(false);
    r.guns->Fire_MachineGun();
    ASSERT_TRUE(round->activeSelf());
    // The first flight's timer would now stand at 3.5 s. The second flight is 1 s old and must go
    // on; after 2.2 s more it is 3.2 s old and must have ended.
    r.Step(1);
    EXPECT_TRUE(round->activeSelf());
    r.Step(2.2);
    EXPECT_FALSE(round->activeSelf());
}

// The square holds on to a camera between frames. The old camera is only disabled and still
// exists, so checking that the held reference is not null would not be enough to notice the change
// of view.
TEST(TargetSquareUI, AfterTheViewChangesItProjectsThroughTheCameraInUse) {
    Range r;
    Object& behind = r.Create("Behind");
    behind.transform().SetPose({0, 5, -10}, eng::Identity());
    auto& chase = behind.Add<eng::Camera>();
    Object& target = r.Target("Car", 40, 0, false);
    r.Frame();
    r.Scan();
    r.Frame();
    auto* square = r.world.Find("LockOn")->children()[0]->Get<TargetSquareUI>();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->mainCam.Get(), &chase);
    // The cockpit view: a newer camera, the first one switched off.
    Object& cockpit = r.Create("Cockpit");
    cockpit.transform().SetPose({12, 1, 0}, eng::Identity());
    auto& nose = cockpit.Add<eng::Camera>();
    chase.SetEnabled(false);
    r.Frames(2);
    EXPECT_EQ(square->mainCam.Get(), &nose);
    EXPECT_EQ(square->target.Get(), &target.transform());
}

// Compares where the square is laid out with where the camera projects the target, in screen
// coordinates and to within one pixel.
TEST(TargetSquareUI, ItIsDrawnOverItsTargetFromItsFirstFrame) {
    Range r;
    auto& ui = r.world.AddModule(std::make_unique<eng::UiModule>(eng::Vec2(1280, 720)));
    r.world.Find("LockOn")->Add<eng::Canvas>();
    Object& eye = r.Create("Eye");
    eye.transform().SetPose({0, 5, -10}, eng::Identity());
    auto& camera = eye.Add<eng::Camera>();
    Object& car = r.Target("Car", 40, 25, false);
    r.Frame();
    // Builds the layout without advancing the scene, so it shows where the square stands now and
    // gives it no chance to update first.
    auto drawnOver = [&](const Object& target) {
        auto* square = r.world.Find("LockOn")->children()[0]->Get<eng::UiRect>();
        ui.Build(r.world);
        const eng::Vec3 wanted = camera.WorldToScreenPoint(target.transform().position());
        EXPECT_NEAR(square->ScreenCenter().x, wanted.x, 1);
        EXPECT_NEAR(square->ScreenCenter().y, wanted.y, 1);
    };
    // The scan runs inside a frame, so the new square is drawn before it has had a frame of its own.
    r.Scan();
    ASSERT_EQ(r.hud->squareCount(), 1);
    drawnOver(car);
    // Then it keeps to the target as it moves.
    car.transform().SetPosition({-6, 2, 30});
    // The move is picked up in the square's own update, so one frame has to pass before the layout
    // is compared again.
    r.Frame();
    drawnOver(car);
}

}  // namespace
}  // namespace Skarn::test
