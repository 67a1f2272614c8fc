// What every query promises beyond the distances: starts inside, misses, order, filters, thin probes.

#include <gtest/gtest.h>

#include <random>

#include "engine/physics/mesh_collider.h"
#include "engine/platform/log.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

TEST(Queries, ACastIgnoresWhatItStartsInsideAndGoesOn) {
    PhysicsScene s;
    auto& inner = s.Box({0, 0, 0}, {2, 2, 2});
    auto& far = s.Box({0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &far);
    // The far box is 2 m deep around z = 5, so its near face lies at z = 4.
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    ASSERT_TRUE(s.physics.SphereCast({0, 0, 0}, 0.3f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &far);
    // The sphere touches when its centre is still one radius short of the face: 4 - 0.3 = 3.7.
    EXPECT_NEAR(hit.distance, 3.7f, 1e-4f);
    // Overlaps do report it.
    std::vector<Collider*> found;
    EXPECT_EQ(s.physics.OverlapSphere({0, 0, 0}, 0.1f, found), 1);
    EXPECT_EQ(found[0], &inner);
}

TEST(Queries, OnlyTheAllHitsSphereCastReportsAStartingOverlap) {
    PhysicsScene s;
    auto& inner = s.Box({0, 0, 0}, {2, 2, 2});
    auto& far = s.Box({0, 0, 5}, {2, 2, 2});
    std::vector<RaycastHit> hits;
    ASSERT_EQ(s.physics.SphereCastAll({0, 0, 0}, 0.3f, {0, 0, 2}, hits), 2);
    EXPECT_EQ(hits[0].collider, &inner);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vec3(0));
    // With no surface met along the way, the normal is the unit direction reversed: {0, 0, 2}
    // gives {0, 0, -1}. The point stays zero for the same reason.
    EXPECT_EQ(hits[0].normal, Vec3(0, 0, -1));
    EXPECT_EQ(hits[1].collider, &far);
    // From the same start the other three all-hits casts leave the inner box out and count just
    // the far one.
    EXPECT_EQ(s.physics.RaycastAll({0, 0, 0}, {0, 0, 1}, hits), 1);
    EXPECT_EQ(s.physics.BoxCastAll({0, 0, 0}, Vec3(0.2f), {0, 0, 1}, hits), 1);
    EXPECT_EQ(s.physics.CapsuleCastAll({0, -0.2f, 0}, {0, 0.2f, 0}, 0.1f, {0, 0, 1}, hits), 1);
}

TEST(Queries, ARayStartingOnASurfaceHitsGoingInAndMissesGoingOut) {
    PhysicsScene s;
    auto& box = s.Box({0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    // The start lies exactly on the top face at y = 1. The slant shows that the sign of the
    // direction against the face normal decides, not a head-on approach.
    ASSERT_TRUE(s.physics.Raycast({0, 1, 0}, {0.3f, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.normal, Vec3(0, 1, 0));
    EXPECT_FALSE(s.physics.Raycast({0, 1, 0}, {0.3f, 1, 0}, hit));
    // The same rule for a sphere: its centre at 1.5 less the radius 0.5 puts its lowest point on
    // the face at y = 1.
    EXPECT_FALSE(s.physics.SphereCast({0, 1.5f, 0}, 0.5f, {0, 1, 0}, hit));
    ASSERT_TRUE(s.physics.SphereCast({0, 1.5f, 0}, 0.5f, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 0, 1e-4f);
}

TEST(Queries, ARayDownTheSeamOfTwoTilesLandsOnOne) {
    PhysicsScene s;
    // Each tile is 34 m wide and centred 17 m from the origin, so both end exactly at x = 0. On
    // the seam either collider is a right answer; falling between them is not.
    auto& west = s.Box({-17, -0.5f, 0}, {34, 1, 34});
    auto& east = s.Box({17, -0.5f, 0}, {34, 1, 34});
    for (float x : {-0.001f, 0.0f, 0.001f}) {
        RaycastHit hit;
        ASSERT_TRUE(s.physics.Raycast({x, 5, 0}, {0, -1, 0}, hit)) << "x = " << x;
        EXPECT_TRUE(hit.collider == &west || hit.collider == &east);
        EXPECT_NEAR(hit.distance, 5, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
}

TEST(Queries, AMissIsAllZeroAndAZeroDirectionHitsNothing) {
    PhysicsScene s;
    s.Box({0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    // Stale values go in first, so the zeros checked below prove that a miss clears the hit
    // instead of leaving it untouched.
    hit.distance = 3;
    hit.point = Vec3(1);
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.point, Vec3(0));
    EXPECT_EQ(hit.normal, Vec3(0));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 0}, hit));
    // A direction this short counts as zero, although normalising it would still give a usable
    // axis.
    EXPECT_FALSE(s.physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1e-7f}, hit));
    // The box's face is 4 m away, beyond the 2.9 m limit.
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 2.9f));
    // Directions arrive unnormalised; distances are along the unit direction.
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 40}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
}

TEST(Queries, NonFiniteInputIsRefusedAndLogged) {
    PhysicsScene s;
    s.Box({0, 0, 0}, {2, 2, 2});
    // The error count belongs to the log, not to this test, so the checks compare with the value
    // before the calls.
    int errors = log::Count(log::Level::Error);
    RaycastHit hit;
    EXPECT_FALSE(s.physics.Raycast({NAN, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(s.physics.SphereCast({0, 0, -5}, INFINITY, {0, 0, 1}, hit));
    EXPECT_FALSE(s.physics.BoxCast({0, 0, -5}, Vec3(1), {0, NAN, 1}, hit));
    std::vector<Collider*> found;
    EXPECT_EQ(s.physics.OverlapSphere({0, INFINITY, 0}, 1, found), 0);
    // Four refused calls, one error line each: a bad origin, a bad radius, a bad direction and a
    // bad overlap centre.
    EXPECT_EQ(log::Count(log::Level::Error), errors + 4);
    EXPECT_EQ(hit.collider, nullptr);
}

TEST(Queries, AllHitsComeNearestFirstEachColliderOnce) {
    PhysicsScene s;
    // Two children of one body, and two equal-distance statics created in reverse order of position.
    auto& body = s.BoxBody({0, 0, 10}, {1, 1, 1});
    // The child has a collider but no body of its own, so its hit must name the parent's body. It
    // sits at z = 11, behind the body's own box at z = 10.
    Object& child = s.Create("Child", &body.object());
    child.transform().SetLocalPosition({0, 0, 1});
    auto& second = child.Add<BoxCollider>();
    // The two boxes span x from -0.3 to -0.1 and from 0.1 to 0.3, with near faces at z = 4.5. They
    // mirror each other about the cast's path, so the sphere reaches both at the same distance and
    // only the tie rule can order them.
    auto& a = s.Box({-0.2f, 0, 5}, {0.2f, 2, 1});
    auto& b = s.Box({0.2f, 0, 5}, {0.2f, 2, 1});
    std::vector<RaycastHit> hits;
    // The second pass hands in the vector already filled by the first and must give the same four
    // hits in the same order.
    for (int repeat = 0; repeat < 2; ++repeat) {
        ASSERT_EQ(s.physics.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, hits), 4);
        EXPECT_EQ(hits[0].collider, &a);  // Equal distances: creation order.
        EXPECT_EQ(hits[1].collider, &b);
        EXPECT_EQ(hits[2].collider, body.Get<BoxCollider>());
        EXPECT_EQ(hits[3].collider, &second);
        EXPECT_EQ(hits[3].rigidBody(), &body);
    }
}

TEST(Queries, SeeTransformsMovedThisFrameAndHonourMasksAndTriggers) {
    PhysicsScene s;
    auto& box = s.Box({0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // No step runs between the move and the next cast, so the query itself has to pick up the new
    // pose. The near face is then at 8 - 1 = 7.
    box.transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7, 1e-4f);

    box.object().SetLayer(3);
    // A mask has one bit per layer: bit 0 leaves out the box on layer 3, bit 3 lets it in.
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, 1u << 0));
    EXPECT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, 1u << 3));
    box.object().SetLayer(Layers::kIgnoreRaycast);
    EXPECT_FALSE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit)) << "the default mask leaves this layer out";
    // The layer matrix binds collisions, never queries.
    box.object().SetLayer(3);
    s.physics.SetLayerCollision(0, 3, false);
    EXPECT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));

    // This trigger spans z from 1.75 to 2.25, in front of the box, so whichever collider is hit
    // tells whether triggers were counted.
    auto& trigger = s.Box({0, 0, 2}, {2, 2, 0.5f});
    trigger.isTrigger = true;
    trigger.Refresh();
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box) << "triggers are ignored by default";
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, kDefaultQueryMask, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, &trigger);
    // The scene-wide switch sets what a query does when it names no trigger mode; an explicit
    // Ignore still wins over it below.
    s.physics.queriesHitTriggers = true;
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &trigger);
    ASSERT_TRUE(s.physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, kDefaultQueryMask, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, &box);
}

TEST(Queries, SeeEveryMoveSinceTheLastOne) {
    // Between two queries only what moved is read again: a parent and what it carries, a new scale, a body, one
    // of two colliders on an object, and an object freed after moving.
    PhysicsScene s;
    RaycastHit hit;
    // A miss reads as -1, which no real distance can be, so the checks below can tell it from a
    // hit at zero.
    auto ray = [&](Vec3 from) { return s.physics.Raycast(from, {0, 0, 1}, hit) ? hit.distance : -1.0f; };
    Object& parent = s.Create("Parent");
    auto& carried = s.Box({0, 0, 5}, {2, 2, 2}, Identity(), "Carried");
    carried.object().SetParent(&parent);
    EXPECT_NEAR(ray({0, 0, 0}), 4, 1e-4f);
    // Only the parent is moved, yet the carried box goes from z = 5 to 8 and its near face from 4
    // to 7.
    parent.transform().SetPosition({0, 0, 3});
    EXPECT_NEAR(ray({0, 0, 0}), 7, 1e-4f);
    parent.transform().SetLocalScale(Vec3(2));  // the box is 4 m wide now, its middle at z = 13
    // The scale doubles the child's offset as well as its size: the middle is at 3 + 5 * 2 = 13,
    // the half depth is 2 and the face is at 11.
    EXPECT_NEAR(ray({0, 0, 0}), 11, 1e-4f);

    RigidBody& body = s.BoxBody({10, 0, 5}, {2, 2, 2});
    // A kinematic body stays where its transform is put, so the distances below depend on the move
    // alone.
    body.isKinematic = true;
    EXPECT_NEAR(ray({10, 0, 0}), 4, 1e-4f);
    body.transform().SetPosition({10, 0, 9});
    EXPECT_NEAR(ray({10, 0, 0}), 8, 1e-4f);

    auto& near = s.Box({20, 0, 5}, {2, 2, 2}, Identity(), "Pair");
    // The second collider shares the object but sits 10 m further along z, hidden from the ray by
    // the box until that is disabled.
    auto& far = near.object().Add<SphereCollider>();
    far.center = {0, 0, 10};
    far.radius = 1;
    far.Refresh();
    EXPECT_NEAR(ray({20, 0, 0}), 4, 1e-4f);
    near.SetEnabled(false);
    near.transform().SetPosition({20, 0, 6});
    // The sphere's middle is now at 6 + 10 = 16 and its near side at 15. A reading of 5 would mean
    // that the disabled box was still being hit.
    EXPECT_NEAR(ray({20, 0, 0}), 15, 1e-4f);

    auto& doomed = s.Box({30, 0, 5}, {2, 2, 2}, Identity(), "Doomed");
    EXPECT_NEAR(ray({30, 0, 0}), 4, 1e-4f);
    // No query runs between this move and the destruction, so the next one meets a recorded move
    // whose object is gone. It must neither touch the freed object nor lose the other move made
    // before it.
    doomed.transform().SetPosition({30, 0, 7});
    s.world.Destroy(doomed.object());
    s.Step(PhysicsScene::kFrame);
    carried.transform().SetLocalPosition({0, 0, 6});  // z = 15
    EXPECT_LT(ray({30, 0, 0}), 0);
    // The parent's scale counts here too: 3 + 6 * 2 = 15 for the middle, less the half depth of 2.
    EXPECT_NEAR(ray({0, 0, 0}), 13, 1e-4f);
}

TEST(Queries, ThinProbesGetTheTrueSurfaceWithoutMargin) {
    PhysicsScene s;
    s.Box({0, 0, 0}, {4, 1, 4}, Euler({0, 30, 0}));
    RaycastHit hit;
    struct Probe {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; the
        // scene's physics and the hit are passed in.
        bool (*cast)(Physics&, RaycastHit&);
    };
    const Probe probes[] = {
        {"sphere",
         [](Physics& p, RaycastHit& h) {
             return p.SphereCast({0.3f, 3, 0.2f}, 0.005f, {0, -1, 0}, h);
         }},
        {"box",
         [](Physics& p, RaycastHit& h) {
             return p.BoxCast({0.3f, 3, 0.2f}, Vec3(0.005f), {0, -1, 0}, h);
         }},
        {"capsule",
         [](Physics& p, RaycastHit& h) {
             // The two ends are 1 mm apart and the lower one is at y = 3, so the capsule must
             // travel exactly as far as the sphere.
             return p.CapsuleCast({0.3f, 3, 0.2f}, {0.3f, 3.001f, 0.2f}, 0.005f, {0, -1, 0}, h);
         }},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        ASSERT_TRUE(probe.cast(s.physics, hit));
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
        // From y = 3 down to the top face at 0.5, less the probe's half size: 3 - 0.5 - 0.005 =
        // 2.495. A collision margin added to either shape would shorten this by far more than the
        // tolerance if it were even a millimetre.
        EXPECT_NEAR(hit.distance, 2.495f, 1e-4f);
        EXPECT_LT(Angle(hit.normal, kUp), 0.05f);
    }
}

TEST(Queries, SphereOnAnEdgeAndBoxOnAFace) {
    PhysicsScene s;
    s.Box({0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    // Passing the top edge at x = 1: the normal runs from the edge to the sphere's centre.
    ASSERT_TRUE(s.physics.SphereCast({1.3f, 3, 0}, 0.5f, {0, -1, 0}, hit));
    // The centre passes 0.3 m beside the edge with a radius of 0.5, so it stops 0.4 m above it, at
    // y = 1.4 after 1.6 m. The expected normal is worked out from the reported distance, which
    // ties the two results together.
    Vec3 centre = Vec3(1.3f, 3 - hit.distance, 0);
    EXPECT_NEAR(Length(hit.point - Vec3(1, 1, 0)), 0, 1e-3f);
    EXPECT_LT(Angle(hit.normal, centre - Vec3(1, 1, 0)), 0.1f);
    // A box coming down flat on the top face touches at the middle of the patch, not at a corner.
    ASSERT_TRUE(s.physics.BoxCast({0.4f, 3, -0.3f}, {0.3f, 0.2f, 0.3f}, {0, -1, 0}, hit));
    // The box's lower face starts at 3 - 0.2 = 2.8 and the top face is at 1.
    EXPECT_NEAR(hit.distance, 1.8f, 1e-4f);
    EXPECT_LT(Length(hit.point - Vec3(0.4f, 1, -0.3f)), 1e-3f);
    // Half over the edge: the middle of the part that overlaps.
    ASSERT_TRUE(s.physics.BoxCast({1.0f, 3, 0}, {0.4f, 0.2f, 0.4f}, {0, -1, 0}, hit));
    // The cast box covers x from 0.6 to 1.4 but the face ends at 1, so the shared strip is 0.6 to
    // 1 and its middle 0.8.
    EXPECT_LT(Length(hit.point - Vec3(0.8f, 1, 0)), 1e-3f);
    EXPECT_LT(Angle(hit.normal, kUp), 0.05f);
}

TEST(Queries, AFlatBoxMeetsAWallFaceOnWhateverItsTurnAndAHairOffCentre) {
    PhysicsScene s;
    s.Box({0, 2, -4.9f}, {3, 4, 0.4f});  // its near face at z = -4.7
    // The quarter turns swap which half size points along the cast, and the small x offsets break
    // the exact symmetry between box and wall. Together they cover aligned and nearly aligned
    // faces.
    for (Vec3 facing : {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(-1, 0, 0)})
        for (float x : {0.0f, 9e-5f, 5e-4f, 3e-3f, 0.05f}) {
            RaycastHit hit;
            bool got =
                s.physics.BoxCast({x, 2, -3.2f}, {0.3f, 0.9f, 0.01f}, {0, 0, -1}, hit, LookRotation(facing), 2.5f);
            EXPECT_TRUE(got) << facing.x << " " << facing.z << " " << x;
            // The miss is already recorded and hit holds nothing to compare, so go on to the
            // remaining combinations.
            if (!got) continue;
            float reach = facing.x != 0 ? 0.3f : 0.01f;  // the box's half depth along the cast
            // The start is 1.5 m from the wall face, from z = -3.2 to -4.7. The thin side forward
            // gives 1.49, the wide side 1.2.
            EXPECT_NEAR(hit.distance, 1.5f - reach, 1e-3f) << facing.x << " " << facing.z << " " << x;
            EXPECT_LT(Angle(hit.normal, {0, 0, 1}), 0.5f) << facing.x << " " << facing.z << " " << x;
            EXPECT_NEAR(hit.point.z, -4.7f, 1e-3f) << facing.x << " " << facing.z << " " << x;
        }
}

TEST(Queries, CastsOntoABox4KilometresWideKeepTrueNormalsAndPoints) {
    PhysicsScene s;
    s.Box({0, -0.5f, 0}, {4000, 1, 4000});
    // A fixed seed makes a failing cast come back on the next run.
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> u(-1000, 1000);
    for (int i = 0; i < 200; ++i) {
        // The second draw is shifted to 0..2000 and scaled to 0..2, so the start is 1.5 to 3.5 m
        // above the top face at y = 0.
        Vec3 p(u(rng), 1.5f + (u(rng) + 1000) * 0.001f, u(rng));
        // Each sideways part lies between -1 and 1 against a drop of 1, so the path is at most the
        // square root of 3 times the drop. Even from 3.5 m that stays well under the limit of 10
        // m, and every cast must hit.
        Vec3 down(u(rng) * 1e-3f, -1, u(rng) * 1e-3f);
        RaycastHit hits[3];
        ASSERT_TRUE(s.physics.CapsuleCast(p, p + Vec3(0, 1, 0), 0.4f, down, hits[0], 10));
        ASSERT_TRUE(s.physics.SphereCast(p, 0.4f, down, hits[1], 10));
        ASSERT_TRUE(s.physics.BoxCast(p, Vec3(0.3f), down, hits[2], Identity(), 10));
        for (const RaycastHit& hit : hits) {
            EXPECT_LT(Angle(hit.normal, kUp), 0.1f);
            EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        }
    }
    // The centre is 0.3 m above the face, so the two radii lie 1 cm either side of touching.
    EXPECT_TRUE(s.physics.CheckSphere({900, 0.3f, -900}, 0.31f));
    EXPECT_FALSE(s.physics.CheckSphere({900, 0.3f, -900}, 0.29f));
}

TEST(Queries, ABoxNearAShortCapsuleOverlapsItExactlyWhenTheShapesMeet) {
    // A capsule whose core is 5 mm long, as a hips bone's is, tilted; boxes placed at random within 6 mm of touching
    // it, inside or out, each told apart from the distance of its nearest point to the core.
    PhysicsScene s;
    const float radius = 0.13f, half = 0.0025f;
    const Quat tilt = AngleAxis(30, Normalized(Vec3(1, 0, 1)));
    // The height given to a capsule includes its round ends, so the 5 mm core needs the two radii
    // added: 2 * (0.13 + 0.0025) = 0.265.
    s.Capsule({0, 0, 0}, radius, 2 * (radius + half), tilt);
    const Vec3 axis = tilt * kUp;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    const Vec3 extents(0.2f, 0.3f, 0.4f);
    int inside = 0, outside = 0;
    // Most random boxes are nowhere near touching, hence many tries for 400 useful ones. The cap
    // on tries ends the loop even if too few turn up.
    for (int tries = 0; tries < 200000 && inside + outside < 400; ++tries) {
        Vec3 center = Vec3(unit(rng), unit(rng), unit(rng)) * 0.8f;
        Quat rotation = Normalized(Quat(unit(rng), unit(rng), unit(rng), unit(rng)));
        float nearest = INFINITY;
        // Walks the core in 201 samples, as i / 100 - 1 runs from -1 to 1, which puts them 0.025
        // mm apart. Each is turned into the box's own space, where clamping to the extents gives
        // the nearest point of the box; a sample inside the box has distance 0.
        for (int i = 0; i <= 200; ++i) {
            Vec3 local = Inverse(rotation) * (axis * (half * (i / 100.0f - 1)) - center);
            nearest = std::min(nearest, Length(local - glm::clamp(local, -extents, extents)));
        }
        float gap = nearest - radius;
        // Within 0.1 mm of touching, sampling and rounding could decide the answer, so those are
        // skipped; beyond 6 mm the case is too easy to be worth counting.
        if (std::fabs(gap) < 1e-4f || std::fabs(gap) > 6e-3f) continue;
        bool meets = gap < 0;
        (meets ? inside : outside)++;
        EXPECT_EQ(s.physics.CheckBox(center, extents, rotation), meets) << "gap " << gap << " m";
    }
    // Without these a generator that made boxes on just one side, or none at all, would let the
    // test pass.
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
}

TEST(Queries, MeshesOverlapsClosestPointAndBounds) {
    PhysicsScene s;
    Object& ground = s.Create("Ground");
    auto& mesh = ground.Add<MeshCollider>();
    mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // The order makes Cross(second - first, third - first) point up for both triangles: the first
    // gives (10, 0, 10) x (10, 0, 0) = (0, 100, 0). The casts below come from that side.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    mesh.Refresh();
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({1, 2, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    ASSERT_TRUE(s.physics.SphereCast({1, 2, 1}, 0.5f, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_LT(Angle(hit.normal, kUp), 0.05f);
    ASSERT_TRUE(s.physics.CapsuleCast({1, 2, 1}, {1, 3, 1}, 0.3f, {0, -1, 0}, hit));
    // The lower end starts at y = 2, so the travel is 2 - 0.3; the upper end plays no part.
    EXPECT_NEAR(hit.distance, 1.7f, 1e-4f);
    EXPECT_TRUE(s.physics.CheckSphere({0, 0.2f, 0}, 0.3f));
    EXPECT_FALSE(s.physics.CheckSphere({0, 0.4f, 0}, 0.3f));

    auto& box = s.Box({10, 0, 0}, {2, 2, 2}, Euler({0, 45, 0}));
    EXPECT_NEAR(Length(box.ClosestPoint({10, 5, 0}) - Vec3(10, 1, 0)), 0, 1e-5f);
    // A point inside the box is its own closest point, not moved out to the surface.
    EXPECT_EQ(box.ClosestPoint({10, 0.5f, 0}), Vec3(10, 0.5f, 0));
    Bounds b = box.bounds();
    // Turned by 45 degrees, the box reaches out along x by half the diagonal of its 2 m square,
    // which is the square root of 2.
    EXPECT_NEAR(b.max.x, 10 + std::sqrt(2.0f), 1e-5f);
    // A disabled box still answers.
    box.SetEnabled(false);
    EXPECT_NEAR(Length(box.ClosestPoint({10, 5, 0}) - Vec3(10, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(box.bounds().min.y, -1, 1e-5f);
    EXPECT_FALSE(s.physics.Raycast({10, 5, 0}, {0, -1, 0}, hit, 3));
    EXPECT_NEAR(Length(mesh.ClosestPoint({2, 3, -1}) - Vec3(2, 0, -1)), 0, 1e-5f);
}

TEST(Queries, AZeroSizeColliderIsAnErrorThatNamesIt) {
    PhysicsScene s;
    int errors = log::Count(log::Level::Error);
    std::string said;
    // The sink's lambda holds said by reference, so it has to be removed before this function
    // ends.
    int sink = log::AddSink([&](log::Level, std::string_view line) { said += std::string(line); });
    Object& o = s.Create("Crate");
    auto& box = o.Add<BoxCollider>();
    // One zero side is enough to make the box an error, even with the other two at 1.
    box.size = {1, 0, 1};
    box.Refresh();
    auto& sphere = o.Add<SphereCollider>();
    sphere.radius = 0;
    RaycastHit hit;
    EXPECT_FALSE(s.physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
    log::RemoveSink(sink);
    // One line for each bad collider, though both sit on the same object; the type in brackets
    // tells them apart.
    EXPECT_EQ(log::Count(log::Level::Error), errors + 2);
    EXPECT_NE(said.find("Crate (BoxCollider)"), std::string::npos);
    EXPECT_NE(said.find("Crate (SphereCollider)"), std::string::npos);
}

}  // namespace
}  // namespace eng
