#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "support/scene_fixture.h"
#include "traversal/grappling/rope.h"

namespace QM_GrapplingSystem::test {
namespace {

class Owner : public eng::Component {};

/// A character with a gun in the hand and the hook on the gun's muzzle.
struct RopeYard {
    RopeYard() {
        body = &s.Create("Body");
        gun = &s.Create("Gun", body);
        gun->transform().SetLocalPosition({0.3f, 1.4f, 0.3f});
        hook = &s.Create("Hook", gun);
        hook->transform().SetLocalPosition({0, 0.05f, 0.25f});
        owner = &body->Add<Owner>();
    }
    std::unique_ptr<Rope> Make() {
        return std::make_unique<Rope>(*owner, 0.03f, eng::Color{0.1f, 0.1f, 0.1f, 1}, 4, 200, 0.1f, 5,
                                      body->transform(), &hook->transform());
    }
    /// Frames until the rope has arrived; the number of frames it took.
    int Fly(Rope& rope) {
        int frames = 0;
        while (!rope.ropeReachedEndpoint && frames < 600) {
            s.Frame();
            ++frames;
            for (eng::Vec3 p : rope.ropePositions)
                EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
        }
        return frames;
    }

    eng::test::SceneFixture s;
    eng::Object* body = nullptr;
    eng::Object* gun = nullptr;
    eng::Object* hook = nullptr;
    Owner* owner = nullptr;
};

TEST(GrapplingRope, ReachesNearAndFarPointsInAQuarterOfARealSecond) {
    for (float distance : {4.0f, 40.0f}) {
        RopeYard y;
        auto rope = y.Make();
        y.s.world.time().timeScale = 0.05f;  // slow motion does not slow the rope
        const eng::Vec3 target = y.gun->transform().position() + eng::Normalized(eng::Vec3(0, 1, 1)) * distance;
        rope->ShootHook(y.gun->transform(), target);
        EXPECT_EQ(rope->lineRenderer->positionCount(), 200);
        EXPECT_NEAR(y.Fly(*rope), 15, 1) << distance;  // 0.25 s at 60 frames a second
        // Arrived, it is a straight line from the gun to the point, with the hook on the point.
        ASSERT_EQ(rope->lineRenderer->positionCount(), 2);
        EXPECT_LT(eng::Distance(rope->lineRenderer->positions[1], target), 1e-4f);
        EXPECT_LT(eng::Distance(y.hook->transform().position(), target), 1e-4f);
    }
}

TEST(GrapplingRope, LaidOutFromTheStartWithTheWavesFadingAsItExtends) {
    RopeYard y;
    auto rope = y.Make();
    const eng::Vec3 start = y.gun->transform().position();
    const eng::Vec3 target = start + eng::Vec3(0, 12, 16);  // 20 m
    rope->ShootHook(y.gun->transform(), target);
    rope->StepFlight(start, 0.1f);  // 8 of 20 m laid out
    const auto& points = rope->ropePositions;
    const eng::Vec3 dir = eng::Normalized(target - start);
    EXPECT_LT(eng::Distance(points.front(), start), 1e-5f);
    EXPECT_LT(eng::Distance(points.back(), start + dir * 8.0f), 1e-4f);
    // Off the straight line by the spiral near the start and by the wave behind it.
    float spiral = 0, wave = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        eng::Vec3 rel = points[i] - start;
        float off = eng::Length(rel - dir * eng::Dot(rel, dir));
        (i < 60 ? spiral : wave) = std::max(i < 60 ? spiral : wave, off);
    }
    EXPECT_NEAR(spiral, 0.1f * 0.6f, 0.01f);
    EXPECT_NEAR(wave, 0.3f * 0.6f, 0.01f);
    rope->StepFlight(start, 0.1f);  // 16 of 20 m: the waves have shrunk
    float later = 0;
    for (eng::Vec3 p : rope->ropePositions) {
        eng::Vec3 rel = p - start;
        later = std::max(later, eng::Length(rel - dir * eng::Dot(rel, dir)));
    }
    EXPECT_NEAR(later, 0.3f * 0.2f, 0.01f);
}

TEST(GrapplingRope, RetractingMidFlightHidesItAndPutsTheSharedHookBackOnTheGun) {
    RopeYard y;
    auto rope = y.Make();
    auto second = y.Make();
    const eng::Vec3 rest = y.hook->transform().position();
    const eng::Vec3 target = y.gun->transform().position() + eng::Vec3(0, 20, 20);
    rope->ShootHook(y.gun->transform(), target);
    second->ShootHook(y.body->transform(), target);
    y.s.Frames(5);
    EXPECT_GT(eng::Distance(y.hook->transform().position(), rest), 1);
    rope->RetractRope();
    second->RetractRope();
    EXPECT_FALSE(rope->ropeReachedEndpoint);
    EXPECT_EQ(rope->lineRenderer->positionCount(), 0);
    EXPECT_EQ(y.hook->parent(), y.gun);
    EXPECT_LT(eng::Distance(y.hook->transform().position(), rest), 1e-4f);
    y.s.Frames(30);
    EXPECT_FALSE(rope->ropeReachedEndpoint);  // the flight stopped
    EXPECT_EQ(rope->lineRenderer->positionCount(), 0);
    EXPECT_LT(eng::Distance(y.hook->transform().position(), rest), 1e-4f);
}

}  // namespace
}  // namespace QM_GrapplingSystem::test
