// The visibility pass looks at mesh renderers at rest only by the area they stand in: these are the ways that could
// go wrong, each against what a test of every renderer every frame gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "shapes.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

/// Writes "+NAME" or "-NAME" into a log shared by every object of a test, in the order the callbacks come.
struct CallbackLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnVisible() override { log->push_back("+" + object().name()); }
    void OnInvisible() override { log->push_back("-" + object().name()); }
};

class VisibilityTest : public ::testing::Test {
protected:
    VisibilityTest() {
        s.world.AddModule(std::make_unique<Renderer>()).SetScreenSize({800, 600});
        camera = &s.Create("Cam").Add<Camera>();
    }

    MeshRenderer& Make(std::string name, Vec3 at, Vec3 size = Vec3(1)) {
        Object& o = s.Create(std::move(name));
        o.transform().SetPosition(at);
        auto& r = o.Add<MeshRenderer>();
        r.mesh = test::Box(size);
        r.material = Material::Make({1, 0, 0, 1});
        o.Add<CallbackLog>().log = &log;
        return r;
    }

    /// The callbacks of one more frame.
    std::vector<std::string> Frame() {
        log.clear();
        s.Frame();
        return log;
    }

    using Calls = std::vector<std::string>;
    std::vector<std::string> log;  ///< Before the scene, which still calls back while it unloads.
    test::SceneFixture s;
    Camera* camera;
};

TEST_F(VisibilityTest, ARendererAtRestThatMovesAfterAllIsSeenWhereItIsNow) {
    MeshRenderer& r = Make("Box", {0, 0, -50});  // behind the camera
    r.isStatic = true;
    s.Frames(5);
    EXPECT_FALSE(r.isVisible());
    r.transform().SetPosition({0, 0, 10});
    EXPECT_EQ(Frame(), Calls{"+Box"});
    s.Frames(5);
    // Its parent moves it too, far away.
    Object& parent = s.Create("Parent");
    r.object().SetParent(&parent, true);
    s.Frames(3);
    EXPECT_TRUE(r.isVisible());
    parent.transform().SetPosition({3000, 0, 0});
    EXPECT_EQ(Frame(), Calls{"-Box"});
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), Calls{"+Box"});
}

TEST_F(VisibilityTest, ARendererAtRestFollowsItsMeshItsReachAndItsSwitch) {
    // A ribbon built in world coordinates on a renderer that stays at the origin, behind the camera.
    MeshRenderer& r = Make("Marks", {0, 0, -20});
    auto marks = std::make_shared<Mesh>(*test::Box(Vec3(0.5f)));
    r.mesh = marks;
    s.Frames(5);
    EXPECT_FALSE(r.isVisible());
    for (Vec3& p : marks->positions)
        p += Vec3(0, 0, 30);
    marks->MarkChanged();
    EXPECT_EQ(Frame(), Calls{"+Marks"});

    s.Frames(5);
    r.cullDistance = 5;  // now beyond its reach
    EXPECT_EQ(Frame(), Calls{"-Marks"});
    s.Frames(5);
    r.cullDistance = 0;
    EXPECT_EQ(Frame(), Calls{"+Marks"});

    s.Frames(5);
    r.mesh = test::Box(Vec3(0.5f));  // another mesh, back at the renderer, behind the camera
    EXPECT_EQ(Frame(), Calls{"-Marks"});

    // Switched off and on while at rest out of sight, then seen.
    s.Frames(5);
    r.SetEnabled(false);
    s.Frames(5);
    r.SetEnabled(true);
    s.Frames(5);
    r.transform().SetPosition({0, 0, 10});
    EXPECT_EQ(Frame(), Calls{"+Marks"});
    // Switched off while visible and at rest: invisible at once, seen again the frame after it is back.
    s.Frames(5);
    log.clear();
    r.SetEnabled(false);
    EXPECT_EQ(log, Calls{"-Marks"});
    EXPECT_EQ(Frame(), Calls{});
    r.SetEnabled(true);
    EXPECT_EQ(Frame(), Calls{"+Marks"});
}

TEST_F(VisibilityTest, ARendererAcrossAnAreasBorderIsSeenByItsPartInTheNextArea) {
    // 29 m long, its centre at x = 65.5 in the area from 64 m on; only its end at x < 53 is in view, in the area
    // before, and the view reaches too short a way for any of the next area's ground.
    camera->transform().SetPosition({50, 0, -10});
    camera->fieldOfView = 20;
    camera->farClip = 15;
    MeshRenderer& r = Make("Long", {65.5f, 0, 0}, {29, 1, 1});
    s.Frames(5);
    EXPECT_TRUE(r.isVisible());
    camera->transform().SetPosition({44, 0, -10});  // its end just out of view
    EXPECT_EQ(Frame(), Calls{"-Long"});
    camera->transform().SetPosition({50, 0, -10});
    EXPECT_EQ(Frame(), Calls{"+Long"});
}

/// Moves its object a little every frame, so that its renderer never comes to rest.
struct Sway : Component {
    int frames = 0;
    void OnUpdate() override { transform().Translate({0, ++frames % 2 ? 0.01f : -0.01f, 0}); }
};

TEST_F(VisibilityTest, ACameraThatJumpsFarChangesEverythingInOneFrameInEnablingOrder) {
    // Two places 2 km apart, three renderers at each, enabled in turns between them; some at rest, one that moves
    // every frame, so that both kinds come through the same frame.
    MeshRenderer& a1 = Make("A1", {0, 0, 10});
    MeshRenderer& b1 = Make("B1", {2000, 0, 10});
    MeshRenderer& a2 = Make("A2", {1, 0, 12});
    MeshRenderer& b2 = Make("B2", {2001, 0, 12});
    MeshRenderer& a3 = Make("A3", {-1, 0, 14});
    MeshRenderer& b3 = Make("B3", {1999, 0, 14});
    a2.object().Add<Sway>();
    b2.object().Add<Sway>();
    EXPECT_EQ(Frame(), (Calls{"+A1", "+A2", "+A3"}));
    s.Frames(5);
    camera->transform().SetPosition({2000, 0, 0});
    EXPECT_EQ(Frame(), (Calls{"-A1", "+B1", "-A2", "+B2", "-A3", "+B3"}));
    s.Frames(5);
    camera->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), (Calls{"+A1", "-B1", "+A2", "-B2", "+A3", "-B3"}));
    for (MeshRenderer* r : {&a1, &a2, &a3})
        EXPECT_TRUE(r->isVisible());
    for (MeshRenderer* r : {&b1, &b2, &b3})
        EXPECT_FALSE(r->isVisible());

    // A second camera at the far place sees those too, as long as it is enabled.
    Object& other = s.Create("Other");
    other.transform().SetPosition({2000, 0, 0});
    Camera& second = other.Add<Camera>();
    EXPECT_EQ(Frame(), (Calls{"+B1", "+B2", "+B3"}));
    second.SetEnabled(false);
    EXPECT_EQ(Frame(), (Calls{"-B1", "-B2", "-B3"}));
}

/// Switches another renderer off and on again when its own comes into view.
struct Flicker : Component {
    Ref<MeshRenderer> other;
    void OnVisible() override {
        other->SetEnabled(false);
        other->SetEnabled(true);
    }
};

TEST_F(VisibilityTest, OneSwitchedOffAndOnByAnEarlierCallbackStillHearsOfItsViewAtItsPlace) {
    camera->farClip = 50;
    MeshRenderer& first = Make("First", {0, 0, -10});
    MeshRenderer& second = Make("Second", {0, 0, 11});
    MeshRenderer& third = Make("Third", {0, 0, -12});
    first.object().Add<Flicker>().other = &second;
    s.Frames(5);  // all at rest; only the second one in view
    EXPECT_TRUE(second.isVisible());
    // All three in view: the first's callback switches the second off (invisible) and on, and the pass still
    // tells the second it is seen, in its place before the third.
    camera->transform().SetPosition({0, 0, -30});
    EXPECT_EQ(Frame(), (Calls{"+First", "-Second", "+Second", "+Third"}));
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(third.isVisible());
}

}  // namespace
}  // namespace eng
