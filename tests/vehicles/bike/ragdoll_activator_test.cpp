/*
 * Drives a simulated bike into crashes and checks what the activator does with it. A synthetic
 * contact goes straight to IsCrash for the pure decision, while a real wall, a direct call or a
 * forced call takes the bike through the whole cycle. In that cycle the bike is switched off, two
 * limp copies take over its speed, and a delay or ResetBike brings the bike back. The activator
 * holds the copies in references that are empty again once the crash has ended.
 */
#include "vehicles/bike/ragdoll_activator.h"

#include <gtest/gtest.h>

#include "bike_rig.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "vehicles/bike/universal_camera_controller.h"

namespace vehicles::test {
namespace {

using Tulmen_Pro::RagdollActivator;

// A bike scene with the activator added after the bike is built. The controller reference and both
// prefab names are set before the first Frame(), so the activator has them from its first update.
// The two templates differ on purpose: Wreck has its rigid body on the root, Limp on a child.
struct Crashing : BikeScene {
    RagdollActivator* crash = nullptr;
    explicit Crashing(eng::Vec3 at = {0, 0.1f, 0}) {
        AddContent("bike/Wreck", R"({"name": "Wreck", "components": {"RigidBody": {"mass": 200},
            "BoxCollider": {"center": [0, 0.5, 0], "size": [0.4, 0.8, 2]}}})");
        AddContent("bike/Limp", R"({"name": "Limp", "children": [{"name": "Body", "position": [0, 1, 0],
            "components": {"RigidBody": {"mass": 60}, "SphereCollider": {"radius": 0.3}}}]})");
        Ground();
        Bike(at);
        crash = &bike->Add<RagdollActivator>();
        crash->bikeController.Reset(controller);
        crash->dummyBikePrefab = "bike/Wreck";
        crash->characterRagdollPrefab = "bike/Limp";
        Frame();
    }
    // Builds a contact without any collision. The height is measured in the lean object's space,
    // so the point follows the bike when it moves or leans, while normal and impulse stay along
    // world -z and therefore fit a bike heading +z.
    eng::Contact Knock(float height, float impulse) const {
        eng::Contact c;
        c.collider = capsule;
        c.point = lean->TransformPoint({0, height, 1});
        c.normal = {0, 0, -1};
        c.impulse = {0, 0, -impulse};
        return c;
    }
};

TEST(RagdollActivator, OnlyAKnockAboveTheMiddleAndHarderThanTheThresholdIsACrash) {
    struct Case {
        const char* what;
        float height;   // m above the bike's origin; the capsule's middle is at 0.6
        float impulse;  // N·s on a 200 kg bike; 2000 is exactly 10 m/s
        bool ignoreBottom;
        bool crash;
    };
    // On 200 kg the impulses mean 2400 / 200 = 12 m/s, 2000 / 200 = 10, 500 / 200 = 2.5 and 6000 /
    // 200 = 30. The 10 m/s row must not crash, so the comparison is strict. The last two rows
    // share one knock and differ in the ignoreBottom flag alone.
    const Case cases[] = {
        {"a wall at the crown", 1.1f, 2400, true, true},
        {"exactly the threshold", 1.1f, 2000, true, false},
        {"a soft touch", 1.1f, 500, true, false},
        {"a landing below the middle", 0.2f, 6000, true, false},
        {"below the middle, not ignored", 0.2f, 6000, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crashing s;
        s.crash->IgnoreBottomCollision = c.ignoreBottom;
        EXPECT_EQ(s.crash->IsCrash(s.Knock(c.height, c.impulse)), c.crash);
    }
    // The knock is high and worth 30 m/s, so being switched off is the one thing that can turn it
    // down.
    Crashing off;
    off.crash->SetEnabled(false);
    EXPECT_FALSE(off.crash->IsCrash(off.Knock(1.1f, 6000)));
}

TEST(RagdollActivator, HittingAWallThrowsLimpCopiesOnAndThreeSecondsLaterTheBikeIsBackAtRest) {
    Crashing s;
    eng::Object& cam = s.Create("BikeCamera");
    auto& camera = cam.Add<Tulmen_Pro::UniversalCameraController>();
    camera.SetFollowTarget(s.rotator);
    // Joined to the controller before the crash, so that the last check can tell whether the
    // camera ends up on the rotator again.
    s.controller->cameraController.Reset(&camera);
    s.Wall(25);
    s.Hold(eng::Key::W, true);
    int frames = 0;
    // The frame limit turns a bike that never crashes into a failed assertion below instead of an
    // endless loop.
    while (!s.crash->isRagdollActivated && frames++ < 400)
        s.Frame();
    // With the throttle still held, the returned bike would drive off and miss the check for rest
    // at the end.
    s.Hold(eng::Key::W, false);
    ASSERT_TRUE(s.crash->isRagdollActivated) << "no crash at the wall";
    EXPECT_FALSE(s.bike->activeSelf());
    eng::Object* wreck = s.crash->bikeRagdollInstance.Get();
    eng::Object* rider = s.crash->characterRagdollInstance.Get();
    ASSERT_NE(wreck, nullptr);
    ASSERT_NE(rider, nullptr);
    // The wall has stopped the bike by now; the copies carry on with the speed it hit the wall at.
    EXPECT_GT(wreck->Get<eng::RigidBody>()->velocity().z, 8);
    const eng::Vec3 crashedAt = s.bike->transform().position();
    EXPECT_GT(crashedAt.z, 20);
    // A second knock while crashed, or a forced crash, changes nothing.
    EXPECT_FALSE(s.crash->IsCrash(s.Knock(1.1f, 9000)));
    s.crash->ForceActivateRagdoll();
    EXPECT_EQ(s.crash->bikeRagdollInstance.Get(), wreck);
    // 2.9 s and then 0.2 s more bracket the three-second delay: still crashed at 2.9, over by 3.1.
    s.Step(2.9);
    EXPECT_TRUE(s.crash->isRagdollActivated);
    s.Step(0.2);
    EXPECT_FALSE(s.crash->isRagdollActivated);
    EXPECT_TRUE(s.bike->activeSelf());
    EXPECT_NEAR(eng::Distance(s.bike->transform().position(), crashedAt), 0, 0.3f);
    EXPECT_LT(eng::Length(s.body->velocity()), 0.5f);
    EXPECT_TRUE(s.controller->canAccelerate);
    EXPECT_FALSE(s.crash->bikeRagdollInstance);
    EXPECT_FALSE(s.crash->characterRagdollInstance);
    EXPECT_EQ(camera.followTarget.Get(), s.rotator);
}

TEST(RagdollActivator, TheCopiesFlyOnWithTheSpeedTheBikeHadComingIn) {
    Crashing s;
    s.Hold(eng::Key::W, true);
    s.Step(1);
    const eng::Vec3 velocity = s.body->velocity();
    // A nearly standing bike would let copies without any speed pass the 0.3 m/s tolerance below.
    ASSERT_GT(velocity.z, 5);
    // Called directly, so neither a contact nor IsCrash plays a part and the bike's speed is the
    // one just read.
    s.crash->ActivateRagdoll();
    for (eng::Object* copy : {s.crash->bikeRagdollInstance.Get(), s.crash->characterRagdollInstance.Get()}) {
        ASSERT_NE(copy, nullptr);
        std::vector<eng::RigidBody*> bodies;
        copy->GetAllInChildren(bodies, true);
        // Without a body to look at, the loop below would pass without checking anything.
        ASSERT_FALSE(bodies.empty());
        for (eng::RigidBody* b : bodies)
            EXPECT_NEAR(eng::Distance(b->velocity(), velocity), 0, 0.3f) << copy->name();
    }
}

TEST(RagdollActivator, AHardLandingOnTheWheelsIsNoCrashAndResetBikeEndsACrashAtOnce) {
    Crashing s({0, 2.5f, 0});
    s.Step(2);
    EXPECT_TRUE(s.controller->bikeIsGrounded);
    EXPECT_FALSE(s.crash->isRagdollActivated);
    s.crash->ResetBike();  // nothing to end
    EXPECT_TRUE(s.bike->activeSelf());
    s.crash->ForceActivateRagdoll();
    ASSERT_TRUE(s.crash->isRagdollActivated);
    // No time passes between the forced crash and this call, so the bike's return here does not
    // come from the three-second delay.
    s.crash->ResetBike();
    EXPECT_FALSE(s.crash->isRagdollActivated);
    EXPECT_TRUE(s.bike->activeSelf());
}

}  // namespace
}  // namespace vehicles::test
