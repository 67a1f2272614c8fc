// Rigid bodies: gravity, damping, switches at run time, compounds, forces, fast projectiles, joints.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/joint.h"
#include "engine/platform/log.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

// Length of one physics step in seconds. Expected values below are worked out from it, and a frame
// of this length is taken to run one step.
constexpr float kStep = 0.02f;

/// Runs exactly `steps` physics steps.
void Steps(PhysicsScene& s, int steps) {
    for (int i = 0; i < steps; ++i)
        s.Frame(kStep);
}

TEST(Bodies, FallAt981AndDampAsARate) {
    PhysicsScene s;
    auto& falling = s.BoxBody({0, 100, 0}, Vec3(1));
    auto& damped = s.BoxBody({10, 100, 0}, Vec3(1));
    damped.useGravity = false;
    damped.drag = 2;
    auto& heavy = s.BoxBody({20, 100, 0}, Vec3(1));
    heavy.useGravity = false;
    heavy.drag = 60;  // Rates above 1 occur.
    // The first step runs before the velocities are set. The falling box therefore has 51 steps of
    // gravity behind it at the checks, and the damped ones 50 steps of drag.
    Steps(s, 1);
    damped.SetVelocity({10, 0, 0});
    heavy.SetVelocity({10, 0, 0});
    Steps(s, 50);
    EXPECT_NEAR(falling.velocity().y, -9.81f * 51 * kStep, 1e-3f);
    EXPECT_NEAR(s.physics.gravity().y, -9.81f, 1e-6f);
    // Each step divides the velocity by 1 + drag * step. With drag 2 that is 1.04, and 50 steps
    // bring 10 down to about 1.41.
    EXPECT_NEAR(damped.velocity().x, 10 / std::pow(1 + 2 * kStep, 50.0f), 1e-3f);
    // With drag 60 the divisor is 2.2, so the speed sinks to practically zero. Multiplying by 1 -
    // 60 * 0.02 = -0.2 instead would reverse the body at every step.
    EXPECT_NEAR(heavy.velocity().x, 10 / std::pow(1 + 60 * kStep, 50.0f), 1e-6f);
}

TEST(Bodies, KinematicGravityAndRotationSwitchAtRunTime) {
    PhysicsScene s;
    auto& body = s.BoxBody({0, 10, 0}, Vec3(1));
    // The switches are plain fields changed between steps, so each has to be noticed by the steps
    // that follow it.
    body.isKinematic = true;
    Steps(s, 10);
    EXPECT_EQ(body.transform().position().y, 10);
    body.isKinematic = false;
    Steps(s, 10);
    // Ten steps are 0.2 s, in which a free fall covers about 0.2 m, enough to get below 9.9.
    EXPECT_LT(body.transform().position().y, 9.9f);
    body.useGravity = false;
    Vec3 v = body.velocity();
    Steps(s, 10);
    EXPECT_NEAR(body.velocity().y, v.y, 1e-4f);
    body.freezeRotation = true;
    // The same impulse is given twice, first with rotation frozen, where it must not turn the
    // body, and then released, where it must spin it.
    body.AddTorque({0, 50, 0}, ForceMode::Impulse);
    Steps(s, 10);
    EXPECT_LT(Angle(body.transform().rotation(), Identity()), 1e-3f);
    body.freezeRotation = false;
    body.AddTorque({0, 50, 0}, ForceMode::Impulse);
    Steps(s, 1);
    EXPECT_GT(Length(body.angularVelocity()), 100);
}

TEST(Bodies, ABodyPassesThroughTheLayersItExcludesAndRestsOnTheOthers) {
    PhysicsScene s;
    auto& slab = s.Box({0, -0.5f, 0}, {10, 1, 10});
    slab.object().SetLayer(5);
    auto& passing = s.BoxBody({-2, 1, 0}, Vec3(0.5f), 1, "Passing");
    // The field is a mask with one bit per layer. Bit 5 matches the slab's layer, while the other
    // box excludes bit 4, which the slab is not on.
    passing.excludeLayers = 1u << 5;
    auto& resting = s.BoxBody({2, 1, 0}, Vec3(0.5f), 1, "Resting");
    resting.excludeLayers = 1u << 4;
    Steps(s, 60);
    EXPECT_LT(passing.transform().position().y, -1);
    // The slab's top is at y = 0, and a box of edge 0.5 resting on it has its centre at 0.25.
    EXPECT_NEAR(resting.transform().position().y, 0.25f, 0.05f);
}

TEST(Bodies, AKinematicPlatformMovedStepByStepCarriesWhatRestsOnIt) {
    PhysicsScene s;
    auto& platform = s.BoxBody({0, 0, 0}, {4, 0.5f, 4}, 1, "Platform");
    platform.isKinematic = true;
    // The platform's top is at 0.25 and the crate's half height is 0.5, so at 0.75 the crate
    // starts out just touching. The 30 steps let it settle before the ride.
    auto& crate = s.BoxBody({0, 0.75f, 0}, Vec3(1), 1, "Crate");
    Steps(s, 30);
    for (int i = 0; i < 50; ++i) {
        // Each step raises the target by 0.02 m, which is 1 m/s. Fifty steps lift the platform by
        // 1 m and the crate from 0.75 to 1.75.
        platform.MovePosition({0, 0.02f * (i + 1), 0});
        Steps(s, 1);
    }
    EXPECT_NEAR(platform.transform().position().y, 1, 1e-4f);
    EXPECT_NEAR(crate.transform().position().y, 1.75f, 0.03f) << "lifted, not left behind or thrown";
}

TEST(Bodies, TransformWritesTakeEffectAndKeepVelocity) {
    PhysicsScene s;
    auto& body = s.BoxBody({0, 10, 0}, Vec3(1));
    body.useGravity = false;
    // Without angular drag the spin has to stay at 90, so a loss can be put down to the transform
    // write.
    body.angularDrag = 0;
    Steps(s, 1);
    body.SetVelocity({3, 0, 0});
    body.SetAngularVelocity({0, 90, 0});
    // Written after the velocities and before the step, so the step has to start from the new
    // place with the old motion: 50 + 3 * 0.02 = 50.06.
    body.transform().SetPosition({50, 5, 0});
    Steps(s, 1);
    EXPECT_NEAR(body.transform().position().x, 50 + 3 * kStep, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 3, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().y, 90, 1e-2f);
    // The ray checks that the collider moved along with the transform and did not stay at the old
    // place.
    RaycastHit hit;
    EXPECT_TRUE(s.physics.Raycast({50, 10, 0}, {0, -1, 0}, hit));
}

TEST(Bodies, ChildCollidersFormOneCompoundThatFollowsThem) {
    PhysicsScene s;
    s.Floor();
    Object& root = s.Create("Dumbbell");
    root.transform().SetPosition({0, 2, 0});
    auto& body = root.Add<RigidBody>();
    body.mass = 2;
    // The colliders sit on child objects without bodies of their own, so they belong to the body
    // on the root.
    for (float x : {-1.0f, 1.0f}) {
        Object& end = s.Create("End", &root);
        end.transform().SetLocalPosition({x, 0, 0});
        end.Add<SphereCollider>().radius = 0.3f;
    }
    Steps(s, 150);
    EXPECT_NEAR(root.transform().position().y, 0.3f, 0.02f) << "rests on both ends";
    EXPECT_LT(Angle(root.transform().rotation(), Identity()), 2);
    EXPECT_NEAR(body.worldCenterOfMass().x, root.transform().position().x, 1e-3f);
    // Moving a child moves that part of the compound.
    Object* end = root.children()[1];
    end->transform().SetLocalPosition({3, 0, 0});
    RaycastHit hit;
    // No step runs between moving the child and casting the ray, so the query itself has to take
    // account of the new child position.
    Vec3 p = root.transform().TransformPoint({3, 0, 0});
    ASSERT_TRUE(s.physics.Raycast(p + Vec3(0, 2, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, end->Get<Collider>());
    // The hit names the child's collider but the root's body, which is how callers tell the part
    // from the whole.
    EXPECT_EQ(hit.rigidBody(), &body);
}

TEST(Bodies, ForcesImpulsesTorquesAndExplosions) {
    PhysicsScene s;
    auto make = [&](Vec3 at, float mass) -> RigidBody& {
        auto& b = s.BoxBody(at, Vec3(1), mass);
        b.useGravity = false;
        return b;
    };
    // The masses differ from 1 to tell the modes apart. An impulse of 4 on mass 2 gives 2 m/s,
    // while an acceleration of 3 gives 3 * 0.02 = 0.06 m/s whatever the mass of 7.
    auto& impulse = make({0, 0, 0}, 2);
    auto& acceleration = make({5, 0, 0}, 7);
    auto& offCentre = make({10, 0, 0}, 1);
    auto& relative = make({15, 0, 0}, 1);
    auto& nearBlast = make({21, 0, 0}, 1);
    auto& farBlast = make({30, 0, 0}, 1);
    relative.transform().SetRotation(Euler({0, 90, 0}));
    Steps(s, 1);
    impulse.AddForce({4, 0, 0}, ForceMode::Impulse);
    acceleration.AddForce({0, 0, 3}, ForceMode::Acceleration);
    // Applied 0.5 m to the right of the centre and pointing up, so it gives the full linear
    // velocity of 1 and also a turn about +z.
    offCentre.AddForceAtPosition({0, 1, 0}, {10.5f, 0, 0}, ForceMode::Impulse);
    relative.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    nearBlast.AddExplosionForce(10, {20, 0, 0}, 5, 0, ForceMode::Impulse);
    farBlast.AddExplosionForce(10, {20, 0, 0}, 5, 0, ForceMode::Impulse);
    Steps(s, 1);
    EXPECT_NEAR(impulse.velocity().x, 2, 1e-4f);
    EXPECT_NEAR(acceleration.velocity().z, 3 * kStep, 1e-4f);
    EXPECT_NEAR(offCentre.velocity().y, 1, 1e-4f);
    EXPECT_GT(offCentre.angularVelocity().z, 1) << "a push off the centre turns it";
    EXPECT_NEAR(relative.velocity().x, 1, 1e-4f) << "forward of a body turned right is +x";
    // The push falls off linearly with distance from the blast. The box's centre is 1 m away with
    // a radius of 5, which leaves 10 * 0.8 = 8. The other box, 10 m away, gets nothing.
    EXPECT_NEAR(nearBlast.velocity().x, 10 * (1 - 1.0f / 5), 1e-3f);
    EXPECT_EQ(farBlast.velocity(), Vec3(0));
}

TEST(Bodies, NonFiniteInputIsRefusedAndDoesNotSpread) {
    PhysicsScene s;
    auto& a = s.BoxBody({0, 0, 0}, Vec3(1));
    auto& b = s.BoxBody({0, 1.5f, 0}, Vec3(1));
    Steps(s, 1);
    // The counter is shared by the whole process, so the test compares against its value from
    // before. Each of the five bad calls has to log exactly one error.
    int errors = log::Count(log::Level::Error);
    a.AddForce({NAN, 0, 0});
    a.AddForceAtPosition({1, 0, 0}, {INFINITY, 0, 0});
    a.SetVelocity({0, INFINITY, 0});
    a.AddTorque({0, NAN, 0});
    a.transform().SetPosition({NAN, 0, 0});
    EXPECT_EQ(log::Count(log::Level::Error), errors + 5);
    Steps(s, 20);
    EXPECT_TRUE(IsFinite(a.transform().position()));
    EXPECT_TRUE(IsFinite(b.transform().position()));
    EXPECT_TRUE(IsFinite(a.velocity()));
}

TEST(Bodies, ContinuousCollisionStopsAProjectileAt120MetresASecond) {
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        PhysicsScene s;
        s.Box({0, 0, 10}, {4, 4, 0.05f}, Identity(), "Wall");
        Object& o = s.Create("Bullet");
        o.Add<SphereCollider>().radius = 0.05f;
        auto& body = o.Add<RigidBody>();
        body.mass = 0.01f;
        body.useGravity = false;
        body.continuous = continuous;
        Steps(s, 1);
        // At 120 m/s a step covers 2.4 m. Four steps reach z = 9.6 and the fifth 12, so neither
        // end position touches the 0.05 m wall at z = 10, and a check at step ends alone would
        // miss it.
        body.SetVelocity({0, 0, 120});
        Steps(s, 20);
        if (continuous)
            EXPECT_LT(o.transform().position().z, 10);
        else
            EXPECT_GT(o.transform().position().z, 10) << "without it the step jumps the wall";
    }
}

TEST(Bodies, InterpolatedBodiesAreDrawnBetweenSteps) {
    PhysicsScene s;
    auto& body = s.BoxBody({0, 0, 0}, Vec3(1));
    body.useGravity = false;
    body.interpolate = true;
    s.Frame(kStep);
    body.SetVelocity({1, 0, 0});
    s.Frame(kStep);        // One step: 0.02 m.
    s.Frame(kStep * 0.5);  // Half way to the next step.
    EXPECT_NEAR(body.transform().position().x, 0.01f, 1e-4f);
    s.Frame(kStep * 0.5);
    // Drawing runs one step behind. The second half frame completes another step, which puts the
    // body itself at 0.04, while the drawn position has just reached the end of the step before,
    // 0.02.
    EXPECT_NEAR(body.transform().position().x, 0.02f, 1e-4f);
}

TEST(Bodies, AKinematicBodyTurnedDynamicIsDrawnWhereItWasMovedTo) {
    PhysicsScene s;
    auto& body = s.BoxBody({0, 0, 0}, Vec3(1));
    body.useGravity = false;
    body.interpolate = true;
    body.isKinematic = true;
    s.Frame(kStep);
    // Driven 10 m/s along x for a second, as the traffic moves its cars.
    for (int i = 1; i <= 50; ++i) {
        body.MovePosition({0.2f * i, 0, 0});
        s.Frame(kStep);
    }
    ASSERT_NEAR(body.transform().position().x, 10, 1e-3f);
    body.isKinematic = false;
    // Half-step frames look at positions between steps too. Four of them are two steps, so a body
    // that keeps its 10 m/s moves 0.4 m and stays inside the tolerance, while one drawn from an
    // outdated pose would not.
    for (int i = 0; i < 4; ++i) {
        s.Frame(kStep * 0.5f);
        EXPECT_NEAR(body.transform().position().x, 10, 0.5f) << "half step " << i;
    }
}

TEST(Bodies, JointsHoldTheirAnchors) {
    PhysicsScene s;
    // A pendulum hinged to the world at the origin, and a box welded under it.
    auto& bob = s.BoxBody({2, 0, 0}, Vec3(0.2f), 1, "Bob");
    auto& hinge = bob.object().Add<Joint>();
    hinge.kind = JointKind::Hinge;
    // The anchor is given in the bob's own space: from its place at x = 2, an offset of -2 lands
    // on the world origin.
    hinge.anchor = {-2, 0, 0};
    hinge.axis = {0, 0, 1};
    auto& weld = s.BoxBody({2, -0.5f, 0}, Vec3(0.2f), 1, "Weld");
    auto& fixed = weld.object().Add<Joint>();
    fixed.kind = JointKind::Fixed;
    fixed.connectedBody = &bob;
    float lowest = 0;
    for (int i = 0; i < 200; ++i) {
        s.Frame(kStep);
        Vec3 p = bob.transform().position();
        EXPECT_NEAR(Length(p), 2, 0.02f);
        EXPECT_NEAR(p.z, 0, 1e-3f) << "turns only about the hinge";
        // The expected place is taken through the bob's transform, so the welded box has to follow
        // the bob's rotation as well as its position.
        EXPECT_NEAR(Distance(weld.transform().position(), bob.transform().TransformPoint({0, -0.5f, 0})), 0, 0.03f);
        lowest = std::min(lowest, p.y);
    }
    // A pendulum that hung still at its start would pass the distance checks, so the lowest point
    // proves that it moved.
    EXPECT_LT(lowest, -1.5f) << "it swung";
}

}  // namespace
}  // namespace eng
