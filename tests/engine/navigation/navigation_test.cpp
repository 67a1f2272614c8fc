/*
 * Exercises the navigation module from geometry to walking agents: how a mesh is baked, cached on
 * disk, replaced and used for paths. The cache tests make several modules over one folder, so what
 * a later module knows of an earlier one comes from the files there. The scene tests add the
 * module to a world and let a frame trigger the bake, so geometry sources, colliders and settings
 * must be in place before that frame. Agents are then sent to a destination, and their final
 * position shows that the mesh, links and paths work together.
 */
#include "engine/navigation/navigation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/data/content_library.h"
#include "engine/navigation/nav_fixture.h"
#include "engine/navigation/nav_link.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/prefs.h"
#include "engine/scene/transform.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace eng {
namespace {

using test::Floor;
using test::FloorWithWall;
using test::SceneFixture;

// GoogleTest builds this fixture anew for each test, so every test begins with its own folder and
// no cache. Within one test, the modules share that folder.
class NavigationCache : public ::testing::Test {
protected:
    void SetUp() override { folder = temp.path(); }

    /// A fresh module, as at the next start of the game, baking `geometry` for the scene "Downtown".
    std::unique_ptr<Navigation> Start(const NavGeometry& geometry) {
        // The folder must be set before Bake, which is where the cache is looked up and written.
        auto nav = std::make_unique<Navigation>();
        nav->cacheFolder = folder.string();
        nav->Bake(geometry, "Downtown");
        return nav;
    }
    // Measures the way from z = -5 to z = 5 through x = 0. On an open floor that is the straight
    // 10 units; a wall across the middle makes it longer, which tells the two meshes apart.
    static float PathLength(const Navigation& nav) {
        NavPath path;
        nav.FindPath({0, 0, -5}, {0, 0, 5}, path);
        return path.Length();
    }

    test::TempFolder temp{"nav-cache"};
    std::filesystem::path folder;
};

TEST_F(NavigationCache, IsUsedForTheSameSceneAndRebuiltWhenTheSceneChanges) {
    // The returned module is destroyed at the end of this statement, so the next one can get its
    // mesh from the folder but not from memory.
    EXPECT_FALSE(Start(Floor(10, 10))->meshFromCache());
    auto again = Start(Floor(10, 10));
    EXPECT_TRUE(again->meshFromCache());
    EXPECT_NEAR(PathLength(*again), 10, 0.05f);

    // A wall now stands across the floor: the cache is stale, and the new mesh goes round the wall.
    auto changed = Start(FloorWithWall());
    EXPECT_FALSE(changed->meshFromCache());
    // The straight way would measure 10, so a length above 14 can't come from the old, wall-less
    // mesh.
    EXPECT_GT(PathLength(*changed), 14);
    auto changedAgain = Start(FloorWithWall());
    EXPECT_TRUE(changedAgain->meshFromCache());
    EXPECT_NEAR(PathLength(*changedAgain), PathLength(*changed), 1e-4f);

    // Other settings shape another mesh, so they too make the cache stale.
    auto other = std::make_unique<Navigation>();
    other->cacheFolder = folder.string();
    // Geometry and scene name match the bake just read from the cache, which leaves the radius as
    // the one difference. It has to be changed before Bake to count.
    other->settings.agentRadius = 0.3f;
    other->Bake(FloorWithWall(), "Downtown");
    EXPECT_FALSE(other->meshFromCache());
}

TEST_F(NavigationCache, ASceneWithNothingToWalkOnIsCachedToo) {
    // Capturing starts before the first module, so messages from both the writing and the reading
    // start are seen.
    test::LogCapture log;
    EXPECT_FALSE(Start(NavGeometry{})->meshFromCache());
    auto again = Start(NavGeometry{});
    EXPECT_TRUE(again->meshFromCache());
    EXPECT_TRUE(again->mesh().Empty());
    EXPECT_FALSE(log.Has("mesh cache")) << "an empty mesh read back is no damage";
}

TEST_F(NavigationCache, ADamagedCacheIsBakedAgainAndReplaced) {
    Start(FloorWithWall());
    const auto file = folder / "Downtown.navmesh";
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        // Opening with in and out together keeps the existing contents, where out alone would
        // empty the file. Eight bytes are then overwritten from offset 64. The enclosing block
        // closes the stream, so the damage is on disk before the next start reads it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(64);
        f.write("garbage!", 8);
    }
    auto rebuilt = Start(FloorWithWall());
    EXPECT_FALSE(rebuilt->meshFromCache());
    // A rebuilt flag alone would not show that the new mesh is usable, so the detour round the
    // wall is measured as well.
    EXPECT_GT(PathLength(*rebuilt), 14);
    // One more start reads from the cache, which proves that the rebuild wrote a good file over
    // the damaged one.
    EXPECT_TRUE(Start(FloorWithWall())->meshFromCache());
}

TEST_F(NavigationCache, LivesInTheProfileWhenNoFolderIsGiven) {
    // The first pass bakes and writes, the second reads. World and module are new in both, so the
    // profile folder is what carries the mesh over.
    for (bool cached : {false, true}) {
        SceneFixture s;
        // The profile has to point at the temporary folder before the frame that bakes, because
        // cacheFolder is left unset here.
        s.world.prefs() = Prefs(folder.string());
        Navigation& nav = s.world.AddModule(std::make_unique<Navigation>());
        nav.SetGeometrySource([](World&, NavGeometry& g) { g = FloorWithWall(); });
        s.Frame();
        EXPECT_EQ(nav.meshFromCache(), cached);
        EXPECT_TRUE(std::filesystem::exists(folder / "navmesh" / "scene.navmesh"));
    }
}

TEST(NavigationCacheName, StaysInsideTheCacheFolder) {
    test::TempFolder temp("nav-name");
    const auto folder = temp.path();
    Navigation nav;
    nav.cacheFolder = (folder / "cache").string();
    // Each dot, slash and space becomes an underscore: "../../" gives six of them, and
    // "escape/Level 1" becomes "escape_Level_1". Without a separator left in the name, it can't
    // climb out of the folder.
    nav.Bake(Floor(5, 5), "../../escape/Level 1");
    EXPECT_TRUE(std::filesystem::exists(folder / "cache" / "______escape_Level_1.navmesh"));
    EXPECT_FALSE(std::filesystem::exists(folder / "escape"));
}

TEST(Navigation, BakesTheSceneAtItsFirstFrameWithItsLinks) {
    SceneFixture s;
    Navigation& nav = s.world.AddModule(std::make_unique<Navigation>());
    nav.SetGeometrySource([](World& world, NavGeometry& g) {
        // Two separate floors with a gap from x = -1.5 to 1.5. No ground joins them, so a path
        // from one to the other needs the link.
        g.AddQuad({-8, 0, -3}, {-8, 0, 3}, {-1.5f, 0, 3}, {-1.5f, 0, -3});
        g.AddQuad({1.5f, 0, -3}, {1.5f, 0, 3}, {8, 0, 3}, {8, 0, -3});
        CollectSceneGeometry(world, g);
    });
    // The two link ends lie at x = 2.2 and -2.2, which is 0.7 inside the edge of each floor, so
    // they still meet the mesh if its border is drawn in from the edge.
    Object& far = s.Create("FarSide");
    far.transform().SetPosition({2.2f, 0, 0});
    Object& near = s.Create("Jump");
    near.transform().SetPosition({-2.2f, 0, 0});
    near.Add<NavLink>().end = far.transform();
    Object& walker = s.Create("Walker");
    walker.transform().SetPosition({-6, 0, 0});
    NavAgent& agent = walker.Add<NavAgent>();
    // The bake waits for the first frame, so an agent added before it has no mesh to stand on yet.
    EXPECT_FALSE(agent.IsOnMesh());

    s.Frame();
    EXPECT_FALSE(nav.mesh().Empty());
    EXPECT_TRUE(agent.IsOnMesh());
    agent.SetDestination({6, 0, 0});
    s.Step(6);
    // The walker started at x = -6 on the other floor, so arriving here means that it crossed by
    // the link.
    EXPECT_LT(Distance(walker.transform().position(), {6, 0, 0}), 0.06f);
}

TEST(Navigation, BakesFromTheStaticCollidersOfTheScene) {
    SceneFixture s;
    s.world.AddModule(std::make_unique<Physics>());
    Navigation& nav = s.world.AddModule(std::make_unique<Navigation>());
    auto box = [&](const char* name, Vec3 position, Vec3 size) {
        Object& o = s.Create(name);
        o.transform().SetPosition(position);
        o.Add<BoxCollider>().size = size;
        return &o;
    };
    // Centred at -0.5 and 1 high, the ground has its top at y = 0 and reaches 10 units each way.
    // The wall spans x = -6 to 6, which leaves a passage of 4 units at either end.
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    box("Wall", {0, 1, 0}, {12, 2, 1});
    Object* trigger = box("Trigger", {0, 0.5f, -6}, {4, 1, 4});
    trigger->Get<BoxCollider>()->isTrigger = true;
    Object& ball = s.Create("Ball");
    ball.transform().SetPosition({-6, 0.5f, -6});
    ball.Add<SphereCollider>();
    NavAgent& agent = s.Create("Walker").Add<NavAgent>();
    agent.transform().SetPosition({1, 0, -8});

    s.Frame();
    ASSERT_FALSE(nav.mesh().Empty());
    NavHit hit;
    // The search radius of 0.5 around the wall's top at y = 2 can't reach the ground 2 units
    // below, so a hit here could come from the top alone.
    EXPECT_FALSE(nav.NearestPoint({0, 2, 0}, 0.5f, hit));    // the wall is solid, its top too narrow to walk
    EXPECT_TRUE(nav.NearestPoint({0, 0, -6}, 0.1f, hit));    // triggers are not ground
    EXPECT_FALSE(nav.NearestPoint({-6, 0, -6}, 0.3f, hit));  // the ball stands in the way
    agent.SetDestination({1, 0, 8});
    float farthest = 0;
    // Start and goal both have x = 1, so the end position would not reveal the route. The largest
    // sideways distance is recorded on the way instead and has to pass the wall's end at x = 6.
    for (int i = 0; i < 60 * 10; ++i) {
        s.Frame();
        farthest = std::max(farthest, std::abs(agent.transform().position().x));
    }
    EXPECT_GT(farthest, 6);  // round the end of the wall
    EXPECT_LT(Distance(agent.transform().position(), {1, 0, 8}), 0.06f);
}

TEST(Navigation, ASceneLoadedOverFramesIsBakedOnceAllOfItIsActive) {
    SceneFixture s;
    s.world.AddModule(std::make_unique<Physics>());
    Navigation& nav = s.world.AddModule(std::make_unique<Navigation>());
    // Enough roots that the load takes several frames, during which none of them is active yet.
    std::string objects =
        R"({"name": "Ground", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}})";
    for (int i = 0; i < 30; ++i)
        objects += R"(, {"name": "Thing"})";
    s.AddContent("scenes/Yard", R"({"objects": [)" + objects + "]}");
    auto loading = s.Content().LoadSceneAsync("Yard");
    // The cap of 20 frames turns a load that never finishes into a failed assertion instead of an
    // endless loop. The module is already in the world during these frames, so it has the chance
    // to bake too early.
    for (int i = 0; i < 20 && !loading->done(); ++i)
        s.Frame();
    ASSERT_TRUE(loading->done());
    // One more frame after the load is done gives the module its turn to bake the now active
    // objects.
    s.Frame();
    NavHit hit;
    EXPECT_TRUE(nav.NearestPoint({3, 0, 3}, 0.2f, hit)) << "the ground that came in at the end is walkable";
}

TEST(Navigation, ASceneLoadedOverFramesAgainIsReadFromTheCache) {
    test::TempFolder temp;
    SceneFixture s;
    s.world.AddModule(std::make_unique<Physics>());
    Navigation& nav = s.world.AddModule(std::make_unique<Navigation>());
    nav.cacheFolder = temp.path().string();
    std::string objects =
        R"({"name": "Ground", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}})";
    for (int i = 0; i < 30; ++i)
        objects += R"(, {"name": "Thing"})";
    s.AddContent("scenes/Yard", R"({"objects": [)" + objects + "]}");
    // The same module loads the scene twice. The first load has to bake, and the second has to
    // find the geometry unchanged and take the mesh from the folder.
    for (bool again : {false, true}) {
        auto loading = s.Content().LoadSceneAsync("Yard");
        for (int i = 0; i < 20 && !loading->done(); ++i)
            s.Frame();
        ASSERT_TRUE(loading->done());
        s.Frame();
        EXPECT_EQ(nav.meshFromCache(), again) << (again ? "the second load" : "the first load");
        NavHit hit;
        EXPECT_TRUE(nav.NearestPoint({3, 0, 3}, 0.2f, hit));
    }
}

TEST(Navigation, ABakeInTheBackgroundLetsFramesGoOnThenTakesTheAgentsAndIsCached) {
    // Declared outside the loop so that the bake of the first pass is still on disk in the second,
    // while scene and module are made afresh.
    test::TempFolder temp;
    for (bool again : {false, true}) {
        SceneFixture s;
        Navigation& nav = s.world.AddModule(std::make_unique<Navigation>());
        nav.cacheFolder = temp.path().string();
        nav.bakeInBackground = true;
        nav.SetGeometrySource([](World&, NavGeometry& g) { g = Floor(30, 30); });
        NavAgent& agent = s.Create("Walker").Add<NavAgent>();
        agent.transform().SetPosition({-5, 0, 0});
        s.Frame();
        if (again) {
            EXPECT_FALSE(nav.baking()) << "the second start reads the cache in its first frame";
            EXPECT_TRUE(nav.meshFromCache());
        } else {
            EXPECT_TRUE(nav.baking());
            EXPECT_TRUE(nav.mesh().Empty()) << "the first frame does not wait for the bake";
            // Frames go on while the bake runs, and the sleep gives it real time to finish. After
            // 2000 rounds of 5 ms, at least 10 seconds, the loop gives up and the assertion below
            // reports it.
            for (int i = 0; i < 2000 && nav.baking(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                s.Frame();
            }
            ASSERT_FALSE(nav.baking());
        }
        ASSERT_FALSE(nav.mesh().Empty());
        // The agent was created before there was a mesh, so it has to be put on the mesh when that
        // arrives.
        EXPECT_TRUE(agent.IsOnMesh());
        agent.SetDestination({5, 0, 0});
        s.Step(4);
        EXPECT_LT(Distance(agent.transform().position(), {5, 0, 0}), 0.06f);
    }
}

TEST(Navigation, ASceneLeftWhileItsBakeRunsKeepsTheEmptyMesh) {
    SceneFixture s;
    Navigation& nav = s.world.AddModule(std::make_unique<Navigation>());
    nav.bakeInBackground = true;
    nav.SetGeometrySource([](World&, NavGeometry& g) { g = Floor(30, 30); });
    s.Frame();
    ASSERT_TRUE(nav.baking());
    // The unload hook is called directly while the bake is still running, without unloading a
    // scene.
    nav.OnSceneUnloading(s.world);
    EXPECT_FALSE(nav.baking());
    // Several frames give a result that finishes late the chance to be taken in by mistake.
    for (int i = 0; i < 5; ++i)
        s.Frame();
    EXPECT_TRUE(nav.mesh().Empty()) << "the old scene's mesh is dropped, not taken in";
}

TEST(Navigation, ANewMeshTakesTheAgentsAndTheirDestinations) {
    test::NavScene s(Floor(10, 10));
    NavAgent& agent = s.Agent({-5, 0, -5});
    agent.SetDestination({5, 0, 5});
    s.Step(0.5);
    // Half a second into the walk the agent is still on its way, so the new mesh has to take over
    // both its position and its unfinished journey.
    s.nav.Bake(FloorWithWall());
    EXPECT_TRUE(agent.IsOnMesh());
    // Checked before any frame has run: the destination survives the change, but its path on the
    // new mesh is still to be found.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_TRUE(s.RunUntilResting(agent, 10));
    EXPECT_LT(Distance(agent.transform().position(), {5, 0, 5}), 0.06f);

    // A persistent object outlives the unloading of the scene, which keeps the agent reference
    // valid for the checks below. The mesh goes with the scene, so the agent is off it and refuses
    // a destination.
    s.world.MakePersistent(agent.object());
    s.world.UnloadScene();
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, -5}));
}

/// Sets its agent's destination in every update and notes, after the frame's navigation, what it read.
class Chaser : public Component {
public:
    NavAgent* agent = nullptr;
    Vec3 target{0};
    // Starts as true so that the test fails if the late update never runs.
    bool pendingAfterNavigation = true;
    void OnUpdate() override { agent->SetDestination(target); }
    void OnLateUpdate() override { pendingAfterNavigation = agent->PathPending(); }
};

TEST(Navigation, DestinationsSetInUpdatesAreWalkedInTheSameFrame) {
    test::NavScene s(Floor(10, 10));
    NavAgent& agent = s.Agent({0, 0, 0});
    Chaser& chaser = agent.object().Add<Chaser>();
    // Must be set before the first frame, because the update uses the pointer without a check.
    chaser.agent = &agent;
    for (int i = 0; i < 10; ++i) {
        // The target moves with each frame, so a path left from the frame before does not answer
        // the new request.
        chaser.target = {float(i), 0, 5};
        const Vec3 before = agent.transform().position();
        s.Frame();
        EXPECT_FALSE(chaser.pendingAfterNavigation);
        if (i > 0) {
            EXPECT_GT(Distance(agent.transform().position(), before), 0);
        }
    }
}

}  // namespace
}  // namespace eng
