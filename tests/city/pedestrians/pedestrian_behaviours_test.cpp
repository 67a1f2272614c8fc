/*
 * Checks which behaviour a walker ends up in after collisions, and when that behaviour lets go
 * again. Contacts are filled in by hand and raised as events; the handlers mark behaviours as
 * ready to run, and selecting or executing then makes the one with the highest rank current.
 * Walking is what remains once nothing else can run. Physics steps serve to attach bodies and to
 * let time pass, not to produce the contacts.
 */
#include <gtest/gtest.h>

#include "city/pedestrians/behaviours/dead.h"
#include "city/pedestrians/behaviours/has_collided.h"
#include "city/pedestrians/behaviours/hit.h"
#include "city/pedestrians/behaviours/walk.h"
#include "city/pedestrians/events.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "pedestrian_fixture.h"

namespace city_test {
namespace {

struct BehaviourFixture : PedestrianFixture {
    // Both walkers head for waypoint 1 at z = 30, walker 0 at z = 12 and walker 1 a metre ahead of
    // it. The tests about bumping rely on that order.
    BehaviourFixture() : PedestrianFixture({{10, 0, 10}, {10, 0, 30}}, {{0, 1}}) {
        s.world.AddModule(std::make_unique<eng::Physics>());
        PedestrianSystemOptions options;
        options.InitialDensity = 0;
        EXPECT_TRUE(Start(2, options));
        for (int i = 0; i < 2; ++i) {
            walker(i).transform().SetPose({10, 0, 12.0f + 1.0f * float(i)}, eng::Identity());
            paths().RemovePedestrian(i);
            paths().AddWaypointToPath(i, 1);
            walker(i).ExecuteBehaviour(0);
        }
    }
    Pedestrian& walker(int i) { return *pool().GetPedestrian(i); }
    template <class T>
    T& behaviour(int i) {
        return *API::GetPedestrianBehaviourOfType<T>(i);
    }
};

TEST(PedestrianBehaviours, ACarsImpactNudgesHitsOrKillsByItsSpeed) {
    struct Case {
        // The speeds sit on and just below the two limits: 6 already hits and 9 already kills,
        // while 5.99 and 8.99 stay in the milder class.
        float speed;  // m/s of a 1000 kg car
        const char* started;
    } cases[] = {{5.99f, HasCollided::kName}, {6, Hit::kName}, {8.99f, Hit::kName}, {9, Dead::kName}};
    for (const Case& c : cases) {
        BehaviourFixture f;
        eng::Object& car = f.s.Create("Car");
        auto& body = car.Add<eng::RigidBody>();
        body.mass = 1000;
        auto& box = car.Add<eng::BoxCollider>();
        box.size = {2, 1.5f, 4};
        car.transform().SetPosition({30, 0, 30});
        // The step comes before the contact is built, and the check after it makes sure the
        // collider knows its body, since the impact is judged with the mass of 1000 kg at hand.
        f.s.Step(0.1);
        ASSERT_EQ(box.attachedRigidBody(), &body);
        eng::Contact contact;
        contact.otherCollider = &box;
        contact.otherBody = &body;
        contact.relativeVelocity = eng::Vec3(0, 0, -c.speed);
        contact.normal = eng::Vec3(0, 0, -1);
        eng::Vec3 before = f.walker(0).transform().position();
        Events::OnCollisionEnter.Raise(0, &contact, ObstacleTypes::DynamicObject);
        // Only selects and doesn't run the behaviour, so a change in position comes from the
        // collision event itself.
        f.walker(0).SelectBehaviour();
        EXPECT_EQ(f.walker(0).CurrentBehaviour->Name, c.started) << c.speed;
        // One side is made a string so that the text is compared and not two pointers. A nudge
        // moves the walker 0.1 m along the normal, from z = 12 to 11.9; a hit or a kill leaves it
        // in place.
        bool nudged = c.started == std::string(HasCollided::kName);
        EXPECT_NEAR(f.walker(0).transform().position().z, before.z - (nudged ? 0.1f : 0), 1e-5f) << c.speed;
    }
}

TEST(PedestrianBehaviours, DeadOutranksHitAndAResetLeavesOnlyWalking) {
    BehaviourFixture f;
    // Both are ready at once, and the milder one was started first, so rank decides and not the
    // order of the calls.
    API::StartBehavior<Hit>(0);
    API::StartBehavior<Dead>(0);
    f.walker(0).ExecuteBehaviour(0);
    EXPECT_EQ(f.walker(0).CurrentBehaviour->Name, Dead::kName);
    // Going back to the pool must clear what the last use left behind, or a recycled walker would
    // come out dead.
    f.pool().DisablePedestrian(0);
    for (const auto& b : f.walker(0).behaviours())
        EXPECT_EQ(b->CanRun(), b->Name == Walk::kName) << b->Name;
}

TEST(PedestrianBehaviours, BumpingIntoAWalkerAheadOnTheSameWaySlowsTheOneBehind) {
    BehaviourFixture f;
    for (int i = 0; i < 2; ++i) {
        // The fixture's walkers have no body, so each gets one here with a collider to name in the
        // contact. Gravity is off because there is no ground to hold them during the steps.
        f.walker(i).ActivatePedestrian({10, 0, 12.0f + 1.0f * float(i)}, eng::Identity());
        auto& body = f.walker(i).object().Add<eng::RigidBody>();
        body.useGravity = false;
        f.walker(i).object().Add<eng::SphereCollider>().radius = 0.3f;
    }
    eng::Contact contact;
    contact.otherCollider = f.walker(1).object().Get<eng::SphereCollider>();
    f.s.Step(0.1);
    Events::OnCollisionEnter.Raise(0, &contact, ObstacleTypes::Pedestrian);
    // The one behind drops to 0.8 of the pace of the one ahead, not of its own: behind a walker at
    // 0.5 it goes on at 0.4.
    EXPECT_FLOAT_EQ(f.walker(0).WalkSpeed, f.walker(1).WalkSpeed * 0.8f);
    f.s.Step(4.1);
    EXPECT_EQ(f.walker(0).WalkSpeed, f.walker(0).originalSpeed()) << "its own pace again within 4 s";

    // The same bump seen by walker 1, with walker 0 now the other party. Since that one is behind
    // it, the pace must not change.
    contact.otherCollider = f.walker(0).object().Get<eng::SphereCollider>();
    float own = f.walker(1).WalkSpeed;
    Events::OnCollisionEnter.Raise(1, &contact, ObstacleTypes::Pedestrian);
    EXPECT_EQ(f.walker(1).WalkSpeed, own) << "the one ahead goes on";
}

TEST(PedestrianBehaviours, AShovedWalkerStandsASecondThenTurnsBackToItsWay) {
    BehaviourFixture f;
    // Faces east while the target lies to the north, a quarter turn away from its way.
    f.walker(0).transform().SetPose({10, 0, 12}, eng::LookRotation({1, 0, 0}));
    eng::Contact contact;  // a wall: no body behind it
    contact.normal = eng::Vec3(-1, 0, 0);
    eng::Object& wall = f.s.Create("Wall");
    contact.otherCollider = &wall.Add<eng::BoxCollider>();
    Events::OnCollisionEnter.Raise(0, &contact, ObstacleTypes::StaticObject);
    f.walker(0).ExecuteBehaviour(0);
    ASSERT_EQ(f.walker(0).CurrentBehaviour->Name, HasCollided::kName);
    // Twelve seconds go by, far more than the pause, and the behaviour still holds: time alone
    // doesn't end it, the walker must also face its target.
    for (int frame = 0; frame < 120; ++frame) {
        f.s.Step(0.1);
        f.walker(0).ExecuteBehaviour(0);
    }
    EXPECT_TRUE(f.behaviour<HasCollided>(0).CanRun()) << "still facing away from its target";
    // Turned by hand towards the target, which is the condition that was still open, so the next
    // run ends the behaviour.
    f.walker(0).transform().SetRotation(eng::LookRotation({0, 0, 1}));
    f.walker(0).ExecuteBehaviour(0);
    EXPECT_FALSE(f.behaviour<HasCollided>(0).CanRun());
}

}  // namespace
}  // namespace city_test
