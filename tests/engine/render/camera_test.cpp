/*
 * Checks how a camera maps between world and screen, which camera counts as main, and when
 * renderers are told that they came into or left view. The fixture adds a Renderer to the scene's
 * world with a fixed screen size but captures no picture. Tests place cameras and boxes, step
 * frames through the scene fixture, and read flags and callback counts afterwards. Visibility is
 * worked out during those frames, so a moved camera takes effect only once a frame has run.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "shapes.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        renderer = &s.world.AddModule(std::make_unique<Renderer>());
        // The expected pixels below rest on this size: the centre is (400, 300) and the aspect
        // 4/3.
        renderer->SetScreenSize({800, 600});
    }
    test::SceneFixture s;
    Renderer* renderer;
};

TEST_F(CameraTest, ProjectsToPixelsFromTheBottomLeftWithSignedDepth) {
    auto& cam = s.Create("Cam").Add<Camera>();
    // Half of 90 degrees is 45, so at depth 10 the view reaches 10 up and 10 * 800 / 600 = 13.33
    // sideways. A point 10 up therefore lands at 300 + 300 = 600.
    cam.fieldOfView = 90;
    struct Case {
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {{0, 0, 10}, {400, 300, 10}},                 // straight ahead: the centre
        {{0, 10, 10}, {400, 600, 10}},                // 45 degrees up with a 90 degree view: the top edge
        {{-10 * 800.0f / 600, 0, 10}, {0, 300, 10}},  // the left edge
        {{0, 0, -5}, {400, 300, -5}},                 // behind: negative depth
    };
    for (const Case& c : cases) {
        Vec3 got = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(got.x, c.screen.x, 0.01) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(got.y, c.screen.y, 0.01);
        EXPECT_NEAR(got.z, c.screen.z, 1e-4);
    }
}

TEST_F(CameraTest, ScreenPointsAndRaysComeBackToTheWorld) {
    auto& o = s.Create("Cam");
    o.transform().SetPosition({3, 2, -4});
    o.transform().SetEulerAngles({20, 30, 0});
    auto& cam = o.Add<Camera>();
    Vec3 world{5, 1, 8};
    Vec3 screen = cam.WorldToScreenPoint(world);
    // The way back needs the depth that WorldToScreenPoint left in z; x and y alone name only a
    // line.
    Vec3 back = cam.ScreenToWorldPoint(screen);
    EXPECT_NEAR(Distance(back, world), 0, 1e-3);
    CameraRay ray = cam.ScreenPointToRay(Vec2(screen));
    // The cross product's length over the distance is the sine of the angle between the ray and
    // the point, so 0 means the point lies on the ray's line.
    EXPECT_NEAR(Length(Cross(ray.direction, world - ray.origin)) / Distance(world, ray.origin), 0, 1e-4);
    EXPECT_NEAR(Length(ray.direction), 1, 1e-5);
}

TEST_F(CameraTest, TheNewestEnabledCameraIsMain) {
    EXPECT_EQ(Camera::Main(s.world), nullptr);
    auto& first = s.Create("A").Add<Camera>();
    auto& second = s.Create("B").Add<Camera>();
    EXPECT_EQ(Camera::Main(s.world), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(s.world), &first);
    second.SetEnabled(true);
    EXPECT_EQ(Camera::Main(s.world), &second);
    second.object().SetActive(false);
    EXPECT_EQ(Camera::Main(s.world), &first);
    s.Frame();  // a frame with one camera draws nothing without a GPU, and is fine
}

struct VisibilityLog : Component {
    int visible = 0, invisible = 0;
    void OnVisible() override { ++visible; }
    void OnInvisible() override { ++invisible; }
};

TEST_F(CameraTest, VisibilityCallbacksFollowTheFrustumHeadless) {
    auto& camObject = s.Create("Cam");
    camObject.Add<Camera>();
    auto& thing = s.Create("Thing");
    thing.transform().SetPosition({0, 0, 10});
    auto& r = thing.Add<MeshRenderer>();
    r.mesh = test::Box(Vec3(1));
    r.material = Material::Make({1, 0, 0, 1});
    auto& log = thing.Add<VisibilityLog>();

    s.Frames(3);
    // One call after three frames: the callback marks the change into view, not each frame spent
    // there.
    EXPECT_EQ(log.visible, 1);
    EXPECT_TRUE(r.isVisible());

    camObject.transform().SetEulerAngles({0, 180, 0});  // looking away
    s.Frame();
    EXPECT_EQ(log.invisible, 1);
    EXPECT_FALSE(r.isVisible());

    camObject.transform().SetEulerAngles({0, 0, 0});
    s.Frame();
    EXPECT_EQ(log.visible, 2);
    r.SetEnabled(false);  // a disabled renderer is seen by nobody
    // No frame runs in between, so SetEnabled itself must give the callback.
    EXPECT_EQ(log.invisible, 2);

    r.SetEnabled(true);
    // The box is 10 away and still in the frustum, so distance alone keeps it out and the count
    // stays at 2.
    r.cullDistance = 5;  // beyond its draw distance
    s.Frame();
    EXPECT_EQ(log.visible, 2);
    EXPECT_FALSE(r.isVisible());
}

/// Switches another renderer off when its own comes into view.
struct SwitchOffOnSight : Component {
    Ref<MeshRenderer> other;
    void OnVisible() override {
        if (other) other->SetEnabled(false);
    }
};

TEST_F(CameraTest, ARendererSwitchedOffByAnotherOnesCallbackHearsNoMore) {
    s.Create("Cam").Add<Camera>();
    auto make = [&](std::string name, float z) -> MeshRenderer& {
        auto& o = s.Create(std::move(name));
        o.transform().SetPosition({0, 0, z});
        auto& r = o.Add<MeshRenderer>();
        r.mesh = test::Box(Vec3(1));
        r.material = Material::Make({1, 0, 0, 1});
        return r;
    };
    MeshRenderer& first = make("First", 10);
    MeshRenderer& second = make("Second", 12);
    // Both boxes come into view in the same frame, so Second is switched off while that frame's
    // callbacks are still being given out.
    first.object().Add<SwitchOffOnSight>().other = &second;
    auto& log = second.object().Add<VisibilityLog>();
    s.Frame();
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(log.visible, 0);
    // First has stayed in view, so its callback does not run again and Second is left on this
    // time.
    second.SetEnabled(true);
    s.Frame();
    EXPECT_EQ(log.visible, 1);
}

TEST_F(CameraTest, WithNoCameraNothingIsVisible) {
    auto& thing = s.Create("Thing");
    auto& r = thing.Add<MeshRenderer>();
    r.mesh = test::Box(Vec3(1));
    r.material = Material::Make({1, 0, 0, 1});
    auto& log = thing.Add<VisibilityLog>();
    s.Frames(2);
    EXPECT_EQ(log.visible, 0);
    auto& cam = s.Create("Cam");
    cam.transform().SetPosition({0, 0, -5});
    cam.Add<Camera>();
    s.Frame();
    EXPECT_EQ(log.visible, 1);
}

}  // namespace
}  // namespace eng
