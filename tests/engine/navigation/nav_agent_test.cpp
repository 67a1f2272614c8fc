/*
 * Runs NavAgent in small baked worlds and checks how it plans, walks, avoids others and reports
 * progress. SetDestination only asks for a path; the next Frame of the scene resolves it, moves
 * the agent on the mesh and carries the result to the transform. Until then RemainingDistance can
 * read kNoDistance, which is why the tests step a frame before they judge a distance. Warp, Move
 * and CompleteLink act at once, without a frame. Each test owns its scene, so agents in different
 * tests can't meet.
 */
#include "engine/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/navigation/nav_fixture.h"
#include "engine/platform/log.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

using test::Floor;
using test::FloorWithWall;
using test::NavScene;

TEST(NavAgent, ReachesTheNearestPointOfAnOffMeshDestinationAndReportsArrival) {
    // Inside the wall, and high above the floor: both off the mesh.
    struct Case {
        Vec3 destination;
        Vec3 nearest;
        float stoppingDistance;
    };
    // The wall reaches z = 0.5 and the mesh keeps another 0.4 m off, so a point at z = 0.3 inside
    // it resolves to z = 0.9. The last row starts 4 m above the floor and must drop straight down.
    const Case cases[] = {
        {{3, 1, 0.3f}, {3, 0, 0.9f}, 0},
        {{3, 1, 0.3f}, {3, 0, 0.9f}, 1.5f},
        {{-7, 4, 7}, {-7, 0, 7}, 0.5f},
    };
    struct Rate {
        double frameSeconds;
        float timeScale;
    };
    // The last rate makes game steps of 1/6000 s. Movement per frame is then tiny, which would
    // show up an arrival check that depends on the step size. RunUntilResting counts game time, so
    // this row takes about 60,000 frames.
    const Rate rates[] = {{1.0 / 30, 1}, {1.0 / 60, 1}, {1.0 / 144, 1}, {1.0 / 60, 0.01f}};
    for (const Case& c : cases)
        for (const Rate& rate : rates) {
            SCOPED_TRACE(testing::Message() << "to x=" << c.destination.x << " stopping " << c.stoppingDistance
                                            << ", frames of " << rate.frameSeconds << " s at scale " << rate.timeScale);
            NavScene s(FloorWithWall());
            s.world.time().timeScale = rate.timeScale;
            NavAgent& agent = s.Agent({5, 0, 6});
            agent.stoppingDistance = c.stoppingDistance;
            ASSERT_TRUE(agent.SetDestination(c.destination));
            EXPECT_NEAR(Distance(agent.destination(), c.nearest), 0, 0.15f);
            // The 10 is in game seconds. Resting needs a settled path, a remaining distance within
            // 0.03 m of the stopping distance and almost no velocity.
            ASSERT_TRUE(s.RunUntilResting(agent, 10, rate.frameSeconds));
            const float rest = Distance(agent.transform().position(), agent.destination());
            EXPECT_LE(rest, c.stoppingDistance + 0.03f);
            EXPECT_GE(rest, c.stoppingDistance - 0.1f);  // It stops at its distance, not on top of the end.
            EXPECT_LE(agent.RemainingDistance(), c.stoppingDistance + 0.03f);
            // Arriving doesn't drop the path. RunUntilResting depends on this, since it asks for
            // HasPath.
            EXPECT_TRUE(agent.HasPath());
            Vec3 resting = agent.transform().position();
            // Runs on after arrival to show that the agent doesn't creep or jitter around its
            // stopping point.
            s.Step(0.5, rate.frameSeconds);
            EXPECT_LT(Distance(agent.transform().position(), resting), 1e-4f);
        }
}

TEST(NavAgent, WalksAroundAWallAndNeverThroughIt) {
    NavScene s(FloorWithWall());
    NavAgent& agent = s.Agent({0, 0, -5});
    agent.SetDestination({0, 0, 5});
    float travelled = 0;
    Vec3 last = agent.transform().position();
    bool arrived = false;
    for (int i = 0; i < 60 * 15 && !arrived; ++i) {
        s.Frame();
        Vec3 p = agent.transform().position();
        // The wall's half size is 6 by 0.5 m, here grown by 0.3 m. The mesh keeps the centre 0.4 m
        // away, which leaves 0.1 m for inexact baking and steering.
        ASSERT_FALSE(std::abs(p.x) < 6.3f && std::abs(p.z) < 0.8f) << "inside the wall at " << p.x << "," << p.z;
        travelled += Distance(last, p);
        last = p;
        // While no distance is known it reads as infinite, so this can't turn true before the path
        // is there.
        arrived = agent.RemainingDistance() <= 0.03f;
    }
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(Distance(last, {0, 0, 5}), 0, 0.05f);
    // hypot(6, 4.5) is 7.5, so the way must be longer than 15 m, against 10 m straight through the
    // wall.
    EXPECT_GT(travelled, 2 * std::hypot(6.0f, 4.5f));
}

TEST(NavAgent, RemainingDistanceIsKnownByTheNextFrameAndNeverZeroWhilePending) {
    NavScene s(FloorWithWall());
    NavAgent& agent = s.Agent({1, 0, -5});  // off the middle, so that one way round is shorter
    s.Frame();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    // Without a path the distance is kNoDistance rather than 0, so a test like "remaining <=
    // stopping distance" can't mistake an idle agent for one that arrived.
    EXPECT_EQ(agent.RemainingDistance(), NavAgent::kNoDistance);

    // A destination right where the agent stands is pending too, and reads as infinite, not 0.
    agent.SetDestination({1, 0, -5});
    EXPECT_TRUE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), NavAgent::kNoDistance);
    s.Frame();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_LE(agent.RemainingDistance(), 0.03f);

    // Replaces a finished path. The distance left over from the old one, nearly 0, must not show
    // while the new one is pending.
    agent.SetDestination({0, 0, 5});
    EXPECT_TRUE(agent.PathPending());
    EXPECT_GT(agent.RemainingDistance(), 0);
    s.Frame();
    EXPECT_FALSE(agent.PathPending());
    // Round the nearer end of the wall, whose corners the mesh keeps 0.4 m off: (6.4, -0.9) and (6.4, 0.9).
    const float around = Distance({1, 0, -5}, {6.4f, 0, -0.9f}) + 1.8f + Distance({6.4f, 0, 0.9f}, {0, 0, 5});
    // The legs are 6.78 + 1.8 + 7.60, about 16.2 m. Round the other end it would be longer, as the
    // start lies 1 m to this side.
    EXPECT_NEAR(agent.RemainingDistance(), around, 0.3f);

    // Asked again every frame, the same destination is never pending and the distance keeps shrinking.
    float before = agent.RemainingDistance();
    // Code that calls SetDestination each frame must not restart the path each time. If it did,
    // the agent would stay pending and might never get going.
    for (int i = 0; i < 30; ++i) {
        agent.SetDestination({0, 0, 5});
        EXPECT_FALSE(agent.PathPending());
        s.Frame();
    }
    EXPECT_LT(agent.RemainingDistance(), before - 1);
}

TEST(NavAgent, RaysRunFromWhereTheAgentStands) {
    NavScene s(FloorWithWall());
    NavAgent& agent = s.Agent({3, 0, -5});
    NavHit hit;
    // True means blocked. The ray runs into the wall and stops at the edge of the mesh, 0.4 m
    // before the wall's face.
    EXPECT_TRUE(agent.Raycast({3, 0, 5}, hit));
    EXPECT_NEAR(hit.position.z, -0.9f, 0.15f);
    EXPECT_FALSE(agent.Raycast({-3, 0, -2}, hit));
    // A target that is not a number counts as blocked, so callers need no check of their own.
    EXPECT_TRUE(agent.Raycast({NAN, 0, 0}, hit));
    agent.SetEnabled(false);
    EXPECT_TRUE(agent.Raycast({-3, 0, -2}, hit));  // off the mesh, every way is blocked
}

TEST(NavAgent, AMovingDestinationIsFollowedAndResolvedEachFrame) {
    NavScene s(Floor(10, 10));
    NavAgent& agent = s.Agent({-8, 0, 0});
    for (int i = 0; i < 60 * 6; ++i) {
        // The angle grows by 1/120 per frame on a circle of radius 4. At 60 frames a second that
        // is 0.5 radians a second, or 2 m/s.
        const float t = float(i) / 120;  // 2 m/s round a circle
        const Vec3 target(4 * std::cos(t), 0, 4 * std::sin(t));
        agent.SetDestination(target);
        s.Frame();
        // The target moves in each frame, yet each request is answered within its frame, so the
        // agent never stalls on a pending path.
        ASSERT_FALSE(agent.PathPending());
        ASSERT_TRUE(std::isfinite(agent.RemainingDistance()));
    }
    // The last target was set at 359/120 = 2.99, close enough to 3 for the tolerance of half a
    // metre.
    const float t = 3.0f;
    EXPECT_LT(Distance(agent.transform().position(), {4 * std::cos(t), 0, 4 * std::sin(t)}), 0.5f);
}

TEST(NavAgent, ATargetOutOfReachIsFollowedToTheNearestReachablePoint) {
    NavGeometry g = Floor(10, 10);
    g.AddBox({5, 1.5f, 0}, {2, 1.5f, 2});  // a block 3 m high: its top is mesh, but no way leads up
    NavScene s(g);
    NavAgent& agent = s.Agent({-8, 0, 0});
    for (int i = 0; i < 60 * 8; ++i) {
        agent.SetDestination({5, 3, 0.5f * std::sin(i / 60.0f)});  // someone pacing on top
        s.Frame();
        ASSERT_FALSE(agent.PathPending());
    }
    // At the foot of the block, the nearest point to the target that a path reaches.
    const Vec3 p = agent.transform().position();
    // The block's face is at x = 5 - 2 = 3, and the mesh ends 0.4 m before it, at 2.6.
    EXPECT_NEAR(p.x, 2.6f, 0.15f);
    // The loop's last target had i = 479. The agent keeps level with it along the face, so it
    // follows the pacing instead of staying at the first point found.
    EXPECT_NEAR(p.z, 0.5f * std::sin(479 / 60.0f), 0.15f);
    // Measured to the reachable point at the foot, not to the target 3 m up. Otherwise the agent
    // would never seem to arrive.
    EXPECT_LE(agent.RemainingDistance(), 0.1f);
}

TEST(NavAgent, SpeedZeroAndStoppedHoldStillAndKeepThePath) {
    NavScene s(Floor(10, 10));
    NavAgent& still = s.Agent({0, 0, 0}, "Still");
    // Speed 0 must also withstand the crowd: the walker heads straight for this agent and may not
    // push it aside.
    still.speed = 0;
    still.SetDestination({5, 0, 0});
    NavAgent& walker = s.Agent({-5, 0, 0}, "Walker");
    walker.SetDestination({5, 0, 0});  // straight through the one that holds still
    s.Frame();
    // Read after the first frame, so that settling onto the mesh doesn't count as a move.
    const Vec3 start = still.transform().position();
    s.Step(4);
    EXPECT_LT(Distance(still.transform().position(), start), 1e-4f);
    EXPECT_TRUE(still.HasPath());
    EXPECT_EQ(Length(still.velocity()), 0);
    EXPECT_GT(walker.transform().position().x, 3);  // it went around

    walker.stopped = true;
    const Vec3 held = walker.transform().position();
    s.Step(0.5);
    EXPECT_LT(Distance(walker.transform().position(), held), 1e-4f);
    // The path was kept while stopped, so clearing the flag is enough to walk on, with no new
    // SetDestination.
    walker.stopped = false;
    EXPECT_TRUE(s.RunUntilResting(walker, 5));
}

TEST(NavAgent, TwoAgentsPassEachOtherWithoutOverlapping) {
    NavScene s(Floor(10, 4));
    NavAgent& a = s.Agent({-6, 0, 0}, "A");
    NavAgent& b = s.Agent({6, 0, 0}, "B");
    a.SetDestination({6, 0, 0});
    b.SetDestination({-6, 0, 0});
    float closest = INFINITY;
    for (int i = 0; i < 60 * 8; ++i) {
        s.Frame();
        // Keeps the smallest gap over the whole run, as an overlap could last just a few frames.
        closest = std::min(closest, Distance(a.transform().position(), b.transform().position()));
    }
    // Two discs touch when their centres are the sum of the radii apart. Up to 5 cm of overlap is
    // tolerated.
    EXPECT_GE(closest, a.radius + b.radius - 0.05f);
    EXPECT_LT(Distance(a.transform().position(), {6, 0, 0}), 0.05f);
    EXPECT_LT(Distance(b.transform().position(), {-6, 0, 0}), 0.05f);
}

TEST(NavAgent, TheLessImportantAgentGivesWay) {
    struct Result {
        float swerveA = 0, swerveB = 0;
    };
    // Plays the same head-on meeting in a fresh scene for each pair of priorities. The straight
    // way is z = 0, so the largest |z| of an agent is how far it gave way.
    auto meet = [](int priorityA, int priorityB) {
        NavScene s(Floor(10, 4));
        NavAgent& a = s.Agent({-6, 0, 0}, "A");
        NavAgent& b = s.Agent({6, 0, 0}, "B");
        a.avoidancePriority = priorityA;
        b.avoidancePriority = priorityB;
        a.SetDestination({6, 0, 0});
        b.SetDestination({-6, 0, 0});
        Result r;
        for (int i = 0; i < 60 * 8; ++i) {
            s.Frame();
            r.swerveA = std::max(r.swerveA, std::abs(a.transform().position().z));
            r.swerveB = std::max(r.swerveB, std::abs(b.transform().position().z));
        }
        return r;
    };
    Result even = meet(50, 50);
    EXPECT_NEAR(even.swerveA, even.swerveB, 0.05f);
    // A lower number is more important: the agent with 10 swerves less than a third as far as the
    // one with 50.
    Result important = meet(10, 50);
    EXPECT_LT(important.swerveA, important.swerveB / 3);
}

TEST(NavAgent, TakesOnOutsideMovesAndKeepsTheBodyOnTheMesh) {
    NavScene s(FloorWithWall());
    NavAgent& agent = s.Agent({-3, 0, -6});
    agent.SetDestination({3, 0, -6});
    s.Step(0.5);
    // A push sideways: the agent walks on from where it was put, not from where it was.
    Vec3 pushed = agent.transform().position() + Vec3(0, 0, -1.5f);
    agent.transform().SetPosition(pushed);
    s.Frame();
    // An agent that went by its own remembered position would pull the body back 1.5 m here.
    EXPECT_LT(Distance(agent.transform().position(), pushed), 0.1f);
    // A push into the wall: the body is held at the mesh's edge.
    agent.transform().SetPosition({0, 0, 0});
    s.Frame();
    Vec3 p = agent.transform().position();
    // The mesh edge lies at |z| = 0.9. The absolute value leaves open on which side of the wall
    // the agent comes out.
    EXPECT_GT(std::abs(p.z), 0.85f);
    EXPECT_NEAR(p.y, 0, 0.1f);
    EXPECT_TRUE(agent.IsOnMesh());
    // Neither push loses the destination: the agent still finds its way there from wherever it was
    // left.
    EXPECT_TRUE(s.RunUntilResting(agent, 10));
    EXPECT_LT(Distance(agent.transform().position(), {3, 0, -6}), 0.05f);
}

TEST(NavAgent, TurnsTheBodyOnlyWhileTravellingAPath) {
    NavScene s(Floor(10, 10));
    NavAgent& agent = s.Agent({0, 0, 0});
    // Acts on the mesh directly, with no destination set, so there is no travel direction to turn
    // to.
    agent.Move({2, 0, 0});
    s.Frame();
    EXPECT_NEAR(agent.transform().position().x, 2, 1e-3f);
    EXPECT_LT(Angle(agent.transform().rotation(), Identity()), 0.01f);  // a direct move does not turn it

    agent.SetDestination({2, 0, -6});
    s.Step(1);
    EXPECT_LT(Angle(agent.transform().forward(), {0, 0, -1}), 2);  // faces its way
    ASSERT_TRUE(s.RunUntilResting(agent, 5));
    // Set by hand after arrival. An agent that kept steering its heading at rest would turn it
    // back.
    agent.transform().SetRotation(Euler({0, 90, 0}));
    s.Step(0.5);
    EXPECT_LT(Angle(agent.transform().rotation(), Euler({0, 90, 0})), 0.01f);  // at rest it keeps any heading

    // The agent now walks toward +z while the body still faces +x, which leaves the heading to
    // other code.
    agent.turnsBody = false;
    agent.SetDestination({2, 0, 6});
    s.Step(1);
    EXPECT_LT(Angle(agent.transform().rotation(), Euler({0, 90, 0})), 0.01f);
}

TEST(NavAgent, WarpMovesClearAndDisabledBodies) {
    NavScene s(FloorWithWall());
    NavAgent& agent = s.Agent({-5, 0, -5});
    agent.SetDestination({5, 0, -5});
    s.Step(0.5);

    // A warp lands on the mesh and keeps the destination, found anew from there.
    EXPECT_TRUE(agent.Warp({5, 1.5f, 5}));
    EXPECT_LT(Distance(agent.transform().position(), {5, 0, 5}), 0.1f);
    // No mesh is near this point, so the warp is refused and the body stays where it was.
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_LT(Distance(agent.transform().position(), {5, 0, 5}), 0.1f);
    EXPECT_TRUE(s.RunUntilResting(agent, 15));
    EXPECT_LT(Distance(agent.transform().position(), {5, 0, -5}), 0.05f);

    // A direct move slides along the mesh and stops at its edge.
    for (int i = 0; i < 40; ++i)
        agent.Move({0, 0, 0.2f});
    // 40 moves of 0.2 m add up to 8 m, which would end at z = 3. The wall stops them at z = -0.9,
    // and x stays at 5, so nothing slides off sideways.
    EXPECT_NEAR(agent.transform().position().z, -0.9f, 0.15f);
    EXPECT_NEAR(agent.transform().position().x, 5, 0.05f);

    agent.SetDestination({-5, 0, -5});
    s.Frame();
    // Forgets the destination as well as the path: half a second later the agent still hasn't
    // moved.
    agent.ClearPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), NavAgent::kNoDistance);
    const Vec3 cleared = agent.transform().position();
    s.Step(0.5);
    EXPECT_LT(Distance(agent.transform().position(), cleared), 1e-4f);

    // With the body left to others, the agent walks its path alone and the transform stays.
    agent.movesBody = false;
    agent.SetDestination({-5, 0, -5});
    s.Step(1);
    EXPECT_LT(Distance(agent.transform().position(), cleared), 1e-4f);
    // The two positions part here. Whoever moves the body has to follow meshPosition, as the
    // transform no longer does.
    EXPECT_GT(Distance(agent.meshPosition(), cleared), 1);
    EXPECT_LT(Angle(agent.transform().forward(), Flat(agent.meshPosition() - cleared)), 5);  // turned to its way
}

/// Two floors 3 m apart joined by a link over the gap.
test::NavScene LinkedFloors() {
    NavGeometry g;
    g.AddQuad({-8, 0, -3}, {-8, 0, 3}, {-1.5f, 0, 3}, {-1.5f, 0, -3});
    g.AddQuad({1.5f, 0, -3}, {1.5f, 0, 3}, {8, 0, 3}, {8, 0, -3});
    // The floors end at x = -1.5 and 1.5 and the mesh 0.4 m further in, at 1.9. Link ends at 2.2
    // therefore lie on walkable ground on both sides.
    g.links.push_back({{-2.2f, 0, 0}, {2.2f, 0, 0}, 0.5f, true});
    return test::NavScene(g);
}

TEST(NavAgent, CrossesAnOffMeshLink) {
    NavScene s = LinkedFloors();
    NavAgent& agent = s.Agent({-6, 0, 0});
    agent.SetDestination({6, 0, 0});
    bool sawLink = false;
    for (int i = 0; i < 60 * 8; ++i) {
        s.Frame();
        // Latched, because the agent is on the link only for part of the run and must be off it
        // again at the end.
        sawLink = sawLink || agent.IsOnLink();
    }
    EXPECT_TRUE(sawLink);
    EXPECT_FALSE(agent.IsOnLink());
    EXPECT_LT(Distance(agent.transform().position(), {6, 0, 0}), 0.05f);
}

TEST(NavAgent, WaitsAtALinkUntilToldTheCrossingIsDone) {
    NavScene s = LinkedFloors();
    NavAgent& agent = s.Agent({-6, 0, 0});
    // Hands the crossing to the caller, for example to play a jump. The agent then stays at the
    // near end until CompleteLink is called.
    agent.crossesLinksAlone = false;
    agent.SetDestination({6, 0, 0});
    s.Step(5);
    ASSERT_TRUE(agent.IsOnLink());
    EXPECT_LT(Distance(agent.transform().position(), {-2.2f, 0, 0}), 0.3f);
    // The way across still counts: from x = -2.2 to 6 is 8.2 m.
    EXPECT_GT(agent.RemainingDistance(), 8);
    // Puts the agent at the far end at once, without a frame in between. It then walks the rest by
    // itself.
    agent.CompleteLink();
    EXPECT_FALSE(agent.IsOnLink());
    EXPECT_LT(Distance(agent.transform().position(), {2.2f, 0, 0}), 0.3f);
    EXPECT_TRUE(s.RunUntilResting(agent, 5));
    EXPECT_LT(Distance(agent.transform().position(), {6, 0, 0}), 0.05f);
}

TEST(NavAgent, ANonFiniteDestinationIsLoggedAndRefused) {
    NavScene s(Floor(10, 10));
    NavAgent& agent = s.Agent({0, 0, 0});
    agent.SetDestination({5, 0, 0});
    s.Frame();
    for (Vec3 bad : {Vec3(NAN, 0, 0), Vec3(0, INFINITY, 0), Vec3(0, 0, -INFINITY)}) {
        // Read again for each bad value, as each refusal must log exactly one more error.
        const int errors = log::Count(log::Level::Error);
        EXPECT_FALSE(agent.SetDestination(bad));
        EXPECT_EQ(log::Count(log::Level::Error), errors + 1);
        EXPECT_FALSE(agent.PathPending());
        // A refused destination leaves the earlier one in force, and nothing becomes pending.
        EXPECT_NEAR(agent.destination().x, 5, 0.05f);
    }
    EXPECT_FALSE(agent.Warp({NAN, 0, 0}));
    // The NaN must not reach the position. Once in there it would spread to each later step and
    // the agent could never recover.
    agent.Move({0, NAN, 0});
    s.Frame();
    EXPECT_TRUE(IsFinite(agent.transform().position()));
    EXPECT_TRUE(s.RunUntilResting(agent, 5));
}

TEST(NavAgent, AgentsBeyondTheCrowdsRoomWaitOffTheMeshForAFreeSlot) {
    NavScene s(Floor(40, 40));
    std::vector<NavAgent*> agents;
    // Rows of 30 agents, 2.5 m apart. The 520 agents fill 18 rows and end at z = 4.5, well inside
    // the floor of 80 by 80 m, so lack of room on the mesh can't explain a missing agent.
    for (int i = 0; i < 520; ++i)
        agents.push_back(&s.Agent({-38 + float(i % 30) * 2.5f, 0, -38 + float(i / 30) * 2.5f}));
    s.Frame();
    auto placed = [&] {
        return std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->IsOnMesh(); });
    };
    // The crowd has 512 slots, so 8 agents are left waiting off the mesh.
    EXPECT_EQ(placed(), 512);
    // Leaves open what SetDestination returns to a waiting agent. It only rules out success
    // together with being on the mesh.
    EXPECT_FALSE(agents.back()->SetDestination({0, 0, 0}) && agents.back()->IsOnMesh());
    // Disabling gives the slot back, and the next frame hands it to index 512, the earliest of
    // those waiting. The total stays at 512.
    agents.front()->SetEnabled(false);
    s.Frame();
    EXPECT_EQ(placed(), 512);
    EXPECT_TRUE(agents[512]->IsOnMesh());  // the first one waiting
}

TEST(NavAgent, WithNothingWalkableAgentsReportNoPath) {
    NavGeometry wall;
    // A vertical quad has no ground to stand on, so the bake comes out empty. Every request must
    // then fail quietly and leave the body exactly at its start.
    wall.AddQuad({0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0});
    NavScene s(wall);
    NavAgent& agent = s.Agent({0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    agent.Move({1, 0, 0});
    EXPECT_FALSE(agent.Warp({1, 0, 1}));
    s.Step(0.5);
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.RemainingDistance(), NavAgent::kNoDistance);
    EXPECT_EQ(agent.transform().position(), Vec3(0));
}

}  // namespace
}  // namespace eng
