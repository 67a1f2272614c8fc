// A vehicle's health: wrecked, it leaves one wreck and one armed blast where it stood, hides, and comes back at
// full health once the distance watch lets it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/ports/distance_watch.h"
#include "common/ports/port.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shooter/projectiles/shooter_ammo.h"
#include "shooter/projectiles/shooter_ammo_object.h"
#include "support/scene_fixture.h"
#include "vehicles/switching/damageable_vehicles.h"

namespace vehicles::test {
namespace {

using QM_Core::HitType;

/// Keeps what it was asked to watch; Release plays the player walking far enough away.
class Watch : public eng::Component, public IDistanceWatch {
public:
    struct Request {
        eng::Object* object;
        float distance;
        bool isFar;
        bool state;
    };
    std::vector<Request> requests;

    void OnCreate() override { Port<IDistanceWatch>::Register(*this); }
    void OnDestroy() override { Port<IDistanceWatch>::Unregister(*this); }
    // Nothing is switched here; the object stays as it is until the test calls Release.
    void ObjectStatus(eng::Object* obj, float distance, bool isFar, bool state,
                      std::function<void()> /*onComplete*/) override {
        requests.push_back({obj, distance, isFar, state});
    }
    // Applies each requested state and forgets the requests, so a second wrecking starts from an
    // empty list.
    void Release() {
        for (const Request& r : requests)
            r.object->SetActive(r.state);
        requests.clear();
    }
};

struct Yard : eng::test::SceneFixture {
    QM_ShooterSystem::ShooterAmmo ammo;
    Watch* watch = nullptr;
    eng::Object* car = nullptr;
    DamageableVehicles* health = nullptr;
    int explosions = 0;

    Yard() {
        // The round is inactive in its template, which is why Armed searches children with the
        // flag set to true and then looks at ReadyToPerform.
        AddContent("test/Charge", R"({"name": "Charge", "children": [
            {"name": "Round", "active": false, "components": {"ShooterAmmoObject": {}}}]})");
        AddContent("test/Wreck", R"({"name": "Wreck"})");
        ammo.ammo = "test/Charge";
        ammo.usesTimedExplosion = true;
        ammo.timer = 100;  // Only its arming is looked at here.
        watch = &Create("Watch").Add<Watch>();
        car = &Create("Car");
        // A position off the origin and a quarter turn, so a wreck left at the default pose would
        // fail the pose checks.
        car->transform().SetPose({5, 0, 8}, eng::Euler({0, 90, 0}));
        car->Add<eng::BoxCollider>();
        health = &car->Add<DamageableVehicles>();
        health->DestroyVehiclePrefab = "test/Wreck";
        health->explosiveAmmo = &ammo;
        health->onExplode.Add([this] { ++explosions; });
        Frame();
    }

    // Looks at root objects only, so a wreck parented under something else would not be counted.
    int Count(std::string_view name) {
        int n = 0;
        for (eng::Object* o : world.Roots())
            if (o->name() == name) ++n;
        return n;
    }
    // Takes at most one round from each root, and only one that is ready to perform; a blast that
    // was spawned but not armed is left out.
    std::vector<QM_ShooterSystem::ShooterAmmoObject*> Armed() {
        std::vector<QM_ShooterSystem::ShooterAmmoObject*> rounds;
        for (eng::Object* o : world.Roots())
            if (auto* r = o->GetInChildren<QM_ShooterSystem::ShooterAmmoObject>(true); r && r->ReadyToPerform)
                rounds.push_back(r);
        return rounds;
    }
};

// The four hits of 60 against 100 health leave 40 after the first and use up the rest with the
// second, so the third and fourth land on a car that is already dying. One wreck, one blast and
// one event must still be all that comes of it.
TEST(DamageableVehicles, AWreckedCarLeavesOneWreckAndOneArmedBlastAfterATenthOfASecondThenHides) {
    Yard y;
    EXPECT_FLOAT_EQ(y.health->CurrentHealth(), 100);
    // A burst: every hit at no health raises the death again.
    for (int i = 0; i < 4; ++i)
        y.health->TakeDamage(60, HitType::Ranged, nullptr);
    // The flag is up as soon as the hits return, while the wreck has to wait for time to pass.
    EXPECT_TRUE(y.health->isExploding());
    // Half of the 0.1 s delay: no wreck yet and the car still shows. The next step brings the
    // total to 0.15 s, past the delay.
    y.Step(0.05);
    EXPECT_EQ(y.Count("Wreck"), 0);
    EXPECT_TRUE(y.car->activeSelf());
    y.Step(0.1);
    EXPECT_EQ(y.Count("Wreck"), 1);
    eng::Object* wreck = nullptr;
    for (eng::Object* o : y.world.Roots())
        if (o->name() == "Wreck") wreck = o;
    EXPECT_LT(eng::Length(wreck->transform().position() - eng::Vec3(5, 0, 8)), 1e-4f);
    EXPECT_NEAR(wreck->transform().eulerAngles().y, 90, 0.01f);
    auto armed = y.Armed();
    // Stops the test here on a wrong count, since armed[0] is read next.
    ASSERT_EQ(armed.size(), 1u);
    EXPECT_EQ(armed[0]->Ammo, &y.ammo);
    EXPECT_EQ(y.explosions, 1);
    EXPECT_FALSE(y.car->activeSelf());
    ASSERT_EQ(y.watch->requests.size(), 1u);
    EXPECT_EQ(y.watch->requests[0].object, y.car);
    EXPECT_FLOAT_EQ(y.watch->requests[0].distance, 50);
    // Both flags true ask for the car to be switched on once the player is farther than 50 away.
    EXPECT_TRUE(y.watch->requests[0].isFar && y.watch->requests[0].state);
}

TEST(DamageableVehicles, ItComesBackAtFullHealthBesideItsWreckAndCanBeWreckedAgain) {
    Yard y;
    y.health->TakeDamage(150, HitType::Ranged, nullptr);
    y.Step(0.2);
    // Switching the car on again is the whole revival; the test sets neither health nor position
    // itself.
    y.watch->Release();
    EXPECT_TRUE(y.car->activeSelf());
    EXPECT_FLOAT_EQ(y.health->CurrentHealth(), 100);
    EXPECT_LT(eng::Length(y.car->transform().position() - eng::Vec3(5, 0, 8)), 1e-4f);
    y.health->TakeDamage(150, HitType::Ranged, nullptr);
    y.Step(0.2);
    // The first wreck is not cleared when the car returns, so two stand in the scene.
    EXPECT_EQ(y.Count("Wreck"), 2);
    EXPECT_EQ(y.explosions, 2);
}

// The traffic car has no wreck template and no ammo, so its vanishing is the sign of its
// explosion.
TEST(DamageableVehicles, ATrafficCarBlowsUpAFrameAfterAnotherWreckedAtTheSameMoment) {
    Yard y;
    eng::Object& traffic = y.Create("TrafficCar");
    traffic.Add<eng::BoxCollider>();
    auto& trafficHealth = traffic.Add<DamageableVehicles>();
    trafficHealth.isTrafficVehicle = true;
    y.Frame();
    y.health->TakeDamage(150, HitType::Ranged, nullptr);
    trafficHealth.TakeDamage(150, HitType::Ranged, nullptr);
    // -1 means not vanished yet; the loop ends when both are gone or after 20 frames.
    int parkedFrame = -1, trafficFrame = -1;
    for (int frame = 0; frame < 20 && (parkedFrame < 0 || trafficFrame < 0); ++frame) {
        y.Frame();
        if (parkedFrame < 0 && !y.car->activeSelf()) parkedFrame = frame;
        if (trafficFrame < 0 && !traffic.activeSelf()) trafficFrame = frame;
    }
    // Without this check, a parked car that never vanished would leave -1, and a traffic car gone
    // in frame 0 would pass the comparison below.
    ASSERT_GE(parkedFrame, 0);
    EXPECT_EQ(trafficFrame, parkedFrame + 1);
}

}  // namespace
}  // namespace vehicles::test
