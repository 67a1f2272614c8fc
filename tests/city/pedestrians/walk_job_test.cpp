/*
 * Runs the walking step of a single pedestrian on plain arrays, with no scene or frame loop. The
 * job reads target, position, heading and cameras and writes its answers back into the arrays of
 * OneWalker, so the fixture must outlive the job made from it. Inputs are set before Job() is
 * called.
 */
#include "city/pedestrians/walk_job.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Trov::PedestrianSystem::Internal::WalkJob;

/// One walker at the origin facing +z, its target and the cameras given.
struct OneWalker {
    std::vector<eng::Vec3> target{eng::Vec3(0)}, position{eng::Vec3(0)}, forward{eng::Vec3(0, 0, 1)}, cameras;
    std::vector<float> angle{0};
    bool needs[1] = {false}, ready[1] = {false};

    WalkJob Job() {
        WalkJob job;
        job.TargetWaypointPosition = target;
        job.AllBotsPosition = position;
        job.ForwardDirection = forward;
        job.CameraPositions = cameras;
        // The limit is a squared distance in square metres: a camera 124 m away gives 15376, below
        // 15625, and one 126 m away gives 15876, above it.
        job.DistanceToRemove = 125 * 125;
        job.CurrentAngle = angle;
        job.NeedsWaypoint = needs;
        job.ReadyToRemove = ready;
        return job;
    }
};

TEST(WalkJob, AsksForTheNextTargetWhenCloseOrWhenACloseTargetFallsBehind) {
    struct Case {
        eng::Vec3 target;
        bool wanted;
    } cases[] = {
        {{0, 0, 1.9f}, true},  // ahead, within 2 m
        {{0, 0, 3}, false},    // ahead, 3 m
        {{0, 0, -3}, true},    // behind, within 4 m
        {{0, 0, -4}, false},   // behind, 4 m
        {{0, 0, 10}, false},
    };
    for (const Case& c : cases) {
        OneWalker w;
        w.target[0] = c.target;
        w.Job().Execute(0);
        EXPECT_EQ(w.needs[0], c.wanted) << c.target.z;
    }
}

TEST(WalkJob, TurnsTowardsTheTargetByOneToFiveDegreesAStepAndSnapsWithinFive) {
    OneWalker w;
    // 30 degrees to the right of +z.
    w.target[0] = eng::Vec3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))) * 20.0f;
    WalkJob job = w.Job();
    std::vector<float> seen;
    // A step covers an eighteenth of the remaining angle: 30 / 18 is about 1.67 degrees, then
    // 28.33 / 18 about 1.57. If the angle never arrives, the loop ends after 40 steps and the
    // check of the last value fails.
    for (int step = 0; step < 40; ++step) {
        job.Execute(0);
        seen.push_back(w.angle[0]);
        if (std::fabs(w.angle[0] - 30) < 1e-3f) break;
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 30 / 18.0f, 1e-3f);
    EXPECT_NEAR(seen[1], seen[0] + (30 - seen[0]) / 18, 1e-3f);
    EXPECT_NEAR(seen.back(), 30, 1e-3f);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i] - seen[i - 1], 5 + 1e-3f);

    OneWalker left;
    left.target[0] = eng::Vec3(-10, 0, 10);  // 45 degrees left
    left.angle[0] = -43;
    left.Job().Execute(0);
    EXPECT_NEAR(left.angle[0], -45, 1e-3f) << "within 5 degrees the turn completes in one step";
}

TEST(WalkJob, IsReadyToGoOnlyWhenNoCameraIsWithinTheRemovalDistance) {
    OneWalker none;
    none.Job().Execute(0);
    EXPECT_TRUE(none.ready[0]);

    OneWalker near;
    // The first camera is far off in both lists, so the result hangs on the second: one near
    // camera is enough to keep the walker.
    near.cameras = {eng::Vec3(200, 0, 0), eng::Vec3(0, 0, 124)};
    near.Job().Execute(0);
    EXPECT_FALSE(near.ready[0]);

    OneWalker far;
    far.cameras = {eng::Vec3(200, 0, 0), eng::Vec3(0, 0, 126)};
    far.Job().Execute(0);
    EXPECT_TRUE(far.ready[0]);
}

}  // namespace
