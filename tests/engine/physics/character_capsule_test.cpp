// The character capsule walked through the situations that break game characters.

#include "engine/physics/character_capsule.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/platform/log.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

/// Moves its capsule every frame as a game character would: a wished velocity and a steady push down.
class Walker : public Component {
public:
    Vec3 velocity{0};
    float down = 6;  ///< m/s.
    uint32_t flags = 0;
    void OnUpdate() override {
        float dt = world().time().deltaTime;
        // Move takes a displacement in metres, so the velocity is scaled by this frame's time. At
        // 60 fps the default push of 6 m/s becomes 0.1 m down a frame.
        flags = Get<CharacterCapsule>()->Move((velocity - kUp * down) * dt);
    }
};

// The references point into the scene's world, so a Hero must not outlive the PhysicsScene it was
// made in.
struct Hero {
    CharacterCapsule& capsule;
    Walker& walker;
    Vec3 position() const { return capsule.transform().position(); }
};

// The centre is raised by half the height, which puts the capsule's lowest point at the object's
// origin, so position().y reads as the height of the feet. The end spheres are centred 0.4 m and
// 1.4 m above that; the overlap queries below repeat these numbers, so change them together.
Hero MakeHero(PhysicsScene& s, Vec3 feet) {
    Object& o = s.Create("Hero");
    o.transform().SetPosition(feet);
    auto& capsule = o.Add<CharacterCapsule>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    auto& walker = o.Add<Walker>();
    return {capsule, walker};
}

/// Ten steps of 0.2 m up along +z, from z = 2; the top landing, at y = 2, runs to z = 12.
void Stairs(PhysicsScene& s) {
    s.Floor();
    for (int i = 0; i < 10; ++i) {
        // Step i starts at z = 2 + 0.4 i and is 10 - 0.4 i deep, so each slab ends at z = 12 and
        // lies on the one before. The last, i = 9, starts at z = 5.6 and has its top at 2 m.
        float depth = 10 - 0.4f * i;
        s.Box({0, 0.1f + 0.2f * i, 2 + 0.4f * i + depth / 2}, {4, 0.2f, depth}, Identity(), "Step");
    }
}

TEST(CharacterCapsule, WalksUpStairs) {
    PhysicsScene s;
    Stairs(s);
    Hero hero = MakeHero(s, {0, 0, 0});
    hero.walker.velocity = {0, 0, 3};
    // At 3 m/s this is 9 m at most: enough to get past the last riser at z = 5.6, too little to
    // walk off the landing's end at z = 12.
    s.Step(3);
    EXPECT_NEAR(hero.position().y, 2.0f, 0.02f);
    EXPECT_GT(hero.position().z, 7);
    EXPECT_TRUE(hero.capsule.isGrounded());
}

TEST(CharacterCapsule, StepsOnlyAsHighAsItsStepOffsetAndWalksDownAgain) {
    // The heights lie either side of the capsule's default step offset, which MakeHero leaves
    // alone. Moving that default out of the range from 0.28 to 0.35 fails one of the two cases.
    for (auto [height, climbs] : {std::pair{0.28f, true}, {0.35f, false}}) {
        SCOPED_TRACE(height);
        PhysicsScene s;
        s.Floor();
        s.Box({0, height / 2, 4}, {4, height, 2}, Identity(), "Ledge");
        Hero hero = MakeHero(s, {0, 0, 0});
        hero.walker.velocity = {0, 0, 2};
        s.Step(4);
        if (climbs) {
            EXPECT_GT(hero.position().z, 5.1f) << "over the ledge and down its far side";
            EXPECT_NEAR(hero.position().y, 0.01f, 0.01f);
        } else {
            // The ledge's face is at z = 3, so a blocked capsule of radius 0.4 stops with its
            // centre near 2.6; 0.39 leaves a centimetre of slack.
            EXPECT_LT(hero.position().z, 3 - 0.39f);
            EXPECT_NEAR(hero.position().y, 0.01f, 0.01f);
        }
    }
}

TEST(CharacterCapsule, WalksUpStairsAlongAWall) {
    PhysicsScene s;
    Stairs(s);
    s.Box({1.2f, 2, 4}, {0.4f, 4, 12}, Identity(), "Wall");
    // The wall's near face is at x = 1 and the capsule's side starts at 0.8, so it is against the
    // wall after about 0.1 s, well before the first riser.
    Hero hero = MakeHero(s, {0.4f, 0, 0});
    // Pressed into the wall at 45 degrees while climbing.
    hero.walker.velocity = Vec3(2, 0, 2);
    s.Step(4);
    EXPECT_NEAR(hero.position().y, 2.0f, 0.02f);
    // A slide that kept all of the z speed would cover 8 m in 4 s. The limit allows some loss, but
    // not getting stuck on a riser.
    EXPECT_GT(hero.position().z, 6.5f);
    EXPECT_NEAR(hero.position().x, 1.0f - 0.4f - 0.01f, 0.01f) << "stays against the wall without climbing it";
}

/// A slope of `degrees` rising toward +z from z = 0, as one wide box.
void Slope(PhysicsScene& s, float degrees) {
    s.Floor();
    float a = glm::radians(degrees);
    Vec3 up(0, std::cos(a), -std::sin(a));
    Vec3 along(0, std::sin(a), std::cos(a));
    // The centre lies half the length uphill and half the thickness below the surface, so the top
    // face starts at the origin and its height at any z is z·tan(degrees).
    s.Box(along * 10.0f - up * 0.5f, {10, 1, 20}, Euler({-degrees, 0, 0}), "Slope");
}

/// The frame rates and time scales everything must behave alike at.
struct Pace {
    double fps;
    float timeScale;
};
// The last pace makes each frame's move a hundredth of the usual one: Walker's 6 m/s push shrinks
// from 0.1 m to 1 mm, so errors that only tiny moves provoke show up.
const Pace kPaces[] = {{60, 1}, {30, 1}, {144, 1}, {60, 0.01f}};

TEST(CharacterCapsule, HoldsStillOnA40DegreeSlopeWhenPressedDownHard) {
    for (Pace pace : kPaces) {
        SCOPED_TRACE(::testing::Message() << pace.fps << " fps, time scale " << pace.timeScale);
        PhysicsScene s;
        Slope(s, 40);
        s.world.time().timeScale = pace.timeScale;
        // The surface at z = 4 is 4·tan 40°, about 3.36 m high, so the feet start below it. The
        // first half second is there to get clear and settle before the position is taken as the
        // reference.
        Hero hero = MakeHero(s, {0, 3, 4});
        // At 60 fps this is 0.83 m down a frame, of which about 0.54 m points along the slope.
        // Even a small share of it turned into sliding would exceed the 1 mm allowed below.
        hero.walker.down = 50;
        // Dividing by the time scale gives each pace the same scaled time; at 0.01 the half second
        // takes 50 s of frames.
        s.Step(0.5 / pace.timeScale, 1 / pace.fps);
        Vec3 settled = hero.position();
        s.Step(3 / pace.timeScale, 1 / pace.fps);
        EXPECT_LT(Distance(hero.position(), settled), 1e-3f);
        EXPECT_TRUE(hero.capsule.isGrounded());
    }
}

TEST(CharacterCapsule, RefusesA60DegreeSlopeButWalksUpA40DegreeOne) {
    for (float degrees : {40.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        PhysicsScene s;
        Slope(s, degrees);
        Hero hero = MakeHero(s, {0, 0, -1});
        hero.walker.velocity = {0, 0, 3};
        s.Step(3);
        // The two angles straddle a slope limit of 45 degrees, which is the capsule's default here
        // since MakeHero does not set one.
        if (degrees < 45)
            EXPECT_GT(hero.position().y, 3);
        else
            EXPECT_LT(hero.position().y, 0.05f);
    }
}

TEST(CharacterCapsule, RestsWithoutJitterInAcuteAndObtuseCorners) {
    for (Pace pace : kPaces)
        for (float opening : {30.0f, 120.0f}) {
            SCOPED_TRACE(::testing::Message()
                         << opening << " degrees, " << pace.fps << " fps, time scale " << pace.timeScale);
            PhysicsScene s;
            s.Floor();
            // Two walls meeting at the origin, opening toward -z.
            for (float side : {-1.0f, 1.0f}) {
                float yaw = side * (90 - opening / 2);
                Quat r = Euler({0, yaw + 180, 0});
                s.Box(r * Vec3(0, 0, 2.5f) + r * Vec3(side * -0.25f, 0, 0) + Vec3(0, 1.5f, 0), {0.5f, 3, 5}, r, "Wall");
            }
            s.world.time().timeScale = pace.timeScale;
            Hero hero = MakeHero(s, {0, 0, -3});
            hero.walker.velocity = {0, 0, 4};
            s.Step(2 / pace.timeScale, 1 / pace.fps);
            Vec3 rest = hero.position();
            float spread = 0;
            // The largest distance over all the frames is kept, so a capsule that swings out and
            // returns to its resting place still fails.
            for (int i = 0; i < 120; ++i) {
                s.Frame(1 / pace.fps);
                spread = std::max(spread, Distance(hero.position(), rest));
            }
            EXPECT_LT(spread, 1e-4f);
            EXPECT_GT(rest.z, -2.5f) << "reached the corner";
            EXPECT_TRUE(hero.capsule.collisionFlags() & kCollidedSides);
        }
}

TEST(CharacterCapsule, WalksFlatOnOneBox4KilometresWide) {
    PhysicsScene s;
    s.Box({0, -0.5f, 0}, {4000, 1, 4000}, Identity(), "Ground");
    // So far from the origin neighbouring floats are about 0.12 mm apart, and the ground box is
    // huge as well. The 2 mm tolerance on the height below catches precision lost to either.
    Hero hero = MakeHero(s, {1500, 0.2f, -1500});
    hero.walker.velocity = {3, 0, 3};
    s.Step(3);
    EXPECT_NEAR(hero.position().y, 0.01f, 2e-3f);
    EXPECT_TRUE(hero.capsule.isGrounded());
    EXPECT_GT(hero.position().x, 1508);
}

TEST(CharacterCapsule, DoesNotPassAThinWallAt100MetresASecond) {
    for (Pace pace : kPaces) {
        SCOPED_TRACE(::testing::Message() << pace.fps << " fps, time scale " << pace.timeScale);
        PhysicsScene s;
        s.Floor();
        s.Box({0, 1.5f, 5}, {6, 3, 0.05f}, Identity(), "Wall");
        s.world.time().timeScale = pace.timeScale;
        Hero hero = MakeHero(s, {0, 0, 0});
        // At 30 fps this is 3.3 m a frame against a wall 5 cm thick, so testing only the end of
        // each move would jump over it.
        hero.walker.velocity = {0, 0, 100};
        s.Step(0.2 / pace.timeScale, 1 / pace.fps);
        // The wall's near face is at 4.975, so the centre must stay below 4.585. The lower bound
        // that follows makes sure the hero got to the wall at all.
        EXPECT_LT(hero.position().z, 5 - 0.025f - 0.39f);
        EXPECT_GT(hero.position().z, 4.5f);
    }
}

TEST(CharacterCapsule, RecoversFromStartingInsideABox) {
    PhysicsScene s;
    s.Floor();
    // The crate spans z = -0.3 to 0.7 and x = -0.5 to 0.5, so the hero's feet start well inside
    // it.
    auto& crate = s.Box({0, 0.5f, 0.2f}, {1, 1, 1}, Identity(), "Crate");
    Hero hero = MakeHero(s, {0, 0, 0});
    s.Step(0.5);
    std::vector<Collider*> inside;
    Vec3 p = hero.position();
    s.physics.OverlapCapsule(p + Vec3(0, 0.4f, 0), p + Vec3(0, 1.4f, 0), 0.39f, inside);
    // Only the crate is counted, because the query may also report the floor or the hero's own
    // capsule.
    EXPECT_EQ(std::count(inside.begin(), inside.end(), &crate), 0) << "at " << p.x << ", " << p.y << ", " << p.z;
    // And moves on normally from there.
    hero.walker.velocity = {0, 0, -2};
    s.Step(0.5);
    EXPECT_LT(hero.position().z, p.z - 0.9f);
}

TEST(CharacterCapsule, NeverEndsInsideAnythingAmongRandomObstacles) {
    PhysicsScene s;
    s.Floor();
    // A fixed seed lets a failure be repeated. The obstacles and the later headings draw from the
    // same generator, so one extra draw changes everything after it.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 120; ++i) {
        Vec3 size(0.2f + u(rng) * 3, 0.1f + u(rng) * 2, 0.2f + u(rng) * 3);
        // The centre's height is between 0 and half the box's height, so rocks are sunk into the
        // floor by varying amounts and leave ledges of many heights.
        Vec3 at(u(rng) * 30 - 15, size.y * 0.5f * u(rng), u(rng) * 30 - 15);
        s.Box(at, size, Euler({u(rng) * 50 - 25, u(rng) * 360, u(rng) * 50 - 25}), "Rock");
    }
    Hero hero = MakeHero(s, {0, 4, 0});
    int deep = 0;
    std::vector<Collider*> inside;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (frame % 30 == 0) {
            float a = u(rng) * 6.283f, speed = u(rng) * 20;
            hero.walker.velocity = {std::cos(a) * speed, 0, std::sin(a) * speed};
        }
        s.Frame();
        Vec3 p = hero.position();
        ASSERT_TRUE(IsFinite(p));
        // Shrunk by a centimetre: anything still overlapping has the capsule truly inside it.
        s.physics.OverlapCapsule(p + Vec3(0, 0.4f, 0), p + Vec3(0, 1.4f, 0), 0.39f, inside);
        // The query finds the hero's own capsule too, so that is taken off. Summing over all
        // frames means a single bad frame is enough to fail.
        deep += int(inside.size()) - int(std::count(inside.begin(), inside.end(), &hero.capsule));
    }
    EXPECT_EQ(deep, 0);
    EXPECT_GT(Length(Flat(hero.position())), 1) << "it went somewhere";
}

/// Walks a path over flat ground and the stairs and returns where it ends.
Vec3 WalkThePath(double frameSeconds, float timeScale) {
    PhysicsScene s;
    Stairs(s);
    s.world.time().timeScale = timeScale;
    Hero hero = MakeHero(s, {0, 0, 0});
    hero.walker.velocity = {0.5f, 0, 2.5f};
    // 2.5 s of scaled time leads at most 6.25 m forward and 1.25 m sideways, which stays on the
    // stairs, 2 m to either side.
    s.Step(2.5 / timeScale, frameSeconds);
    return hero.position();
}

TEST(CharacterCapsule, EndsAlikeAtAnyFrameRateAndTimeScale) {
    Vec3 reference = WalkThePath(1.0 / 60, 1);
    EXPECT_GT(reference.y, 0.5f) << "the path climbs";
    for (auto [fps, scale] : {std::pair{30.0, 1.0f}, {144.0, 1.0f}, {60.0, 0.01f}}) {
        SCOPED_TRACE(::testing::Message() << fps << " fps, time scale " << scale);
        Vec3 end = WalkThePath(1.0 / fps, scale);
        // One frame at 30 fps moves about 8.5 cm, so losing or repeating a single frame's move
        // already fails.
        EXPECT_LT(Distance(end, reference), 0.03f);
    }
}

TEST(CharacterCapsule, FlagsAndVelocityDescribeTheLastMoveAndStayFiniteAtFrameTimeZero) {
    PhysicsScene s;
    s.Floor();
    s.Box({0, 1.5f, 2}, {4, 3, 0.2f}, Identity(), "Wall");
    s.Box({0, 2.5f, 0}, {4, 0.2f, 4}, Identity(), "Ceiling");
    Object& o = s.Create("Hero");
    // There is no Walker here, so the capsule moves only through the calls below and each result
    // belongs to one known displacement.
    auto& capsule = o.Add<CharacterCapsule>();
    capsule.center = {0, 1, 0};
    s.Frame();
    EXPECT_EQ(capsule.Move({0, -0.1f, 0}), kCollidedBelow);
    EXPECT_TRUE(capsule.isGrounded());
    EXPECT_TRUE(capsule.Move({0, 0, 3}) & kCollidedSides);
    EXPECT_FALSE(capsule.isGrounded()) << "a sideways move alone does not touch the ground";
    EXPECT_TRUE(capsule.Move({0, 1, 0}) & kCollidedAbove);
    s.world.time().timeScale = 0;
    s.Frame();
    capsule.Move({0, -1, 0.5f});
    EXPECT_TRUE(IsFinite(capsule.velocity()));
    // With a frame time of zero, displacement over time would divide by zero; the velocity must
    // come out as exactly zero instead.
    EXPECT_EQ(capsule.velocity(), Vec3(0));
    s.world.time().timeScale = 1;
    s.Frame();
    Vec3 before = o.transform().position();
    capsule.Move({0.1f, -0.2f, 0});
    float dt = s.world.time().deltaTime;
    EXPECT_NEAR(capsule.velocity().x, 0.1f / dt, 1e-2f);
    // The earlier 1 m down landed the capsule, so the floor blocks this 0.2 m down and only the
    // 0.1 m sideways remains. Unblocked, the distance would be about 0.22.
    EXPECT_NEAR(Distance(o.transform().position(), before), 0.1f, 1e-4f);
}

TEST(CharacterCapsule, ObeysTransformWritesLiveSettingsAndDisabling) {
    PhysicsScene s;
    s.Floor();
    s.Box({0, 1, 0}, {4, 2, 0.2f}, Identity(), "Low");
    Hero hero = MakeHero(s, {0, 0, -2});
    s.Frame();
    // A teleport counts at once.
    hero.capsule.transform().SetPosition({5, 0, -2});
    hero.capsule.Move({-10, 0, 0});
    EXPECT_LT(hero.position().x, -4) << "nothing in the way at the new place";
    hero.capsule.transform().SetPosition({0, 0, -2});
    // Excluding the wall's layer lets it through; growing the capsule makes it meet the ceiling.
    Collider* low = s.world.Find("Low")->Get<Collider>();
    low->object().SetLayer(4);
    low->Refresh();
    // The field is a bit mask with one bit per layer, so this excludes layer 4 alone.
    hero.capsule.excludeLayers = 1u << 4;
    hero.capsule.Move({0, 0, 4});
    EXPECT_GT(hero.position().z, 1.5f);
    hero.capsule.excludeLayers = 0;
    hero.capsule.transform().SetPosition({0, 0, -2});
    hero.capsule.Move({0, 0, 4});
    EXPECT_LT(hero.position().z, -0.4f);
    // Height and centre shrink together to keep the feet in place. No frame runs before the ray is
    // cast, so the query has to pick up the written fields by itself.
    hero.capsule.height = 0.9f;
    hero.capsule.center = {0, 0.45f, 0};
    RaycastHit hit;
    Vec3 top = hero.position() + Vec3(0, 3, 0);
    ASSERT_TRUE(s.physics.Raycast(top, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.9f, 0.05f) << "queries see the new height";
    // The layer matrix binds it too.
    hero.capsule.transform().SetPosition({0, 0, -2});
    hero.capsule.object().SetLayer(6);
    // excludeLayers is back at 0, so only the matrix entry for layers 6 and 4 can let the capsule
    // through now.
    s.physics.SetLayerCollision(6, 4, false);
    hero.capsule.Move({0, 0, 4});
    EXPECT_GT(hero.position().z, 1.5f);
    hero.capsule.transform().SetPosition({0, 0, -2});
    // Non-finite moves are refused and leave it where it was.
    int errors = log::Count(log::Level::Error);
    hero.capsule.Move({0, NAN, 1});
    EXPECT_EQ(log::Count(log::Level::Error), errors + 1);
    EXPECT_EQ(hero.position(), Vec3(0, 0, -2));
    // Disabled, it stays where it is.
    hero.capsule.SetEnabled(false);
    Vec3 before = hero.position();
    // The move leads away from the wall, so nothing but the disabling can hold the capsule back.
    EXPECT_EQ(hero.capsule.Move({0, 0, -3}), kCollidedNone);
    EXPECT_EQ(hero.position(), before);
}

class TriggerCounter : public Component {
public:
    int enters = 0, contacts = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnContactEnter(const Contact&) override { ++contacts; }
};

TEST(CharacterCapsule, IsAColliderForQueriesAndTriggersButRaisesNoContacts) {
    PhysicsScene s;
    s.Floor();
    Hero hero = MakeHero(s, {0, 0, 0});
    auto& counter = hero.capsule.object().Add<TriggerCounter>();
    auto& zone = s.Box({0, 1, 3}, {2, 2, 1}, Identity(), "Zone");
    zone.isTrigger = true;
    auto& crate = s.BoxBody({0, 0.5f, -1.5f}, {1, 1, 1}, 5);
    auto& crateCounter = crate.object().Add<TriggerCounter>();
    RaycastHit hit;
    // The ray runs through the zone, z = 2.5 to 3.5, before it reaches the hero, so this also
    // shows that a trigger does not stop it.
    ASSERT_TRUE(s.physics.Raycast({0, 1, 5}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, &hero.capsule);
    // The hero first walks back into the crate, whose near face is at z = -1, then forward through
    // the zone. Both sides are watched for contacts that the capsule must not raise.
    hero.walker.velocity = {0, 0, -2};
    s.Step(1);
    hero.walker.velocity = {0, 0, 3};
    s.Step(2);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_EQ(counter.contacts, 0);
    EXPECT_EQ(crateCounter.contacts, 1) << "the floor only";
}

}  // namespace
}  // namespace eng
